#pragma once

// Dialog controls whose accessible interfaces are our own (AccessibleInterfaces.cpp): Qt asks the
// factory for a class by its name, so each is a class of its own. Each sets its text only after
// its base is built, so that no interface of the base class is made and kept for it first.

#include "platform/AccessibilityModel.h"
#include "platform/qt/DialogLooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <vector>

namespace merniks::qt {

// A static text. One line that is wider than its box shows its start and "…", never a cut
// number that could pass for a whole one; its tooltip holds the whole text, as do text() and
// what a reader gets.
class DialogLabel final : public QLabel {
    Q_OBJECT
public:
    // elides: whether the layer lets the control show its text cut.
    DialogLabel(const QString& text, bool elides, QWidget* parent)
        : QLabel(parent), Elides(elides) {
        SetWholeText(text);
    }

    void SetWholeText(const QString& text);
    // What the box shows: the text, or its start and "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool IsCut() const;
    void UpdateToolTip();

    bool Elides;
};

class DialogGroupBox final : public QGroupBox {
    Q_OBJECT
public:
    DialogGroupBox(const QString& title, QWidget* parent) : QGroupBox(parent) { setTitle(title); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override { PaintGroupBox(*this); }
};

// Check boxes and radio buttons take a click anywhere in their rectangle, as the classic
// controls do, not only on their indicator and text.
class DialogCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    DialogCheckBox(const QString& text, QWidget* parent) : QCheckBox(parent) { setText(text); }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class DialogRadioButton final : public QRadioButton {
    Q_OBJECT
public:
    DialogRadioButton(const QString& text, QWidget* parent) : QRadioButton(parent) {
        setText(text);
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// What the interfaces of one dialog window's controls need to know: the layer's accessibility
// model of its template, and its controls by template index. A child of that window.
class DialogAccessibility final : public QObject {
    Q_OBJECT
public:
    DialogAccessibility(QWidget* window, AccessibilityModel model,
                        std::vector<QPointer<QWidget>> widgets);

    // The one of the dialog window `window`, if it has one.
    static const DialogAccessibility* Of(const QWidget* window);

    const AccessibilityModel& Model() const { return Readers; }
    // The model's entry for a control of this dialog, or null.
    const AccessibleControl* Entry(const QWidget* widget) const;
    int IndexOf(const QWidget* widget) const;
    QWidget* At(int index) const;
    // What stands for a group of the model: its group box, or the object of a group without one.
    QObject* GroupObject(int group) const;

private:
    AccessibilityModel Readers;
    std::vector<QPointer<QWidget>> Widgets;
};

// A group of the model that has no group box of its own (radio buttons a static text sets
// apart): readers see it as a grouping around its members. It has no widget and is never drawn.
// A child of the dialog window.
class ReaderGroup final : public QObject {
    Q_OBJECT
public:
    ReaderGroup(QWidget* window, int group) : QObject(window), Group(group) {}
    int Index() const { return Group; }

private:
    int Group;
};

// Makes Qt ask us for the interfaces of the classes above; once per program is enough.
void InstallAccessibleInterfaces();

// A notice that readers speak when it shows, wherever the focus is: how a dialog tells them what
// a command did. It has no widget and is never drawn. A child of the dialog window.
class ReaderNotice final : public QObject {
    Q_OBJECT
public:
    explicit ReaderNotice(QWidget* window) : QObject(window) {}

    // The one of the dialog window `window`, if it has one.
    static ReaderNotice* Of(const QWidget* window);

    void Say(const QString& message);
    const QString& Message() const { return Said; }

private:
    QString Said;
};

} // namespace merniks::qt
