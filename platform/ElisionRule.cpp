/*
 * Decides from the template whether a text may be cut, and from measured widths whether it is.
 */
#include "platform/ElisionRule.h"

namespace merniks {

bool MayElide(const ControlTemplate& control) {
    return control.Kind == ControlKind::StaticText &&
           control.Text.find('\n') == std::string_view::npos;
}

bool IsElided(double textWidth, double boxWidth) {
    return textWidth > boxWidth;
}

} // namespace merniks
