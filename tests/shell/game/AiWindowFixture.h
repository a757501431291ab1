#pragma once
// The mode and computer-opponent layers on the demo battle: a frame on AiFrame with a test
// layer on top that starts "demo.scn" as the main frame will, records the phase advances and
// the step ticks, can take the session's messages, and exposes the mode state; a sink that
// records the broadcasts; and the fixture that opens the frame at 1280 x 800 in the run
// folder with scripted prompts and recorded effects.

#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiStepView.h"
#include "common/MemberCallback.h"
#include "common/ProgramSettings.h"
#include "platform/AudioDevice.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/AiFrame.h"
#include "shell/game/GameMapView.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/game/DemoGameFrame.h"

// Records the broadcasts the frame hands on: the kinds of the step loop's changes and the
// names of the other operations.
class RecordingSink : public BroadcastSink {
public:
    std::vector<std::string> calls;
    std::vector<AiChange> changes;

    void BroadcastMove(const HexPos&, const HexPos&) override { calls.push_back("move"); }
    void BroadcastHexView(const HexPos&) override { calls.push_back("hex view"); }
    void BroadcastMineExplosion(const HexPos&) override { calls.push_back("mine"); }
    void BroadcastCombatSounds() override { calls.push_back("combat sounds"); }
    void BroadcastAdvancePhase() override { calls.push_back("advance phase"); }
    void BroadcastChange(const AiChange& c) override {
        changes.push_back(c);
        BroadcastSink::BroadcastChange(c);
    }
};

class AiTestFrame : public AiFrame {
public:
    explicit AiTestFrame(SettingsStore& settings) : AiFrame(settings) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }

    bool StartUp() override {
        ++startUps;
        const AiSideControl sides[2] = {};
        if (!Battle().StartScenarioFile("demo.scn", sides, Battle().options))
            return false;
        Map().SetClickCallback(
            std::make_unique<MemberCallbackFor<AiTestFrame>>(this, &AiTestFrame::OnMapClick));
        return OnBattleLoaded();
    }
    int OnMapClick() {
        ClearTargetMarks();
        SyncPanelToSelection();
        return 0;
    }
    bool AdvancePhase(bool announce) override {
        ++phaseAdvances;
        if (onAdvance)
            onAdvance();
        return AiFrame::AdvancePhase(announce);
    }
    void OnTimer(int id) override {
        if (id == kStepTimer) {
            ticks.push_back(Loop().State());
            if (onTick)
                onTick();
        }
        AiFrame::OnTimer(id);
    }
    bool ExecuteRemoteMessage(const std::string& text) override {
        received.push_back(text);
        if (onMessage)
            onMessage(text);
        return true;
    }
    void OnSystemMessage(const std::string& text) override { notices.push_back(text); }

    ModeState& TestModes() { return MutableModes(); }

    int startUps = 0;
    int phaseAdvances = 0;
    std::vector<AiStepState> ticks; // the state at each step tick
    std::vector<std::string> received, notices;
    std::function<void()> onAdvance, onTick;
    std::function<void(const std::string&)> onMessage;
};

class AiWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts);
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
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    std::string MessageLine() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }

    MemorySettings settings;
    ScriptedPrompts prompts;
    RecordingEffects effects;
    AiTestFrame* frame = nullptr;

private:
    std::filesystem::path previousFolder_;
};
