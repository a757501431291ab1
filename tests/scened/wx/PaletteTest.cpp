// The palette by real events: it stands beside the frame without taking the focus, a unit
// chosen in its tree by a click goes onto the map by a right click (the counter shows on
// the screen and the palette no longer offers it), a unit of the other side is refused in
// that hex on the status line, the close box only hides the palette, Display Unit Dialog
// shows it again, and Remove From Map gives the units back to it.

#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EditorWindowFixture.h"
#include "ai/AiControl.h"
#include "common/HexFeature.h"
#include "platform/wx/ScreenGrab.h"
#include "scened/HeldUnits.h"
#include "scened/wx/UnitDialog.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/OrgTreeCtrl.h"

namespace {

class PaletteTest : public EditorWindowTest {
protected:
    UnitDialog& Palette() { return *frame->Palette(); }
    // Clicks the palette's item of a node, waiting until it is the selected unit.
    void ClickPaletteUnit(const OobNode* node) {
        ASSERT_NE(node, nullptr);
        // A window manager keeps the frame's transient above it; the bare X server does not.
        Palette().Raise();
        OrgTreeCtrl& tree = Palette().Tree();
        const wxTreeItemId item = tree.FindItem(node);
        ASSERT_TRUE(item.IsOk()) << node->Name().c_str();
        tree.EnsureVisible(item);
        wxRect r;
        ASSERT_TRUE(RunEventsUntil([&] { return tree.GetBoundingRect(item, r, true); }));
        RunEventsFor(50);
        ASSERT_TRUE(tree.GetBoundingRect(item, r, true));
        MoveTo(tree.ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->PaletteSelection() == node; }))
            << node->Name().c_str();
    }
    // A hex of the map far enough from the demo's units that nothing stands around it.
    HexPos EmptyHex() {
        const PhaseControl& s = Scenario();
        for (int x = 4; x < s.Width() - 4; ++x)
            for (int y = 4; y < s.Height() - 4; ++y) {
                bool empty = true;
                for (int dx = -2; dx <= 2 && empty; ++dx)
                    for (int dy = -2; dy <= 2 && empty; ++dy)
                        empty = !s.HexHasUnits(x + dx, y + dy);
                if (empty)
                    return {x, y}; // clicks centre it, clear of the palette
            }
        return HexPos();
    }
    // The first offered unit of a side that is a squad (it fits any empty hex).
    const OobNode* OfferedSquad(std::int32_t side) {
        for (const OobNode* n : AvailableUnits(Scenario()))
            if (n->Kind() == OobKind::kSquad && NationSide(n->Nation()) == side &&
                Palette().Tree().FindItem(n).IsOk())
                return n;
        return nullptr;
    }
    // The screen's pixels around a hex's centre.
    Surface HexPixels(int x, int y) {
        const wxPoint c = HexOnScreen(x, y);
        RunEventsFor(50);
        return GrabScreenRect(Rect::FromSize(c.x - 12, c.y - 12, 24, 24));
    }
    static int Differing(const Surface& a, const Surface& b) {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }
    std::string StatusLine() { return frame->StatusBar()->GetStatusText(0).utf8_string(); }
    // The demo places nearly all its units: the map, reinforcements and support are
    // emptied at data level and the palette rebuilt, so that it offers every unit.
    void FreeAllUnits() {
        Scenario().ClearGrids();
        Scenario().reinforcements.Clear();
        Scenario().support.Clear();
        frame->RebuildPalette();
        frame->Map().Redraw(true);
        frame->ReshowHotSpot();
    }
};

TEST_F(PaletteTest, PlaceFromThePaletteByClicks) {
    OpenFrame((dir / "demo.scn").string());
    ASSERT_NE(frame->Palette(), nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return Palette().IsShown(); }));
    EXPECT_EQ(Palette().GetTitle(), "Unit Dialog");
    // Its centre at three quarters of the screen, the frame still active.
    const wxRect r = Palette().GetScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, kWidth * 3 / 4, 2);
    EXPECT_NEAR(r.y + r.height / 2, kHeight * 3 / 4, 2);
    // The palette offers exactly the units the scenario does not hold.
    const HeldUnitSet held = HeldUnits(Scenario());
    ASSERT_FALSE(held.empty());
    for (const OobNode* n : held)
        EXPECT_FALSE(Palette().Tree().FindItem(n).IsOk()) << n->Name().c_str();
    for (const OobNode* n : AvailableUnits(Scenario()))
        EXPECT_TRUE(Palette().Tree().FindItem(n).IsOk()) << n->Name().c_str();
    FreeAllUnits();

    const HexPos h = EmptyHex();
    ASSERT_TRUE(frame->HexOnMap(h.x, h.y));
    const Surface before = HexPixels(h.x, h.y);
    const OobNode* squad = OfferedSquad(0);
    ASSERT_NE(squad, nullptr);
    ClickPaletteUnit(squad);
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexHasUnits(h.x, h.y); });
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Head()->value.type, squad);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->Map().HotSpot(), h);
    EXPECT_FALSE(frame->Panel().SelectedIndexes().empty());
    // The counter is on the screen, and the squad is no longer offered.
    ASSERT_TRUE(RunEventsUntil([&] { return Differing(before, HexPixels(h.x, h.y)) > 40; }));
    EXPECT_FALSE(Palette().Tree().FindItem(squad).IsOk());
    EXPECT_NE(frame->PaletteSelection(), squad);

    // A squad of the other side is refused in that hex on the status line.
    const std::size_t count = Scenario().StackAt(h.x, h.y).Count();
    const OobNode* enemy = OfferedSquad(1);
    ASSERT_NE(enemy, nullptr);
    ClickPaletteUnit(enemy);
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT,
             [&] { return StatusLine() == "Cannot mix units from different sides in same hex"; });
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Count(), count);
    EXPECT_EQ(frame->PaletteSelection(), enemy);

    // Remove From Map, confirmed, gives the units back to the palette.
    frame->SelectHex(h.x, h.y);
    frame->ShowHotSpotUnits();
    prompts.Script(MessageResult::Yes);
    Command(324);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().text, "OK to remove selected units from map?");
    EXPECT_EQ(prompts.Messages().back().caption, "Remove Dialog");
    EXPECT_FALSE(Scenario().HexHasUnits(h.x, h.y));
    EXPECT_TRUE(Palette().Tree().FindItem(squad).IsOk());
    // The palette's selection stays where it was.
    EXPECT_EQ(frame->PaletteSelection(), enemy);
}

TEST_F(PaletteTest, TheCloseBoxHidesThePaletteAndDisplayUnitDialogShowsIt) {
    OpenFrame((dir / "demo.scn").string());
    ASSERT_TRUE(RunEventsUntil([&] { return Palette().IsShown(); }));
    Palette().Close();
    ASSERT_TRUE(RunEventsUntil([&] { return !Palette().IsShown(); }));
    ASSERT_NE(frame->Palette(), nullptr);
    Command(325);
    EXPECT_TRUE(RunEventsUntil([&] { return Palette().IsShown(); }));
    // A refused removal keeps the units.
    FreeAllUnits();
    const HexPos h = EmptyHex();
    ClickPaletteUnit(OfferedSquad(0));
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexHasUnits(h.x, h.y); });
    prompts.Script(MessageResult::No);
    Command(324);
    EXPECT_TRUE(Scenario().HexHasUnits(h.x, h.y));
}

TEST_F(PaletteTest, AMoveIntoTheOtherSidesHexIsRefused) {
    OpenFrame((dir / "demo.scn").string());
    FreeAllUnits();
    const HexPos h = EmptyHex();
    const HexPos g{h.x + 1, h.y};
    ClickPaletteUnit(OfferedSquad(0));
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexHasUnits(h.x, h.y); });
    ClickPaletteUnit(OfferedSquad(1));
    ClickHex(g.x, g.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexHasUnits(g.x, g.y); });
    // The hot spot is g with its units selected: Move mode sends them into h.
    Command(EditorFrame::kMovePlace);
    ASSERT_FALSE(frame->IsPlaceMode());
    const std::size_t count = Scenario().StackAt(h.x, h.y).Count();
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT,
             [&] { return StatusLine() == "Cannot mix units from different sides in same hex"; });
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Count(), count);
    EXPECT_TRUE(Scenario().HexHasUnits(g.x, g.y));
}

TEST_F(PaletteTest, TakingAUnitSelectsTheNextAndEmptyFormationsVanish) {
    OpenFrame((dir / "demo.scn").string());
    FreeAllUnits();
    UnitDialog& p = Palette();
    OrgTreeCtrl& tree = p.Tree();
    const auto node = [&](std::int32_t id) { return Scenario().oob.FindNode(id); };
    const auto select = [&](std::int32_t id) { tree.SelectItem(tree.FindItem(node(id))); };
    // The last unit of the gun section: the section keeps its first units, which come next.
    select(105);
    p.TakeSelected();
    EXPECT_EQ(p.Selected(), node(102));
    EXPECT_FALSE(tree.FindItem(node(105)).IsOk());
    // Taking the rest empties the section: it goes, and the engineers' first unit follows.
    const wxTreeItemId section = tree.GetItemParent(tree.FindItem(node(102)));
    ASSERT_EQ(tree.GetItemText(section), "Gun Section");
    for (const std::int32_t id : {102, 103, 104}) {
        EXPECT_EQ(p.Selected(), node(id));
        p.TakeSelected();
    }
    ASSERT_NE(p.Selected(), nullptr);
    EXPECT_EQ(p.Selected(), node(107));
    for (wxTreeItemId i = tree.GetFirstVisibleItem(); i.IsOk(); i = tree.GetNextVisible(i))
        EXPECT_NE(tree.GetItemText(i), "Gun Section");
    // A formation selected gives no unit; the rebuild keeps the selection and brings back
    // units no longer held.
    tree.SelectItem(tree.GetItemParent(tree.FindItem(node(107))));
    EXPECT_EQ(p.Selected(), nullptr);
    select(107);
    p.Rebuild();
    EXPECT_EQ(p.Selected(), node(107));
    EXPECT_TRUE(tree.FindItem(node(105)).IsOk());
}

} // namespace

// A designer's round trip by real events: New over the demo's module files with the header
// typed in; squads of both sides placed from the palette, a refused placement of the other
// side into a held hex; mines and a bunker placed by the toolbar and clicks, the bunker's
// facing by its dialog; objectives of the three kinds; A/I mode and three waypoints; a
// reinforcement from a placed squad, a release, a withdrawal and a support entry by their
// dialogs; the 3D normal view; Save, reopen and Save give the same bytes, and the game's
// battle object starts the file and finds all of it.
TEST_F(PaletteTest, ADesignersRoundTripFromNewToTheGame) {
    OpenFrame("");
    files.Script((dir / "demo.map").string());
    files.Script((dir / "demo.oob").string());
    files.Script((dir / "demo.pdt").string());
    DialogDriver header("Header Dialog", [&](wxDialog& d) {
        Type(d, 101, "Bridgehead");
        Type(d, 106, "10");
        ClickButton(d, wxID_OK);
    });
    DialogDriver description("Description Dialog", [&](wxDialog& d) {
        Type(d, 101, "A. Designer");
        ClickButton(d, wxID_OK);
    });
    Command(101);
    ASSERT_TRUE(header.Driven());
    ASSERT_TRUE(description.Driven());
    ASSERT_EQ(Scenario().title, "Bridgehead");
    ASSERT_TRUE(RunEventsUntil([&] { return Palette().IsShown(); }));

    // Two squads of each side, side by side; the other side refused in a held hex.
    const HexPos h = EmptyHex();
    ASSERT_TRUE(frame->HexOnMap(h.x, h.y));
    const HexPos ours[2] = {h, {h.x + 1, h.y}}, theirs[2] = {{h.x + 4, h.y}, {h.x + 5, h.y}};
    // By id: a reopen reads the order of battle afresh.
    std::vector<std::pair<HexPos, std::int32_t>> placed;
    for (int side = 0; side < 2; ++side)
        for (const HexPos p : side == 0 ? ours : theirs) {
            const OobNode* squad = OfferedSquad(side);
            ASSERT_NE(squad, nullptr) << side;
            ClickPaletteUnit(squad);
            ClickHex(p.x, p.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexHasUnits(p.x, p.y); });
            placed.emplace_back(p, squad->Id());
        }
    ClickPaletteUnit(OfferedSquad(1));
    const std::size_t count = Scenario().StackAt(h.x, h.y).Count();
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT,
             [&] { return StatusLine() == "Cannot mix units from different sides in same hex"; });
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Count(), count);

    // Mines one click, then a bunker of the second side facing south-east.
    const HexPos mines{h.x + 2, h.y + 2}, bunker{h.x + 4, h.y + 2};
    ClickTool(406, [&] { return frame->FeatureMode() == 0x4881Eu; });
    ClickHex(mines.x, mines.y, wxMOUSE_BTN_LEFT,
             [&] { return Scenario().HexFeatures(mines.x, mines.y) != 0; });
    const std::uint32_t mined = Scenario().HexFeatures(mines.x, mines.y);
    Command(403);
    ClickTool(407, [&] { return frame->FeatureMode() == HexFeature::kBunker; });
    ClickHex(bunker.x, bunker.y, wxMOUSE_BTN_LEFT,
             [&] { return Scenario().HexHasFeature(bunker.x, bunker.y, HexFeature::kBunker); });
    ChooseSouthEastFacing();
    ASSERT_EQ(Scenario().fortificationFacing.At(bunker.x, bunker.y).Value(), HexsideSet::SE);
    // The same tool again ends feature placement: right clicks place units again.
    ClickTool(407, [&] { return frame->FeatureMode() == 0; });

    // Objectives of the three kinds by the dialog's controls, each in its own hex.
    const char* kinds[3] = {"Normal", "Exit", "Capture"};
    const HexPos objective[3] = {{h.x + 2, h.y - 2}, {h.x - 2, h.y}, {h.x + 3, h.y + 4}};
    for (int k = 0; k < 3; ++k) {
        frame->SelectHex(objective[k].x, objective[k].y);
        WithDialog(401, "Set Objective Dialog", [&](wxDialog& d) {
            auto* list = dynamic_cast<wxChoice*>(d.FindWindow(101));
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->GetCount(), 1u);
            list->SetSelection(1);
            Type(d, 102, std::to_string(10 * (k + 1)));
            Choose(d, 1024, kinds[k]);
            ClickButton(d, wxID_OK);
        });
        ASSERT_EQ(Scenario().objectives.At(objective[k].x, objective[k].y).kind, k) << kinds[k];
    }

    // A/I Mode, and three waypoints of the first squad's organisation by right clicks.
    const OobNode* org = Scenario().StackAt(h.x, h.y).Head()->value.type->Parent();
    ASSERT_NE(org, nullptr);
    const std::int32_t orgId = org->Id();
    Command(507);
    ASSERT_TRUE(frame->Map().WaypointsShown());
    frame->SetHighlightedOrg(org);
    ASSERT_EQ(frame->WaypointOwner(), org);
    const HexPos route[3] = {{h.x + 1, h.y - 3}, {h.x + 3, h.y - 3}, {h.x + 5, h.y - 2}};
    const auto waypointsOf = [](const PhaseControl& s, std::int32_t owner) {
        std::vector<HexPos> hexes;
        for (const AiWaypoint& w : s.waypoints)
            if (w.formation && w.formation->Id() == owner)
                hexes.push_back(w.hex);
        return hexes;
    };
    std::size_t n = 0;
    for (const HexPos p : route) {
        ++n;
        ClickHex(p.x, p.y, wxMOUSE_BTN_RIGHT,
                 [&] { return waypointsOf(Scenario(), orgId).size() == n; });
    }
    const std::vector<HexPos> made(std::begin(route), std::end(route));
    ASSERT_EQ(waypointsOf(Scenario(), orgId), made);
    Command(507);
    frame->SetHighlightedOrg(nullptr);

    // A reinforcement from a placed squad: a double click selects the hex's units, the
    // dialog sends them to arrive at another hex.
    const HexPos sent{h.x, h.y + 3}, arrival{h.x + 1, h.y + 5};
    ClickPaletteUnit(OfferedSquad(0));
    ClickHex(sent.x, sent.y, wxMOUSE_BTN_RIGHT,
             [&] { return Scenario().HexHasUnits(sent.x, sent.y); });
    const std::int32_t reinforcement = Scenario().StackAt(sent.x, sent.y).Head()->value.type->Id();
    const std::size_t sentUnits = Scenario().StackAt(sent.x, sent.y).Count();
    DoubleClickHex(sent.x, sent.y,
                   [&] { return frame->Panel().SelectedIndexes().size() == sentUnits; });
    WithDialog(502, "Reinforce Dialog", [&](wxDialog& d) {
        Type(d, 107, std::to_string(arrival.x) + " " + std::to_string(arrival.y));
        Choose(d, 104, "07"); // later than the start: it is still to come in the game
        ClickButton(d, wxID_OK);
    });
    ASSERT_FALSE(Scenario().HexHasUnits(sent.x, sent.y));
    ASSERT_EQ(Scenario().reinforcements.Count(), 1u);

    // A release of our squads' platoon and a withdrawal of the other side's, each by its
    // dialog's tree and edits.
    const OobNode* enemyOrg =
        Scenario().StackAt(theirs[0].x, theirs[0].y).Head()->value.type->Parent();
    ASSERT_NE(enemyOrg, nullptr);
    const std::int32_t enemyOrgId = enemyOrg->Id();
    WithDialog(503, "Add Release Dialog", [&](wxDialog& d) {
        ChooseInTree(d, org);
        Type(d, 107, "40");
        Choose(d, 105, "07"); // later than the start: the game rolls it then, not at once
        ClickButton(d, wxID_OK);
    });
    ASSERT_EQ(Scenario().releases.Count(), 1u);
    WithDialog(505, "Add Withdrawal Dialog", [&](wxDialog& d) {
        ChooseInTree(d, enemyOrg);
        Type(d, 102, "5");
        ClickButton(d, wxID_OK);
    });
    ASSERT_EQ(Scenario().withdrawals.Count(), 1u);
    frame->SetHighlightedOrg(nullptr);

    // A support entry: a mortar chosen in the palette, its dialog's defaults taken.
    const OobNode* mortar = Scenario().oob.FindNode(96); // 81mm Mortar
    ASSERT_NE(mortar, nullptr);
    ClickPaletteUnit(mortar);
    WithDialog(203, "Support Dialog", [&](wxDialog& d) { ClickButton(d, wxID_OK); });
    ASSERT_EQ(Scenario().support.Count(), 1u);
    EXPECT_FALSE(Palette().Tree().FindItem(mortar).IsOk());

    // The 3D normal view.
    Command(712);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->Map().GetViewMode() == ViewMode::Normal3D; }));
    EXPECT_TRUE(Checked(712));

    // Save (as: no name yet), reopen, Save: the same bytes.
    const fs::path saved = dir / "bridgehead.scn";
    files.Script(saved.string());
    Command(103);
    ASSERT_TRUE(fs::exists(saved));
    const std::string first = FileBytes(saved);
    files.Script(saved.string());
    Command(102);
    EXPECT_EQ(Scenario().title, "Bridgehead");
    Command(103);
    EXPECT_EQ(FileBytes(saved), first);
    EXPECT_EQ(files.Unexpected(), 0);
    EXPECT_EQ(prompts.Messages().size(), 0u);

    // The game's battle object starts it and finds all as made.
    AiControl game;
    game.SetScenarioFolder(dir.string());
    std::ifstream in(saved);
    const AiSideControl sides[2] = {};
    ASSERT_TRUE(game.StartScenario(in, sides, 0));
    EXPECT_EQ(game.title, "Bridgehead");
    EXPECT_EQ(game.turn.finalTurn, 10);
    for (const auto& [p, unit] : placed) {
        ASSERT_TRUE(game.HexHasUnits(p.x, p.y)) << p.x << ',' << p.y;
        // The same units as the editor holds there, the placed one among them (the game
        // may order a stack differently, leaders on top).
        const auto ids = [](const UnitStack& stack) {
            std::multiset<std::int32_t> out;
            for (const PlacedUnit& u : stack)
                out.insert(u.type ? u.type->Id() : -1);
            return out;
        };
        const std::multiset<std::int32_t> held = ids(game.StackAt(p.x, p.y));
        EXPECT_EQ(held, ids(Scenario().StackAt(p.x, p.y)));
        EXPECT_EQ(held.count(unit), 1u);
    }
    EXPECT_EQ(game.HexFeatures(mines.x, mines.y), mined);
    EXPECT_TRUE(game.HexHasFeature(bunker.x, bunker.y, HexFeature::kBunker));
    EXPECT_EQ(game.fortificationOwner.At(bunker.x, bunker.y), 1);
    EXPECT_EQ(game.fortificationFacing.At(bunker.x, bunker.y).Value(), HexsideSet::SE);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(game.objectives.At(objective[k].x, objective[k].y).kind, k) << kinds[k];
        EXPECT_EQ(game.objectives.At(objective[k].x, objective[k].y).value, 10 * (k + 1));
    }
    EXPECT_EQ(waypointsOf(game, orgId), made);
    ASSERT_EQ(game.reinforcements.Count(), 1u);
    const ReinforcementEntry& r = game.reinforcements.Head()->value;
    EXPECT_EQ(r.group.entry, arrival);
    ASSERT_EQ(r.group.units.Count(), sentUnits);
    EXPECT_EQ(r.group.units.Head()->value.type->Id(), reinforcement);
    ASSERT_EQ(game.releases.Count(), 1u);
    EXPECT_EQ(game.releases.Head()->value.formation->Id(), orgId);
    EXPECT_EQ(game.releases.Head()->value.chance, 40);
    ASSERT_EQ(game.withdrawals.Count(), 1u);
    EXPECT_EQ(game.withdrawals.Head()->value.formation->Id(), enemyOrgId);
    EXPECT_EQ(game.withdrawals.Head()->value.turn, 5);
    ASSERT_EQ(game.support.Count(), 1u);
    EXPECT_EQ(game.support.Head()->value.type->Id(), 96);
}
