// The same window as the program's, written straight in Qt: the floor the program's start-up is
// measured against.
#include "FormLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

using merniks::bench::Control;
using merniks::bench::Kind;

QLabel* MakeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // By default QLabel guesses whether its text is rich text; fixing the format skips that check.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // setAlignment replaces the vertical part too, so AlignTop has to be added for both kinds of
    // label.
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// The parent owns the returned widget. The text is converted with its explicit length, since a
// string_view need not end in a null.
QWidget* MakeControl(const Control& control, QWidget* parent) {
    const QString text = QString::fromUtf8(control.Text.data(), control.Text.size());
    switch (control.What) {
    case Kind::PushButton:
    case Kind::FlatButton: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setFlat(control.What == Kind::FlatButton);
        return button;
    }
    case Kind::Label:
        return MakeLabel(text, Qt::AlignLeft, parent);
    case Kind::CentredLabel:
        return MakeLabel(text, Qt::AlignHCenter, parent);
    case Kind::Radio: {
        auto* radio = new QRadioButton(text, parent);
        // The text decides which button starts checked. All radios share the form as parent, so Qt
        // keeps them mutually exclusive.
        radio->setChecked(control.Text == merniks::bench::CheckedRadio);
        return radio;
    }
    case Kind::Check: {
        auto* check = new QCheckBox(text, parent);
        check->setChecked(true);
        return check;
    }
    case Kind::Edit:
    case Kind::RateEdit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(control.What == Kind::RateEdit);
        return edit;
    }
    case Kind::Group:
        // The box is a sibling of the controls drawn over it, not their parent: their coordinates
        // count from the form, and their later place in the table puts them on top.
        return new QGroupBox(text, parent);
    }
    // Reached only by a value outside the enumerators; main uses the result without a null check.
    return new QWidget(parent);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Мерникс 2.0"));
    // CustomizeWindowHint drops the default decorations, so just the hints listed here remain and
    // there is no maximize button.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.resize(440, 390);

    QMenuBar* bar = window.menuBar();
    // Keeps the bar inside the window even where the desktop offers a global menu.
    bar->setNativeMenuBar(false);
    // The empty handler makes this entry do nothing when chosen.
    QObject::connect(bar->addAction(QStringLiteral("&О программе")), &QAction::triggered, [] {});
    QObject::connect(bar->addAction(QStringLiteral("&Выход")), &QAction::triggered, &app,
                     &QApplication::quit);

    // The form's own window is the 35th widget; it carries the dialog font for all controls.
    auto* form = new QWidget(&window);
    QFont font;
    // Qt tries the families in order and takes the next when one is not installed.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    form->setFont(font);
    QWidget* first = nullptr;
    for (const Control& control : merniks::bench::FormControls) {
        QWidget* widget = MakeControl(control, form);
        widget->setGeometry(control.X, control.Y, control.Width, control.Height);
        // Remembers the table's first entry, the push button, for the focus below. The table is
        // not empty, so first is set when the loop ends.
        if (first == nullptr)
            first = widget;
    }
    // The window takes ownership and sizes the form to the area under the menu bar. The form has
    // no layout, so its children keep the geometry given above.
    window.setCentralWidget(form);
    first->setFocus(Qt::OtherFocusReason);

    window.show();
    return QApplication::exec();
}
