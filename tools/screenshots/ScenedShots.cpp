// The scenario editor on the demo scenario at 1280 x 800: the map with mines, a bunker and
// the objectives shown, and the unit panel on a hex with units; the prompts on the status
// line of a toolbar button under the pointer and of a highlighted menu item, and a menu with
// its keys; then the palette over it after a unit was placed from it.
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/GameTables.h"
#include "common/MapTables.h"
#include "common/OobNode.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/HeldUnits.h"
#include "scened/HexFeatureEdit.h"
#include "scened/wx/EditorMainFrame.h"
#include "scened/wx/UnitDialog.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/OrgTreeCtrl.h"
#include "shell/wx/ToolBarStrip.h"
#include "tools/screenshots/ScreenshotRun.h"
#include "tools/screenshots/TitleRowScope.h"

namespace {

// Open ground where a designer would dig in: clear, field, brush, rough or high grass, with
// no road, stream or other hexside feature on it and no water beside it.
bool OpenGround(const ScenarioState& s, int x, int y) {
    if (!s.OnMap(x, y))
        return false;
    const auto open = [&](int hx, int hy) {
        switch (s.map.TerrainAt(hx, hy)) {
        case kTerrainClear:
        case kTerrainField:
        case kTerrainBrush:
        case kTerrainRough:
        case kTerrainHighGrass:
            return true;
        default:
            return false;
        }
    };
    if (!open(x, y))
        return false;
    for (const HexsideSet& sides : s.map.Cell(x, y).sides)
        if (!sides.IsEmpty())
            return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (s.OnMap(x + dx, y + dy) && s.map.TerrainAt(x + dx, y + dy) == kTerrainWater)
                return false;
    return true;
}

// The open-ground hex nearest to (x, y) (by rings of the box around it) that holds no
// units and is not taken yet; (x, y) itself when there is none.
HexPos OpenHexNear(const ScenarioState& s, int x, int y, std::vector<HexPos>& taken) {
    for (int r = 0; r < 8; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const HexPos h(x + dx, y + dy);
                if (!OpenGround(s, h.x, h.y) || s.HexHasUnits(h.x, h.y) ||
                    std::find(taken.begin(), taken.end(), h) != taken.end())
                    continue;
                taken.push_back(h);
                return h;
            }
    return {x, y};
}

// The palette over the frame, the first unit it offers placed from it into an empty hex
// beside the centre; the palette shows the next unit selected.
bool SavePaletteShot(ScreenshotRun& run, EditorMainFrame& frame, HexPos centre) {
    UnitDialog* palette = frame.Palette();
    if (!palette)
        return false;
    PhaseControl& s = frame.Scenario();
    // The demo places all its units: the four hexes with units nearest the centre are
    // cleared to free some, and the first becomes the target.
    HexPos target;
    int cleared = 0;
    for (int r = 0; r <= 6 && cleared < 4; ++r)
        for (int dx = -r; dx <= r && cleared < 4; ++dx)
            for (int dy = -r; dy <= r && cleared < 4; ++dy) {
                const HexPos h(centre.x + dx, centre.y + dy);
                if (std::max(std::abs(dx), std::abs(dy)) != r || !frame.HexOnMap(h.x, h.y) ||
                    !s.HexHasUnits(h.x, h.y))
                    continue;
                s.StackAt(h.x, h.y).Clear();
                frame.Map().RedrawHex(h.x, h.y);
                if (cleared++ == 0)
                    target = h;
            }
    frame.RebuildPalette();
    const std::vector<const OobNode*> offered = AvailableUnits(s);
    if (offered.empty() || target.IsNone()) {
        std::fprintf(stderr, "screenshots: the palette offers nothing to place\n");
        return false;
    }
    OrgTreeCtrl& tree = palette->Tree();
    tree.SelectItem(tree.FindItem(offered.front()));
    frame.PlaceFromPalette(target.x, target.y);
    frame.CenterOnHex(target.x, target.y, true);
    if (const wxTreeItemId next = tree.GetSelection(); next.IsOk())
        tree.EnsureVisible(next);
    palette->Raise();
    ScreenshotRun::WaitFor([] { return false; }, 300);
    return run.SaveFrame(&frame, "scened-palette.png");
}

// The status line's prompts as a designer meets them, by real pointer and keys: the pointer
// over the Add/Remove Objective button, then the Hexes menu opened with Alt+H and its item
// Shift Units on Map highlighted; and the Command menu with the keys of its items.
bool SavePromptShots(ScreenshotRun& run, EditorMainFrame& frame) {
    wxUIActionSimulator sim;
    const auto status = [&] { return frame.StatusBar()->GetStatusText(0).utf8_string(); };
    const auto moveTo = [&](wxPoint p) {
        sim.MouseMove(p);
        return ScreenshotRun::WaitFor([&] { return wxGetMousePosition() == p; }, 2000);
    };
    const Rect r = frame.ToolBar().ButtonRect(401);
    bool ok = !r.IsEmpty() && moveTo(frame.ToolBarWindow()->DrawingArea()->ClientToScreen(
                                  wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    ok = ok &&
         ScreenshotRun::WaitFor([&] { return status() == frame.PromptTable().StatusHelp(401); });
    ScreenshotRun::WaitFor([] { return false; }, 300);
    ok = ok && run.SaveFrame(&frame, "scened-prompt-toolbar.png");
    // Keys go to the window under the pointer (the display has no window manager).
    bool menuOpen = false;
    frame.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) { menuOpen = true, e.Skip(); });
    frame.Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) { menuOpen = false, e.Skip(); });
    ok = ok && moveTo(frame.StatusBar()->GetScreenRect().GetPosition() + wxPoint(40, 8));
    if (ok) {
        sim.Char('h', wxMOD_ALT);
        ok = ScreenshotRun::WaitFor([&] { return menuOpen; });
    }
    // Up from the first item goes round to the last, Shift Units on Map.
    if (ok) {
        sim.Char(WXK_UP);
        ok =
            ScreenshotRun::WaitFor([&] { return status() == frame.PromptTable().StatusHelp(417); });
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = ok && run.SaveFrame(&frame, "scened-prompt-menu.png");
        sim.Char(WXK_ESCAPE);
        ScreenshotRun::WaitFor([&] { return !menuOpen; });
    }
    // The Command menu, whose items show their keys.
    if (ok) {
        moveTo(frame.StatusBar()->GetScreenRect().GetPosition() + wxPoint(40, 8));
        sim.Char('c', wxMOD_ALT);
        ok = ScreenshotRun::WaitFor([&] { return menuOpen; });
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = ok && run.SaveFrame(&frame, "scened-menu-keys.png");
        sim.Char(WXK_ESCAPE);
        ScreenshotRun::WaitFor([&] { return !menuOpen; });
    }
    if (!ok)
        std::fprintf(stderr, "screenshots: the editor's prompts did not show (%s)\n",
                     status().c_str());
    return ok;
}

// A/I mode: the waypoints of the demo's script, and three more of the organisation of the
// unit selected at the hot spot, added by the right click's action.
bool SaveWaypointsShot(ScreenshotRun& run, EditorMainFrame& frame, HexPos centre) {
    PtrList<const UnitStack::Node> selected;
    frame.Panel().GetSelectedUnits(selected);
    for (const UnitStack::Node* node : selected)
        if (node->value.type && node->value.type->Kind() != OobKind::kWeapon) {
            frame.SetHighlightedOrg(node->value.type->Parent());
            break;
        }
    frame.OnAiMode();
    for (const HexPos h : {HexPos(centre.x + 3, centre.y - 2), HexPos(centre.x + 6, centre.y),
                           HexPos(centre.x + 8, centre.y + 3)})
        frame.OnWaypointClick(h.x, h.y);
    ScreenshotRun::WaitFor([] { return false; }, 300);
    const bool ok = frame.Map().WaypointsShown() && run.SaveFrame(&frame, "scened-waypoints.png");
    frame.OnAiMode();
    frame.SetHighlightedOrg(nullptr);
    return ok;
}

bool SaveScenedShots(ScreenshotRun& run) {
    const TitleRowScope titleRow(0);
    MemorySettings settings;
    settings.SetInt("Options", "prompt", 0);
    // The working folder is the run folder: the demo scenario and its art.
    auto* frame = new EditorMainFrame(settings, "demo.scn");
    frame->SetScreenSizeSource([] { return Size{1280, 800}; });
    if (!frame->CreateFrame(nullptr, "Tessarok Scenario Editor", wxPoint(0, 0),
                            wxSize(1280, 800))) {
        return false;
    }
    frame->SetClientSize(1280, 800);
    bool ok = run.ShowFrame(frame, 1280, 800) &&
              ScreenshotRun::WaitFor([&] { return frame->FirstPaintDone(); }, 10000);
    // A steady hot spot: while it blinks, a shot taken in the hidden half shows no outline.
    frame->Map().SetBlinkHotSpot(false);
    PhaseControl& s = frame->Scenario();
    HexPos centre;
    s.UnitsCentre(centre, nullptr);
    ok = ok && static_cast<const ScenarioState&>(s).OnMap(centre.x, centre.y);
    if (ok) {
        // A minefield in three steps of the cycle, a bunker of the second side and a trench,
        // each on open ground near where the demo's units stand.
        std::vector<HexPos> taken;
        const std::uint32_t mines = HexFeatureEdit::kMinesMode;
        const int steps[] = {1, 4, 5};
        for (int i = 0; i < 3; ++i) {
            const HexPos h = OpenHexNear(s, centre.x - 2 + i / 2, centre.y + i, taken);
            for (int step = 0; step < steps[i]; ++step)
                HexFeatureEdit::Place(s, h.x, h.y, mines, 0);
        }
        const HexPos bunker = OpenHexNear(s, centre.x + 1, centre.y - 1, taken);
        HexFeatureEdit::Place(s, bunker.x, bunker.y, HexFeature::kBunker, 1);
        const HexPos trench = OpenHexNear(s, bunker.x + 1, bunker.y, taken);
        HexFeatureEdit::Place(s, trench.x, trench.y, HexFeature::kTrench, 1);
        frame->Map().ShowObjectives(true);
        frame->Map().Redraw(true);
        frame->CenterOnHex(centre.x, centre.y, true);
        // The panel on the nearest hex with units.
        for (int r = 0; r < 6; ++r) {
            bool found = false;
            for (int dx = -r; dx <= r && !found; ++dx)
                for (int dy = -r; dy <= r && !found; ++dy)
                    if (s.HexHasUnits(centre.x + dx, centre.y + dy)) {
                        frame->SelectHex(centre.x + dx, centre.y + dy);
                        frame->ShowHotSpotUnits();
                        found = true;
                    }
            if (found)
                break;
        }
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = run.SaveFrame(frame, "scened-demo.png") && SavePromptShots(run, *frame) &&
             SaveWaypointsShot(run, *frame, centre);
        ok = SavePaletteShot(run, *frame, centre) && ok;
    } else {
        std::fprintf(stderr, "screenshots: the scenario editor never opened the demo\n");
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration kScened("scened", SaveScenedShots);

} // namespace
