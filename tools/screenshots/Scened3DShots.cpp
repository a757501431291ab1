// The scenario editor on the demo scenario at 1280 x 800 in the 3D normal view, chosen by
// its View menu command, with the unit panel on a hex with units.
#include <wx/event.h>

#include <cstdio>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "platform/SettingsStore.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/wx/EditorMainFrame.h"
#include "tools/screenshots/ScreenshotRun.h"
#include "tools/screenshots/TitleRowScope.h"

namespace {

bool SaveScened3DShot(ScreenshotRun& run) {
    const TitleRowScope titleRow(0); // the game's own title, which has the 3D views
    MemorySettings settings;
    settings.SetInt("Options", "prompt", 0);
    auto* frame = new EditorMainFrame(settings, "demo.scn");
    frame->SetScreenSizeSource([] { return Size{1280, 800}; });
    const bool created =
        frame->CreateFrame(nullptr, "Tessarok Scenario Editor", wxPoint(0, 0), wxSize(1280, 800));
    bool ok = created;
    if (ok) {
        frame->SetClientSize(1280, 800);
        ok = run.ShowFrame(frame, 1280, 800) &&
             ScreenshotRun::WaitFor([&] { return frame->FirstPaintDone(); }, 10000);
    }
    if (ok) {
        // A steady hot spot: while it blinks, a shot taken in the hidden half shows no
        // outline.
        frame->Map().SetBlinkHotSpot(false);
        // The hot spot and the panel on the hex with units nearest the units' centre; the
        // view centres there when it switches.
        PhaseControl& s = frame->Scenario();
        HexPos centre;
        s.UnitsCentre(centre, nullptr);
        HexPos shown;
        for (int r = 0; r < 8 && shown.IsNone(); ++r)
            for (int dx = -r; dx <= r && shown.IsNone(); ++dx)
                for (int dy = -r; dy <= r && shown.IsNone(); ++dy)
                    if (static_cast<const ScenarioState&>(s).OnMap(centre.x + dx, centre.y + dy) &&
                        s.HexHasUnits(centre.x + dx, centre.y + dy))
                        shown = {centre.x + dx, centre.y + dy};
        if (!shown.IsNone()) {
            frame->SelectHex(shown.x, shown.y);
            frame->ShowHotSpotUnits();
        }
        wxCommandEvent e(wxEVT_MENU, 712); // View > 3D Normal View
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        ok = frame->Map().GetViewMode() == ViewMode::Normal3D;
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = ok && run.SaveFrame(frame, "scened-3d.png");
    }
    if (!ok)
        std::fprintf(stderr, "screenshots: the scenario editor's 3D view was not shown\n");
    if (created) {
        frame->SetModified(false);
        frame->Close(true);
        ScreenshotRun::WaitFor([] { return false; }, 50);
    }
    return ok;
}

const ScreenshotRun::Registration kScened3D("scened-3d", SaveScened3DShot);

} // namespace
