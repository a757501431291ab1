// The View menu through the real chain: the refused 3D views and useless zooms, shading
// chosen twice, the organisation highlight climbing with Alt, the commanded-units
// highlight, the next-stack refusals, end box and its Alt walk with the units selected, the
// find command's messages and its jump to a found unit, the jump dialog centring the map, and
// the wheel and the page keys scrolling it in both views with the jump map's frame following.

#include <wx/textctrl.h>

#include <sstream>

#include "DialogDriving.h"
#include "OrderWindowFixture.h"
#include "display/JumpDialog.h"
#include "display/MapShading.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/OobSearch.h"
#include "shell/game/ViewFrame.h"
#include "shell/wx/FindDialog.h"
#include "tests/platform/wx/WheelInput.h"

namespace {

// The last top-level window of the type that is on the screen, once there is one; null when
// none shows before the deadline.
template <class Window>
Window* WaitForShown() {
    Window* found = nullptr;
    RunEventsUntil([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* s = dynamic_cast<Window*>(w); s && s->IsShownOnScreen())
                found = s;
        return found != nullptr;
    });
    return found;
}

class ViewFrameTest : public OrderWindowTest {
protected:
    int ViewMode() const { return static_cast<int>(frame->Map().GetViewMode()); }
    // Runs the find command with the text typed and OK pressed; the message box it shows.
    std::string FindWithText(const char* text) {
        const std::size_t asked = prompts.Messages().size();
        frame->CallAfter([&] {
            FindDialog* d = WaitForShown<FindDialog>();
            if (!d)
                return;
            d->Edit()->SetFocus();
            RunEventsUntil([&] { return d->Edit()->HasFocus(); });
            sim.Text(text);
            RunEventsUntil([&] { return d->Edit()->GetValue() == text; });
            ClickAndWait(sim, d->FindWindow(wxID_OK), [&] { return !d->IsShown(); });
        });
        Command(ViewFrame::kFindUnit);
        return prompts.Messages().size() > asked ? prompts.Messages().back().text : "";
    }
};

TEST_F(ViewFrameTest, The3DViewsAndAUselessZoomChangeNothing) {
    ASSERT_EQ(ViewMode(), 0);
    EXPECT_TRUE(Checked(ViewFrame::kFirstViewMode));
    for (const int id : {712, 713, ViewFrame::kZoomIn}) {
        Command(id);
        EXPECT_EQ(ViewMode(), 0) << id;
    }
    Command(ViewFrame::kZoomOut);
    EXPECT_EQ(ViewMode(), 1);
    EXPECT_TRUE(Checked(ViewFrame::kFirstViewMode + 1));
    Command(ViewFrame::kZoomOut);
    EXPECT_EQ(ViewMode(), 1);
    Command(ViewFrame::kZoomIn);
    EXPECT_EQ(ViewMode(), 0);
}

TEST_F(ViewFrameTest, AShadeChosenTwiceGoesOffAndSwitchesToggle) {
    Command(801);
    EXPECT_EQ(frame->Map().Shading().ShadeMode(), 1);
    EXPECT_TRUE(Checked(801));
    Command(801);
    EXPECT_EQ(frame->Map().Shading().ShadeMode(), MapShading::kOff);
    EXPECT_FALSE(Checked(801));
    const bool units = frame->Map().UnitsShown();
    Command(ViewFrame::kUnitsOff);
    EXPECT_EQ(frame->Map().UnitsShown(), !units);
    EXPECT_EQ(Checked(ViewFrame::kUnitsOff), units);
    const bool markings = frame->Map().CompanyMarkings();
    Command(ViewFrame::kCompanyMarkings);
    EXPECT_EQ(frame->Map().CompanyMarkings(), !markings);
}

TEST_F(ViewFrameTest, OrganizationHighlightClimbsWithAltAndGoesOffWithout) {
    ClearMap();
    const UnitNode* squad = TypeOf(Side(), OobKind::kSquad);
    ASSERT_NE(squad, nullptr);
    ASSERT_NE(squad->Parent(), nullptr);
    Place(5, 5, squad);
    SelectAll(5, 5);
    frame->Map().SetUnitHighlight(GameFrame::kHighlightOrganization);
    frame->SetHighlightedOrg(nullptr);
    Command(ViewFrame::kHighlightOrganizationItem);
    EXPECT_EQ(frame->Map().HighlightedOrg(), squad->Parent());
    alt = true;
    Command(ViewFrame::kHighlightOrganizationItem);
    EXPECT_EQ(frame->Map().HighlightedOrg(), squad->Parent()->Parent());
    alt = false;
    Command(ViewFrame::kHighlightOrganizationItem);
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
}

// A battle that fails to read past its order of battle replaces the tree: the file layer
// empties what it left, and the highlight lets go of the organisation it showed, so that
// Alt climbs from nothing rather than from a node that is gone.
TEST_F(ViewFrameTest, ABattleThatFailsToReadLeavesNoHighlightInTheTreeItReplaced) {
    ClearMap();
    const UnitNode* squad = TypeOf(Side(), OobKind::kSquad);
    ASSERT_NE(squad, nullptr);
    Place(5, 5, squad);
    SelectAll(5, 5);
    frame->Map().SetUnitHighlight(GameFrame::kHighlightOrganization);
    frame->SetHighlightedOrg(nullptr);
    Command(ViewFrame::kHighlightOrganizationItem);
    ASSERT_EQ(frame->Map().HighlightedOrg(), squad->Parent());
    std::ostringstream saved;
    ASSERT_TRUE(frame->Battle().WriteBattle(saved));
    std::istringstream cut(saved.str().substr(0, saved.str().size() * 2 / 3));
    ASSERT_FALSE(frame->Battle().ReadBattle(cut, false));
    frame->ResetView();
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
    alt = true;
    Command(ViewFrame::kHighlightOrganizationItem);
    alt = false;
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
    frame->Map().RedrawAll();
    RunEventsFor(50);
}

TEST_F(ViewFrameTest, NextStackRefusesAndEndsWithItsBox) {
    frame->TestModes().replaying = true;
    Command(ViewFrame::kNextStack);
    EXPECT_EQ(MessageLine(), "Cannot advance to next stack under Remote Control");
    frame->TestModes().replaying = false;
    frame->Battle().SetAutomaticWithFog(Side());
    Command(ViewFrame::kNextStack);
    EXPECT_EQ(MessageLine(), "Next Stack may not be used when FOW is in effect");
    frame->Battle().SetManual(Side());
    ClearMap();
    Command(ViewFrame::kNextStack);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().text, "All units have been considered");
    EXPECT_EQ(prompts.Messages().back().caption, "Next Stack Dialog");
    // A unit to consider: the map centres on it.
    const UnitNode* squad = TypeOf(Side(), OobKind::kSquad);
    Place(6, 7, squad);
    const std::size_t asked = prompts.Messages().size();
    Command(ViewFrame::kNextStack);
    EXPECT_EQ(prompts.Messages().size(), asked);
    EXPECT_EQ(frame->Map().HotSpot(), HexPos(6, 7));
}

TEST_F(ViewFrameTest, NextStackWithAltSelectsTheUnitsItFound) {
    ClearMap();
    const UnitNode* squad = TypeOf(Side(), OobKind::kSquad);
    const UnitNode* weapon = TypeOf(Side(), OobKind::kWeapon);
    ASSERT_TRUE(squad && weapon);
    Place(6, 7, weapon);
    Place(6, 7, squad);
    frame->SelectHex(2, 2);
    alt = true;
    Command(ViewFrame::kNextStack);
    alt = false;
    EXPECT_EQ(frame->Map().HotSpot(), HexPos(6, 7));
    EXPECT_EQ(frame->Panel().HexX(), 6);
    // The search names the unit to consider: it alone is selected.
    const std::vector<int> selected = frame->Panel().SelectedIndexes();
    ASSERT_EQ(selected.size(), 1u);
    const int position = selected.front() + 1;
    const UnitStack::Node* n = frame->Battle().Selection(6, 7, &position, 1).front();
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->value.IsWeapon());
    EXPECT_FALSE(RefusalShown()) << MessageLine();
}

TEST_F(ViewFrameTest, CommandedUnitsHighlightShowsThePlayersOwnUnitsAndGoesOffAgain) {
    ClearMap();
    const UnitNode* own = TypeOf(Side(), OobKind::kSquad);
    const UnitNode* enemy = TypeOf(OtherSide(Side()), OobKind::kSquad);
    ASSERT_TRUE(own && enemy);
    frame->Battle().SetManual(Side());
    frame->Battle().SetManual(OtherSide(Side()));
    Command(ViewFrame::kHighlightCommandedItem);
    EXPECT_TRUE(Checked(ViewFrame::kHighlightCommandedItem));
    // Without a session the player commands every unit of the sides played here.
    EXPECT_TRUE(frame->Map().IsCommandedByLocalPlayer(own));
    EXPECT_TRUE(frame->Map().IsCommandedByLocalPlayer(enemy));
    Command(ViewFrame::kHighlightCommandedItem);
    EXPECT_FALSE(Checked(ViewFrame::kHighlightCommandedItem));
    EXPECT_EQ(frame->Map().HighlightKind(), -1);
    // The computer's side is not the player's.
    frame->Battle().SetAutomatic(OtherSide(Side()), false);
    Command(ViewFrame::kHighlightCommandedItem);
    EXPECT_TRUE(frame->Map().IsCommandedByLocalPlayer(own));
    EXPECT_FALSE(frame->Map().IsCommandedByLocalPlayer(enemy));
    frame->Battle().SetManual(OtherSide(Side()));
}

TEST_F(ViewFrameTest, TheJumpDialogCentresTheMapOnTheClickedPoint) {
    GameMapView& map = frame->Map();
    frame->CenterOnHex(1, 1, true);
    RunEventsFor(30);
    frame->CallAfter([&] {
        SurfaceDialog* d = WaitForShown<SurfaceDialog>();
        if (!d)
            return;
        EXPECT_EQ(d->GetTitle(), JumpDialog::kCaption);
        // The miniature's size is the dialog window's outer size.
        const Size outer =
            JumpDialog::DialogSize(frame->Battle().map.Width(), frame->Battle().map.Height());
        EXPECT_EQ(d->GetSize(), wxSize(outer.width, outer.height));
        // A click in the middle of the miniature: the middle of the map.
        wxWindow* host = d->Host();
        const wxSize size = host->GetClientSize();
        MoveMouseTo(sim, host, wxPoint(size.x / 2, size.y / 2));
        sim.MouseClick();
        RunEventsUntil([&] { return !d->IsShown(); });
    });
    Command(ViewFrame::kJumpDialog);
    RunEventsFor(30);
    const AiControl& b = frame->Battle();
    const HexPos h = map.HotSpot();
    EXPECT_LE(std::abs(h.x - b.map.Width() / 2), 1) << h.x;
    EXPECT_LE(std::abs(h.y - b.map.Height() / 2), 1) << h.y;
    // The hex is in the middle of the map's window, and the panel shows it.
    const wxSize area = frame->MapWindow()->DrawingArea()->GetClientSize();
    EXPECT_LE(std::abs(map.HexCentreX(h.x, h.y) - map.ScrollOffsetX() - area.x / 2),
              map.ColumnPitch());
    EXPECT_LE(std::abs(map.HexCentreY(h.x, h.y) - map.ScrollOffsetY() - area.y / 2),
              map.ColumnPitch());
    EXPECT_EQ(frame->Panel().HexX(), h.x);
}

// The top-left corner of the view's frame on the jump dialog's miniature, as the dialog
// shows it: the first pixel of the frame's colour, row by row.
wxPoint JumpFrameCorner(const std::function<void()>& open, wxSize& size) {
    wxPoint corner(-1, -1);
    wxTheApp->CallAfter([&] {
        SurfaceDialog* d = WaitForShown<SurfaceDialog>();
        if (!d)
            return;
        RunEventsFor(50);
        const Surface& shown = d->Host()->Shown();
        size = wxSize(shown.Width(), shown.Height());
        for (int y = 0; y < shown.Height() && corner.y < 0; ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (shown.Pixel(x, y) == Rgb(255, 51, 0)) {
                    corner = wxPoint(x, y);
                    break;
                }
        d->EndModal(wxID_CANCEL);
    });
    open();
    RunEventsFor(30);
    return corner;
}

// The wheel turned over the map scrolls it a line a notch (sideways with Shift or on a
// sideways wheel), Page Down a page, Home and End to the top and the bottom and with Ctrl
// to the corners, in both views and with Auto Scroll's hidden scroll bars too; the jump
// dialog's frame then stands where the map shows.
TEST_F(ViewFrameTest, TheWheelAndThePageKeysScrollTheMapInBothViews) {
    GameMapView& map = frame->Map();
    wxWindow* area = frame->MapWindow()->DrawingArea();
    auto until = [&](int h, int v) {
        return RunEventsUntil([&] { return map.HPos() == h && map.VPos() == v; });
    };
    for (const bool autoScroll : {false, true}) {
        map.SetAutoScroll(autoScroll);
        for (const int view : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "view " << view << ", auto scroll " << autoScroll);
            Command(view == 0 ? ViewFrame::kZoomIn : ViewFrame::kZoomOut);
            ASSERT_EQ(ViewMode(), view);
            ASSERT_GE(map.VMax(), 3);
            map.ScrollTo(0, 0);
            ASSERT_TRUE(until(0, 0));
            MoveMouseTo(sim, area,
                        wxPoint(area->GetClientSize().x / 2, area->GetClientSize().y / 2));
            ASSERT_TRUE(TurnWheel(WheelTurn::Down, 2));
            EXPECT_TRUE(until(0, 2)) << map.HPos() << ", " << map.VPos();
            ASSERT_TRUE(TurnWheel(WheelTurn::Up));
            EXPECT_TRUE(until(0, 1)) << map.HPos() << ", " << map.VPos();
            if (map.HMax() >= 2) {
                sim.KeyDown(WXK_SHIFT);
                TurnWheel(WheelTurn::Down);
                sim.KeyUp(WXK_SHIFT);
                EXPECT_TRUE(until(1, 1)) << map.HPos() << ", " << map.VPos();
                TurnWheel(WheelTurn::Right);
                EXPECT_TRUE(until(2, 1)) << map.HPos() << ", " << map.VPos();
                TurnWheel(WheelTurn::Left);
                EXPECT_TRUE(until(1, 1)) << map.HPos() << ", " << map.VPos();
            }
            // The jump map's frame stands where the map's window shows.
            wxSize mini;
            const wxPoint corner = JumpFrameCorner([&] { Command(ViewFrame::kJumpDialog); }, mini);
            const Point expected =
                map.ScaleToMiniature(map.ScrollOffsetX(), map.ScrollOffsetY(), mini.x, mini.y);
            EXPECT_LE(std::abs(corner.x - expected.x), 2) << corner.x << " " << expected.x;
            EXPECT_LE(std::abs(corner.y - expected.y), 2) << corner.y << " " << expected.y;
            EXPECT_GT(corner.y, 2) << "the frame moved down from the top";

            const int h = map.HPos();
            area->SetFocus();
            RunEventsUntil([&] { return area->HasFocus(); });
            sim.Char(WXK_PAGEDOWN);
            EXPECT_TRUE(until(h, std::min(map.VMax(), 1 + map.PageRows())));
            sim.Char(WXK_HOME);
            EXPECT_TRUE(until(h, 0));
            sim.Char(WXK_END);
            EXPECT_TRUE(until(h, map.VMax()));
            sim.Char(WXK_PAGEUP);
            EXPECT_TRUE(until(h, std::max(0, map.VMax() - map.PageRows())));
            sim.Char(WXK_HOME, wxMOD_CONTROL);
            EXPECT_TRUE(until(0, 0));
            sim.Char(WXK_END, wxMOD_CONTROL);
            EXPECT_TRUE(until(map.HMax(), map.VMax()));
        }
    }
    map.SetAutoScroll(false);
}

TEST_F(ViewFrameTest, FindReportsWhatItCannotShowAndJumpsToAUnit) {
    EXPECT_EQ(FindWithText("Zeppelin"), "Unable to find string in order-of-battle");
    EXPECT_EQ(prompts.Messages().back().caption, "Find Error");
    ClearMap();
    // The node the dialog returns for the name: the first that contains it.
    const std::vector<OobNode*> found = SearchOob(frame->Battle().oob, "Mortar Team");
    ASSERT_FALSE(found.empty());
    const auto* squad = static_cast<const UnitNode*>(found.front());
    EXPECT_EQ(FindWithText("Mortar Team"), "Unable to find selected unit on map");
    Place(7, 6, squad);
    const std::size_t asked = prompts.Messages().size();
    FindWithText("Mortar Team");
    EXPECT_EQ(prompts.Messages().size(), asked);
    EXPECT_EQ(frame->Map().HotSpot(), HexPos(7, 6));
    EXPECT_EQ(frame->Panel().HexX(), 7);
    EXPECT_EQ(frame->Panel().SelectedIndexes(), std::vector<int>{0});
    // Under fog of war its side cannot be searched.
    frame->Battle().SetAutomaticWithFog(NationSide(squad->Nation()));
    EXPECT_EQ(FindWithText("Mortar Team"), "Cannot attempt to find units under Extreme FOW");
    EXPECT_EQ(prompts.Messages().back().caption, "Find FOW");
}

} // namespace
