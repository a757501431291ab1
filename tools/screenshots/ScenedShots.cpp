// The scenario editor on the demo scenario at 1280 x 800: the map with mines, a bunker and
// the objectives shown, and the unit panel on a hex with units.
#include <cstdio>

#include "common/GameTables.h"
#include "common/OobNode.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/SettingsStore.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/HexFeatureEdit.h"
#include "scened/wx/EditorMainFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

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
    const bool ok = frame.Map().WaypointsShown() && run.SaveWindow(&frame, "scened-waypoints.png");
    frame.OnAiMode();
    frame.SetHighlightedOrg(nullptr);
    return ok;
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
        ok = run.SaveWindow(frame, "scened-demo.png") && SaveWaypointsShot(run, *frame, centre);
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
