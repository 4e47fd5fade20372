/*
 * Supplies the window that the application framework shows: a frame around the form, with its
 * title, size, icon and menu.
 */
#include "app/MyApp.h"

#include "form/MyDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

namespace merniks {

namespace {

constexpr std::string_view MainTitle = "Мерникс 2.0";
constexpr int MainWidth = 440;
constexpr int MainHeight = 390;

} // namespace

MyApp::MyApp(std::string_view name) : TApplication(name, ProgramResources()) {}

void MyApp::InitMainWindow() {
    auto frame = std::make_unique<TFrameWindow>(nullptr, MainTitle, std::make_unique<MyDialog>());
    // Clearing this one bit leaves the frame's other style bits as they were.
    frame->Attr.Style &= ~FrameMaximizeBox;
    frame->Attr.W = MainWidth;
    frame->Attr.H = MainHeight;
    frame->SetIcon(GetModule(), MainIcon);
    frame->AssignMenu(MainMenu);
    // The move empties frame, so everything must be set on it before this.
    SetMainWindow(std::move(frame));
}

} // namespace merniks
