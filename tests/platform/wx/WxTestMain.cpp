// The main of a window test program: starts wx on the display (Xvfb under make test, or an
// X server of the program's own when KV_TEST_DISPLAY=own), then runs the tests. Listing the
// tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

#include "OwnDisplay.h"
#include "WxTestSupport.h"
#include "platform/wx/DialogKeys.h"

int main(int argc, char** argv) {
    const bool listOnly = ListsTestsOnly(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listOnly)
        return RUN_ALL_TESTS();
    std::unique_ptr<OwnDisplay> display;
    if (OwnDisplay::Wanted()) {
        display = std::make_unique<OwnDisplay>();
        if (!display->Started()) {
            std::fprintf(stderr, "window tests: %s\n", display->Failure().c_str());
            return 1;
        }
    }
    int wxArgc = 1;
    if (!StartWindowTests(new wxApp(), wxArgc, argv))
        return 1;
    wxTheApp->CallOnInit();
    int result = 0;
    {
        // Enter and Esc in the dialogs as the programs have them.
        DialogKeys dialogKeys(*wxTheApp);
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}
