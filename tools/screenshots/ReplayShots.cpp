// A replay in progress on the demo battle: the computer's phase recorded (Record Battle, the
// save dialog answered with a scratch file), then played again by the frame's own timer. The
// picture is taken at the first of the replay's pauses, once a fire result has been shown
// (its text stays over the target), that follows a move into view: the hot spot then holds
// the unit that has just moved. Esc holds the replay there while the picture is saved.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "common/ProgramSettings.h"
#include "net/RemoteMessage.h"
#include "net/ReplayPlayer.h"
#include "platform/SettingsStore.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/FileDialogs.h"
#include "tests/shell/game/AiTestFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

void Command(wxFrame* frame, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
}

// The messages of a recording, read as the replay reads them; a text the replay would refuse
// keeps its place as an empty message, so that the replay's count of executed messages
// indexes the list.
std::vector<RemoteMessage> MessagesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<RemoteMessage> messages;
    std::string text;
    while (ReadLoggedMessage(in, text) == LoggedMessage::kRead && !text.empty())
        messages.push_back(RemoteMessage::Parse(text).value_or(RemoteMessage{}));
    return messages;
}

// How many messages the replay has executed when the first fire result has been shown: the
// position after the first 'F' message; 0 when the recording holds none.
std::size_t AfterFirstFireResult(const std::vector<RemoteMessage>& messages) {
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (messages[i].op == 'F')
            return i + 1;
    return 0;
}

// Whether the replay stands in the pause after a move into view: the last message it
// executed moved units into a hex that the hot spot selects and that shows them.
bool PausedAfterMoveIntoView(AiTestFrame& frame, const std::vector<RemoteMessage>& messages) {
    if (!frame.IsReplaying() || !frame.FrameTimerRunning(ModeFrame::kReplayTimer))
        return false;
    const std::size_t executed = frame.ReplayedMessages();
    if (executed == 0 || executed > messages.size())
        return false;
    const RemoteMessage& last = messages[executed - 1];
    if (last.op != 'x')
        return false;
    const HexPos to(last.Int(2), last.Int(3));
    return frame.Map().HotSpot() == to && frame.Battle().HexShowsUnits(to.x, to.y);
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
    const std::vector<RemoteMessage> messages =
        failed ? std::vector<RemoteMessage>{} : MessagesIn(recording);
    if (!failed && messages.size() < 4)
        failed = "the recording holds hardly any messages";
    const std::size_t firstResult = AfterFirstFireResult(messages);
    if (!failed && !frame->StartReplay(recording))
        failed = "the recording could not be replayed";
    if (!failed && !ScreenshotRun::WaitFor(
                       [&] {
                           return !frame->IsReplaying() ||
                                  (frame->ReplayedMessages() >= firstResult &&
                                   PausedAfterMoveIntoView(*frame, messages));
                       },
                       60000))
        failed = "the replay never paused after a move into view";
    if (!failed && !frame->IsReplaying())
        failed = "the replay ended before a move into view";
    if (!failed) {
        // Esc holds the replay where it stands (in plain play it stays open); the picture
        // is saved once the window has finished drawing.
        frame->OnKeyDown(WXK_ESCAPE, false);
        ok = run.WaitForSteadyPicture(frame) && run.SaveFrame(frame, "replay.png");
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
