#pragma once

// Dialog controls whose accessible interfaces are our own (AccessibleInterfaces.cpp): Qt asks the
// factory for a class by its name, so each is a class of its own. Each sets its text only after
// its base is built, so that no interface of the base class is made and kept for it first.

#include "platform/qt/AccessibleStructure.h"
#include "platform/qt/DialogLooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <vector>

namespace merniks::qt {

class DialogLabel final : public QLabel {
    Q_OBJECT
public:
    DialogLabel(const QString& text, QWidget* parent) : QLabel(parent) { setText(text); }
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

// What the interfaces of one dialog window's controls need to know: the structure worked out
// from its template, and its controls by template index. A child of that window.
class DialogAccessibility final : public QObject {
    Q_OBJECT
public:
    DialogAccessibility(QWidget* window, AccessibleStructure structure,
                        std::vector<QPointer<QWidget>> widgets);

    // The one of the dialog window `window`, if it has one.
    static const DialogAccessibility* Of(const QWidget* window);

    const AccessibleStructure& Structure() const { return Tree; }
    int IndexOf(const QWidget* widget) const;
    QWidget* At(int index) const;

    // What the controls show, for a reader to say at once: a group box stands for its rows.
    QString Describe(const std::vector<int>& indices) const;

private:
    AccessibleStructure Tree;
    std::vector<QPointer<QWidget>> Widgets;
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
