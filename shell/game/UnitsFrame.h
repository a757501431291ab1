#pragma once
// The Units menu: the scheduled reinforcements (501), the arrived groups waiting to be placed
// (502), releases (503) and withdrawals (504), and the placing of arrived groups on the map.
// The four dialog objects are made with the frame's modeless windows and kept until they
// are destroyed; each command runs its dialog modally, and the dialogs report the rows the
// user chooses through callbacks that move the map.

#include <memory>

#include "shell/game/AiFrame.h"

class ArrivedDialog;
class ReleaseDialog;
class ScheduleDialog;
class WithdrawalDialog;

class UnitsFrame : public AiFrame {
public:
    static constexpr int kScheduled = 501;
    static constexpr int kArrived = 502;
    static constexpr int kReleases = 503;
    static constexpr int kWithdrawals = 504;

    explicit UnitsFrame(SettingsStore& settings);
    ~UnitsFrame() override;

    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;

    // The Arrived command (also run by Next): true when its dialog ended with OK (the chosen
    // group's placement ran, whether or not it placed anything), so that Next stops there.
    bool ShowArrived();
    // Places the arrived group chosen in the dialog: the dialog's place callback, and after
    // its OK. Always answers 0.
    int PlaceArrivedGroup();

    // The callbacks of the dialogs.
    int OnScheduleSelected();
    int OnReleaseSelected();
    int OnWithdrawalSelected();

    ScheduleDialog* Schedule() const { return schedule_.get(); }
    ArrivedDialog* Arrived() const { return arrived_.get(); }
    ReleaseDialog* Releases() const { return releases_.get(); }
    WithdrawalDialog* Withdrawals() const { return withdrawals_.get(); }

protected:
    // What the layers below offer, in one place: the mode layer's rights, changed flag and
    // broadcasts, and the computer opponent's answers to a move.
    bool CommanderMayAct();
    void MarkModified();
    void BroadcastStacks(const HexList& hexes);
    void BroadcastMoveOf(int x1, int y1, int x2, int y2);
    void BroadcastPlacementOf(int group);
    void AnswerMoveAt(int x, int y, const int* positions, int count);

private:
    void OnScheduled(wxCommandEvent& e);
    void OnArrived(wxCommandEvent& e);
    void OnReleases(wxCommandEvent& e);
    void OnWithdrawals(wxCommandEvent& e);
    // Releases and withdrawals: the refusal under remote control, the dialog, and Cancel
    // takes the highlight away.
    void RunFormationDialog(class FormationListDialog& dialog, const char* refusal);
    int OnFormationSelected(const class FormationListDialog& dialog);

    std::unique_ptr<ScheduleDialog> schedule_;
    std::unique_ptr<ArrivedDialog> arrived_;
    std::unique_ptr<ReleaseDialog> releases_;
    std::unique_ptr<WithdrawalDialog> withdrawals_;

    wxDECLARE_EVENT_TABLE();
};
