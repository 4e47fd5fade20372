/*
 * Turns keys into steps for the menu bar, with the highlighted index as the whole state: -1 means
 * inactive. Mnemonics are read once at construction, and Press compares letters in the same lower
 * case.
 */
#include "platform/MenuBarKeys.h"

#include <cstdint>

namespace merniks {

namespace {

// The first code point of UTF-8 text at its start; 0 at the end.
char32_t FirstCodePoint(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<std::uint8_t>(text[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < static_cast<std::size_t>(length))
        return 0;
    // The mask drops the length bits of the lead byte: for 0xD0 0x90 it keeps 0x10, and the next
    // byte's six bits make U+0410.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        c = c << 6 | (static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) & 0x3F);
    return c;
}

} // namespace

char32_t LowerLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я'))
        return c + 0x20;
    // This Cyrillic block lies 0x50 below its small letters, not 0x20: U+0401 becomes U+0451.
    if (c >= U'Ѐ' && c <= U'Џ')
        return c + 0x50;
    return c;
}

char32_t MnemonicOf(const MenuItemTemplate& item) {
    const std::string_view text = item.Text;
    // A doubled "&" is skipped as a pair, so "A && &B" gives b.
    for (std::size_t at = text.find('&'); at != std::string_view::npos;
         at = text.find('&', at + 2)) {
        if (at + 1 < text.size() && text[at + 1] != '&')
            return LowerLetter(FirstCodePoint(text.substr(at + 1)));
    }
    return 0;
}

MenuBarKeys::MenuBarKeys(const MenuTemplate& menu) {
    for (const MenuItemTemplate& item : menu.Items)
        Mnemonics.push_back(MnemonicOf(item));
}

MenuStep MenuBarKeys::Press(MenuKey key, char32_t letter) {
    const int count = static_cast<int>(Mnemonics.size());
    if (!Active()) {
        if ((key == MenuKey::F10 || key == MenuKey::LoneAlt) && count > 0) {
            Highlighted = 0;
            return {MenuAction::Enter, 0};
        }
        return {};
    }
    switch (key) {
    case MenuKey::LoneAlt:
    case MenuKey::F10:
    case MenuKey::Escape:
        Highlighted = -1;
        return {MenuAction::Leave, -1};
    case MenuKey::Click:
        Highlighted = -1;
        return {MenuAction::Dismiss, -1};
    case MenuKey::Left:
    case MenuKey::Right:
        // Left adds count - 1 to keep the remainder from going negative: with 3 items, 0 goes to
        // 2. Count is above zero here, since an empty bar is never entered.
        Highlighted = (Highlighted + (key == MenuKey::Right ? 1 : count - 1)) % count;
        return {MenuAction::Move, Highlighted};
    case MenuKey::Enter: {
        const int chosen = Highlighted;
        Highlighted = -1;
        return {MenuAction::Choose, chosen};
    }
    case MenuKey::Letter:
        for (int i = 0; i < count; ++i) {
            // Zero marks an item with no mnemonic, so a letter of 0 must not match it.
            if (Mnemonics[static_cast<std::size_t>(i)] != 0 &&
                Mnemonics[static_cast<std::size_t>(i)] == LowerLetter(letter)) {
                Highlighted = -1;
                return {MenuAction::Choose, i};
            }
        }
        return {MenuAction::Swallow, Highlighted};
    case MenuKey::Other:
        return {MenuAction::Swallow, Highlighted};
    }
    return {};
}

} // namespace merniks
