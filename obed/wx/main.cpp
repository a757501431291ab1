// obed: the order-of-battle editor. `obed [file.oob]`
#include "obed/wx/OobEditorApp.h"

wxIMPLEMENT_APP(OobEditorApp);
