// A one-line static text wider than its box shows its start and "…" with the whole text in its
// tooltip; one that fits, to the pixel, shows whole; a text of several lines wraps and is never
// cut.

#include "QtTestApplication.h"
#include "platform/qt/AccessibleWidgets.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace merniks {
namespace {

constexpr int OneLine = 10;
constexpr int Lines = 11;

const DialogTemplate& LabelsDialog() {
    static const DialogTemplate dialog{
        7,
        0,
        0,
        200,
        100,
        "MS Sans Serif",
        8,
        "",
        SetFont,
        {{OneLine, ControlKind::StaticText, "", 4, 4, 60, 8, NoStyle},
         {Lines, ControlKind::StaticText, "первая\nвторая", 4, 20, 60, 40, NoStyle}}};
    return dialog;
}

class ShownLabels {
    NoEvents Events;

public:
    ShownLabels()
        : Window(new qt::DialogWindow(nullptr, Qt::Window)), Peer(Events, LabelsDialog(), Window) {
        Peer.Show();
    }

    qt::DialogLabel* Label(int id) const {
        return qobject_cast<qt::DialogLabel*>(ChildControl(Window, id));
    }

    qt::DialogWindow* const Window;
    qt::QtDialogPeer Peer;
};

// The label made exactly `extra` pixels narrower than its text.
void NarrowBy(qt::DialogLabel& label, int extra) {
    const int textWidth = label.fontMetrics().horizontalAdvance(label.text());
    const int frame = label.width() - label.contentsRect().width();
    label.resize(textWidth + frame - extra, label.height());
}

TEST(ResultLabel, IsCutWithAnEllipsisOnlyPastItsWidth) {
    const TestApplication<> app("result-label-test");
    ShownLabels shown;
    qt::DialogLabel* label = shown.Label(OneLine);
    ASSERT_NE(label, nullptr);
    const QString whole = QStringLiteral("125999999998.74");
    shown.Peer.Control(OneLine)->SetText(whole.toStdString());

    const struct {
        int narrower;
        bool cut;
    } rows[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {30, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE("narrower by " + std::to_string(row.narrower) + " px");
        NarrowBy(*label, row.narrower);
        const QString shownText = label->ShownText();
        if (!row.cut) {
            EXPECT_EQ(shownText, whole);
            EXPECT_TRUE(label->toolTip().isEmpty());
            continue;
        }
        ASSERT_TRUE(shownText.endsWith(QChar(0x2026))) << shownText.toStdString();
        // The start is kept: the digits before the ellipsis begin the whole text.
        EXPECT_TRUE(whole.startsWith(shownText.chopped(1))) << shownText.toStdString();
        EXPECT_EQ(label->toolTip(), whole);
    }
}

TEST(ResultLabel, ATextOfSeveralLinesWrapsAndIsNeverCut) {
    const TestApplication<> app("result-label-test");
    ShownLabels shown;
    qt::DialogLabel* label = shown.Label(Lines);
    ASSERT_NE(label, nullptr);
    const QString whole =
        QStringLiteral("Программа для расчета сумм налогов\nвторая строка текста");
    shown.Peer.Control(Lines)->SetText(whole.toStdString());
    label->resize(label->fontMetrics().horizontalAdvance(whole) / 3, label->height());
    EXPECT_EQ(label->ShownText(), whole);
    EXPECT_TRUE(label->toolTip().isEmpty());
}

} // namespace
} // namespace merniks
