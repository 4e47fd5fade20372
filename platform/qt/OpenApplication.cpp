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

// Qt's message handler takes no context of its own: what it holds while the application is
// being built is reached through this, and only then.
thread_local std::vector<HeldMessage>* HeldMessages = nullptr;

QString DisplayName() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return QString::fromLocal8Bit(qgetenv(name));
    return {};
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Only the platform can fail here; what Qt said before is its detail of that.
        std::fprintf(stderr, "merniks: the display \"%s\" could not be opened.\n",
                     qPrintable(DisplayName()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (HeldMessages != nullptr)
        HeldMessages->push_back(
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

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    std::unique_ptr<QApplication> application;
    {
        const BareSession bare;
        HeldMessages = &held;
        const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
        application = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previous);
        HeldMessages = nullptr;
        std::erase_if(held, [&](const HeldMessage& message) { return bare.Expected(message); });
    }
    Replay(held);
    return application;
}

} // namespace merniks::qt
