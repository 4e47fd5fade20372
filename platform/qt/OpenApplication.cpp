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

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, std::string_view notOpened) {
    Opening opening{{},
                    QString::fromUtf8(notOpened.data(), static_cast<qsizetype>(notOpened.size()))};
    CurrentOpening = &opening;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    CurrentOpening = nullptr;
    Replay(opening.Held);
    return application;
}

} // namespace merniks::qt
