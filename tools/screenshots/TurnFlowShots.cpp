// The turn flow on the demo battle: the turn box over the map as a phase begins, the
// arrived-reinforcements dialog, the strength and victory reports and the victory picture.
#include <wx/app.h>

#include <cstdio>

#include "common/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/TurnBox.h"
#include "shell/game/VictoryWindow.h"
#include "tests/shell/game/DemoTurnFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// Saves the modal dialog with the caption once it is up, then ends it.
void SaveModalWhenUp(ModalScript& script, ScreenshotRun& run, const char* caption, const char* name,
                     bool& ok) {
    // The step waits in the script until a dialog with this caption is shown. The action keeps
    // references to run and ok, so both must outlive the script's use of them.
    script.Add(
        name, [caption] { return ShownDialog(caption) != nullptr; },
        [&run, caption, name, &ok] {
            wxDialog* d = ShownDialog(caption);
            ScreenshotRun::WaitFor([] { return false; }, 200);
            // The save stands before ok, so the picture is still taken when an earlier one failed.
            ok = run.SaveWindow(d, name) && ok;
            // Ending the modal loop lets the call that opened the dialog return, and the pictures
            // go on from there.
            d->EndModal(wxID_CANCEL);
        });
}

bool TurnFlowPictures(ScreenshotRun& run) {
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    settings.SetInt("Options", "blink", 0);
    auto* frame = new TestTurnFrame(settings);
    frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    frame->GetTurnBox().SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    if (!frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)))
        return false;
    frame->SetClientSize(kWidth, kHeight);
    bool ok = true;
    // Each step is added before the call that opens its window, because a modal dialog holds up
    // the caller until it is ended.
    ModalScript script;
    // The turn box of the load, over the map.
    script.Add(
        "turn box", [frame] { return frame->GetTurnBox().IsOpen(); },
        [&] {
            ScreenshotRun::WaitFor([] { return false; }, 300);
            ok = run.SaveFrame(frame, "turn-box.png") && ok;
            frame->GetTurnBox().EndWithOk();
        });
    frame->Show();
    frame->Raise();
    if (!ScreenshotRun::WaitFor([&] { return frame->loaded; }, 15000)) {
        std::fprintf(stderr, "screenshots: the turn frame never loaded the demo\n");
        frame->Close(true);
        return false;
    }
    AiControl& b = frame->Battle();
    // Two groups waiting to be placed.
    if (!b.reinforcements.IsEmpty()) {
        // The head of the list is not removed, so both entries are the same group; with no
        // reinforcements nothing is added.
        for (int i = 0; i < 2; ++i)
            b.arrived[b.turn.side].Append(b.reinforcements.Head()->value.group);
    }
    SaveModalWhenUp(script, run, "Arrived Reinforcements Dialog", "arrived-dialog.png", ok);
    frame->ShowArrived();
    // Takes the entries made for the picture out again before the later dialogs.
    b.arrived[b.turn.side].Clear();
    SaveModalWhenUp(script, run, "Strength Dialog", "strength-dialog.png", ok);
    wxCommandEvent strength(wxEVT_MENU, InfoFrame::kStrength);
    frame->ProcessWindowEvent(strength);
    // Set once the strength dialog has closed and before the victory dialog opens, so the strength
    // picture is taken without these losses.
    b.lossCounts[ScenarioState::kMenLoss * 2 + 1] = 23;
    b.lossPoints[ScenarioState::kMenLoss * 2 + 1] = 23;
    SaveModalWhenUp(script, run, "Victory Dialog", "victory-dialog.png", ok);
    frame->ShowVictoryDialog();
    // The wait comes before ok, so the script gets its time to finish even after a failed save.
    ok = ScreenshotRun::WaitFor([&] { return script.Done(); }) && ok;
    // The victory picture.
    frame->ShowVictoryResult();
    ok = ScreenshotRun::WaitFor(
             [&] { return frame->Victory() && frame->Victory()->Window()->IsShownOnScreen(); }) &&
         ok;
    ScreenshotRun::WaitFor([] { return false; }, 300);
    // The wait above may have run out with no victory window, hence the test before the pointer is
    // used.
    if (frame->Victory())
        ok = run.SaveWindow(frame->Victory()->Window(), "victory-picture.png") && ok;
    frame->CloseVictoryPicture();
    frame->SetModified(false);
    frame->Close(true);
    // wxWidgets deletes a destroyed top-level window later, from the event loop, so this pause
    // gives the loop time for it.
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("turn flow", &TurnFlowPictures);

} // namespace
