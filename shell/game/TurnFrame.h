#pragma once
// Phase change: the Turn menu's Next (201), the end of a phase and the begin of the next,
// the turn box that opens every phase, the command report, the time limit with the winner,
// the end-of-battle picture and the end of play-by-e-mail control. Next is greyed, and
// does nothing, until a battle is loaded.
//
// The turn box runs modally. A phase change or a load that reaches the frame while it is up
// (from a timer or a message) does not start a second loop of the same box inside the
// first: it ends the running box with OK, and the box of the new phase is shown once the
// outer loop has returned.

#include <memory>

#include "shell/game/InfoFrame.h"

class TurnBox;
class VictoryWindow;

class TurnFrame : public InfoFrame {
public:
    static constexpr int kNext = 201;
    static constexpr unsigned kVictoryDisplayMs = 2000;

    explicit TurnFrame(SettingsStore& settings);
    ~TurnFrame() override;

    bool AdvancePhase(bool announce) override;
    bool BeginPhase() override;
    bool OnBattleLoaded() override;
    void CloseVictoryPicture() override;
    // While the end-of-battle picture shows, the Victory report stands below its headline.
    void PlaceVictoryDialog(wxDialog& dialog) override;

    // In play by e-mail, when this machine's part is over: says so and saves the turn file.
    void EndLocalControl();
    // The scenario's notes for the side to move in the "Command Report" box; `all` after a
    // load. Nothing under remote control, against a hidden side, or with the test switch.
    void ShowPhaseReport(bool all);
    // "Ask Before Advancing": true when the phase may end.
    bool AskBeforeAdvancing();
    // The winner at the turn limit: the victory picture with its song.
    void ShowVictoryResult();
    void TimeLimitReached();

    TurnBox& GetTurnBox() const { return *turnBox_; }
    // The end-of-battle picture in its window while it exists, else null.
    VictoryWindow* Victory() const { return victory_.get(); }
    // How long the picture stays without a song (tests lengthen it).
    void SetVictoryDisplayMs(unsigned ms) { victoryDisplayMs_ = ms; }

protected:
    // What the layers below offer, in one place (see UnitsFrame for the rest).
    bool ModeAdvancePhase(bool announce);
    void BroadcastAdvance();
    void RestartTurnTimer();
    void ReportReady();
    bool Replaying();
    int GameModeValue();
    using ModeFrame::SetCompleted;
    void SetCompleted();
    void RunComputerIfActive();
    void RunComputerSteps();
    void LandAirborne();
    void BroadcastPhaseStart(const HexList& hexes, const std::vector<std::int32_t>& arrived,
                             const std::vector<std::int32_t>& withdrawn);

private:
    // Next is offered only while a battle is loaded.
    void OnUpdateNext(wxUpdateUIEvent& e);
    void OnNext(wxCommandEvent& e);
    void PrepareAdvance();
    bool ShowPhaseStart();
    // Runs the turn box, again while a nested phase start asked for it; true on OK.
    bool RunTurnBox();

    std::unique_ptr<TurnBox> turnBox_;
    std::unique_ptr<VictoryWindow> victory_;
    unsigned victoryDisplayMs_ = kVictoryDisplayMs;
    bool boxAgain_ = false;

    wxDECLARE_EVENT_TABLE();
};
