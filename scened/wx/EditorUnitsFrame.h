#pragma once
// The scenario editor's frame layer of the Units menu (501-507).
//
// Reinforcements, releases and withdrawals (501-506): units selected at the hot spot become
// a reinforcement that enters later at a hex, on a date, with a probability; the schedule
// list changes and deletes them; formations get releases (they stop being fixed on a date,
// with a chance, optionally triggered) and withdrawals (they leave on a turn). The three
// list dialogs live from window creation to destruction; the reinforcement defaults start
// from the scenario's date after every load.
//
// A/I mode (507): the map view shows the computer opponent's waypoints and a right click
// edits them instead of placing or moving units.

#include <memory>

#include "common/ReinforcementEntry.h"
#include "common/ReleaseEntry.h"
#include "scened/ReinforceDialogState.h"
#include "scened/wx/EditorSettingsFrame.h"

class FormationEventDialog;
class RelAddDialog;
class ScheduleEditDialog;

class EditorUnitsFrame : public EditorSettingsFrame {
public:
    explicit EditorUnitsFrame(SettingsStore& settings);
    ~EditorUnitsFrame() override;

    // ---- Reinforcements, releases and withdrawals ------------------------------------------
    void OnScenarioLoaded() override;
    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;

    void OnScheduled();
    void OnAddReinforcement();
    void OnAddRelease();
    void OnViewReleases();
    void OnAddWithdrawal();
    void OnViewWithdrawals();

    // Sorted insertions into the scenario's lists, and the re-sort of the reinforcements.
    void InsertReinforcement(ReinforcementEntry entry);
    void SortReinforcements();
    void InsertRelease(ReleaseEntry release);
    // Highlights the organisation (none: the highlight goes) and centres the map, not
    // forced, on the centre of its units when it has one.
    void ShowOrganisation(const OobNode* organisation);

    // The values the next Add Reinforcement starts from.
    const ReinforceDialogState& ReinforcementDefaults() const { return reinforcementDefaults_; }
    // The defaults of a scenario just loaded or made: its start date, protection 0,
    // scatter 0, probability 100, flags 0.
    void ResetReinforcementDefaults();
    // The list dialogs (null before the window exists) and the add-release dialog while Add
    // Release runs.
    ScheduleEditDialog* ScheduleList() const { return schedule_; }
    FormationEventDialog* ReleaseList() const { return releases_; }
    FormationEventDialog* WithdrawalList() const { return withdrawals_; }
    RelAddDialog* AddReleaseDialog() const { return addRelease_; }

    // ---- A/I mode (507) -----------------------------------------------------------------
    // Switches A/I mode; switching it on first drops the waypoints of owners with no units
    // left on the map or scheduled.
    void OnAiMode();
    // The right click in A/I mode at (x, y): in Place mode a waypoint of the waypoint owner
    // is added there or raised, in Move mode lowered or removed.
    void OnWaypointClick(int x, int y);

private:
    void BindScheduledEventCommands();
    void OnScheduledEventCommand(wxCommandEvent& e);
    void OnScheduledEventUpdate(wxUpdateUIEvent& e);
    void OnReinforcementDeleted(const ReinforceDialogState& values, bool unitsOnMap);
    void RunFormationList(FormationEventDialog* list);
    void OnAiModeCommand(wxCommandEvent& e);
    void OnUpdateAiMode(wxUpdateUIEvent& e);

    ScheduleEditDialog* schedule_ = nullptr;
    FormationEventDialog* releases_ = nullptr;
    FormationEventDialog* withdrawals_ = nullptr;
    RelAddDialog* addRelease_ = nullptr;
    ReinforceDialogState reinforcementDefaults_;
};
