// Network play on the demo battle: the game frame hosts a session on 127.0.0.1 that a
// windowless caller joins; the multi-player dialog with both sides' players (the caller
// ready) and their organisations, the status bar with the session's turn icon, and the chat
// dialog after a few lines each way.
#include <wx/textctrl.h>

#include <cstdio>
#include <sstream>

#include "common/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/CommDialog.h"
#include "shell/game/MultiDialog.h"
#include "shell/game/NetworkPlay.h"
#include "shell/wx/HexStatusBar.h"
#include "tests/shell/game/AiTestFrame.h"
#include "tools/netpeer/HeadlessPeer.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

bool NetworkPictures(ScreenshotRun& run) {
    constexpr int kWidth = 1280, kHeight = 800;
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    auto* frame = new AiTestFrame(settings);
    frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    if (!frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)))
        return false;
    frame->SetClientSize(kWidth, kHeight);
    frame->Show();
    frame->Raise();
    bool ok = ScreenshotRun::WaitFor([&] { return frame->startUps == 1; }, 10000);
    NetworkPlay& net = frame->Network();
    ok = ok && net.StartHost("Anna", "127.0.0.1", 0);
    std::ostringstream out;
    HeadlessPeer caller(".", out);
    ok = ok && caller.Join("127.0.0.1", net.Session().Port(), false);
    auto pump = [&](const std::function<bool()>& done) {
        return ScreenshotRun::WaitFor(
            [&] {
                caller.Session().Drain();
                return done();
            },
            20000);
    };
    ok = ok && pump([&] { return net.Roster().Side(1).size() == 1 && caller.Loaded(); });
    if (!ok) {
        std::fprintf(stderr, "screenshots: multiplayer.png: the session never started\n");
    } else {
        // The status bar with the session's turn icon over the end of the message line.
        HexStatusBar* bar = frame->StatusBar();
        ok = ScreenshotRun::WaitFor([&] { return bar->GetTurnIcon() != HexStatusBar::kNoIcon; });
        if (!ok)
            std::fprintf(stderr, "screenshots: status-turn-icon.png: no turn icon was set\n");
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = ok && run.SaveWindow(bar, "status-turn-icon.png");
        // The caller is ready; the host opens the dialog.
        caller.Session().Transmit("j" + std::to_string(caller.Session().LocalId()));
        pump([&] { return !net.Roster().Side(1).empty() && net.Roster().Side(1)[0].IsReady(); });
        net.OpenMultiDialog();
        MultiDialog* dialog = net.Multi();
        ok = dialog && ScreenshotRun::WaitFor([&] { return dialog->IsShownOnScreen(); });
        if (ok) {
            dialog->Move(kWidth - dialog->GetSize().x - 20, 20);
            ScreenshotRun::WaitFor([] { return false; }, 300);
            ok = run.SaveWindow(dialog, "multiplayer.png");
            dialog->Hide();
        }
        // A few lines each way, one for the caller's side only.
        CommDialog* chat = net.Chat();
        if (chat) {
            chat->Input()->ChangeValue("Ready when you are.");
            chat->Compose();
            caller.Session().Transmit("c00Caller: Moving up on the left.");
            caller.Session().Transmit("c10(Caller): Hold the ridge.");
            pump([&] { return chat->Log()->GetValue().Contains("Moving up"); });
            chat->Input()->ChangeValue("Good luck.");
            chat->Compose();
            chat->Move(20, 20);
            ScreenshotRun::WaitFor([] { return false; }, 300);
            ok = run.SaveWindow(chat, "chat.png") && ok;
        } else {
            ok = false;
        }
    }
    frame->EndSession();
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration kRegistration("network", NetworkPictures);

} // namespace
