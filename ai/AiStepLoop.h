#pragma once
// The window-free core of the computer opponent's step loop. It never runs in a loop of
// its own: each call of RunAiSteps performs at most one visible action (one support
// mission, one move, one fire, one assault), shows it through the view, announces it, and
// re-arms the view's timer with the step delay; when the computer's turn is over it lands
// the side's gliders and parachutes and asks the view to advance the phase. It also owns
// what every move needs afterwards, the human player's included: the mine check and the
// playing out of opportunity fire.

#include <cstdint>

#include "ai/AiControl.h"
#include "ai/AiSpeed.h"
#include "ai/AiStepState.h"
#include "ai/AiStepView.h"
#include "common/HexPos.h"
#include "common/String.h"

class AiStepLoop {
public:
    enum class Outcome {
        kActed,     // one action was made; the timer is armed for the next
        kStopped,   // the manual activation has nothing more to fire
        kTurnEnded, // the computer's turn is over and the phase was advanced
    };

    // The one setting of a side that the A/I menu offers.
    enum class SideSetting { kManual, kAutomatic, kAutomaticWithFog };

    AiStepLoop(AiControl& battle, AiStepView& view);

    AiSpeed& Speed() { return speed_; }
    const AiSpeed& Speed() const { return speed_; }
    AiStepState State() const { return state_; }
    void SetState(AiStepState state) { state_ = state; }

    // ---- The loop ---------------------------------------------------------------------
    Outcome RunAiSteps();
    // Runs the loop when the computer plays the side to move; false when it does not.
    bool RunAiIfActive();
    void StopAi();
    // "Activate A/I": the manual activation for a side the computer does not play, or the
    // resumption of an interrupted computer turn. Refused while a replay is being read.
    bool ActivateAi(bool replaying);
    void OnBattleLoaded();

    // ---- Who plays each side --------------------------------------------------------------
    // `mayChange` is the frame's test of the session mode; `keepOtherSide` the hidden test
    // switch that lets both sides stay automatic.
    bool ChangeSide(std::int32_t side, SideSetting setting, bool mayChange, bool keepOtherSide);
    // The setting the A/I menu shows checked for a side.
    SideSetting SettingOf(std::int32_t side) const;

    // ---- Speed keys -----------------------------------------------------------------------
    void SpeedFastest();
    void SpeedFaster();
    void SpeedNormal();
    void SpeedSlower();
    void ToggleFastProcessing();

    // ---- After every move -------------------------------------------------------------
    bool CheckMines(const int* positions, int count, std::int32_t x, std::int32_t y);
    bool CheckOpportunityFire(std::int32_t x, std::int32_t y);
    // Both checks after a move of the selected units into (x, y), as the command layer runs
    // them for the human player: mines first, then opportunity fire.
    void AfterMove(const int* positions, int count, std::int32_t x, std::int32_t y);

    // ---- Support and landing ----------------------------------------------------------
    void ExecuteSupportMission(const UnitNode* unit, int impacts, int weapon, int load,
                               HexPos target, const HexPos& caller);
    void LandAirborneUnits();

    // At most this many actions in one state of one phase; past it the state counts as
    // having nothing more to do, so that a rule that keeps answering yes cannot stall the
    // computer's turn forever.
    std::int32_t ActionCap() const { return actionCap_; }
    // At most this many opportunity fires follow one move.
    static constexpr int kMaxOpportunityFires = 64;
    // At most this many impacts of one support mission.
    static constexpr int kMaxImpacts = 100;

private:
    bool Dispatch();
    bool SupportStep();
    bool FireStep(std::int32_t pass);
    bool MovementStep();
    bool AssaultStep();
    void BroadcastPath(const HexList& path);
    // Redraws and announces the hexes whose units a refused move of the step revealed.
    void AnnounceRevealedHexes();
    bool ShowPathEnds(const HexList& path);
    void FireSupportImpact(const UnitNode* unit, int weapon, int load, const HexPos& hex);
    void CraterImpactLine(const UnitNode* unit, int weapon, int load, const HexPos& hex);
    void PlayOutOpportunityFire();
    // Forgets the recorded movement undo and redraws the hexes whose move markers it showed.
    void DiscardUndoMarks();
    void ShowMineExplosion(const int* positions, int count, std::int32_t x, std::int32_t y);
    void PauseForAi();
    int FindAirborneUnits(std::int32_t x, std::int32_t y, bool onGround, int* positions) const;
    void ResetActionCount();
    void Announce(AiChange::Kind kind, const HexPos& from, const HexPos& to,
                  const String& text = String(), std::int32_t value = 0,
                  const int* positions = nullptr, int count = 0);
    void AnnounceFireEffect(const UnitNode* unit, int weapon, int load, const HexPos& from,
                            const HexPos& to, bool arrival);

    AiControl& battle_;
    AiStepView& view_;
    AiSpeed speed_;
    AiStepState state_ = AiStepState::kSupport;
    AiStepState countedState_ = AiStepState::kSupport;
    std::int32_t actionsInState_ = 0;
    std::int32_t actionCap_ = 0;
};
