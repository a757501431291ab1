// A replay in progress on the demo battle: the computer's phase recorded (Record Battle, the
// save dialog answered with a scratch file), then played again by the frame's own timer; the
// whole frame saved once thirty of the recording's messages (at most half) have run, held by
// Esc in one of the replay's pauses (after a fire, an assault or a rally).
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/wx/FileDialogs.h"
#include "tests/shell/game/AiTestFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

void Command(wxFrame* frame, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
}

// The messages of a recording: each ends with '|' and the end of its line.
std::size_t MessagesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::size_t n = 0;
    for (std::size_t at = text.find("|\n"); at != std::string::npos; at = text.find("|\n", at + 2))
        ++n;
    return n;
}

// Runs the computer's phase of the side to move at its fastest speed; false when it never ends.
bool PlayComputerPhase(AiTestFrame* frame) {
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
    const int before = frame->phaseAdvances;
    Command(frame, AiFrame::kFirstSideItem + frame->Battle().turn.side * 3 + 1);
    if (frame->phaseAdvances == before)
        loop.Run();
    deadline.Stop();
    frame->onAdvance = nullptr;
    frame->StopAi();
    return !late;
}

bool ReplayPicture(ScreenshotRun& run) {
    constexpr int kWidth = 1280, kHeight = 800;
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    settings.SetInt("Options", "blink", 0); // the hot spot stays drawn
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv-replay-shot-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string recording = (folder / "battle.btr").string();
    ScriptedFileDialogs dialogs;
    FileDialogs::Install(&dialogs);
    auto* frame = new AiTestFrame(settings);
    frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    bool ok = frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight));
    if (ok) {
        frame->SetClientSize(kWidth, kHeight);
        frame->Show();
        frame->Raise();
        ok = ScreenshotRun::WaitFor([&] { return frame->startUps == 1; }, 10000) &&
             ScreenshotRun::WaitFor(
                 [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 100; });
    }
    const char* failed = ok ? nullptr : "the game window never opened";
    if (!failed) {
        dialogs.Script(recording);
        Command(frame, ModeFrame::kRecordBattle);
        if (frame->Mode() != GameMode::kRecord)
            failed = "the recording did not start";
    }
    if (!failed && !PlayComputerPhase(frame))
        failed = "the computer's phase never ended";
    if (!failed) {
        Command(frame, ModeFrame::kRecordBattle); // ends the recording
    }
    const std::size_t messages = failed ? 0 : MessagesIn(recording);
    if (!failed && messages < 4)
        failed = "the recording holds hardly any messages";
    // The computer's phase makes hundreds of messages, many with a pause after them: the
    // picture comes well into it, but not as late as its half.
    const std::size_t middle = std::min<std::size_t>(messages / 2, 30);
    if (!failed && !frame->StartReplay(recording))
        failed = "the recording could not be replayed";
    if (!failed && !ScreenshotRun::WaitFor(
                       [&] {
                           return !frame->IsReplaying() ||
                                  (frame->ReplayedMessages() >= middle &&
                                   frame->FrameTimerRunning(ModeFrame::kReplayTimer));
                       },
                       60000))
        failed = "the replay never reached its middle";
    if (!failed && !frame->IsReplaying())
        failed = "the replay ended before its middle";
    if (!failed) {
        // Esc holds the replay where it stands (in plain play it stays open) while the
        // window finishes drawing.
        frame->OnKeyDown(WXK_ESCAPE, false);
        ScreenshotRun::WaitFor([] { return false; }, 300);
        const wxRect r = frame->GetScreenRect();
        ok = run.SaveSurface(GrabScreenRect(Rect::FromSize(r.x, r.y, r.width, r.height)),
                             "replay.png");
    }
    if (failed) {
        std::fprintf(stderr, "screenshots: replay.png: %s\n", failed);
        ok = false;
    }
    frame->StopAi();
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    FileDialogs::Install(nullptr);
    std::filesystem::remove_all(folder, ec);
    return ok;
}

const ScreenshotRun::Registration registration("replay", &ReplayPicture);

} // namespace
