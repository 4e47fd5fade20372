/*
 * Starts the application; the result of Run becomes the exit code.
 */
#include "app/MyApp.h"

int main(int /*argc*/, char** /*argv*/) {
    merniks::MyApp app;
    app.SetCmdShow(merniks::ShowNormal);
    return app.Run();
}
