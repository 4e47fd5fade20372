/*
 * Turns dialog, menu and icon templates into the text of a resource script. A dialog passes
 * through two translations: its own flags and each control's flags are mapped to Win32 style bits,
 * then printed as hexadecimal numbers beside the quoted texts and the coordinates. The public
 * functions each return one finished block and share no state, so the caller decides the order of
 * the blocks and does the writing.
 */
#include "platform/win32/tools/ResourceScript.h"

#include "platform/win32/tools/Win32StyleBits.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

namespace merniks::win32 {

namespace {

using namespace bits;

// Ten characters and the terminator fit the buffer. WsChild | WsVisible, for example, gives
// 0x50000000.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// A name as a script identifier: a number as it is, a name as one bare word.
std::string ScriptName(const ResourceId& id) {
    if (const int* number = std::get_if<int>(&id))
        return std::to_string(*number);
    return std::string(std::get<std::string_view>(id));
}

// Maps the templates' dialog flags one by one; a flag without a line here is dropped silently, so
// a new DialogStyle needs its own add. The About box, for instance, comes out as 0x90C020C4.
std::uint32_t DialogStyleBits(std::uint32_t style) {
    std::uint32_t bits = 0;
    const auto add = [&](DialogStyle flag, std::uint32_t value) {
        if ((style & flag) != 0)
            bits |= value;
    };
    add(Popup, WsPopup);
    add(Caption, WsCaption);
    add(SystemMenu, WsSysMenu);
    add(SizingBorder, WsThickFrame);
    add(ModalFrame, DsModalFrame);
    add(ContextHelp, DsContextHelp);
    add(SetFont, DsSetFont);
    add(Look3D, Ds3dLook);
    add(Visible, WsVisible);
    return bits;
}

// What a CONTROL line needs beyond text, id and place. ClassName points at string literals, so
// copies of the struct stay valid.
struct ControlBits {
    const char* ClassName;
    std::uint32_t Style;
    std::uint32_t ExStyle;
};

ControlBits ControlStyleBits(const ControlTemplate& control) {
    const std::uint32_t style = control.Style;
    // STATIC is the starting class, which is why the StaticText case below sets none. Every
    // control is a visible child window.
    ControlBits bits{"STATIC", WsChild | WsVisible, 0};
    if (HasStyle(style, TabStop))
        bits.Style |= WsTabStop;
    if (HasStyle(style, GroupStart))
        bits.Style |= WsGroup;
    if (HasStyle(style, Border))
        bits.Style |= WsBorder;
    if (HasStyle(style, ClientEdge))
        bits.ExStyle |= WsExClientEdge;
    if (HasStyle(style, StaticEdge))
        bits.ExStyle |= WsExStaticEdge;
    switch (control.Kind) {
    case ControlKind::PushButton:
        bits.ClassName = "BUTTON";
        // The low bits of a BUTTON style are a kind number, not separate flags, so exactly one
        // kind is merged in. A centred push button with a tab stop becomes 0x50010300.
        bits.Style |= HasStyle(style, DefaultButton) ? BsDefPushButton : BsPushButton;
        if (HasStyle(style, TextCentered))
            bits.Style |= BsCenter;
        if (HasStyle(style, Flat))
            bits.Style |= BsFlat;
        break;
    case ControlKind::StaticText:
        bits.Style |= HasStyle(style, TextCentered) ? SsCenter : SsLeft;
        break;
    case ControlKind::Edit:
        bits.ClassName = "EDIT";
        bits.Style |= EsLeft;
        // This flag is inverted: an edit field scrolls sideways unless the template forbids it.
        if (!HasStyle(style, NoAutoHScroll))
            bits.Style |= EsAutoHScroll;
        if (HasStyle(style, DigitsOnly))
            bits.Style |= EsNumber;
        break;
    case ControlKind::GroupBox:
        // Windows implements group boxes, check boxes and radio buttons as BUTTON windows too;
        // just the kind number tells them apart.
        bits.ClassName = "BUTTON";
        bits.Style |= BsGroupBox;
        break;
    case ControlKind::AutoCheckBox:
        bits.ClassName = "BUTTON";
        bits.Style |= BsAutoCheckBox;
        break;
    case ControlKind::AutoRadioButton:
        bits.ClassName = "BUTTON";
        bits.Style |= BsAutoRadioButton;
        break;
    }
    return bits;
}

std::string Coordinates(int x, int y, int cx, int cy) {
    return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " +
           std::to_string(cy);
}

} // namespace

// Works byte by byte: the bytes of a multi-byte UTF-8 character are never equal to the ASCII
// characters handled here, so Cyrillic text passes through unchanged. A path such as
// C:\out\app.ico has its backslashes doubled.
std::string ScriptString(std::string_view utf8) {
    std::string text = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            text += "\"\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            text += c;
        }
    }
    return text + "\"";
}

std::string DialogScript(const DialogTemplate& dialog) {
    std::string script = ScriptName(dialog.Id) + " DIALOGEX " +
                         Coordinates(dialog.X, dialog.Y, dialog.Cx, dialog.Cy) + "\n";
    script += "STYLE " + Hex(DialogStyleBits(dialog.Style)) + "\n";
    script += "CAPTION " + ScriptString(dialog.Caption) + "\n";
    // Weight 0 lets the system choose; the texts are Russian, so the font's Cyrillic charset
    // (RUSSIAN_CHARSET, 204) whatever the system's code page.
    script += "FONT " + std::to_string(dialog.FontPoints) + ", " + ScriptString(dialog.FontName) +
              ", 0, 0, 204\n";
    script += "BEGIN\n";
    for (const ControlTemplate& control : dialog.Controls) {
        const ControlBits bits = ControlStyleBits(control);
        // The field order is fixed by the CONTROL statement, with the extended style last, after
        // the coordinates. The About box's button gives: CONTROL "OK", 1, "BUTTON", 0x50010300,
        // 50, 64, 50, 14, 0x00000000.
        script += "    CONTROL " + ScriptString(control.Text) + ", " + std::to_string(control.Id) +
                  ", \"" + bits.ClassName + "\", " + Hex(bits.Style) + ", " +
                  Coordinates(control.X, control.Y, control.Cx, control.Cy) + ", " +
                  Hex(bits.ExStyle) + "\n";
    }
    script += "END\n";
    return script;
}

// Items are written in template order directly under the menu, with no POPUP level, so each one is
// a command on the menu bar itself.
std::string MenuScript(const MenuTemplate& menu) {
    std::string script = std::to_string(menu.Id) + " MENU\nBEGIN\n";
    for (const MenuItemTemplate& item : menu.Items)
        script += "    MENUITEM " + ScriptString(item.Text) + ", " +
                  std::to_string(item.CommandId) + "\n";
    return script + "END\n";
}

// The script holds just the quoted path; the icon file itself is read when the script is compiled.
std::string IconScript(std::string_view name, std::string_view icoPath) {
    return std::string(name) + " ICON " + ScriptString(icoPath) + "\n";
}

} // namespace merniks::win32
