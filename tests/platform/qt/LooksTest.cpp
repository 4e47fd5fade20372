// The form shows the state of its controls: locked rate fields are greyed, the flat button has a
// frame and a focus cue, its frame and the group boxes' edges are whole at any scale factor, and
// the menu bar and message boxes use the form's dialog font.

#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace merniks {
namespace {

QColor PixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

class Looks : public ::testing::Test {
protected:
    TestApplication<> App{"looks-test"};
    NoEvents Events;
};

TEST_F(Looks, ALockedRateFieldIsGreyedAndAnOpenOneIsNot) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    QWidget* field = ChildControl(window, IdVatRateEdit);
    ASSERT_NE(field, nullptr);
    // Right of any text, inside the field's frame.
    const QPoint inside(field->width() - 4, field->height() / 2);
    const QColor background = window->palette().color(QPalette::Window);
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(true);
    EXPECT_EQ(PixelAt(field, inside), background);
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(false);
    EXPECT_EQ(PixelAt(field, inside), window->palette().color(QPalette::Base));
    EXPECT_NE(PixelAt(field, inside), background);
}

TEST_F(Looks, TheFlatButtonHasAFrameAndShowsTheFocus) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* button = ChildControl(window, IdChangeRatesButton);
    ASSERT_NE(button, nullptr);
    const QImage plain = button->grab().toImage();
    const QColor edge = plain.pixelColor(0, button->height() / 2);
    const QColor face = plain.pixelColor(3, button->height() / 2);
    EXPECT_NE(edge, face) << "a frame around the button";
    EXPECT_EQ(edge, plain.pixelColor(button->width() / 2, 0));
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), plain) << "the focus shows";
}

TEST_F(Looks, AGroupBoxTitleSitsInTheTopEdgeOfAFrameOnTheDialogBackground) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    QWidget* group = ChildControl(window, IdDirectGroup);
    ASSERT_NE(group, nullptr);
    const QImage picture = group->grab().toImage();
    const QColor background = window->palette().color(QPalette::Window);
    EXPECT_EQ(picture.pixelColor(group->width() / 2, group->height() / 2), background)
        << "no panel inside the frame";
    // The row of the frame's top edge: a line right of the title, and the title's text on it.
    const int edge = QFontMetrics(group->font()).height() / 2;
    EXPECT_NE(picture.pixelColor(group->width() - 10, edge), background);
    bool textOnTheEdge = false;
    for (int x = 0; x < group->width() / 2 && !textOnTheEdge; ++x)
        for (int y = edge - 1; y <= edge + 1; ++y)
            textOnTheEdge = textOnTheEdge || qGray(picture.pixel(x, y)) < 80; // dark text
    EXPECT_TRUE(textOnTheEdge);
}

TEST_F(Looks, TheMenuBarAndTheMessageBoxUseTheFormsFont) {
    const std::unique_ptr<Backend> backend = CreateBackend(ProgramResources());
    const ResourceModule& resources = ProgramResources();
    FrameAttributes attributes;
    attributes.Title = "frame";
    attributes.Menu = resources.FindMenu(MainMenu);
    const std::unique_ptr<FramePeer> frame = backend->CreateFrame(Events, attributes);
    const std::unique_ptr<DialogPeer> form =
        frame->CreateClient(Events, *resources.FindDialog(MainWindowTemplate));
    form->Show();
    frame->Show();
    const QFont dialogFont = static_cast<qt::QtDialogPeer*>(form.get())->Window()->font();
    QMainWindow* window = MainFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->menuBar()->font(), dialogFont);

    QFont boxFont;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxFont = box->font();
            box->close();
        }
    });
    backend->MessageBox(form.get(), "text", "Error", MessageBoxIcon::Error);
    EXPECT_EQ(boxFont, dialogFont);
    frame->Destroy();
}

// The scale factor Qt reads when the application starts, for as long as the test lives.
class ScaleFactorVariable {
public:
    explicit ScaleFactorVariable(const char* factor) { qputenv("QT_SCALE_FACTOR", factor); }
    ~ScaleFactorVariable() { qunsetenv("QT_SCALE_FACTOR"); }
    ScaleFactorVariable(const ScaleFactorVariable&) = delete;
    ScaleFactorVariable& operator=(const ScaleFactorVariable&) = delete;
};

class ScaledLooks : public ::testing::TestWithParam<const char*> {
protected:
    ScaleFactorVariable Scale{GetParam()};
    TestApplication<> App{"scaled-looks-test"};
};

// One edge of a line drawing in device pixels: where a scan across it starts (outside the
// drawing), the step inward, and the step along the edge.
struct DeviceEdge {
    const char* Name;
    QPoint Start;
    QPoint Inward;
    QPoint Along;
    int Length;
};

// The four edges of `area` (logical pixels) in a picture at `scale`, scanned at 60 % of their
// length.
std::vector<DeviceEdge> EdgesOf(QRect area, double scale) {
    const int left = static_cast<int>(std::floor(area.left() * scale)) - 1;
    const int top = static_cast<int>(std::floor(area.top() * scale)) - 1;
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale));
    const int width = right - left;
    const int height = bottom - top;
    const int across = left + width * 6 / 10;
    const int down = top + height * 6 / 10;
    return {{"left", {left, down}, {1, 0}, {0, 1}, height},
            {"right", {right, down}, {-1, 0}, {0, 1}, height},
            {"top", {across, top}, {0, 1}, {1, 0}, width},
            {"bottom", {across, bottom}, {0, -1}, {1, 0}, width}};
}

// Scanning inward across `edge`: the first pixel of the `outer` colour within the first few
// pixels, followed by `inner` where that is given; the line runs on along a third of the edge.
// Colours compare as 8-bit RGB, as the picture holds them.
void ExpectWholeLine(const QImage& picture, const DeviceEdge& edge, QColor outerColour,
                     std::optional<QColor> innerColour, double scale) {
    const QRgb outer = outerColour.rgb();
    const std::optional<QRgb> inner =
        innerColour.has_value() ? std::optional<QRgb>(innerColour->rgb()) : std::nullopt;
    const int depth = static_cast<int>(std::ceil(scale)) + 2;
    QPoint at = edge.Start;
    int step = 0;
    while (step <= depth && picture.pixel(at) != outer) {
        at += edge.Inward;
        ++step;
    }
    ASSERT_LE(step, depth) << edge.Name << " edge: no line of " << qPrintable(outerColour.name())
                           << " near " << edge.Start.x() << "," << edge.Start.y();
    if (inner.has_value()) {
        QPoint next = at;
        while (picture.pixel(next) == outer)
            next += edge.Inward;
        EXPECT_EQ(QColor(picture.pixel(next)).name(), QColor(*inner).name())
            << edge.Name << " edge: the etched line's second colour at " << next.x() << ","
            << next.y();
    }
    for (int i = -edge.Length / 10; i < edge.Length * 3 / 10; ++i) {
        const QPoint on = at + i * edge.Along;
        if (picture.pixel(on) != outer) {
            ADD_FAILURE() << edge.Name << " edge: the line breaks at " << on.x() << "," << on.y();
            return;
        }
    }
}

TEST_P(ScaledLooks, TheFlatButtonsFrameAndTheGroupBoxesEdgesAreWhole) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    const QImage picture = window->grab().toImage();
    const double scale = picture.devicePixelRatio();
    ASSERT_DOUBLE_EQ(scale, QByteArray(GetParam()).toDouble()); // "." whatever the locale
    const QPalette& colours = window->palette();

    QWidget* button = ChildControl(window, IdChangeRatesButton);
    ASSERT_NE(button, nullptr);
    for (const DeviceEdge& edge : EdgesOf(button->geometry(), scale)) {
        SCOPED_TRACE("the flat button");
        ExpectWholeLine(picture, edge, colours.color(QPalette::WindowText), std::nullopt, scale);
    }
    for (const int id : {IdDirectGroup, IdReverseGroup}) {
        QWidget* group = ChildControl(window, id);
        ASSERT_NE(group, nullptr);
        SCOPED_TRACE("group box " + std::to_string(id));
        // The frame's top edge runs through the middle of the title's line.
        const QRect frame =
            group->geometry().adjusted(0, QFontMetrics(group->font()).height() / 2, 0, 0);
        const std::vector<DeviceEdge> edges = EdgesOf(frame, scale);
        // Etched: the dark line outside the light one on the left and top, inside it elsewhere.
        ExpectWholeLine(picture, edges[0], colours.color(QPalette::Mid),
                        colours.color(QPalette::Light), scale);
        ExpectWholeLine(picture, edges[1], colours.color(QPalette::Light),
                        colours.color(QPalette::Mid), scale);
        ExpectWholeLine(picture, edges[2], colours.color(QPalette::Mid),
                        colours.color(QPalette::Light), scale);
        ExpectWholeLine(picture, edges[3], colours.color(QPalette::Light),
                        colours.color(QPalette::Mid), scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledLooks, ::testing::Values("1", "1.25", "1.5", "1.75", "2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace merniks
