/*
 * Runs a program around one main window, which a derived class hands over through SetMainWindow
 * when Run calls InitMainWindow; without one Run returns 1.
 */
#pragma once

#include "platform/Backend.h"
#include "platform/TFrameWindow.h"

#include <memory>
#include <string>
#include <string_view>

namespace merniks {

inline constexpr int ShowNormal = 1;

class TApplication {
public:
    TApplication(std::string_view name, const ResourceModule& module);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetCmdShow(int showCommand) { CmdShow = showCommand; }
    // Builds the main window, shows it and runs the message loop; returns the exit status.
    int Run();

    const ResourceModule& GetModule() const { return Module; }
    Backend& GetBackend() { return *Impl; }
    TFrameWindow* GetMainWindow() const { return MainWindow.get(); }

protected:
    virtual void InitMainWindow() = 0;
    void SetMainWindow(std::unique_ptr<TFrameWindow> frame) { MainWindow = std::move(frame); }

private:
    std::string Name;
    // Held by reference, so the caller's module must outlive the application.
    const ResourceModule& Module;
    // Declared before MainWindow, so destroyed after it: the window's peers go while the backend
    // that made them still exists.
    std::unique_ptr<Backend> Impl;
    int CmdShow = ShowNormal;
    std::unique_ptr<TFrameWindow> MainWindow;
};

} // namespace merniks
