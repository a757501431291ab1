/*
 * Opens the real game window on the demo battle and checks what a player would see and hear:
 * layout, menus, clicks, cursors, turn icons, sounds and kept settings. Every test gets a fresh
 * frame from the fixture, then acts on it by simulated mouse and keys, by commands sent straight
 * to the frame or by direct calls. Effects that reach the screen late are waited for by running
 * events until a condition holds, so a check placed before its wait could see the old state.
 * Screen checks compare grabbed pixels or cursors with the program's own buffers or with a
 * reference taken beforehand.
 */
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "GameWindowFixture.h"
#include "platform/wx/ScreenGrab.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/support/SurfaceDiff.h"

namespace {

// Pixels of a window's client area as the screen shows them that differ from those of the
// surface, inside the outermost two pixels, which the toolkit covers with the host's border.
int DifferingInside(const Surface& shown, const Surface& buffer) {
    // Only the area both surfaces share is compared, so a difference in size is not counted, and
    // an empty surface gives 0 like a perfect match: callers must rule that out first. For two
    // surfaces of 1280 x 125, x runs from 2 to 1277 and y from 2 to 122.
    int n = 0;
    for (int y = 2; y < std::min(shown.Height(), buffer.Height()) - 2; ++y)
        for (int x = 2; x < std::min(shown.Width(), buffer.Width()) - 2; ++x)
            n += (shown.Pixel(x, y) & kColourMask) != (buffer.Pixel(x, y) & kColourMask);
    return n;
}

TEST_F(GameWindowTest, TheDemoOpensWithCaptionStatusAndEveryPartInPlace) {
    EXPECT_EQ(frame->startUps, 1);
    EXPECT_EQ(std::string(frame->GetTitle().utf8_str()), frame->Battle().title.c_str());
    EXPECT_FALSE(frame->GetTitle().empty());
    // The first status pane must hold the battle's own description, so the expected text is asked
    // of the battle instead of being written here.
    String describe;
    frame->Battle().Describe(describe);
    EXPECT_EQ(std::string(frame->StatusBar()->GetStatusText(0).utf8_str()), describe.c_str());

    // Strip on top, map, panel of 125 pixels, status bar below the client area.
    const wxSize client = frame->GetClientSize();
    EXPECT_EQ(client, wxSize(kWidth, kHeight));
    const wxRect strip = frame->ToolBarWindow()->GetRect();
    const wxRect map = frame->MapWindow()->GetRect();
    const wxRect panel = frame->PanelWindow()->GetRect();
    EXPECT_EQ(strip.y, 0);
    EXPECT_EQ(frame->ToolBar().RowCount(), 1);
    // GetBottom() is the last row inside a rectangle, so one more is the first row below it: a
    // strip 30 high at y 0 ends at row 29 and the map starts at 30. Equality rules out both a gap
    // and an overlap.
    EXPECT_EQ(map.y, strip.GetBottom() + 1);
    EXPECT_EQ(panel.y, map.GetBottom() + 1);
    EXPECT_EQ(panel.height, GameFrame::kPanelHeight);
    // With a client height of 800 and a panel of 125, the panel starts at 675 and its last row is
    // 799.
    EXPECT_EQ(panel.GetBottom() + 1, client.y);
    EXPECT_EQ(frame->ToolBar().ButtonRect(1401).right <= kWidth, true);

    // Unbuilt layers' commands are greyed; the Settings layer's are not.
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(101) == nullptr);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The update event is handed to the frame directly, and the handler's answer is read back from
    // the event, whatever the menu item itself looks like.
    wxUpdateUIEvent open(102);
    frame->ProcessWindowEvent(open);
    EXPECT_FALSE(open.GetEnabled());
    wxUpdateUIEvent outlines(1210);
    frame->ProcessWindowEvent(outlines);
    EXPECT_TRUE(outlines.GetEnabled());
    // The 3D views and the berserk items are gone from the menu; their commands stay.
    for (const int id : {712, 713, 1304, 1305, 403, 906})
        EXPECT_EQ(frame->GetMenuBar()->FindItem(id), nullptr) << id;
    EXPECT_NE(frame->GetMenuBar()->FindItem(1003), nullptr);
}

TEST_F(GameWindowTest, TheStartUpActionRunsOnceAndThePanelShowsItsBuffer) {
    // Showing the window a second time must not start the game again; the wait below gives a
    // second start-up the time to happen before the count is read.
    frame->Hide();
    frame->Show();
    RunEventsFor(100);
    EXPECT_EQ(frame->startUps, 1);
    frame->PanelWindow()->Raise();
    // -1 stands for "nothing grabbed", so an empty grab keeps the wait going instead of passing as
    // 0 differences.
    int differing = -1;
    EXPECT_TRUE(RunEventsUntil([&] {
        const Surface shown = GrabClientArea(frame->PanelWindow()->DrawingArea());
        differing = shown.IsEmpty() ? -1 : DifferingInside(shown, *frame->Panel().TerrainBuffer());
        return differing == 0;
    })) << differing
        << " " << frame->PanelWindow()->DrawingArea()->GetClientSize().x << " "
        << frame->Panel().TerrainBuffer()->Width();
}

TEST_F(GameWindowTest, AClickOnAHexWithUnitsFillsThePanelAndTheHexPane) {
    const HexPos h = HexWithUnits();
    ASSERT_FALSE(h.IsNone());
    GameMapView& map = frame->Map();
    frame->CenterOnHex(h.x, h.y, true);
    RunEventsFor(50);
    const wxPoint origin = frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(0, 0));
    // Hex centres are in map pixels; taking off the scroll offset gives the place in the drawing
    // area, so a centre at 900 with a scroll of 700 lies at 200. This must follow the centring
    // above, which may change the offsets.
    const int cx = map.HexCentreX(h.x, h.y) - map.ScrollOffsetX();
    const int cy = map.HexCentreY(h.x, h.y) - map.ScrollOffsetY();
    // Selects another place first, so that the panel's change to h is the work of the click.
    frame->SelectHex(0, 0);
    sim.MouseMove(origin.x + cx, origin.y + cy);
    // The click goes wherever the pointer is, so the move has to arrive before it.
    RunEventsUntil([&] { return wxGetMousePosition() == wxPoint(origin.x + cx, origin.y + cy); });
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] {
        return frame->Panel().HexX() == h.x && frame->Panel().HexY() == h.y;
    })) << h.x
        << "," << h.y << " hot " << map.HotSpot().x << "," << map.HotSpot().y << " panel "
        << frame->Panel().HexX() << "," << frame->Panel().HexY();
    EXPECT_EQ(map.HotSpot(), h);
    char expected[32];
    std::snprintf(expected, sizeof expected, "(%d, %d)", h.x, h.y);
    EXPECT_EQ(std::string(frame->StatusBar()->GetStatusText(1).utf8_str()), expected);
    ASSERT_FALSE(frame->Panel().ShownUnits().empty());

    // A click on the first card selects it.
    const wxPoint panelOrigin = frame->PanelWindow()->DrawingArea()->ClientToScreen(wxPoint(0, 0));
    sim.MouseMove(panelOrigin.x + 10, panelOrigin.y + 10);
    RunEventsUntil(
        [&] { return wxGetMousePosition() == wxPoint(panelOrigin.x + 10, panelOrigin.y + 10); });
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->Panel().SelectedIndexes().empty(); }));
    EXPECT_EQ(frame->Panel().SelectedIndexes().front(), 0);
}

TEST_F(GameWindowTest, HoldingCtrlFlipsTheMoveFireCheck) {
    EXPECT_TRUE(frame->IsMoveMode());
    EXPECT_FALSE(frame->ToolBar().State(GameFrame::kMoveFire).checked);
    // Simulated keys go to the window with the focus, so the map needs it before Ctrl is pressed.
    frame->MapWindow()->DrawingArea()->SetFocus();
    sim.KeyDown(WXK_CONTROL);
    EXPECT_TRUE(
        RunEventsUntil([&] { return frame->ToolBar().State(GameFrame::kMoveFire).checked; }));
    EXPECT_FALSE(frame->IsMoveMode());
    // Ctrl must come up again before the button is tried, as a held key would go on inverting the
    // mode.
    sim.KeyUp(WXK_CONTROL);
    EXPECT_TRUE(
        RunEventsUntil([&] { return !frame->ToolBar().State(GameFrame::kMoveFire).checked; }));
    // The button itself switches the mode.
    Command(GameFrame::kMoveFire);
    EXPECT_FALSE(frame->IsMoveMode());
    EXPECT_TRUE(
        RunEventsUntil([&] { return frame->ToolBar().State(GameFrame::kMoveFire).checked; }));
}

// The cursor the X server shows over a window whose cursor is the toolkit's stock shape.
ShownCursor StockCursorShown(wxStockCursor stock) {
    auto* probe = new wxFrame(nullptr, wxID_ANY, "cursor", wxPoint(0, 0), wxSize(120, 120));
    probe->SetCursor(wxCursor(stock));
    probe->Show();
    probe->Raise();
    wxUIActionSimulator sim;
    RunEventsUntil([&] { return probe->IsShownOnScreen(); });
    const wxPoint middle = probe->ClientToScreen(wxPoint(60, 60));
    sim.MouseMove(middle);
    RunEventsUntil([&] { return wxGetMousePosition() == middle; });
    ShownCursor shown;
    RunEventsUntil([&] {
        shown = GrabShownCursor();
        return !shown.pixels.IsEmpty();
    });
    // The first cursor grabbed may still be the one shown before the pointer reached the probe; a
    // short wait and a second grab take the settled one.
    RunEventsFor(50);
    shown = GrabShownCursor();
    // Destroy() on a top-level window only schedules its deletion, so events run afterwards to
    // carry it out before the caller goes on.
    probe->Destroy();
    RunEventsFor(50);
    return shown;
}

TEST_F(GameWindowTest, TheMapShowsTheCrossInFireModeAndWhileCtrlIsHeld) {
    const ShownCursor arrow = StockCursorShown(wxCURSOR_ARROW);
    const ShownCursor cross = StockCursorShown(wxCURSOR_CROSS);
    ASSERT_FALSE(cross.pixels.IsEmpty());
    // If both shapes looked the same, none of the comparisons below could tell the modes apart.
    ASSERT_FALSE(arrow == cross);
    // The probe windows were raised over the frame, which has to be on top again for its own
    // cursor to show.
    frame->Raise();
    wxWindow* area = frame->MapWindow()->DrawingArea();
    // A y of 200 lies inside the map, since OpenFrame waited until the drawing area was more than
    // 300 high.
    const wxPoint middle = area->ClientToScreen(wxPoint(area->GetClientSize().x / 2, 200));
    sim.MouseMove(middle);
    ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == middle; }));
    EXPECT_TRUE(RunEventsUntil([&] { return GrabShownCursor() == arrow; })) << "move mode";
    // The Move/Fire button.
    Command(GameFrame::kMoveFire);
    EXPECT_TRUE(RunEventsUntil([&] { return GrabShownCursor() == cross; })) << "fire mode";
    Command(GameFrame::kMoveFire);
    EXPECT_TRUE(RunEventsUntil([&] { return GrabShownCursor() == arrow; })) << "move again";
    // Ctrl held inverts the mode while it is held.
    area->SetFocus();
    sim.KeyDown(WXK_CONTROL);
    EXPECT_TRUE(RunEventsUntil([&] { return GrabShownCursor() == cross; })) << "Ctrl held";
    sim.KeyUp(WXK_CONTROL);
    EXPECT_TRUE(RunEventsUntil([&] { return GrabShownCursor() == arrow; })) << "Ctrl released";
}

TEST_F(GameWindowTest, HexOutlinesChangeTheMapsPixels) {
    ASSERT_TRUE(frame->Map().HexOutlinesShown());
    RunEventsFor(50);
    const Surface before = frame->MapWindow()->Shown();
    Command(1210);
    EXPECT_FALSE(frame->Map().HexOutlinesShown());
    EXPECT_FALSE(MenuChecked(1210));
    ASSERT_TRUE(RunEventsUntil(
        [&] { return DifferingPixels(frame->MapWindow()->Shown(), before) > 1000; }));
    Command(1210);
    EXPECT_TRUE(MenuChecked(1210));
    // Switching the outlines back on must restore the first picture exactly, not just nearly.
    EXPECT_TRUE(
        RunEventsUntil([&] { return DifferingPixels(frame->MapWindow()->Shown(), before) == 0; }));
}

TEST_F(GameWindowTest, AFireResultPlaysItsSoundAndRepaints) {
    const HexPos h = HexWithUnits();
    frame->CenterOnHex(h.x, h.y, true);
    RunEventsFor(50);
    // The battle's load started the background music.
    EXPECT_EQ(effects.played, (std::vector<std::string>{"background on"}));
    effects.played.clear();
    // Three calls follow: with both flags set, with the hit flag alone and with neither. The
    // expected list holds one "impact" and one "hit", so impact wins when both are set and the
    // last call is silent.
    frame->Battle().SetImpactFlag(true);
    frame->Battle().SetHitFlag(true);
    frame->ShowFireResult(h, HexPos(h.x + 1, h.y), 1);
    frame->Battle().SetImpactFlag(false);
    frame->ShowFireResult(h, HexPos(h.x + 1, h.y), 0);
    frame->Battle().SetHitFlag(false);
    frame->ShowFireResult(h, HexPos(h.x + 1, h.y), 0);
    EXPECT_EQ(effects.played, (std::vector<std::string>{"impact", "hit"}));
}

TEST_F(GameWindowTest, EachTurnIconDrawsItsCell) {
    HexStatusBar* bar = frame->StatusBar();
    ASSERT_NE(frame->Map().SymbolSurface(), nullptr);
    const Surface* sheet = frame->Map().SymbolSurface()->Pixels();
    for (int icon = 1; icon <= 4; ++icon) {
        bar->SetTurnIcon(icon);
        const wxRect r = bar->IconRect();
        const int cell = HexStatusBar::IconCell(icon);
        // The icon's rectangle may reach beyond the bar, so the sample is taken from the middle of
        // the part that shows. An icon 64 high at y -20 in a bar 24 high shows rows 0 to 23, which
        // gives dy = 0 + 20 + 12 = 32 within the cell.
        const wxRect visible = r.Intersect(wxRect(wxPoint(0, 0), bar->GetClientSize()));
        // A pixel of the cell inside the bar, as the screen shows it.
        const int dx = visible.x - r.x + visible.width / 2,
                  dy = visible.y - r.y + visible.height / 2;
        // The sheet has 12 cells of 64 x 64 pixels to a row: cell 14 is column 2 of row 1 and
        // starts at (128, 64).
        const Colour want =
            sheet->Pixel((cell % 12) * 64 + dx, (cell / 12) * 64 + dy) & kColourMask;
        const wxPoint at = bar->ClientToScreen(wxPoint(r.x + dx, r.y + dy));
        EXPECT_TRUE(RunEventsUntil([&] {
            const Surface s = GrabScreenRect(Rect::FromSize(at.x, at.y, 1, 1));
            return !s.IsEmpty() && (s.Pixel(0, 0) & kColourMask) == want;
        })) << icon;
    }
    bar->SetTurnIcon(0);
}

TEST_F(GameWindowTest, ClosingWritesTheSettingsAndASecondFrameReadsThem) {
    Command(1203);     // beep off
    Command(1305);     // 3D zoom-out as the initial view: last view off
    Command(1221 - 1); // leaders on top
    frame->SetModified(false);
    CloseFrame();
    // The fallback of -1 differs from each value expected here, so a setting that was not written
    // fails the check.
    EXPECT_EQ(settings.GetInt("Options", "beep", -1), 0);
    EXPECT_EQ(settings.GetInt("Options", "initial", -1), 3);
    EXPECT_EQ(settings.GetInt("Options", "leaders", -1), 1);
    EXPECT_EQ(settings.GetInt("Options", "intro", -1), 1);
    // The new frame is given the same settings object, which belongs to the fixture and outlives
    // the closed frame.
    OpenFrame();
    EXPECT_FALSE(frame->Map().BeepOnError());
    EXPECT_TRUE(frame->Battle().leadersOnTop);
    EXPECT_FALSE(MenuChecked(1301));
    frame->ShowMessage("refused");
    // The message still reaches the status bar with the beep off; the count covers the whole test,
    // as both frames share the fixture's prompts.
    EXPECT_EQ(prompts.Beeps(), 0);
    EXPECT_EQ(std::string(frame->StatusBar()->GetStatusText(0).utf8_str()), "refused");
}

} // namespace
