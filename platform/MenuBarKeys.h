#pragma once

// The menu bar by keyboard, the same on every backend. F10, or Alt pressed and released with no
// other key between, puts the bar in its keyboard mode with the first item highlighted; the
// arrows move along it, Enter or an item's letter chooses, and F10, a lone Alt or Escape leave it
// with the focus back on the control that had it. A click anywhere ends the mode and keeps the
// focus where the click put it. While the bar has the keyboard every other key is its own.

#include "platform/ResourceTypes.h"

#include <vector>

namespace merniks {

enum class MenuKey {
    LoneAlt, // Alt released with no other key or click since it was pressed
    F10,     // without modifiers
    Escape,
    Letter, // a key that writes a character, with or without Alt
    Left,
    Right,
    Enter,
    Other, // any other key
    Click, // a mouse button, anywhere but on the bar's items
};

enum class MenuAction {
    PassOn,  // not the bar's key: the form or the control has it as usual
    Enter,   // note the control with the focus, give the bar the keyboard, highlight Item
    Move,    // highlight Item instead
    Leave,   // no highlight; the focus goes back to the control noted
    Dismiss, // no highlight; the focus stays where it is now
    Choose,  // as Leave, then the command of Item
    Swallow, // the bar keeps the key and nothing changes
};

struct MenuStep {
    MenuAction Action = MenuAction::PassOn;
    int Item = -1; // the item highlighted or chosen; -1 for none
    friend bool operator==(const MenuStep&, const MenuStep&) = default;
};

// The letter that chooses an item: the one after its "&", lower case (Latin and Cyrillic);
// 0 for none.
char32_t MnemonicOf(const MenuItemTemplate& item);
char32_t LowerLetter(char32_t c);

class MenuBarKeys {
public:
    explicit MenuBarKeys(const MenuTemplate& menu);

    // letter: the character of a Letter key, else ignored.
    MenuStep Press(MenuKey key, char32_t letter = 0);

    bool Active() const { return Highlighted >= 0; }
    int HighlightedItem() const { return Highlighted; }

private:
    std::vector<char32_t> Mnemonics; // by item
    int Highlighted = -1;            // -1 while the bar does not have the keyboard
};

} // namespace merniks
