#include "platform/qt/OpenApplication.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace merniks::qt {

namespace {

struct HeldMessage {
    QtMsgType Type;
    const char* File; // the context's strings are static in Qt and its plugins
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
};

// What the message handler holds while the application is being built, and the words for a
// display that cannot be opened.
struct Opening {
    std::vector<HeldMessage> Held;
    QString NotOpened;
};

// Qt's message handler takes no context of its own: the opening is reached through this, and
// only while it lasts.
thread_local Opening* CurrentOpening = nullptr;

QString DisplayName() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return QString::fromLocal8Bit(qgetenv(name));
    return {};
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Only the platform can fail here; what Qt said before is its detail of that.
        const QString said = CurrentOpening != nullptr
                                 ? QString(CurrentOpening->NotOpened).replace("%1", DisplayName())
                                 : DisplayName();
        std::fprintf(stderr, "merniks: %s\n", said.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (CurrentOpening != nullptr)
        CurrentOpening->Held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
}

// Says again, through whatever handler is in place now, what Qt said while starting.
void Replay(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& held : messages) {
        const QMessageLogger logger(held.File, held.Line, held.Function, held.Category);
        const QByteArray text = held.Text.toLocal8Bit();
        switch (held.Type) {
        case QtDebugMsg:
            logger.debug("%s", text.constData());
            break;
        case QtInfoMsg:
            logger.info("%s", text.constData());
            break;
        case QtWarningMsg:
            logger.warning("%s", text.constData());
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", text.constData());
            break;
        }
    }
}

// A bare session (no session bus, no runtime folder) stays as it was. Without an address, libdbus
// would start a session bus for the program (dbus-launch --autolaunch) that outlives it; an
// address of no transport makes every connection fail at once instead, and accessibility stays
// off. Without XDG_RUNTIME_DIR, Qt makes a runtime folder of its own in the temporary folder
// while the application is built, only to look for a sandbox's file there: with the temporary
// folder inside a file for that while, no folder can be made.
class BareSession {
public:
    BareSession() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        Steered = true;
        HadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        Temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/dev/null");
    }
    ~BareSession() {
        if (!Steered)
            return;
        if (HadTemporary)
            qputenv("TMPDIR", Temporary);
        else
            qunsetenv("TMPDIR");
    }
    BareSession(const BareSession&) = delete;
    BareSession& operator=(const BareSession&) = delete;

    // What Qt says of the runtime folder it could not make is no news.
    bool Expected(const HeldMessage& message) const {
        return Steered && message.Text.startsWith(QLatin1String("QStandardPaths: "));
    }

private:
    bool Steered = false;
    bool HadTemporary = false;
    QByteArray Temporary;
};

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, std::string_view notOpened) {
    Opening opening{{},
                    QString::fromUtf8(notOpened.data(), static_cast<qsizetype>(notOpened.size()))};
    std::unique_ptr<QApplication> application;
    {
        const BareSession bare;
        CurrentOpening = &opening;
        const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
        application = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previous);
        CurrentOpening = nullptr;
        std::erase_if(opening.Held,
                      [&](const HeldMessage& message) { return bare.Expected(message); });
    }
    Replay(opening.Held);
    return application;
}

} // namespace merniks::qt
