// The Help menu's books by real input, read back from the help window the game opens: each
// item, by its key and by the menu, opens its own book on the book's first page, with the
// index (General Help, Users Manual, Campaign Notes when the notes have contents) or the
// contents (Getting Started, Campaign Notes without contents) beside it, and the window's
// title names the book. Books change in a window left open as in a new one.

#include <string>

#include "platform/FileLookup.h"
#include "shell/wx/HtmlHelpBooks.h"
#include "tests/platform/wx/FrameKeys.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/shell/wx/HelpWindowShown.h"

namespace {

using HelpShown = HelpWindowShown;

class HelpMenuTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        books_.Install();
    }
    void TearDown() override {
        if (wxHtmlHelpFrame* help = books_.Controller().GetFrame())
            help->Close(true);
        RunEventsFor(20);
        MainFrameTest::TearDown();
    }
    // The frame on the demo battle, its Help items opening the books as the program does.
    void OpenGame() {
        Open(Line("demo.scn"), false);
        ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
        frame->SetHelpOpener({});
    }
    std::optional<HelpShown> Shown() const { return ShownHelp(books_); }
    // Runs events until the help window shows that, or the deadline passes.
    bool Shows(const HelpShown& wanted) {
        return RunEventsUntil([&] { return Shown() == wanted; }, 5000);
    }
    void CloseHelp() {
        if (wxHtmlHelpFrame* help = books_.Controller().GetFrame())
            help->Close(true);
        ASSERT_TRUE(RunEventsUntil([&] { return books_.Controller().GetFrame() == nullptr; }));
        frame->Raise();
    }

    HtmlHelpBooks books_{KV_BUILD_DIR "/run/help", {"tsk", "user", "started", "notes"}};
};

struct HelpItem {
    const char* name;
    int key;
    int menuLetter; // of the item in the Help menu
    bool notesContents;
    HelpShown shown;
};

const HelpItem kItems[] = {
    {"General Help", WXK_F1, 'g', true, {"tsk.html", "Index", "Kalvaro Help"}},
    {"Users Manual", WXK_F9, 'u', true, {"user.html", "Index", "Kalvaro Users Manual"}},
    {"Getting Started", WXK_F10, 's', true, {"started.html", "Contents", "Getting Started"}},
    {"Campaign Notes", WXK_F4, 'c', true, {"notes.html", "Index", "Campaign Notes"}},
    // Without the notes' contents file, the notes open on their contents page.
    {"Campaign Notes without contents",
     WXK_F4,
     'c',
     false,
     {"notes.html", "Contents", "Campaign Notes"}},
};

TEST_F(HelpMenuTest, EachHelpItemOpensItsOwnBookOnItsPage) {
    OpenGame();
    FrameKeys keys(*frame);
    for (const bool byMenu : {false, true}) {
        for (const HelpItem& item : kItems) {
            SCOPED_TRACE(std::string(item.name) + (byMenu ? " by the menu" : " by its key"));
            // The working folder has no help folder: without the data folder's, the notes'
            // contents file is not there.
            FileLookup::SetFallbackFolder(item.notesContents ? KV_BUILD_DIR "/run" : "");
            if (byMenu) {
                ASSERT_NO_FATAL_FAILURE(CloseHelp()); // each in a new window
                ASSERT_TRUE(keys.MenuItem('h', item.menuLetter));
            } else {
                keys.Key(item.key); // into the window left open by the row before
            }
            EXPECT_TRUE(Shows(item.shown)) << "the help shows " << testing::PrintToString(Shown());
            FileLookup::SetFallbackFolder(KV_BUILD_DIR "/run");
        }
    }
}

// A page of a book other than its first keeps the book in the title: a dialog's Help button
// opens the general help's page of the dialog.
TEST_F(HelpMenuTest, AKeywordsPageNamesItsBookAndThePage) {
    OpenGame();
    ASSERT_TRUE(books_.ShowKeyword("Jump Dialog"));
    EXPECT_TRUE(Shows({"dialogs.html", "Index", "Kalvaro Help - The Dialogs"}))
        << testing::PrintToString(Shown());
}

} // namespace
