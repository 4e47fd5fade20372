#include "platform/Backend.h"
#include "platform/DialogManager.h"
#include "platform/LayerTexts.h"
#include "platform/qt/FocusKeeper.h"
#include "platform/qt/OpenApplication.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RussianTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtPlugin>

#include <array>
#include <cstdio>
#include <cstdlib>

// The styles' PNG pictures are read without loading every image-format plugin (PngReader.h).
Q_IMPORT_PLUGIN(PngReaderPlugin)

namespace merniks {

namespace {

class QtBackend final : public Backend {
public:
    explicit QtBackend(const ResourceModule& module) : Module(module) {
        // The program takes no command-line options: Qt gets only the program name.
        if (QApplication::instance() == nullptr) {
            RequireDisplay();
            OwnApplication =
                qt::OpenApplication(ArgCount, Args.data(), Module.FindString(DisplayNotOpenedText));
        }
        QApplication::setQuitOnLastWindowClosed(false);
        Texts = std::make_unique<qt::RussianTexts>();
        Poster = std::make_unique<QObject>();
    }

    ~QtBackend() override {
        // Windows closed from their own handlers were deleted later; that is now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<FramePeer> CreateFrame(WindowEvents& events,
                                           const FrameAttributes& attributes) override {
        return std::make_unique<qt::QtFramePeer>(events, attributes);
    }

    std::unique_ptr<DialogPeer> CreateModalDialog(WindowEvents& events,
                                                  const DialogTemplate& dialog,
                                                  DialogPeer* owner) override {
        auto* ownerPeer = dynamic_cast<qt::QtDialogPeer*>(owner);
        QWidget* ownerWindow = ownerPeer != nullptr ? ownerPeer->Window() : nullptr;
        auto* window = new qt::DialogWindow(
            ownerWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::WindowContextHelpButtonHint);
        window->setWindowTitle(qt::ToQString(dialog.Caption));
        auto peer = std::make_unique<qt::QtDialogPeer>(events, dialog, window);
        const QRect area = qt::ToQRect(peer->Units(), dialog.X, dialog.Y, dialog.Cx, dialog.Cy);
        // The box asks for no resize. Under Wayland a fixed size would be fatal: the title bar
        // drawn by Qt there offers maximise whatever the hints, and the compositor ends a
        // program that answers a maximised configure with another size.
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            window->setMinimumSize(area.size());
            window->resize(area.size());
            window->NormalSize = area.size();
        } else {
            window->setFixedSize(area.size());
        }
        // The template position is where the box's client area goes, not its frame.
        if (ownerWindow != nullptr)
            window->setGeometry(QRect(ownerWindow->mapToGlobal(area.topLeft()), area.size()));
        return peer;
    }

    int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                   MessageBoxIcon icon) override {
        QWidget* ownerWindow = nullptr;
        if (auto* dialog = dynamic_cast<qt::QtDialogPeer*>(owner))
            ownerWindow = dialog->Window();
        const qt::FocusKeeper focus(dynamic_cast<qt::DialogWindow*>(ownerWindow));
        QMessageBox box(ownerWindow);
        if (ownerWindow != nullptr)
            box.setFont(ownerWindow->font()); // the dialog font, as in the form
        box.setWindowTitle(qt::ToQString(caption));
        box.setTextFormat(Qt::PlainText);
        box.setText(qt::ToQString(text));
        box.setIcon(ToQtIcon(icon));
        QPushButton* ok =
            box.addButton(qt::ToQString(Module.FindString(OkButtonText)), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return OkCommand;
    }

    int RunMessageLoop() override { return QApplication::exec(); }

    void Quit(int status) override { QApplication::exit(status); }

    void Post(std::function<void()> task) override {
        QMetaObject::invokeMethod(Poster.get(), std::move(task), Qt::QueuedConnection);
    }

    // Said where the program was started from, and in a box where the display shows one.
    void ReportStartFailure(std::string_view text, std::string_view caption) override {
        SayOnStandardError(text);
        MessageBox(nullptr, text, caption, MessageBoxIcon::Error);
    }

private:
    static void SayOnStandardError(std::string_view text) {
        std::fprintf(stderr, "merniks: %.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(stderr);
    }

    // Without a display Qt would abort with a core dump; say why and stop instead.
    void RequireDisplay() const {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            SayOnStandardError(Module.FindString(NoDisplayText));
            std::exit(1);
        }
#endif
    }

    static QMessageBox::Icon ToQtIcon(MessageBoxIcon icon) {
        switch (icon) {
        case MessageBoxIcon::None:
            return QMessageBox::NoIcon;
        case MessageBoxIcon::Information:
            return QMessageBox::Information;
        case MessageBoxIcon::Warning:
            return QMessageBox::Warning;
        case MessageBoxIcon::Error:
            return QMessageBox::Critical;
        }
        return QMessageBox::NoIcon;
    }

    const ResourceModule& Module;
    char ProgramName[8] = "merniks";
    std::array<char*, 2> Args{ProgramName, nullptr};
    int ArgCount = 1;
    std::unique_ptr<QApplication> OwnApplication;
    std::unique_ptr<qt::RussianTexts> Texts; // ends before the application it is installed in
    std::unique_ptr<QObject> Poster;         // pending posts die with it
};

} // namespace

std::unique_ptr<Backend> CreateBackend(const ResourceModule& module) {
    return std::make_unique<QtBackend>(module);
}

} // namespace merniks
