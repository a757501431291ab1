// Shows the program's windows one after another and saves pictures of them into the folder
// named on the command line (needs a display: make screenshots runs it under xvfb-run).
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "common/TitleSettings.h"
#include "platform/wx/DialogKeys.h"
#include "tools/screenshots/ScreenshotRun.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_screenshots <output folder>\n");
        return 2;
    }
    wxApp::SetInstance(new wxApp());
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "kv_screenshots needs a display (run it under xvfb-run)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxPNGHandler);
    // The game's own title row: its side names, years and side swap, as the game shows them.
    if (const std::int32_t row = TitleSettings::FindProgram("kv"); row >= 0)
        TitleSettings::Table()[row].Apply();
    bool ok = false;
    {
        // The dialogs as the programs show them: OK the default button.
        DialogKeys dialogKeys(*wxTheApp);
        ScreenshotRun run(argv[1]);
        ok = run.RunAll();
    }
    wxEntryCleanup();
    return ok ? 0 : 1;
}
