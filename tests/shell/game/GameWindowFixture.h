#pragma once
// The first game window: the demo frame at 1280 x 800 in the run folder, with the settings
// in memory, scripted prompts and recorded effects (or the frame's own, on a chosen sound device).

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramSettings.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/game/DemoGameFrame.h"

class GameWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&InstalledPrompts());
        OpenFrame();
    }
    void TearDown() override {
        if (frame) {
            frame->SetModified(false);
            frame->Close(true);
        }
        RunEventsFor(20);
        Prompts::Install(nullptr);
        ProgramSettings::Reset();
        std::filesystem::current_path(previousFolder_);
    }
    void OpenFrame(int width = kWidth, int height = kHeight) {
        frame = new TestGameFrame(settings);
        if (audioDevice)
            frame->SetAudioDeviceSource(audioDevice);
        if (runIntro)
            frame->SetIntroHook([f = frame] { f->RunIntro(); });
        if (recordEffects)
            frame->SetEffects(&effects);
        frame->SetScreenSizeSource([width, height] { return Size{width, height}; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(width, height)));
        frame->SetClientSize(width, height);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->startUps == 1; }, 10000));
        ASSERT_TRUE(RunEventsUntil(
            [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 300; }, 5000));
        RunEventsFor(100);
    }
    void CloseFrame() {
        frame->Close(true);
        frame = nullptr;
        RunEventsFor(20);
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    bool MenuChecked(int id) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        if (item) {
            wxUpdateUIEvent e(id);
            e.SetEventObject(frame);
            frame->ProcessWindowEvent(e);
            return e.GetSetChecked() ? e.GetChecked() : item->IsChecked();
        }
        return false;
    }
    // A hex of the demo that holds units and shows them.
    HexPos HexWithUnits() const {
        const AiControl& b = frame->Battle();
        for (int y = 0; y < b.map.Height(); ++y)
            for (int x = 0; x < b.map.Width(); ++x)
                if (b.HexHasUnits(x, y) && const_cast<AiControl&>(b).HexShowsUnits(x, y))
                    return {x, y};
        return {};
    }

    MemorySettings settings;
    // The prompts the frame talks to: `prompts` unless a test gives its own.
    virtual ScriptedPrompts& InstalledPrompts() { return prompts; }
    ScriptedPrompts prompts;
    RecordingEffects effects;
    // False: the frame plays its own effects, on the device audioDevice gives (none unset).
    bool recordEffects = true;
    bool runIntro = false;
    std::function<std::unique_ptr<AudioDevice>()> audioDevice;
    TestGameFrame* frame = nullptr;
    wxUIActionSimulator sim;

private:
    std::filesystem::path previousFolder_;
};
