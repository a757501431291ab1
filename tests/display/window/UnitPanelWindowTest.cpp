// The unit panel in a real frame below a map view, on the wx host, with the default art set:
// card clicks, a held shift button and the right button arrive as events synthesized on the
// display, and what the window shows is read back. The jump dialog runs modally over the
// frame, is redrawn by its timer and ends with a click (or Cancel on Esc).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

#include "common/ProgramSettings.h"
#include "common/SquadNode.h"
#include "display/JumpDialog.h"
#include "display/MouseView.h"
#include "display/UnitPanel.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/FireCheck.h"
#include "tests/display/window/DisplayWindowSupport.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

constexpr std::int32_t kAmerican = 15;
constexpr int kPanelHeight = 125;
constexpr int kFrameWidth = 900, kFrameHeight = 520;

// Counts the redraws its timer makes.
class CountingJumpDialog : public JumpDialog {
public:
    using JumpDialog::JumpDialog;
    int timerRedraws = 0;
    void OnTimer(int id) override {
        JumpDialog::OnTimer(id);
        if (id == kRedrawTimer)
            ++timerRedraws;
    }
};

struct UnitPanelWindowTest : ::testing::Test {
    std::unique_ptr<SquadNode> squad = std::make_unique<SquadNode>(kAmerican, nullptr);
    FireCheck battle;
    std::unique_ptr<UnitPanel> panel;
    std::unique_ptr<MouseView> view;
    wxFrame* frame = nullptr;
    WxWindowHost* viewHost = nullptr;
    WxWindowHost* host = nullptr;
    wxUIActionSimulator sim;

    void SetUp() override {
        ProgramSettings::Current().dataFolder = KV_BUILD_DIR "/run";
        squad->SetStrength(9);
        squad->SetName("Rifles");
        battle.map = HexMap(40, 30);
        ASSERT_TRUE(battle.LoadData());
        for (int i = 0; i < 6; ++i)
            battle.PlaceUnit(PlacedUnit::PlacedUnitOfType(squad.get()), 1, 1);
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0),
                            wxSize(kFrameWidth, kFrameHeight));
        // The map view above, the panel below it.
        auto* backing = new wxWindow(frame, wxID_ANY);
        const int mapHeight = kFrameHeight - kPanelHeight - 60;
        viewHost =
            new WxWindowHost(backing, wxID_ANY, wxPoint(0, 0), wxSize(kFrameWidth - 20, mapHeight));
        host = new WxWindowHost(backing, wxID_ANY, wxPoint(0, mapHeight),
                                wxSize(kFrameWidth - 20, kPanelHeight + 4));
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return host->DrawingArea()->GetClientSize().x > 600; }));
        view = std::make_unique<MouseView>(battle.map);
        ASSERT_TRUE(view->Create(*viewHost));
        panel = std::make_unique<UnitPanel>(battle);
        panel->SetSymbolSheetSource([this] { return view->SymbolSurface(); });
        ASSERT_TRUE(panel->Create(*host));
        panel->ShowHex(1, 1);
        RunEventsFor(100);
    }
    void TearDown() override {
        panel.reset();
        view.reset();
        frame->Destroy();
        RunEventsFor(20);
        ProgramSettings::Reset();
    }
    void MoveTo(Point p) { display_window_test::MovePointerTo(sim, *panel, p); }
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

TEST_F(UnitPanelWindowTest, TheJumpDialogRunsModallyAndItsClickCentresTheMap) {
    CountingJumpDialog jump(*view);
    const Size size = jump.DialogSize();
    SurfaceDialog dialog(frame, JumpDialog::kCaption, size);
    bool clicked = false;
    dialog.CallAfter([&] {
        wxWindow* area = dialog.Host()->DrawingArea();
        if (!RunEventsUntil([&] { return area->IsShownOnScreen(); }) ||
            !RunEventsUntil([&] { return jump.timerRedraws > 0; }, 5000))
            return dialog.EndModal(wxID_ABORT);
        const wxPoint middle = area->ClientToScreen(wxPoint(size.width / 2, size.height / 2));
        sim.MouseMove(middle);
        RunEventsUntil([&] { return wxGetMousePosition() == middle; });
        sim.MouseClick();
        clicked = true;
    });
    ASSERT_EQ(dialog.Run(jump), DialogResult::Ok);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(dialog.Host()->DrawingArea()->GetClientSize(), wxSize(size.width, size.height));
    // The middle of the miniature is the middle of the map; the view centres it.
    const Point r = jump.Result();
    EXPECT_NEAR(r.x, view->MapPixelWidth() / 2, view->MapPixelWidth() / size.width + 1);
    EXPECT_NEAR(r.y, view->MapPixelHeight() / 2, view->MapPixelHeight() / size.height + 1);
    view->JumpToMapPoint(r);
    EXPECT_EQ(view->HotSpot(), view->PixelToHex(r.x, r.y));
}

TEST_F(UnitPanelWindowTest, EscapeCancelsTheJumpDialog) {
    JumpDialog jump(*view);
    SurfaceDialog dialog(frame, JumpDialog::kCaption, jump.DialogSize());
    dialog.CallAfter([&] {
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        dialog.Host()->DrawingArea()->SetFocus();
        RunEventsUntil([&] { return dialog.Host()->DrawingArea()->HasFocus(); });
        sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.Run(jump), DialogResult::Cancel);
}

} // namespace
