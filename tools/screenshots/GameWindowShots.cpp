// The first game window on the demo battle: the frame at 1280 x 800 with the toolbar in one
// row, the same at 800 x 600 with the complete toolbar in rows, and two start-up dialogs.
#include <wx/app.h>
#include <wx/menu.h>

#include <cstdio>

#include "common/ProgramSettings.h"
#include "display/UnitPanel.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/ChooseDialog.h"
#include "shell/game/NewModemDialog.h"
#include "shell/game/RuleDialog.h"
#include "tests/shell/game/DemoGameFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

// The hex of the demo nearest its middle that shows units.
HexPos HexWithUnitsNearMiddle(const AiControl& b) {
    HexPos best;
    long bestDistance = -1;
    for (int y = 0; y < b.map.Height(); ++y)
        for (int x = 0; x < b.map.Width(); ++x)
            if (b.HexHasUnits(x, y) && b.HexShowsUnits(x, y)) {
                const long dx = x - b.map.Width() / 2, dy = y - b.map.Height() / 2;
                if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    best = {x, y};
                }
            }
    return best;
}

bool SaveGameWindow(ScreenshotRun& run, int width, int height, bool complete, const char* name) {
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    settings.SetInt("Options", "blink", 0); // the hot spot stays drawn
    settings.SetInt("Options", "complete", complete ? 1 : 0);
    auto* frame = new TestGameFrame(settings);
    frame->SetScreenSizeSource([width, height] { return Size{width, height}; });
    bool ok = frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(width, height));
    if (!ok)
        return false;
    frame->SetClientSize(width, height);
    frame->Show();
    frame->Raise();
    ok = ScreenshotRun::WaitFor([&] { return frame->startUps == 1; }, 10000);
    ok = ok && ScreenshotRun::WaitFor([&] {
             return frame->GetClientSize() == wxSize(width, height) &&
                    frame->MapWindow()->DrawingArea()->GetClientSize().y > 100;
         });
    if (ok) {
        const HexPos h = HexWithUnitsNearMiddle(frame->Battle());
        frame->CenterOnHex(h.x, h.y, true);
        frame->SelectAllInPanel();
        ScreenshotRun::WaitFor([] { return false; }, 300);
        // The whole frame: menu bar, client area and status bar.
        ok = run.SaveFrame(frame, name);
    } else {
        std::fprintf(stderr, "screenshots: %s: the game window never opened\n", name);
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

// A dialog shown modelessly over a frame, saved, then closed.
bool SaveDialog(ScreenshotRun& run, wxDialog& dialog, const char* name) {
    dialog.Show();
    dialog.Raise();
    bool ok = ScreenshotRun::WaitFor([&] { return dialog.IsShownOnScreen(); });
    ScreenshotRun::WaitFor([] { return false; }, 200);
    ok = ok && run.SaveWindow(&dialog, name);
    dialog.Hide();
    return ok;
}

bool GameWindowPictures(ScreenshotRun& run) {
    bool ok = SaveGameWindow(run, 1280, 800, false, "game-window.png");
    // The complete toolbar is wider than 800 pixels: the strip wraps into rows.
    ok = SaveGameWindow(run, 800, 600, true, "game-window-800.png") && ok;
    wxFrame* owner = run.NewFrame("kv", 640, 480);
    ok = run.ShowFrame(owner, 640, 480) && ok;
    {
        ChooseDialog choose(owner, 0x3);
        ok = SaveDialog(run, choose, "ai-selection.png") && ok;
    }
    {
        RuleDialog rules(owner, 0x5, false);
        ok = SaveDialog(run, rules, "optional-rules.png") && ok;
    }
    {
        NewModemDialog modem(owner, 0x5);
        ok = SaveDialog(run, modem, "new-scenario-dialog.png") && ok;
    }
    owner->Destroy();
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("game window", &GameWindowPictures);

} // namespace
