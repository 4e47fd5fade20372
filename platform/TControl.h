#pragma once

#include "platform/TWindow.h"

#include <string>
#include <string_view>

namespace merniks {

// A wrapper bound by id to a control that the parent dialog's template creates.
class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id) : TWindow(parent), Id(id) {}

    int GetId() const { return Id; }
    TControl* AsControl() final { return this; }

    // The whole current text of the control.
    std::string GetText() const { return Control != nullptr ? Control->Text() : std::string(); }
    void SetText(std::string_view text) {
        if (Control != nullptr)
            Control->SetText(text);
    }

    // Called by the parent dialog when its window is created or destroyed.
    void Bind(ControlPeer* control) { Control = control; }

protected:
    ControlPeer* GetControl() const { return Control; }

private:
    int Id;
    ControlPeer* Control = nullptr;
};

class TStatic : public TControl {
public:
    using TControl::TControl;
    void Clear() { SetText({}); }
};

class TEdit : public TControl {
public:
    using TControl::TControl;
    void SetReadOnly(bool readOnly) {
        if (GetControl() != nullptr)
            GetControl()->SetReadOnly(readOnly);
    }
};

class TCheckBox : public TControl {
public:
    using TControl::TControl;
    bool GetCheck() const { return GetControl() != nullptr && GetControl()->IsChecked(); }
    void SetCheck(bool checked) {
        if (GetControl() != nullptr)
            GetControl()->SetChecked(checked);
    }
    void Check() { SetCheck(true); }
    void Uncheck() { SetCheck(false); }
};

class TRadioButton : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
};

} // namespace merniks
