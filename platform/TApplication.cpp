#include "platform/TApplication.h"

namespace merniks {

TApplication::TApplication(std::string_view name, const ResourceModule& module)
    : Name(name), Module(module), Impl(CreateBackend(module)) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
    InitMainWindow();
    // The loop ends once the main window is gone.
    if (MainWindow == nullptr ||
        !MainWindow->Create(*Impl, Module, [backend = Impl.get()] { backend->Quit(0); }))
        return 1;
    MainWindow->Show(CmdShow);
    return Impl->RunMessageLoop();
}

} // namespace merniks
