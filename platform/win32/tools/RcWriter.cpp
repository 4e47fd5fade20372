// Writes the program's resources as a resource script for windres.
//
//   merniks_rc_writer RC_FILE ICO_FILE
//
// ICO_FILE is the icon that merniks_icon_export wrote from the same icon data.

#include "platform/win32/tools/ResourceScript.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <fstream>
#include <iostream>
#include <string>

// Exit status is 2 for a wrong argument count, 1 for a missing resource or a failed write, 0 on
// success. The lookups come before the output is opened, so a missing resource leaves an existing
// RC_FILE as it was.
int main(int argc, char** argv) {
    using namespace merniks;
    if (argc != 3) {
        std::cerr << "usage: merniks_rc_writer RC_FILE ICO_FILE\n";
        return 2;
    }
    const ResourceModule& module = ProgramResources();
    const DialogTemplate* mainWindow = module.FindDialog(MainWindowTemplate);
    const DialogTemplate* about = module.FindDialog(AboutTemplate);
    const MenuTemplate* menu = module.FindMenu(MainMenu);
    const IconTemplate* icon = module.FindIcon(MainIcon);
    if (mainWindow == nullptr || about == nullptr || menu == nullptr || icon == nullptr) {
        std::cerr << "merniks_rc_writer: a resource of the program is missing\n";
        return 1;
    }
    // The code page line has to precede the first quoted text, and LANGUAGE applies to the
    // resources after it, so both lead the script.
    std::string script(win32::ScriptCodePage);
    script += win32::ScriptLanguage;
    script += "\n" + win32::DialogScript(*mainWindow);
    script += "\n" + win32::DialogScript(*about);
    script += "\n" + win32::MenuScript(*menu);
    script += "\n" + win32::IconScript(icon->Name, argv[2]);

    // Binary mode keeps each "\n" a single byte on every build machine.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << script;
    // Closing flushes the buffer, so the check below also catches a write that fails late, such as
    // on a full disk.
    file.close();
    if (!file) {
        std::cerr << "merniks_rc_writer: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
