// The game program, kv: runs the application object's message loop.

#include <wx/app.h>

#include <cstdlib>

#include "shell/app/GameApp.h"

wxIMPLEMENT_APP_NO_MAIN(GameApp);

int main(int argc, char** argv) {
    // The map draws outside paint events (animations), which Wayland does not allow.
    setenv("GDK_BACKEND", "x11", 0);
    return ProgramApp::Run(argc, argv);
}
