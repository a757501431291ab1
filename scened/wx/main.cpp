// The scenario editor, scened: runs the application object's message loop.
// `scened [file.scn]`

#include <wx/app.h>

#include <cstdlib>

#include "scened/wx/ScenarioEditorApp.h"

wxIMPLEMENT_APP_NO_MAIN(ScenarioEditorApp);

int main(int argc, char** argv) {
    // The map draws outside paint events (animations), which Wayland does not allow.
    setenv("GDK_BACKEND", "x11", 0);
    return ProgramApp::Run(argc, argv);
}
