// The unit panel in a real frame, on the wx host, with the default art set: card clicks, a
// held shift button and the right button arrive as events synthesized on the display, and
// what the window shows is read back.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

#include "common/ProgramSettings.h"
#include "common/SquadNode.h"
#include "display/UnitPanel.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/FireCheck.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

constexpr std::int32_t kAmerican = 15;
constexpr int kPanelHeight = 125;

struct UnitPanelWindowTest : ::testing::Test {
    std::unique_ptr<SquadNode> squad = std::make_unique<SquadNode>(kAmerican, nullptr);
    FireCheck battle;
    std::unique_ptr<UnitPanel> panel;
    wxFrame* frame = nullptr;
    WxWindowHost* host = nullptr;
    wxUIActionSimulator sim;

    void SetUp() override {
        ProgramSettings::Current().dataFolder = KV_BUILD_DIR "/run";
        squad->SetStrength(9);
        squad->SetName("Rifles");
        battle.map = HexMap(6, 4);
        ASSERT_TRUE(battle.LoadData());
        for (int i = 0; i < 6; ++i)
            battle.PlaceUnit(PlacedUnit::PlacedUnitOfType(squad.get()), 1, 1);
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0), wxSize(900, 400));
        host = new WxWindowHost(frame, wxID_ANY, wxPoint(0, 400 - kPanelHeight - 40),
                                wxSize(900, kPanelHeight));
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return host->DrawingArea()->GetClientSize().x > 600; }));
        panel = std::make_unique<UnitPanel>(battle);
        ASSERT_TRUE(panel->Create(*host));
        panel->ShowHex(1, 1);
        RunEventsFor(100);
    }
    void TearDown() override {
        panel.reset();
        frame->Destroy();
        RunEventsFor(20);
        ProgramSettings::Reset();
    }
    // Moves the pointer to a client point of the panel.
    void MoveTo(Point p) {
        const Point origin = panel->ClientOrigin();
        sim.MouseMove(origin.x + p.x, origin.y + p.y);
        RunEventsUntil([&] {
            const wxPoint m = wxGetMousePosition();
            return m.x == origin.x + p.x && m.y == origin.y + p.y;
        });
    }
    Point RightShift() const { return {panel->ClientSize().width - 12, 62 + 30}; }
};

TEST_F(UnitPanelWindowTest, CardClicksHeldShiftAndTheRightButton) {
    ASSERT_GT(panel->HiddenOnRight(), 0);
    // What the window shows is the panel's buffer.
    const Size c = panel->ClientSize();
    EXPECT_EQ(host->Shown().Pixel(5, 5), panel->TerrainBuffer()->Pixel(5, 5));
    EXPECT_EQ(host->Shown().Pixel(c.width - 3, c.height - 3),
              panel->TerrainBuffer()->Pixel(c.width - 3, c.height - 3));

    MoveTo({10, 10});
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return panel->SelectedIndexes() == std::vector<int>{0}; }));

    // Held: the timer steps the row until the release; the release adds no step.
    MoveTo(RightShift());
    sim.MouseDown();
    ASSERT_TRUE(RunEventsUntil([&] { return panel->FirstShownCard() >= 2; }, 5000));
    sim.MouseUp();
    ASSERT_TRUE(RunEventsUntil([&] { return !host->HasCapture(); }));
    const int after = panel->FirstShownCard();
    RunEventsFor(500);
    EXPECT_EQ(panel->FirstShownCard(), after);

    MoveTo({10, 10});
    sim.MouseDown(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RunEventsUntil([&] { return panel->DetailView(); }));
    sim.MouseUp(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RunEventsUntil([&] { return !panel->DetailView(); }));
}

} // namespace
