#include "platform/TApplication.h"

namespace merniks {

TApplication::TApplication(std::string_view name, const ResourceModule& module)
    : Name(name), Module(module), Impl(CreateBackend(module)) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
    InitMainWindow();
    if (MainWindow == nullptr || !MainWindow->Create(*this))
        return 1;
    MainWindow->Show(CmdShow);
    return Impl->RunMessageLoop();
}

void TApplication::MainWindowDestroyed(TFrameWindow& frame) {
    if (&frame == MainWindow.get())
        Impl->Quit(0);
}

} // namespace merniks
