// obed: the order-of-battle editor. `obed [file.oob]`
#include "obed/wx/OobEditorApp.h"

wxIMPLEMENT_APP_NO_MAIN(OobEditorApp);

int main(int argc, char** argv) {
    return ProgramApp::Run(argc, argv);
}
