// The editor's last layer under the virtual display: by real keys, the parameter and
// weapon data reports of the scenario open and show their rows, General Help opens the
// editor's book and Map Overview the demo map's map book, which the build generates into
// the run folder's help; while
// the application is inactive the map's edge scroll pauses.

#include <algorithm>

#include "common/WeaponRecord.h"
#include "scened/EditorMenuChanges.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/HtmlHelpBooks.h"
#include "tests/scened/wx/EditorWindowFixture.h"
#include "tests/shell/wx/HelpWindowShown.h"

namespace {

struct ReportCase {
    int key;
    int screenWidth;
    const char* caption;
    bool big;
    const char* row; // a line the report must hold
};

TEST_F(EditorWindowTest, DataReportsOpenByTheirKeysAndShowTheScenariosRows) {
    OpenFrame((dir / "demo.scn").string());
    ASSERT_TRUE(Enabled(1302));
    ASSERT_TRUE(Enabled(1303));
    // A weapon of the scenario's own database.
    std::string weapon;
    for (const WeaponRecord& w : Scenario().oob.Database().Weapons()) {
        weapon = w.name.str();
        break;
    }
    ASSERT_FALSE(weapon.empty());
    const ReportCase cases[] = {
        {WXK_F2, 1280, "Parameter Data Dialog", false, "Stacking Limits:"},
        {WXK_F3, 800, "Weapon Data Dialog", false, weapon.c_str()},
        {WXK_F3, 1024, "Weapon Data Dialog", true, weapon.c_str()},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        frame->SetScreenSizeSource([&c] { return Size{c.screenWidth, kHeight}; });
        frame->Raise();
        frame->MapWindow()->DrawingArea()->SetFocus();
        std::string caption, text;
        bool big = false, seen = false;
        frame->CallAfter([&] {
            ASSERT_TRUE(RunEventsUntil([&] { return ShownDialog() != nullptr; }, 10000));
            auto* d = dynamic_cast<DataReportDialog*>(ShownDialog());
            ASSERT_NE(d, nullptr);
            caption = d->GetTitle().utf8_string();
            text = d->Text()->GetValue().utf8_string();
            big = d->IsBig();
            seen = true;
            d->EndModal(wxID_OK);
        });
        sim.Char(c.key);
        ASSERT_TRUE(RunEventsUntil([&] { return seen; }, 15000));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(big, c.big);
        EXPECT_NE(text.find(c.row), std::string::npos) << text.substr(0, 400);
        EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 10);
    }
}

// General Help and Map Overview open their own books, each on its first page with the
// contents beside it, in the help window titled by the book; read back from that window.
TEST_F(EditorWindowTest, GeneralHelpAndMapOverviewOpenTheirOwnBooks) {
    // The build wrote the map book beside the other help books of the run folder.
    ASSERT_TRUE(FileLookup::Exists(EditorMenuChanges::kMapBookProject));
    HtmlHelpBooks books(KV_BUILD_DIR "/run/help", {"scened", EditorMenuChanges::kMapBook});
    books.Install();
    ASSERT_TRUE(books.Load());
    const auto titleOf = [&](const char* book) {
        const wxHtmlBookRecArray& records = books.Controller().GetHelpData()->GetBookRecArray();
        for (std::size_t i = 0; i < records.size(); ++i)
            if (wxFileName(records[i].GetBookFile()).GetName() == book)
                return records[i].GetTitle().utf8_string();
        return std::string();
    };
    OpenFrame((dir / "demo.scn").string());
    EXPECT_NE(frame->GetMenuBar()->FindItem(1304), nullptr);
    const std::pair<int, HelpWindowShown> cases[] = {
        {WXK_F4, {"map.htm", "Contents", titleOf(EditorMenuChanges::kMapBook)}},
        {WXK_F1, {"scened.htm", "Contents", titleOf("scened")}},
    };
    for (const auto& [key, wanted] : cases) {
        SCOPED_TRACE(wanted.page);
        ASSERT_FALSE(wanted.title.empty());
        frame->Raise();
        frame->MapWindow()->DrawingArea()->SetFocus();
        sim.Char(key);
        EXPECT_TRUE(RunEventsUntil([&] { return ShownHelp(books) == wanted; }, 5000))
            << testing::PrintToString(ShownHelp(books));
    }
    books.Controller().GetFrame()->Close(true);
    RunEventsFor(20);
}

TEST_F(EditorWindowTest, TheEdgeScrollPausesWhileTheApplicationIsInactive) {
    OpenFrame((dir / "demo.scn").string());
    MapView& map = frame->Map();
    ASSERT_TRUE(map.AutoScroll());
    // The pointer on the screen's right edge: each tick of the edge scroll moves the map.
    const wxSize screen = wxGetDisplaySize();
    MoveTo(wxPoint(screen.x - 1, screen.y / 2));
    const auto scrolledRight = [&] {
        map.ScrollTo(0, 0);
        const int before = map.ScrollOffsetX();
        map.EdgeScrollTick();
        return map.ScrollOffsetX() > before;
    };
    ASSERT_TRUE(scrolledRight());
    // What the toolkit does when the program loses and regains the focus.
    wxTheApp->SetActive(false, nullptr);
    EXPECT_FALSE(scrolledRight());
    wxTheApp->SetActive(true, nullptr);
    EXPECT_TRUE(scrolledRight());
}

} // namespace
