// The toolbar's pictures and what the frame does when the unit panel's selection changes:
// the organisation highlight, range and command-radius shading, the reachable hexes and the
// path through them; the command report and the movement undo marks.

#include <wx/menu.h>

#include <functional>

#include "GameWindowFixture.h"
#include "common/GameTables.h"
#include "display/BitmapSurface.h"
#include "shell/ToolbarLayout.h"
#include "shell/wx/ToolBarStrip.h"

namespace {

using Node = UnitStack::Node;

// Of the sheet's non-white pixels in the button's cell, how many the strip shows at the
// button's image (unpressed: three pixels in from its corner).
struct ImageMatch {
    int matched = 0;
    int total = 0;
};
ImageMatch MatchButtonImage(const ToolBarStrip& strip, int id, const Surface& sheet, int cell) {
    ImageMatch m;
    const Rect r = strip.ButtonRect(id);
    for (int dy = 0; dy < ToolBarStrip::kImageSize; ++dy)
        for (int dx = 0; dx < ToolBarStrip::kImageSize; ++dx) {
            const Colour c = sheet.Pixel(cell * ToolBarStrip::kImageSize + dx, dy) & kColourMask;
            if (c == (Rgb(255, 255, 255) & kColourMask))
                continue;
            ++m.total;
            m.matched += (strip.Buffer().Pixel(r.left + 3 + dx, r.top + 3 + dy) & kColourMask) == c;
        }
    return m;
}

// The sheet cell of a button: its place among the layout's buttons.
int CellOf(const std::vector<int>& entries, int id) {
    int cell = 0;
    for (const int e : entries) {
        if (e == id)
            return cell;
        cell += e != 0;
    }
    return -1;
}

TEST_F(GameWindowTest, TheToolbarShowsTheSheetsPicturesForEachScreenWidth) {
    for (const int width : {1280, 800, 640}) {
        SCOPED_TRACE(width);
        if (width != kWidth) {
            CloseFrame();
            OpenFrame(width, 600);
        }
        const ToolbarLayout layout = ToolbarLayout::ForScreen(width, false);
        BitmapSurface sheet;
        ASSERT_TRUE(sheet.Load("res/kvToolbar" + std::to_string(layout.bitmap) + ".bmp"));
        // Move/Fire is enabled and unchecked: every pixel of its picture shows.
        const ImageMatch moveFire =
            MatchButtonImage(frame->ToolBar(), GameFrame::kMoveFire, *sheet.Pixels(), 0);
        EXPECT_GT(moveFire.total, 20);
        EXPECT_EQ(moveFire.matched, moveFire.total);
        // A greyed button keeps every other pixel of its picture.
        const int last = layout.entries.back();
        const ImageMatch greyed =
            MatchButtonImage(frame->ToolBar(), last, *sheet.Pixels(), CellOf(layout.entries, last));
        EXPECT_GT(greyed.total, 20);
        EXPECT_GE(greyed.matched * 3, greyed.total) << last;
    }
}

// A hex of the demo whose stack holds a unit of the kind on a side the fog does not hide,
// and that unit's stack index.
struct Found {
    HexPos hex;
    int index = -1;
    const Node* node = nullptr;
};
Found FindUnit(AiControl& b, const std::function<bool(const Node*)>& wanted) {
    for (int y = 0; y < b.map.Height(); ++y)
        for (int x = 0; x < b.map.Width(); ++x) {
            int i = 0;
            for (const Node* n = b.StackAt(x, y).Head(); n; n = n->next, ++i)
                if (wanted(n) && !b.IsHiddenByFog(b.SideAt(n->value.type, x, y)))
                    return {{x, y}, i, n};
        }
    return {};
}

TEST_F(GameWindowTest, TheOrganisationHighlightFollowsTheSelection) {
    AiControl& b = frame->Battle();
    const Found squad =
        FindUnit(b, [](const Node* n) { return n->value.type->Kind() == OobKind::kSquad; });
    ASSERT_NE(squad.node, nullptr);
    frame->Map().SetUnitHighlight(GameFrame::kHighlightOrganization);
    frame->SelectHexUnits(squad.hex.x, squad.hex.y, &squad.index, 1);
    EXPECT_EQ(frame->Map().HighlightedOrg(), squad.node->value.type->Parent());

    // A selection of weapons only leaves the highlight as it was.
    const Found weapon =
        FindUnit(b, [](const Node* n) { return n->value.type->Kind() == OobKind::kWeapon; });
    ASSERT_NE(weapon.node, nullptr);
    frame->SelectHexUnits(weapon.hex.x, weapon.hex.y, &weapon.index, 1);
    EXPECT_EQ(frame->Map().HighlightedOrg(), squad.node->value.type->Parent());

    frame->SetHighlightedOrg(nullptr);
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
}

TEST_F(GameWindowTest, RangeAndCommandRadiusAreMeasuredFromTheFirstSelectedUnitOfTheirKind) {
    AiControl& b = frame->Battle();
    for (const auto& [mode, kind] : {std::pair{MapShading::kHexesInRange, OobKind::kWeapon},
                                     std::pair{MapShading::kCommandRadius, OobKind::kLeader}}) {
        SCOPED_TRACE(mode);
        const Found f =
            FindUnit(b, [k = kind](const Node* n) { return n->value.type->Kind() == k; });
        ASSERT_NE(f.node, nullptr);
        frame->Map().SetShadeMode(mode);
        ASSERT_EQ(frame->Map().Shading().ShadeMode(), mode);
        frame->SelectHexUnits(f.hex.x, f.hex.y, &f.index, 1);
        EXPECT_EQ(frame->Map().Shading().RangeHex(), f.hex);
        EXPECT_EQ(frame->Map().Shading().RangeUnit(), f.node->value);
        // Another hex's unit of another kind leaves the source where it was.
        const Found other =
            FindUnit(b, [k = kind](const Node* n) { return n->value.type->Kind() != k; });
        ASSERT_NE(other.node, nullptr);
        frame->SelectHexUnits(other.hex.x, other.hex.y, &other.index, 1);
        EXPECT_EQ(frame->Map().Shading().RangeHex(), f.hex);
        frame->Map().SetShadeMode(MapShading::kOff);
    }
}

TEST_F(GameWindowTest, TheReachableHexesAndThePathThroughThem) {
    AiControl& b = frame->Battle();
    // A squad of the side to move, which has its movement left.
    const Found squad = FindUnit(b, [&](const Node* n) {
        return n->value.type->Kind() == OobKind::kSquad && n->value.movementUsed == 0 &&
               NationSide(n->value.type->Nation()) == b.turn.side;
    });
    ASSERT_NE(squad.node, nullptr);
    HexList path;
    EXPECT_TRUE(frame->PathThroughReachable(squad.hex.x, squad.hex.y, path));

    frame->Map().SetShadeMode(MapShading::kReachableHexes);
    frame->SelectHexUnits(squad.hex.x, squad.hex.y, &squad.index, 1);
    EXPECT_EQ(prompts.BusyDepth(), 0);
    const PathList& flood = frame->ReachableList();
    ASSERT_GT(flood.Count(), 1u);
    EXPECT_EQ(frame->Map().Shading().ReachableHexes().Count(), flood.Count());
    EXPECT_EQ(HexPos(flood.Head()->value.x, flood.Head()->value.y), squad.hex);
    EXPECT_TRUE(frame->Map().HexPassesShade(squad.hex.x, squad.hex.y));

    // The farthest entry has a path from the stack's hex to it.
    const PathEntry& far = flood.Tail()->value;
    EXPECT_FALSE(frame->PathThroughReachable(far.x, far.y, path));
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path.Tail()->value, HexPos(far.x, far.y));
    // A hex outside the flood has none.
    EXPECT_TRUE(frame->PathThroughReachable(-1, -1, path));
    EXPECT_TRUE(path.IsEmpty());

    // No selection empties the list.
    frame->SelectHex(squad.hex.x, squad.hex.y);
    EXPECT_TRUE(frame->ReachableList().IsEmpty());
    EXPECT_TRUE(frame->Map().Shading().ReachableHexes().IsEmpty());
}

TEST_F(GameWindowTest, TheCommandReportAndTheUndoMarks) {
    frame->ShowCommandReport();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "Command Report");
    EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(prompts.Messages()[0].text.empty());

    AiControl& b = frame->Battle();
    b.RecordMove(2, 2, 3, 2);
    HexList changed;
    b.ChangedHexes(changed);
    ASSERT_EQ(changed.Count(), 2u);
    frame->DiscardUndoMarks();
    b.ChangedHexes(changed);
    EXPECT_TRUE(changed.IsEmpty());
}

} // namespace

namespace {

// The enemy units on the map the target highlight marks.
int HighlightedTargets(TestGameFrame& frame) {
    AiControl& b = frame.Battle();
    int n = 0;
    for (int y = 0; y < b.map.Height(); ++y)
        for (int x = 0; x < b.map.Width(); ++x)
            for (const Node* u = b.StackAt(x, y).Head(); u; u = u->next)
                n += frame.Map().IsHighlighted(u, x, y);
    return n;
}

TEST_F(GameWindowTest, TheTargetHighlightFollowsTheSelectedMannedWeapons) {
    AiControl& b = frame->Battle();
    const Found weapon = FindUnit(b, [&](const Node* n) {
        return n->value.type->Kind() == OobKind::kWeapon && b.IsWeaponManned(n);
    });
    ASSERT_NE(weapon.node, nullptr);
    frame->Map().SetUnitHighlight(GameFrame::kHighlightTargets);
    frame->SelectHexUnits(weapon.hex.x, weapon.hex.y, &weapon.index, 1);
    EXPECT_GT(HighlightedTargets(*frame), 0);
    // With nothing selected nothing fires.
    frame->SelectHex(weapon.hex.x, weapon.hex.y);
    EXPECT_EQ(HighlightedTargets(*frame), 0);
}

} // namespace
