/*
 * Drives the change from one phase to the next and the end of the battle. OnNext leads to
 * AdvancePhase, which saves and clears up, announces the phase end and moves the battle on; then
 * either BeginPhase opens the new phase or TimeLimitReached finishes the battle. BeginPhase ends
 * in ShowPhaseStart, which runs the turn box, the report and the computer's turn in that order.
 * Phase starts and loads that arrive while the box is up share boxAgain_ with the loop in
 * RunTurnBox, so one modal loop serves them all.
 */
#include "shell/game/TurnFrame.h"

#include <wx/dialog.h>

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "shell/AutoSaveRule.h"
#include "shell/DialogPlacement.h"
#include "shell/GameEffects.h"
#include "shell/VictoryReport.h"
#include "shell/game/GameMapView.h"
#include "shell/game/TurnBox.h"
#include "shell/game/VictoryWindow.h"

wxBEGIN_EVENT_TABLE(TurnFrame, InfoFrame) EVT_MENU(TurnFrame::kNext, TurnFrame::OnNext)
    EVT_UPDATE_UI(TurnFrame::kNext, TurnFrame::OnUpdateNext) wxEND_EVENT_TABLE()

        TurnFrame::TurnFrame(SettingsStore& settings)
    : InfoFrame(settings), turnBox_(std::make_unique<TurnBox>(this, Battle())) {}

TurnFrame::~TurnFrame() {
    // A virtual call in a destructor resolves to this class's version, so the picture closes here
    // even if a derived class overrides the method.
    CloseVictoryPicture();
}

// ---- What the layers below offer -----------------------------------------------------------

bool TurnFrame::ModeAdvancePhase(bool announce) {
    // The class name is needed: a plain AdvancePhase call would reach the override below, which
    // calls this method, and recurse.
    return InfoFrame::AdvancePhase(announce);
}

void TurnFrame::BroadcastAdvance() {
    BroadcastAdvancePhase();
}

void TurnFrame::RestartTurnTimer() {
    // This method hides the base's of the same name, so an unqualified call would call itself
    // without end.
    ModeFrame::RestartTurnTimer();
}

void TurnFrame::ReportReady() {
    ModeFrame::ReportReady();
}

bool TurnFrame::Replaying() {
    return IsReplaying();
}

int TurnFrame::GameModeValue() {
    return static_cast<int>(Mode());
}

void TurnFrame::SetCompleted() {
    ModeFrame::SetCompleted(true);
}

void TurnFrame::RunComputerIfActive() {
    // In a session the computer plays a side on its commander's machine alone.
    if (LocalCommanderMayAct())
        RunAiIfActive();
}

void TurnFrame::RunComputerSteps() {
    RunAiSteps();
}

void TurnFrame::LandAirborne() {
    LandAirborneUnits();
}

void TurnFrame::BroadcastPhaseStart(const HexList& hexes, const std::vector<std::int32_t>& arrived,
                                    const std::vector<std::int32_t>& withdrawn) {
    BroadcastStacks(hexes);
    BroadcastReinforcements(arrived);
    BroadcastWithdrawals(withdrawn);
    // The phase start is an order of its own, apart from what the side does next.
    EndOrder();
}

// ---- Next ----------------------------------------------------------------------------------

void TurnFrame::OnUpdateNext(wxUpdateUIEvent& e) {
    e.Enable(BattleLoaded());
}

void TurnFrame::OnNext(wxCommandEvent&) {
    // Without a battle there is no phase to end: nothing is saved, asked or played.
    if (!BattleLoaded())
        return;
    if (!LocalSideMayAct()) {
        ShowMessage("Cannot advance turn/phase while under Remote Control");
        return;
    }
    AiControl& battle = Battle();
    // On a computer side's turn Next runs the computer's steps and leaves this handler without
    // asking or advancing the phase itself.
    if (battle.IsAiSide(battle.turn.side)) {
        RunComputerSteps();
        return;
    }
    // True means the player closed the arrivals dialog with OK, so the phase stays open and Next
    // must be chosen again. After a cancel it goes on towards the phase end.
    if (battle.HasArrivedGroups() && ShowArrived())
        return;
    if (CommanderMayAct()) {
        LandAirborne();
        if (AskBeforeAdvancing())
            AdvancePhase(true);
        return;
    }
    // A player who is not the commander can't end the phase, so Next reports that player ready
    // instead.
    ReportReady();
}

bool TurnFrame::AskBeforeAdvancing() {
    if (!RootOptions().ask)
        return true;
    return ::ShowMessage("OK to advance to next turn/phase?", "Ask Before Advancing",
                         MessageButtons::OkCancel, MessageIcon::Question) == MessageResult::Ok;
}

// ---- Ending a phase ------------------------------------------------------------------------

bool TurnFrame::AdvancePhase(bool announce) {
    // The lower layer may refuse; nothing has been saved, cleared or broadcast by this method at
    // that point.
    if (!ModeAdvancePhase(announce))
        return false;
    // Must run before the battle advances, because it reads turn.side and has to find the side
    // whose phase is ending.
    PrepareAdvance();
    // The phase end goes out before the phase advances: every machine takes its battle
    // checksum of the phase's end at the 'p', before it moves on.
    if (announce)
        BroadcastAdvance();
    // False means the turn limit is passed: no new phase is begun, and the caller gets false as
    // well.
    const bool withinLimit = Battle().AdvancePhase();
    if (withinLimit)
        return BeginPhase();
    TimeLimitReached();
    return false;
}

void TurnFrame::PrepareAdvance() {
    if (Map().HighlightKind() != -1)
        Map().SetUnitHighlight(-1);
    AiControl& battle = Battle();
    const std::int32_t side = battle.turn.side;
    // SideControl is asked for sides 0 and 1 alone; with another value in turn.side the save rule
    // gets control 0.
    const std::int32_t control = side == 0 || side == 1 ? battle.SideControl(side).control : 0;
    if (AutoSaveRule::ShouldSave(RootOptions().save, control, GameModeValue(), Replaying()))
        Save();
    ClearTargetMarks();
    DiscardUndoMarks();
    RefreshPanels();
}

// ---- Beginning a phase ---------------------------------------------------------------------

bool TurnFrame::BeginPhase() {
    RestartTurnTimer();
    UpdateStatusText();
    RedrawSelectedHex();
    MarkModified();
    // One machine, the commander's, works out the phase start and sends the changed stacks,
    // arrivals and withdrawals to the others. Running it on each machine as well would apply the
    // same start twice.
    if (CommanderMayAct()) {
        Update();
        Prompts::Current().BeginBusy();
        String text;
        std::vector<std::int32_t> arrived, withdrawn;
        HexList hexes;
        Battle().BeginPhase(text, arrived, withdrawn, hexes);
        DiscardUndoMarks();
        Map().RedrawAll();
        RedrawSelectedHex();
        BroadcastPhaseStart(hexes, arrived, withdrawn);
        // The busy state ends before ShowPhaseStart, which may wait for the player in a modal box.
        Prompts::Current().EndBusy();
    } else {
        // No message takes a side's illumination away: every machine does it itself.
        Battle().RemoveOwnIllumination();
    }
    return ShowPhaseStart();
}

// Example: the box for one phase is up when a message starts the next. ShowPhaseStart ends the box
// with OK and sets boxAgain_, DoModal returns here, and the loop runs it again with the new turn.
// A Cancel stops the loop even with a request pending.
bool TurnFrame::RunTurnBox() {
    int result = wxID_OK;
    do {
        boxAgain_ = false;
        result = turnBox_->DoModal();
        // A phase start that came while the box was up ended it with OK: show its box now.
    } while (boxAgain_ && result == wxID_OK);
    boxAgain_ = false;
    return result == wxID_OK;
}

bool TurnFrame::ShowPhaseStart() {
    if (turnBox_->IsOpen()) {
        turnBox_->EndWithOk();
        // RunTurnBox clears the flag before DoModal and reads it after, so setting it while the
        // box is up is always seen by the outer loop.
        boxAgain_ = true;
        return true; // the outer run shows the box, the report and the computer's turn
    }
    const bool mayAct = LocalSideMayAct();
    // In mode 3, play by e-mail, a side not played here gets no box, no report and no computer
    // turn.
    if (!mayAct && GameModeValue() == 3)
        return true;
    // Cancel also holds back the report and the computer's turn; for a computer side, Next can
    // start its steps later.
    if (mayAct && !RunTurnBox())
        return false;
    ShowPhaseReport(false);
    RunComputerIfActive();
    return true;
}

void TurnFrame::ShowPhaseReport(bool all) {
    AiControl& battle = Battle();
    if (!LocalSideMayAct() || battle.IsHiddenByFog(battle.turn.side) || TestSwitch())
        return;
    String notes;
    battle.ScenarioNotes(notes, all);
    if (!notes.IsEmpty())
        ::ShowMessage(notes.str(), "Command Report", MessageButtons::Ok, MessageIcon::Information);
}

bool TurnFrame::OnBattleLoaded() {
    if (!InfoFrame::OnBattleLoaded())
        return false;
    CloseVictoryPicture();
    PlayBackgroundMusic();
    if (turnBox_->IsOpen()) {
        // The outer run shows the loaded battle's box and what follows it, so this call reports
        // the load as done without waiting.
        turnBox_->EndWithOk();
        boxAgain_ = true;
        return true;
    }
    // Cancelling the box skips just the report; the battle is loaded all the same, hence true.
    if (LocalSideMayAct() && !RunTurnBox())
        return true;
    const int mode = GameModeValue();
    ShowPhaseReport(mode != 3 && mode != 5);
    return true;
}

// ---- The end of the battle -----------------------------------------------------------------

void TurnFrame::TimeLimitReached() {
    // Both sides are set to manual before the status text is rebuilt, since the text depends on
    // who controls the side.
    SetCompleted();
    Battle().SetManual(0);
    Battle().SetManual(1);
    // The status line said "A/I Control" while the computer played the last phase.
    UpdateStatusText();
    Map().RedrawAll();
    RedrawSelectedHex();
    ::ShowMessage("Time limit reached in scenario", "Command Report", MessageButtons::Ok,
                  MessageIcon::Information);
    // The picture comes before the dialog because PlaceVictoryDialog moves the dialog only while
    // the picture is shown. EndLocalControl is last, so its save comes after the battle is marked
    // completed.
    ShowVictoryResult();
    ShowVictoryDialog();
    EndLocalControl();
}

void TurnFrame::ShowVictoryResult() {
    const std::int32_t winner = VictoryReport::Winner(Battle());
    StopBackgroundMusic();
    // Resets victory_ first, so the old window is gone before the new one is built; assignment
    // alone would destroy it afterwards.
    CloseVictoryPicture();
    // With the song option off the path stays empty; the display time is passed in either case.
    const std::string song =
        RootOptions().song ? Effects().SoundPath(VictoryReport::SoundName(winner)) : std::string();
    victory_ = std::make_unique<VictoryWindow>(*this, song, VictoryReport::PictureName(winner),
                                               victoryDisplayMs_);
}

void TurnFrame::PlaceVictoryDialog(wxDialog& dialog) {
    if (!victory_ || !victory_->IsShown())
        return;
    // Screen coordinates are used because Move positions a top-level dialog on the screen.
    const wxRect screen = victory_->Window()->GetScreenRect();
    const wxSize own = dialog.GetSize();
    const Point p =
        PlaceBelowHeadline(Rect::FromSize(screen.x, screen.y, screen.width, screen.height),
                           victory_->Picture().PictureSize(), Size{own.x, own.y});
    dialog.Move(p.x, p.y);
}

void TurnFrame::CloseVictoryPicture() {
    victory_.reset();
}

void TurnFrame::EndLocalControl() {
    // All three conditions must hold before the save: play by e-mail, a side to move that isn't
    // played here, and no replay running.
    if (GameModeValue() != 3 || LocalSideMayAct() || Replaying())
        return;
    ::ShowMessage("End of Play-By-E-Mail local control", "Play by E-Mail", MessageButtons::Ok,
                  MessageIcon::Information);
    Save();
}
