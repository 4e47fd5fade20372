#pragma once

#include "platform/Backend.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace merniks {

class TControl;

class TWindow {
public:
    explicit TWindow(TWindow* parent, const ResourceModule* module = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindow* GetParent() const { return Parent; }
    void SetParentWindow(TWindow* parent) { Parent = parent; }

    // Runs the command through this window's table, then its parents'. False if nobody took it.
    bool RouteCommand(int id);

    // Modal, owned by this window; returns the id of the button pressed.
    int MessageBox(std::string_view text, std::string_view caption,
                   MessageBoxIcon icon = MessageBoxIcon::None);

    // What the window's frame was created with: the backend that carries its windows out and the
    // program's resources. None before the frame is created.
    virtual Backend* GetBackend() const;
    virtual const ResourceModule* GetModule() const;

    // The native window, while it exists.
    virtual WindowPeer* Peer() const { return nullptr; }

    // Asked instead of a cast: the programs are built without run-time type information.
    virtual TControl* AsControl() { return nullptr; }

    // Told by a child whose native window has just been destroyed.
    virtual void ChildDestroyed(TWindow& /*child*/) {}

protected:
    // Looks the command up in this class's response table and falls through to the base class.
    virtual bool HandleCommand(int /*id*/) { return false; }

    // Creates a wrapper owned by this window's child list.
    template <class T, class... Args> T* AddChild(Args&&... args) {
        auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = child.get();
        Children.push_back(std::move(child));
        return raw;
    }

    const std::vector<std::unique_ptr<TWindow>>& GetChildren() const { return Children; }

private:
    TWindow* Parent;
    const ResourceModule* Module;
    std::vector<std::unique_ptr<TWindow>> Children;
};

} // namespace merniks
