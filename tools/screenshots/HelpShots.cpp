// The game's help window as each item of its Help menu opens it, in one window left open from
// one item to the next as a player leaves it: General Help (F1) and Users Manual (F9) on their
// index, Campaign Notes (F4) on its index (the notes have contents), Getting Started (F10) on
// its contents, each on its book's first page ("help-<item>.png"); and the keys page, as its
// index entry opens it ("help-keys.png").
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>

#include <cstdio>

#include "shell/wx/HtmlHelpBooks.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

bool HelpPictures(ScreenshotRun& run) {
    struct Item {
        const char* book;
        bool contents;
        const char* picture;
    };
    const Item items[] = {
        {"tsk", false, "help-general.png"},
        {"user", false, "help-users-manual.png"},
        {"notes", false, "help-campaign-notes.png"},
        {"started", true, "help-getting-started.png"},
    };
    HtmlHelpBooks books("help", {"tsk", "user", "started", "notes"});
    bool ok = books.Load();
    for (const Item& item : items) {
        if (!books.ShowBook(item.book, item.contents)) {
            std::fprintf(stderr, "screenshots: %s: the book did not open\n", item.picture);
            ok = false;
            continue;
        }
        wxHtmlHelpFrame* help = books.Controller().GetFrame();
        help->SetSize(900, 600);
        ok = ScreenshotRun::WaitFor([&] { return help->IsShownOnScreen(); }) && ok;
        ScreenshotRun::WaitForSteadyPicture(help, 3000);
        ok = run.SaveFrame(help, item.picture) && ok;
    }
    if (books.ShowKeyword("Keys")) {
        wxHtmlHelpFrame* help = books.Controller().GetFrame();
        help->SetSize(900, 1100);
        ScreenshotRun::WaitForSteadyPicture(help, 3000);
        ok = run.SaveFrame(help, "help-keys.png") && ok;
    } else {
        std::fprintf(stderr, "screenshots: help-keys.png: the keys page did not open\n");
        ok = false;
    }
    if (wxHtmlHelpFrame* help = books.Controller().GetFrame())
        help->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("help books", &HelpPictures);

} // namespace
