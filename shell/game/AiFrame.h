#pragma once
// The computer opponent in the frame: the A/I menu (who plays each side), the speed keys,
// and step timer 10 that paces the computer's turn one visible action per tick; mines and
// opportunity fire after every move, support missions and the landing of airborne units,
// for the human player's commands as well. The decisions and their order are the step
// loop's; this layer runs it and shows what it did through the frame.
//
// At no step delay the steps follow each other on every tick, faster than a screen shows
// pictures: what they draw is held, gathered, across ticks and presented at most once per
// display frame (PresentPacer), the first one a frame after the run starts (the screen is
// up to date then, so the run's first step is held too). It is presented at once whenever
// something must be seen or waited on: a pause, an animation, a box, the end of the phase,
// a stop of the loop, a load, a mode change, the player's input or command, the window's
// close.

#include <cstdint>
#include <functional>
#include <memory>

#include "ai/AiStepLoop.h"
#include "display/PresentPacer.h"
#include "shell/game/ModeFrame.h"

class AiFrameView;
class DeferredDrawing;
class UnitNode;

class AiFrame : public ModeFrame {
public:
    static constexpr int kStepTimer = 10;
    // A/I menu: side 0 manual, automatic, automatic with fog; side 1 the same.
    static constexpr int kFirstSideItem = 1000;
    static constexpr int kLastSideItem = 1005;
    static constexpr int kFastAiProcessing = 1007;
    static constexpr int kActivateAi = 1008;
    // The speed keys F8, F7, F6 and F5.
    static constexpr int kSpeedFastest = 1701;
    static constexpr int kSpeedFaster = 1702;
    static constexpr int kSpeedNormal = 1703;
    static constexpr int kSpeedSlower = 1704;

    explicit AiFrame(SettingsStore& settings);
    ~AiFrame() override;

    AiStepLoop& Loop() { return *loop_; }
    const AiStepLoop& Loop() const { return *loop_; }

    // ---- Operations offered to the other layers --------------------------------------------
    AiStepLoop::Outcome RunAiSteps();
    // Runs the computer's steps when it plays the side to move; false when it does not.
    bool RunAiIfActive();
    // Kills timer 10 (and an arming not yet made); a manual activation ends.
    void StopAi();
    // After a move of the units (1-based stack positions) into (x, y).
    bool CheckMines(const int* positions, int count, std::int32_t x, std::int32_t y);
    bool CheckOpportunityFire(std::int32_t x, std::int32_t y);
    void ExecuteSupportMission(const UnitNode* unit, int impacts, int weapon, int load,
                               std::int32_t targetX, std::int32_t targetY, std::int32_t callerX,
                               std::int32_t callerY);
    void LandAirborneUnits();
    // Whether this machine may change who plays the side: in plain play or recording, or
    // for the local side.
    bool MayChangeAi(std::int32_t side) const;
    // Presents what steps at no delay drew and held for the next display frame; inside a
    // step, the step's end does. Nothing when nothing is held.
    void PresentHeldDrawing();
    bool DrawingHeld() const { return held_ != nullptr; }

    bool OnBattleLoaded() override;
    void ResetView() override;
    void OnTimer(int id) override;
    void OnKeyDown(int key, bool autoRepeat) override;

    // ---- Timer 10 ------------------------------------------------------------------------
    // Arms the step timer once pending input and paints have been handled; a 0 ms delay
    // becomes the shortest timer, never a toolkit timer of 0 ms. Once a close of the window
    // was accepted, nothing is armed.
    void ArmStepTimer(std::int32_t ms);
    // Stops the step timer and cancels an arming not yet made.
    void KillStepTimer();
    bool StepTimerPending() const { return armPending_ || FrameTimerRunning(kStepTimer); }

protected:
    int OnCreate() override;
    void OnCloseAccepted() override;

private:
    class HeldDrawingFilter;

    void CancelStepTimer();
    // Runs a step that starts a run of steps (an operation's, a menu command's): the run's
    // first display frame counts from here.
    void StartRun(const std::function<void()>& step);
    // Runs one step with its drawing held into the next tick at no delay, and presents what
    // is held when due.
    void RunHeldStep(const std::function<void()>& step);
    void OnSideCommand(wxCommandEvent& e);
    void OnFastAiProcessing(wxCommandEvent& e);
    void OnActivateAi(wxCommandEvent& e);
    void OnSpeedCommand(wxCommandEvent& e);
    void OnUpdateAiMenu(wxUpdateUIEvent& e);

    std::unique_ptr<AiFrameView> view_;
    std::unique_ptr<AiStepLoop> loop_;
    unsigned armGeneration_ = 0;
    bool armPending_ = false;
    bool closeAccepted_ = false;
    // The drawing held across ticks at no delay, and the events that show it.
    PresentPacer pacer_;
    std::unique_ptr<DeferredDrawing> held_;
    std::unique_ptr<HeldDrawingFilter> heldFilter_;
    int stepDepth_ = 0; // steps of timer 10 under way (a box's event loop may nest one)
    bool presentWanted_ = false;
    bool runStarting_ = false; // timer 10 armed from outside a step: its first tick starts a run

    wxDECLARE_EVENT_TABLE();
};
