#pragma once
// A game frame on the demo battle, for the window tests and the screenshot program: a frame
// on SettingsFrame whose start-up action starts "demo.scn" of the working folder (or the
// scenario file the caller names) the way
// the main frame will (the battle's scenario start, the frame's battle-loaded step, the
// map's click callback), and effects that record what they were asked to play.

#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "common/MemberCallback.h"
#include "platform/AudioDevice.h"
#include "shell/GameEffects.h"
#include "shell/game/GameMapView.h"
#include "shell/game/SettingsFrame.h"

class RecordingEffects : public GameEffects {
public:
    std::vector<std::string> played;
    void PlayImpactSound() override { played.push_back("impact"); }
    void PlayHitSound() override { played.push_back("hit"); }
    void PlayBackgroundMusic() override { played.push_back("background on"); }
    void StopBackgroundMusic() override { played.push_back("background off"); }
};

class TestGameFrame : public SettingsFrame {
public:
    // Without a sound device unless the test gives one: nothing plays, nothing is shown.
    explicit TestGameFrame(SettingsStore& settings) : SettingsFrame(settings) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }
    int startUps = 0;
    // The scenario file the start-up action starts.
    std::string scenarioFile = "demo.scn";

    bool StartUp() override {
        ++startUps;
        const AiSideControl sides[2] = {};
        if (!Battle().StartScenarioFile(scenarioFile, sides, Battle().options))
            return false;
        Map().SetClickCallback(
            std::make_unique<MemberCallbackFor<TestGameFrame>>(this, &TestGameFrame::OnMapClick));
        if (!OnBattleLoaded())
            return false;
        // The turn layer above starts the background music once a load is done.
        PlayBackgroundMusic();
        return true;
    }
    int OnMapClick() {
        ClearTargetMarks();
        SyncPanelToSelection();
        return 0;
    }
};
