// Every dialog of the game over a 1280 x 800 frame, as the dialog gallery builds it: with the
// demo's data ("dialog-<name>.png") and with long names ("dialog-<name>-long.png").
#include <wx/dialog.h>
#include <wx/frame.h>

#include <cstdio>
#include <string>

#include "tests/shell/gallery/DialogGallery.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

bool DialogPictures(ScreenshotRun& run) {
    wxFrame* owner = run.NewFrame("kv", 1280, 800);
    bool ok = run.ShowFrame(owner, 1280, 800);
    for (const bool longNames : {false, true}) {
        DialogGallery::Variant variant(longNames);
        if (!variant.Ok()) {
            // A variant that fails to set up fails the whole set, yet the other is still pictured.
            ok = false;
            continue;
        }
        for (const DialogGallery::Entry& entry : DialogGallery::Entries()) {
            const std::string name =
                std::string("dialog-") + entry.picture + (longNames ? "-long" : "") + ".png";
            bool shown = false;
            entry.show(variant.For(owner), [&](wxDialog& d) {
                shown = true;
                ScreenshotRun::WaitForSteadyPicture(&d, 2000);
                // The save stands left of && so that an earlier failure in ok cannot short-circuit
                // it and skip this picture.
                ok = run.SaveWindow(&d, name) && ok;
            });
            // Only the callback sets the flag, so an entry that never calls it is reported as a
            // failure.
            if (!shown) {
                std::fprintf(stderr, "screenshots: %s: the dialog was not shown\n", name.c_str());
                ok = false;
            }
        }
    }
    owner->Destroy();
    // In wxWidgets, Destroy only queues a frame for deletion; the condition never holds, so the
    // wait runs its full 50 ms.
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("dialogs", &DialogPictures);

} // namespace
