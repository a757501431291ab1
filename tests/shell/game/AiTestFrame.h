#pragma once
// The mode and computer-opponent layers on the demo battle, for the window tests and the
// screenshot program: a frame on AiFrame with a test layer on top that starts "demo.scn" as
// the main frame will, records the phase advances and the step ticks, can take the
// session's messages and exposes the mode state; effects that record the step's cues; and a
// sink that records the broadcasts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiStepView.h"
#include "common/MemberCallback.h"
#include "platform/AudioDevice.h"
#include "shell/game/AiFrame.h"
#include "shell/game/GameMapView.h"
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

// The recorded effects, with the fire animations and the cues the computer's steps ask for.
class StepEffects : public RecordingEffects {
public:
    int fires = 0, mineCues = 0, airborne = 0;
    std::function<void(HexPos from)> onFire; // told of each fire's firing hex
    void AnimateFire(const std::vector<int>&, HexPos from, HexPos) override {
        ++fires;
        if (onFire)
            onFire(from);
    }
    void PlayMineCue(int, int, int) override { ++mineCues; }
    void PlayAirborneSound() override { ++airborne; }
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
    bool OnBattleLoaded() override {
        ++battleLoads;
        return AiFrame::OnBattleLoaded();
    }

    ModeState& TestModes() { return MutableModes(); }

    int startUps = 0;
    int phaseAdvances = 0;
    std::uint64_t battleLoads = 0;  // battles loaded, the start-up's included
    std::vector<AiStepState> ticks; // the state at each step tick
    std::vector<std::string> received, notices;
    std::function<void()> onAdvance, onTick;
    std::function<void(const std::string&)> onMessage;
};
