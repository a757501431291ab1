// The unit panel on the demo battle in a real window as wide as the game's on a small screen,
// with the default art: the right button, held over the panel by a synthesized press, shows
// the detail view, and what the X server shows is read back. Every name plate of a card,
// the organisation's plates above it included, shows on the screen whole, between the
// panel's edges and clear of the others; and no name of the demo's units is cut short.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

#include "common/OobNode.h"
#include "common/ProgramSettings.h"
#include "display/DibImage.h"
#include "display/UnitPanel.h"
#include "platform/Canvas.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tests/display/window/DisplayWindowSupport.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

using namespace display_window_test;

constexpr int kPanelWidth = 1024, kPanelHeight = 125;
constexpr int kVehicleBoxWidth = 262; // the default art's

using Node = UnitStack::Node;

// One name plate found on the screen: the rows of its top and bottom edges.
struct Found {
    int top = 0;
    int bottom = 0;
};

struct UnitPanelDemoWindowTest : ::testing::Test {
    std::unique_ptr<MovePath> battle;
    std::unique_ptr<UnitPanel> panel;
    wxFrame* frame = nullptr;
    WxWindowHost* host = nullptr;
    wxUIActionSimulator sim;
    Surface plate; // Info/UnitName.bmp

    void SetUp() override {
        battle = StartDemoBattle();
        ASSERT_NE(battle, nullptr);
        DibImage image;
        ASSERT_TRUE(image.Load(kRunDir + "/Info/UnitName.bmp"));
        plate = image.ToSurface();
        ASSERT_GE(plate.Height(), 8);

        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0), wxSize(1100, 300));
        auto* backing = new wxWindow(frame, wxID_ANY);
        host =
            new WxWindowHost(backing, wxID_ANY, wxPoint(8, 8), wxSize(kPanelWidth, kPanelHeight));
        // The drawing area gets the panel's full size; the host's border lies outside it.
        const wxSize border = host->GetSize() - host->GetClientSize();
        host->SetSize(kPanelWidth + border.x, kPanelHeight + border.y);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return host->DrawingArea()->IsShownOnScreen(); }));
        panel = std::make_unique<UnitPanel>(*battle);
        ASSERT_TRUE(panel->Create(*host));
        // The panel hides the host's scroll bars: the drawing area gets the whole host.
        ASSERT_TRUE(RunEventsUntil([&] {
            return panel->ClientSize() == Size{kPanelWidth, kPanelHeight};
        })) << panel->ClientSize().width
            << " x " << panel->ClientSize().height;
    }
    void TearDown() override {
        panel.reset();
        if (frame)
            frame->Destroy();
        RunEventsFor(20);
        ProgramSettings::Reset();
    }

    void MoveTo(Point p) { MovePointerTo(sim, *panel, p); }
    // Presses or releases the right button over a card. Quick presses in one place make
    // double and triple clicks; each is a press all the same.
    void SetDetailView(bool on) {
        if (on)
            MoveTo({kPanelWidth / 4, kPanelHeight / 2});
        if (on)
            sim.MouseDown(wxMOUSE_BTN_RIGHT);
        else
            sim.MouseUp(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(RunEventsUntil([&] { return panel->DetailView() == on; }))
            << (on ? "no detail view" : "the detail view stays");
    }
    // Steps the row of cards right by a click on the right shift button.
    void StepRight() {
        const int first = panel->FirstShownCard();
        MoveTo({panel->ClientSize().width - 12, 62 + 30});
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil([&] { return panel->FirstShownCard() == first + 1; }));
    }
    // What the X server shows, once it shows the panel's buffer.
    Surface Screen() {
        Surface shown;
        const bool same = RunEventsUntil([&] {
            shown = GrabClientArea(host->DrawingArea());
            const Surface& buffer = *panel->TerrainBuffer();
            if (shown.Width() != kPanelWidth || shown.Height() != kPanelHeight)
                return false;
            // The theme may round the area's corners.
            for (int y = 0; y < kPanelHeight; ++y)
                for (int x = 4; x < kPanelWidth - 4; ++x)
                    if ((shown.Pixel(x, y) & kColourMask) != (buffer.Pixel(x, y) & kColourMask))
                        return false;
            return true;
        });
        EXPECT_TRUE(same) << "the screen never showed the panel";
        return shown;
    }
    const Node* StackNode(HexPos h, int index) const {
        const Node* n = battle->StackAt(h.x, h.y).Head();
        for (; n && index > 0; --index)
            n = n->next;
        return n;
    }
    // The hexes that hold units, the most crowded first.
    std::vector<HexPos> HexesWithUnits() const {
        std::vector<HexPos> hexes;
        for (int x = 0; x < battle->map.Width(); ++x)
            for (int y = 0; y < battle->map.Height(); ++y)
                if (battle->StackAt(x, y).Count() > 0)
                    hexes.emplace_back(x, y);
        std::stable_sort(hexes.begin(), hexes.end(), [&](HexPos a, HexPos b) {
            return battle->StackAt(a.x, a.y).Count() > battle->StackAt(b.x, b.y).Count();
        });
        return hexes;
    }

    // Whether a screen row shows a row of the plate picture across the plate's middle (the
    // rounded corners and a stray glyph aside).
    bool RowShows(const Surface& shown, int x, int y, int plateRow) const {
        if (y < 0 || y >= shown.Height())
            return false;
        const int from = 8, to = plate.Width() - 8;
        int same = 0;
        for (int i = from; i < to; ++i)
            same +=
                (shown.Pixel(x + i, y) & kColourMask) == (plate.Pixel(i, plateRow) & kColourMask);
        return same * 10 >= (to - from) * 9;
    }
    // The unit plates whose top edge (the picture's rows 1 and 2) and bottom edge (its last
    // rows but one and two) show in the column at x, top down.
    std::vector<Found> PlatesAt(const Surface& shown, int x) const {
        const int h = plate.Height();
        std::vector<int> tops, bottoms;
        for (int y = 0; y + 1 < shown.Height(); ++y) {
            if (RowShows(shown, x, y, 1) && RowShows(shown, x, y + 1, 2))
                tops.push_back(y - 1);
            if (RowShows(shown, x, y, h - 3) && RowShows(shown, x, y + 1, h - 2))
                bottoms.push_back(y + 3);
        }
        std::vector<Found> plates;
        if (tops.size() != bottoms.size())
            return plates;
        for (std::size_t k = 0; k < tops.size(); ++k)
            plates.push_back({tops[k], bottoms[k]});
        return plates;
    }
};

TEST_F(UnitPanelDemoWindowTest, EveryOrganisationPlateOfTheDetailViewShowsWholeAndApart) {
    const HexPos hex = HexesWithUnits().front();
    panel->ShowHex(hex.x, hex.y);
    int checked = 0;
    for (bool detail : {false, true}) {
        if (detail)
            SetDetailView(true);
        const Surface shown = Screen();
        int x = 0;
        const int drawn = static_cast<int>(panel->ShownUnits().size()) - panel->HiddenOnRight();
        for (int k = panel->FirstShownCard(); k < drawn; ++k) {
            const Node* unit = StackNode(hex, panel->ShownUnits()[k]);
            ASSERT_NE(unit, nullptr);
            const int left = x;
            x += panel->CardWidth(unit);
            const UnitNode* type = unit->value.type;
            if (type->Kind() == OobKind::kWeapon)
                continue;
            // The plates of the formations above the unit (a leader's from the one above
            // the formation it leads).
            int above = 0;
            if (detail && !battle->IsHiddenByFog(battle->SideAt(type, hex.x, hex.y)))
                for (const OobNode* f = type->Parent(); f; f = f->Parent())
                    ++above;
            if (type->Kind() == OobKind::kLeader && above > 0)
                --above;
            const int plateX = type->Kind() == OobKind::kVehicle
                                   ? left + kVehicleBoxWidth / 3 - plate.Width() / 2
                                   : left + 6;
            const std::vector<Found> plates = PlatesAt(shown, plateX);
            ASSERT_EQ(static_cast<int>(plates.size()), above + 1)
                << type->Name().c_str() << (detail ? " in the detail view" : "");
            int below = 0;
            for (const Found& p : plates) {
                EXPECT_GE(p.top, below) << type->Name().c_str();
                EXPECT_GT(p.bottom, p.top + 8) << type->Name().c_str();
                below = p.bottom;
            }
            EXPECT_LE(below, kPanelHeight) << type->Name().c_str();
            checked += detail && above >= 3;
        }
    }
    // The crowded hex holds units three formations deep: their plates would reach past the
    // top edge at full height.
    EXPECT_GT(checked, 0);
    SetDetailView(false);
}

// Three quick right presses over a card, the last one held: the toolkit counts the second
// as a double click and the third as a triple click, and the third press shows the detail
// view as the first did.
TEST_F(UnitPanelDemoWindowTest, TheThirdOfThreeQuickRightPressesShowsTheDetailView) {
    const HexPos hex = HexesWithUnits().front();
    panel->ShowHex(hex.x, hex.y);
    const Surface plain = Screen();
    // The third press is still held when the body ends: its release reaches the window later,
    // so the handler shares the count rather than the body's local.
    const auto releaseCount = std::make_shared<int>(0);
    const int& releases = *releaseCount;
    host->DrawingArea()->Bind(wxEVT_RIGHT_UP, [releaseCount](wxMouseEvent& e) {
        ++*releaseCount;
        e.Skip();
    });
    MoveTo({kPanelWidth / 4, kPanelHeight / 2});
    // All at once: the X server stamps them well inside the double-click time.
    for (int k = 0; k < 3; ++k) {
        sim.MouseDown(wxMOUSE_BTN_RIGHT);
        if (k < 2)
            sim.MouseUp(wxMOUSE_BTN_RIGHT);
    }
    // The third press comes after the second release.
    EXPECT_TRUE(RunEventsUntil([&] { return releases == 2 && panel->DetailView(); }))
        << releases << " releases, and the third press showed no detail view";
    const Surface held = Screen();
    int changed = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 4; x < kPanelWidth - 4; ++x)
            changed += (held.Pixel(x, y) & kColourMask) != (plain.Pixel(x, y) & kColourMask);
    EXPECT_GT(changed, 1000) << "the screen shows no detail view";
    SetDetailView(false);
}

TEST_F(UnitPanelDemoWindowTest, NoNameOfTheDemosUnitsIsCutShort) {
    std::vector<CanvasText> texts;
    Canvas::RecordTexts(&texts);
    int cards = 0;
    for (const HexPos hex : HexesWithUnits()) {
        panel->ShowHex(hex.x, hex.y);
        for (;;) {
            SetDetailView(true);
            SetDetailView(false);
            cards += static_cast<int>(panel->ShownUnits().size()) - panel->FirstShownCard() -
                     panel->HiddenOnRight();
            if (panel->HiddenOnRight() == 0)
                break;
            StepRight();
        }
    }
    Canvas::RecordTexts(nullptr);
    EXPECT_GT(cards, 20);
    for (const CanvasText& t : texts)
        EXPECT_FALSE(t.text.size() >= 3 && t.text.compare(t.text.size() - 3, 3, "...") == 0)
            << t.text;
}

} // namespace
