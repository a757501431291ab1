// The scenario editor on the demo scenario at 1280 x 800: the map with mines, a bunker and
// the objectives shown, and the unit panel on a hex with units; then the palette over it
// after a unit was placed from it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/SettingsStore.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/HeldUnits.h"
#include "scened/HexFeatureEdit.h"
#include "scened/wx/EditorMainFrame.h"
#include "scened/wx/UnitDialog.h"
#include "shell/wx/OrgTreeCtrl.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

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
    return run.SaveWindow(&frame, "scened-palette.png");
}

bool SaveScenedShots(ScreenshotRun& run) {
    const ProgramSettings previous = ProgramSettings::Current();
    String side0, side1;
    SideName(side0, 0);
    SideName(side1, 1);
    ApplyTitleRow(0);
    MemorySettings settings;
    settings.SetInt("Options", "prompt", 0);
    // The working folder is the run folder: the demo scenario and its art.
    auto* frame = new EditorMainFrame(settings, "demo.scn");
    frame->SetScreenSizeSource([] { return Size{1280, 800}; });
    if (!frame->CreateFrame(nullptr, "Tessarok Scenario Editor", wxPoint(0, 0),
                            wxSize(1280, 800))) {
        ProgramSettings::Current() = previous;
        SetSideNames(side0.c_str(), side1.c_str());
        return false;
    }
    frame->SetClientSize(1280, 800);
    bool ok = run.ShowFrame(frame, 1280, 800) &&
              ScreenshotRun::WaitFor([&] { return frame->FirstPaintDone(); }, 10000);
    PhaseControl& s = frame->Scenario();
    HexPos centre;
    s.UnitsCentre(centre, nullptr);
    ok = ok && static_cast<const ScenarioState&>(s).OnMap(centre.x, centre.y);
    if (ok) {
        // A minefield in three steps of the cycle, a bunker of the second side and a trench.
        const std::uint32_t mines = HexFeatureEdit::kMinesMode;
        HexFeatureEdit::Place(s, centre.x - 2, centre.y, mines, 0);
        for (int step = 0; step < 4; ++step)
            HexFeatureEdit::Place(s, centre.x - 2, centre.y + 1, mines, 0);
        for (int step = 0; step < 5; ++step)
            HexFeatureEdit::Place(s, centre.x - 1, centre.y + 2, mines, 0);
        HexFeatureEdit::Place(s, centre.x + 1, centre.y - 1, HexFeature::kBunker, 1);
        HexFeatureEdit::Place(s, centre.x + 2, centre.y - 1, HexFeature::kTrench, 1);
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
        ok = run.SaveWindow(frame, "scened-demo.png");
        ok = SavePaletteShot(run, *frame, centre) && ok;
    } else {
        std::fprintf(stderr, "screenshots: the scenario editor never opened the demo\n");
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    ProgramSettings::Current() = previous;
    SetSideNames(side0.c_str(), side1.c_str());
    return ok;
}

const ScreenshotRun::Registration kScened("scened", SaveScenedShots);

} // namespace
