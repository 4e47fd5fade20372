#pragma once

// The menu bar's table, as every test of it walks it: six keys (the letter is one no item has, the
// arrow is Right, the click lands on a control of the form) and every pair and triple of them.

#include "platform/MenuBarKeys.h"

#include <string>
#include <vector>

namespace merniks::test {

inline constexpr MenuKey TableKeys[] = {MenuKey::LoneAlt, MenuKey::F10,   MenuKey::Escape,
                                        MenuKey::Letter,  MenuKey::Right, MenuKey::Click};

inline const char* MenuKeyName(MenuKey key) {
    switch (key) {
    case MenuKey::LoneAlt:
        return "Alt";
    case MenuKey::F10:
        return "F10";
    case MenuKey::Escape:
        return "Escape";
    case MenuKey::Letter:
        return "x";
    case MenuKey::Right:
        return "Right";
    case MenuKey::Click:
        return "Click";
    default:
        return "?";
    }
}

inline std::string SequenceName(const std::vector<MenuKey>& keys) {
    std::string name;
    for (MenuKey key : keys)
        name += std::string(name.empty() ? "" : " ") + MenuKeyName(key);
    return name;
}

inline std::vector<std::vector<MenuKey>> PairsAndTriples() {
    std::vector<std::vector<MenuKey>> all;
    for (MenuKey a : TableKeys)
        for (MenuKey b : TableKeys) {
            all.push_back({a, b});
            for (MenuKey c : TableKeys)
                all.push_back({a, b, c});
        }
    return all;
}

} // namespace merniks::test
