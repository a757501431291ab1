#pragma once
// The game frame up to the turn layer on the demo battle, for the window tests and the
// screenshot program: the demo frame of the window tests, but on TurnFrame, so that loading
// the demo runs the turn box. Modal windows are driven by a ModalScript: steps that wait,
// inside whatever modal loop runs, until their window is up and then act on it.

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ai/AiControl.h"
#include "common/MemberCallback.h"
#include "shell/game/GameMapView.h"
#include "shell/game/TurnFrame.h"
#include "tests/shell/game/DemoGameFrame.h"

// The modal dialog on the screen whose caption is given, or null.
inline wxDialog* ShownDialog(const wxString& caption) {
    for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<wxDialog*>(w);
        if (d && d->IsModal() && d->IsShownOnScreen() && d->GetTitle() == caption)
            return d;
    }
    return nullptr;
}

// Steps run in order by a timer, which fires inside nested modal loops too. A step gives its
// input and returns: the modal loop that runs handles it, so a window that the input ends
// ends its own loop (a step that waited for that inside the loop would hold the loop up).
class ModalScript {
public:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    ModalScript() {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    }
    ~ModalScript() { timer_.Stop(); }
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(name), std::move(ready), std::move(act)});
        if (!timer_.IsRunning())
            timer_.Start(10);
    }
    bool Done() const { return steps_.empty(); }
    void Clear() { steps_.clear(); }
    // The step that has not run yet, for failure messages.
    std::string Pending() const { return steps_.empty() ? "" : steps_.front().name; }
    int Ran() const { return ran_; }

private:
    void Tick() {
        if (busy_ || steps_.empty())
            return;
        if (!steps_.front().ready())
            return;
        busy_ = true;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step.act();
        ++ran_;
        busy_ = false;
        if (steps_.empty())
            timer_.Stop();
    }
    wxTimer timer_;
    std::deque<Step> steps_;
    bool busy_ = false;
    int ran_ = 0;
};

class TestTurnFrame : public TurnFrame {
public:
    explicit TestTurnFrame(SettingsStore& settings) : TurnFrame(settings) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }
    int startUps = 0;
    bool loaded = false;
    int saves = 0;

    bool StartUp() override {
        ++startUps;
        const AiSideControl sides[2] = {};
        if (!Battle().StartScenarioFile("demo.scn", sides, Battle().options))
            return false;
        Map().SetClickCallback(
            std::make_unique<MemberCallbackFor<TestTurnFrame>>(this, &TestTurnFrame::OnMapClick));
        OnBattleLoaded();
        loaded = true;
        return true;
    }
    int OnMapClick() {
        ClearTargetMarks();
        SyncPanelToSelection();
        return 0;
    }
    // Auto Save asks the document for its name the first time: recorded, nothing written.
    void Save() override { ++saves; }
};
