// Writes the README's pictures of the real window into the folder given as the one argument.

#include "FormRobot.h"
#include "app/MyApp.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace merniks;

// The main window with the open modal box drawn over it where it stands; runs on the GUI thread.
bool SaveWindowWithModalBox(const QString& path) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* frame = modal != nullptr ? modal->parentWidget() : nullptr;
    while (frame != nullptr && frame->parentWidget() != nullptr)
        frame = frame->parentWidget();
    if (frame == nullptr)
        return false;
    QPixmap picture = frame->grab();
    QPainter painter(&picture);
    const QPoint at = modal->geometry().topLeft() - frame->geometry().topLeft();
    painter.drawPixmap(at, modal->grab());
    painter.setPen(Qt::darkGray);
    painter.drawRect(QRect(at, modal->size()).adjusted(-1, -1, 0, 0));
    painter.end();
    return picture.save(path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: form_screenshots FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    const RobotFailure failure = [&](const std::string& message) {
        std::cerr << "robot: " << message << '\n';
        ok = false;
    };
    const auto program = [] {
        MyApp app;
        app.SetCmdShow(ShowNormal);
        return app.Run();
    };

    RunWithRobot(
        program,
        [&](Robot& robot) {
            merniks::testing::Calculate(robot, "100");
            ok = robot.SaveScreenshot(folder + "/form-mixed-100.png") && ok;
        },
        failure);

    RunWithRobot(
        program,
        [&](Robot& robot) {
            robot.Click(IdChangeRatesButton);
            merniks::testing::Retype(robot, IdVatRateEdit, "60");
            merniks::testing::Retype(robot, IdSalesTaxRateEdit, "40");
            robot.Click(IdChangeRatesButton);
            if (!robot.WaitForModalBox())
                return;
            const QString path = QString::fromStdString(folder + "/rate-refused.png");
            bool saved = false;
            QMetaObject::invokeMethod(
                qApp, [&] { saved = SaveWindowWithModalBox(path); }, Qt::BlockingQueuedConnection);
            ok = saved && ok;
            robot.AnswerModalBox("OK");
        },
        failure);

    if (!ok)
        std::cerr << "screenshots not written\n";
    return ok ? 0 : 1;
}
