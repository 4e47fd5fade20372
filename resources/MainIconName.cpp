#include "resources/MainIcon.h"

#include "resources/ControlIds.h"

namespace merniks {

// The icon by its name only: for a program that carries the pictures as a native resource of
// its own file and loads them from there, built without the art that draws them.
IconTemplate BuildMainIcon() {
    return IconTemplate{.Name = MainIcon, .Images = {}};
}

} // namespace merniks
