#pragma once

// Builders of the program's templates and menu; ProgramResources() holds what they return.

#include "platform/ResourceTypes.h"

#include <string_view>
#include <vector>

namespace merniks {

// Dialog units of both dialogs are reckoned from this font.
inline constexpr std::string_view DialogFontName = "MS Sans Serif";
inline constexpr int DialogFontPoints = 8;

DialogTemplate BuildMainWindowDialog();
DialogTemplate BuildAboutDialog();
MenuTemplate BuildMainMenu();
// The texts the windowing layer and its backends show of their own.
std::vector<StringTemplate> BuildLayerStrings();

} // namespace merniks
