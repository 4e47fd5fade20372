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

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    HeldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    HeldMessages = nullptr;
    Replay(held);
    return application;
}

} // namespace merniks::qt
