// The editor's last layer under the virtual display: by real keys, the parameter and
// weapon data reports of the scenario open and show their rows, and Map Overview opens
// the demo map's map book, which the build generates into the run folder's help; while
// the application is inactive the map's edge scroll pauses.

#include <algorithm>

#include "common/WeaponRecord.h"
#include "scened/EditorMenuChanges.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/HelpBook.h"
#include "tests/scened/wx/EditorWindowFixture.h"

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

TEST_F(EditorWindowTest, MapOverviewOpensTheDemoMapsBook) {
    // The build wrote the book beside the other help books of the run folder.
    ASSERT_TRUE(FileLookup::Exists(EditorMenuChanges::kMapBookProject));
    std::vector<std::pair<std::string, bool>> opened;
    HelpBook::InstallBooks(
        [&](const std::string& book, bool contents) { opened.emplace_back(book, contents); });
    OpenFrame((dir / "demo.scn").string());
    EXPECT_NE(frame->GetMenuBar()->FindItem(1304), nullptr);
    frame->Raise();
    frame->MapWindow()->DrawingArea()->SetFocus();
    sim.Char(WXK_F4);
    EXPECT_TRUE(RunEventsUntil([&] { return !opened.empty(); }, 5000));
    HelpBook::InstallBooks({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "map");
    EXPECT_TRUE(opened[0].second); // its contents page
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
