#pragma once
// The fixture of the mode and computer-opponent window tests: the test frame of
// AiTestFrame.h at 1280 x 800 in the run folder, with the settings in memory, scripted
// prompts and recorded effects.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/ProgramSettings.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/game/AiTestFrame.h"

class AiWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts);
        BeforeOpen();
        frame = new AiTestFrame(settings);
        frame->SetEffects(&effects);
        frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)));
        frame->SetClientSize(kWidth, kHeight);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->startUps == 1; }, 10000));
        ASSERT_TRUE(RunEventsUntil(
            [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 300; }, 5000));
        RunEventsFor(50);
    }
    void TearDown() override {
        if (frame) {
            frame->StopAi();
            frame->SetModified(false);
            frame->Close(true);
        }
        RunEventsFor(20);
        Prompts::Install(nullptr);
        ProgramSettings::Reset();
        std::filesystem::current_path(previousFolder_);
    }
    // Settings of a test, before the frame reads them.
    virtual void BeforeOpen() {}
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    // The check and enabled state an update handler gives an item.
    std::pair<bool, bool> CheckedEnabled(int id) {
        wxUpdateUIEvent e(id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return {e.GetSetChecked() && e.GetChecked(), !e.GetSetEnabled() || e.GetEnabled()};
    }
    // A key pressed as the toolkit delivers it: the frame's char hook.
    void PressKey(int key) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = key;
        e.m_isRepeat = false;
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    std::string MessageLine() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }

    MemorySettings settings;
    ScriptedPrompts prompts;
    StepEffects effects;
    AiTestFrame* frame = nullptr;

private:
    std::filesystem::path previousFolder_;
};
