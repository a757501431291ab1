// The editor's A/I mode under the virtual display: switched on by its menu command, right
// clicks in Place mode number an organisation's waypoints 1, 2 and 3 and the map shows
// their arrows; right clicks in Move mode lower and remove them.

#include "common/OobNode.h"
#include "display/ArrowPainter.h"
#include "platform/wx/ScreenGrab.h"
#include "tests/scened/wx/EditorWindowFixture.h"

namespace {

std::vector<HexPos> WaypointsOf(const PhaseControl& s, const OobNode* owner,
                                std::vector<std::int32_t>* orders = nullptr) {
    std::vector<HexPos> hexes;
    for (const AiWaypoint& w : s.waypoints)
        if (w.formation == owner) {
            hexes.push_back(w.hex);
            if (orders)
                orders->push_back(w.order);
        }
    return hexes;
}

class EditorWaypointsTest : public EditorWindowTest {
protected:
    // The share of points along the outline of the arrow from one hex to another that the
    // screen shows in the pen's colour (a point counts when a pixel next to it has it).
    double ArrowShown(HexPos from, HexPos to, int size, Colour pen) {
        MapView& map = frame->Map();
        map.ScrollToHex(centre.x, centre.y, true);
        const wxWindow* area = frame->MapWindow()->DrawingArea();
        const Surface shot = GrabClientArea(area);
        const auto at = [&](HexPos h) {
            return Point{map.HexCentreX(h.x, h.y) - map.ScrollOffsetX(),
                         map.HexCentreY(h.x, h.y) - map.ScrollOffsetY()};
        };
        const std::vector<Point> outline = ArrowPainter::Outline(at(from), at(to), size);
        int samples = 0, hits = 0;
        for (std::size_t i = 1; i < outline.size(); ++i)
            for (int step = 0; step < 10; ++step) {
                const Point a = outline[i - 1], b = outline[i];
                const int px = a.x + (b.x - a.x) * step / 10, py = a.y + (b.y - a.y) * step / 10;
                if (px < 2 || py < 2 || px + 2 >= shot.Width() || py + 2 >= shot.Height())
                    continue;
                ++samples;
                bool hit = false;
                for (int dx = -1; dx <= 1 && !hit; ++dx)
                    for (int dy = -1; dy <= 1 && !hit; ++dy)
                        hit = (shot.Pixel(px + dx, py + dy) & kColourMask) == (pen & kColourMask);
                hits += hit;
            }
        return samples ? static_cast<double>(hits) / samples : 0.0;
    }

    HexPos centre;
};

TEST_F(EditorWaypointsTest, ThreeRightClicksNumberAnOrganisationsWaypointsOnTheMap) {
    OpenFrame((dir / "demo.scn").string());
    PhaseControl& s = Scenario();
    EXPECT_FALSE(frame->Map().WaypointsShown());
    EXPECT_FALSE(Checked(507));
    // The organisation of the first unit on the map that is not a weapon.
    const OobNode* org = nullptr;
    HexPos unitsHex;
    for (int x = 0; x < s.Width() && !org; ++x)
        for (int y = 0; y < s.Height() && !org; ++y)
            for (const PlacedUnit& u : s.StackAt(x, y))
                if (u.type && u.type->Kind() != OobKind::kWeapon && u.type->Parent()) {
                    org = u.type->Parent();
                    unitsHex = HexPos(x, y);
                    break;
                }
    ASSERT_NE(org, nullptr);
    // Its script starts empty; three hexes near the middle of the map get the clicks.
    for (WaypointList::Node* n = s.waypoints.Head(); n;) {
        WaypointList::Node* next = n->next;
        if (n->value.formation == org)
            s.waypoints.Remove(n);
        n = next;
    }
    centre = HexPos(s.Width() / 2, s.Height() / 2);
    const HexPos a{centre.x - 3, centre.y}, b{centre.x, centre.y + 1}, c{centre.x + 3, centre.y};

    Command(507);
    ASSERT_TRUE(frame->Map().WaypointsShown());
    EXPECT_TRUE(Checked(507));
    frame->SetHighlightedOrg(org);
    ASSERT_EQ(frame->WaypointOwner(), org);
    ASSERT_TRUE(frame->IsPlaceMode());
    std::size_t n = 0;
    for (const HexPos h : {a, b, c}) {
        ++n;
        ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT, [&] { return WaypointsOf(s, org).size() == n; });
    }
    std::vector<std::int32_t> orders;
    EXPECT_EQ(WaypointsOf(s, org, &orders), (std::vector<HexPos>{a, b, c}));
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(frame->IsModified());
    // A further Place click on the first does nothing: 1 raised would reach 2.
    ClickHex(a.x, a.y, wxMOUSE_BTN_RIGHT, [&] { return frame->Map().TargetHex() == a; });
    orders.clear();
    WaypointsOf(s, org, &orders);
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1, 2, 3}));

    // The arrows from the first waypoint to the second and from the second to the third,
    // in the side's colour and at the organisation's size.
    const int level = org->Level();
    const int H = frame->Map().HexHeight();
    const int size = level <= 3   ? 3 * H
                     : level == 4 ? 2 * H
                     : level == 5 ? H
                                  : frame->Map().HalfHexHeight();
    const Colour pen = NationSide(org->Nation()) == 1 ? Rgb(255, 0, 0) : Rgb(0, 0, 255);
    EXPECT_TRUE(RunEventsUntil([&] { return ArrowShown(a, b, size, pen) > 0.7; }))
        << ArrowShown(a, b, size, pen);
    EXPECT_TRUE(RunEventsUntil([&] { return ArrowShown(b, c, size, pen) > 0.7; }))
        << ArrowShown(b, c, size, pen);

    // Move mode: a right click in A/I mode moves no units; on the third waypoint (the
    // second exists) it removes it, and its arrow leaves the map.
    ClickTool(1601, [&] { return !frame->PlaceModeByte(); });
    frame->SelectHex(unitsHex.x, unitsHex.y);
    frame->ShowHotSpotUnits();
    frame->SetHighlightedOrg(org);
    const std::size_t units = s.StackAt(unitsHex.x, unitsHex.y).Count();
    const std::size_t atC = s.StackAt(c.x, c.y).Count();
    ASSERT_FALSE(frame->SelectedPositions().empty());
    ClickHex(c.x, c.y, wxMOUSE_BTN_RIGHT, [&] { return WaypointsOf(s, org).size() == 2; });
    EXPECT_EQ(WaypointsOf(s, org), (std::vector<HexPos>{a, b}));
    EXPECT_EQ(s.StackAt(unitsHex.x, unitsHex.y).Count(), units);
    EXPECT_EQ(s.StackAt(c.x, c.y).Count(), atC);
    EXPECT_TRUE(RunEventsUntil([&] { return ArrowShown(b, c, size, pen) < 0.2; }))
        << ArrowShown(b, c, size, pen);
    // The first goes at once; the second then has no earlier one and drops to 1.
    ClickHex(a.x, a.y, wxMOUSE_BTN_RIGHT, [&] { return WaypointsOf(s, org).size() == 1; });
    ClickHex(b.x, b.y, wxMOUSE_BTN_RIGHT, [&] {
        std::vector<std::int32_t> now;
        WaypointsOf(s, org, &now);
        return now == std::vector<std::int32_t>{1};
    });
    orders.clear();
    EXPECT_EQ(WaypointsOf(s, org, &orders), (std::vector<HexPos>{b}));
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1}));

    // Saved and opened again: the script is in the file, and A/I mode is off after the load.
    const std::int32_t orgId = org->Id();
    Command(103);
    ASSERT_FALSE(frame->IsModified());
    files.Script((dir / "demo.scn").string());
    Command(102);
    EXPECT_FALSE(frame->Map().WaypointsShown());
    EXPECT_FALSE(Checked(507));
    const OobNode* reread = s.oob.FindNode(orgId);
    ASSERT_NE(reread, nullptr);
    orders.clear();
    EXPECT_EQ(WaypointsOf(s, reread, &orders), (std::vector<HexPos>{b}));
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1}));
}

} // namespace
