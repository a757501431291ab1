// The game window on the demo battle after the computer played the side to move: the side set
// automatic from the A/I menu at the fastest speed, the phase run in the window's own event
// loop until its end, then the whole frame saved.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <cstdio>

#include "common/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "tests/shell/game/AiTestFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

void Command(wxFrame* frame, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
}

bool AiPhasePicture(ScreenshotRun& run) {
    constexpr int kWidth = 1280, kHeight = 800;
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    settings.SetInt("Options", "blink", 0); // the hot spot stays drawn
    auto* frame = new AiTestFrame(settings);
    frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    if (!frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)))
        return false;
    frame->SetClientSize(kWidth, kHeight);
    frame->Show();
    frame->Raise();
    bool ok = ScreenshotRun::WaitFor([&] { return frame->startUps == 1; }, 10000);
    ok = ok && ScreenshotRun::WaitFor(
                   [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 100; });
    if (ok) {
        Command(frame, AiFrame::kSpeedFastest);
        wxGUIEventLoop loop;
        frame->onAdvance = [&loop] { loop.ScheduleExit(); };
        wxTimer deadline;
        bool late = false;
        deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            late = true;
            loop.ScheduleExit();
        });
        deadline.StartOnce(60000);
        Command(frame, AiFrame::kFirstSideItem + frame->Battle().turn.side * 3 + 1);
        if (frame->phaseAdvances == 0)
            loop.Run();
        deadline.Stop();
        frame->onAdvance = nullptr;
        if (late)
            std::fprintf(stderr, "screenshots: ai-phase.png: the computer's phase never ended\n");
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = !late && run.SaveFrame(frame, "ai-phase.png");
    } else {
        std::fprintf(stderr, "screenshots: ai-phase.png: the game window never opened\n");
    }
    frame->StopAi();
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("computer phase", &AiPhasePicture);

} // namespace
