#pragma once

// Resources are plain data: the backends build real windows from these descriptions.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace merniks {

// A resource is found by name ("MainWindow") or by number (1, 200).
using ResourceId = std::variant<std::string_view, int>;

// The template's "no identifier" value (0xFFFF in a dialog template).
inline constexpr int NoControlId = -1;

enum class ControlKind {
    PushButton,
    StaticText,
    Edit,
    GroupBox,
    AutoCheckBox,
    AutoRadioButton,
};

// Style flags beyond "visible child", one bit each.
enum ControlStyle : std::uint32_t {
    NoStyle = 0,
    TabStop = 1u << 0,
    GroupStart = 1u << 1,
    Border = 1u << 2,
    DigitsOnly = 1u << 3,
    NoAutoHScroll = 1u << 4,
    TextCentered = 1u << 5,
    Flat = 1u << 6,
    ClientEdge = 1u << 7, // sunken client edge
    StaticEdge = 1u << 8,
    DefaultButton = 1u << 9,
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) {
    return static_cast<ControlStyle>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasStyle(std::uint32_t style, ControlStyle flag) {
    return (style & flag) != 0;
}

// Rectangles are in dialog units of the template's font.
struct ControlTemplate {
    int Id;
    ControlKind Kind;
    std::string_view Text; // UTF-8
    int X, Y, Cx, Cy;
    std::uint32_t Style;
};

enum DialogStyle : std::uint32_t {
    NoDialogStyle = 0,
    Popup = 1u << 0,
    Caption = 1u << 1,
    SystemMenu = 1u << 2,
    SizingBorder = 1u << 3,
    ModalFrame = 1u << 4,
    ContextHelp = 1u << 5,
    SetFont = 1u << 6,
    Look3D = 1u << 7,
    Visible = 1u << 8,
};

constexpr DialogStyle operator|(DialogStyle a, DialogStyle b) {
    return static_cast<DialogStyle>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

struct DialogTemplate {
    ResourceId Id;
    int X, Y, Cx, Cy;
    std::string_view FontName;
    int FontPoints;
    std::string_view Caption;
    std::uint32_t Style;
    std::vector<ControlTemplate> Controls;
};

struct MenuItemTemplate {
    int CommandId;
    std::string_view Text; // with "&" before the mnemonic
};

struct MenuTemplate {
    int Id;
    std::vector<MenuItemTemplate> Items;
};

// One picture of an icon: palette indices, row by row from the top.
struct IconImage {
    int Width;
    int Height;
    std::vector<std::uint32_t> Palette; // 0xAARRGGBB, 16 entries
    std::vector<std::uint8_t> Pixels;   // Width * Height indices into Palette
};

// A picture in true colour with alpha, 0xAARRGGBB (not premultiplied), row by row from the top.
struct ArgbImage {
    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
};

struct IconTemplate {
    std::string_view Name;
    std::vector<IconImage> Images; // largest first
    // Larger square sides, each drawn for its own size on request; none where Draw is null.
    std::vector<int> DrawnSides = {};
    ArgbImage (*Draw)(int side) = nullptr;
};

// One text of the string table, UTF-8.
struct StringTemplate {
    int Id;
    std::string_view Text;
};

// The resources of one program, looked up by name or number.
class ResourceModule {
public:
    ResourceModule(std::vector<DialogTemplate> dialogs, std::vector<MenuTemplate> menus,
                   std::vector<IconTemplate> icons, std::vector<StringTemplate> strings = {})
        : Dialogs(std::move(dialogs)), Menus(std::move(menus)), Icons(std::move(icons)),
          Strings(std::move(strings)) {}

    const DialogTemplate* FindDialog(ResourceId id) const;
    const MenuTemplate* FindMenu(int id) const;
    const IconTemplate* FindIcon(std::string_view name) const;
    // The text with this id; empty where the table has none.
    std::string_view FindString(int id) const;

private:
    std::vector<DialogTemplate> Dialogs;
    std::vector<MenuTemplate> Menus;
    std::vector<IconTemplate> Icons;
    std::vector<StringTemplate> Strings;
};

} // namespace merniks
