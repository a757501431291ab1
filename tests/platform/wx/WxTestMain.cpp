// The main of a window test program: starts wx on the display (Xvfb under make test),
// then runs the tests. Listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "WxTestSupport.h"
#include "platform/wx/DialogKeys.h"

int main(int argc, char** argv) {
    const bool listOnly = ListsTestsOnly(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listOnly)
        return RUN_ALL_TESTS();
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
