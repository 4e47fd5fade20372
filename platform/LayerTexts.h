#pragma once

// The texts the layer and its backends show of their own, kept in the program's string table
// with every other text users read. A backend finds them through the module it was created with.

namespace merniks {

enum LayerText : int {
    OkButtonText = 0xFF00, // the button of a message box
    NoFrameText,           // the main window could not be made
    NoFormText,            // the form inside it could not be made
    NoDisplayText,         // no display is named to show the window on
    DisplayNotOpenedText,  // the display named could not be opened; "%1" stands for its name
    ProgramEndedText,      // what a page says once the program has ended
    RunAgainText,          // the page's button that starts it again
};

} // namespace merniks
