/*
 * Edits the scenario's reinforcements, releases, withdrawals and waypoints from the Units menu.
 * Additions run a dialog built on the stack, while the three list dialogs are created with the
 * frame's other windows and reused until those are destroyed. ScheduleEdit and the scenario make
 * the actual changes; this layer collects the input, refreshes what is shown and marks the
 * scenario changed. The values last used for a reinforcement are kept as defaults for the next
 * one, until another scenario is loaded.
 */
#include "scened/wx/EditorUnitsFrame.h"

#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "rules/PhaseControl.h"
#include "scened/ScheduleEdit.h"
#include "scened/wx/ReinforceDialog.h"
#include "scened/wx/RelAddDialog.h"
#include "scened/wx/ReleaseEditDialog.h"
#include "scened/wx/ScheduleEditDialog.h"
#include "scened/wx/WithAddDialog.h"
#include "scened/wx/WithdrawDialog.h"

EditorUnitsFrame::EditorUnitsFrame(SettingsStore& settings) : EditorSettingsFrame(settings) {
    BindScheduledEventCommands();
    Bind(wxEVT_MENU, &EditorUnitsFrame::OnAiModeCommand, this, 507);
    Bind(wxEVT_UPDATE_UI, &EditorUnitsFrame::OnUpdateAiMode, this, 507);
}

EditorUnitsFrame::~EditorUnitsFrame() = default;

// ---- Reinforcements, releases and withdrawals ---------------------------------------------

void EditorUnitsFrame::BindScheduledEventCommands() {
    for (int id = 501; id <= 506; ++id) {
        Bind(wxEVT_MENU, &EditorUnitsFrame::OnScheduledEventCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &EditorUnitsFrame::OnScheduledEventUpdate, this, id);
    }
}

void EditorUnitsFrame::OnScheduledEventCommand(wxCommandEvent& e) {
    switch (e.GetId()) {
    case 501:
        OnScheduled();
        break;
    case 502:
        OnAddReinforcement();
        break;
    case 503:
        OnAddRelease();
        break;
    case 504:
        OnViewReleases();
        break;
    case 505:
        OnAddWithdrawal();
        break;
    case 506:
        OnViewWithdrawals();
        break;
    default:
        break;
    }
}

void EditorUnitsFrame::OnScheduledEventUpdate(wxUpdateUIEvent& e) {
    e.Enable(true);
}

void EditorUnitsFrame::OnScenarioLoaded() {
    // The defaults depend on the scenario's turn date, so values left from the previous scenario
    // must not live on.
    ResetReinforcementDefaults();
    EditorSettingsFrame::OnScenarioLoaded();
}

void EditorUnitsFrame::ResetReinforcementDefaults() {
    reinforcementDefaults_ = ReinforceDialogState::Defaults(Scenario().turn.date);
}

void EditorUnitsFrame::CreateModelessWindows() {
    EditorSettingsFrame::CreateModelessWindows();
    // The callbacks hold this frame, which is also the dialogs' parent. The symbol bitmap is
    // fetched at each call rather than stored, so the dialog gets the one the map view has at that
    // moment.
    schedule_ =
        new ScheduleEditDialog(this, Scenario(),
                               {[this](HexPos h) {
                                    // A location off the map leaves the view where it is.
                                    if (HexOnMap(h.x, h.y))
                                        CenterOnHex(h.x, h.y, false);
                                },
                                [this](const ReinforceDialogState& values, bool unitsOnMap) {
                                    OnReinforcementDeleted(values, unitsOnMap);
                                },
                                [this] { return Map().SymbolBitmap(); }});
    const auto show = [this](const OobNode* organisation) { ShowOrganisation(organisation); };
    releases_ = new ReleaseEditDialog(this, Scenario(), show);
    withdrawals_ = new WithdrawDialog(this, Scenario(), show);
}

void EditorUnitsFrame::DestroyModelessWindows() {
    // The pointer is taken by reference so that the member itself becomes null. The commands test
    // for null before they run a list, so one coming after this does nothing.
    const auto destroy = [](auto*& dialog) {
        if (dialog)
            dialog->Destroy();
        dialog = nullptr;
    };
    // The reverse of the order of creation, with the base layer's windows last.
    destroy(withdrawals_);
    destroy(releases_);
    destroy(schedule_);
    EditorSettingsFrame::DestroyModelessWindows();
}

void EditorUnitsFrame::InsertReinforcement(ReinforcementEntry entry) {
    ScheduleEdit::InsertReinforcement(Scenario(), std::move(entry));
}

void EditorUnitsFrame::SortReinforcements() {
    ScheduleEdit::SortReinforcements(Scenario());
}

void EditorUnitsFrame::InsertRelease(ReleaseEntry release) {
    ScheduleEdit::InsertRelease(Scenario(), std::move(release));
}

void EditorUnitsFrame::ShowOrganisation(const OobNode* organisation) {
    // Null takes the highlight away and leaves the view alone; OnAddRelease ends that way.
    SetHighlightedOrg(organisation);
    if (!organisation)
        return;
    HexPos centre;
    Scenario().UnitsCentre(centre, organisation);
    if (HexOnMap(centre.x, centre.y))
        CenterOnHex(centre.x, centre.y, false);
}

void EditorUnitsFrame::OnAddReinforcement() {
    RefreshStatus();
    const std::vector<int> positions = SelectedPositions();
    if (positions.empty()) {
        ShowMessage("No units have been selected to make reinforcements");
        return;
    }
    // The selection's positions are those of the panel's hex, the hot spot.
    const int x = Panel().HexX(), y = Panel().HexY();
    // Works on a copy, so Cancel leaves the remembered defaults as they were. The remembered
    // location is replaced by the hot spot, where the selected units stand.
    ReinforceDialogState values = reinforcementDefaults_;
    values.location = Map().HotSpot();
    values.locationRead = true;
    ReinforceDialog dialog(this, values);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog's values are the next defaults, even when the checks below refuse them.
    reinforcementDefaults_ = values;
    // A null result means the reinforcement was made; otherwise the text says why not, and the
    // scenario is not marked changed.
    if (const char* refusal =
            ScheduleEdit::AddReinforcement(Scenario(), x, y, positions.data(),
                                           static_cast<std::int32_t>(positions.size()), values)) {
        ShowMessage(refusal);
        return;
    }
    SetModified(true);
    ReshowHotSpot();
}

void EditorUnitsFrame::OnScheduled() {
    RefreshStatus();
    if (!schedule_)
        return;
    schedule_->ShowModal();
    // Sorting waits until the dialog has closed, so the entries are not reordered here while its
    // list shows them.
    if (schedule_->Changed()) {
        SortReinforcements();
        SetModified(true);
    }
}

void EditorUnitsFrame::OnReinforcementDeleted(const ReinforceDialogState& values, bool unitsOnMap) {
    // The schedule dialog calls this while it is still open. The deleted entry's values become the
    // next defaults, so adding the units again starts from them, apart from the location, which
    // OnAddReinforcement takes from the hot spot.
    reinforcementDefaults_ = values;
    if (unitsOnMap)
        RedrawHexAndPanel(values.location.x, values.location.y);
    else
        RebuildPalette(); // the units had no hex to go back to: they are available again
    ReshowHotSpot();
    SetModified(true);
}

void EditorUnitsFrame::OnAddRelease() {
    RefreshStatus();
    RelAddDialog dialog(this, Scenario(),
                        [this](const OobNode* organisation) { ShowOrganisation(organisation); });
    EditorDialog::PlaceAtThreeQuarters(dialog);
    // Points at a dialog on the stack, so it must be null again before this method returns.
    addRelease_ = &dialog;
    if (dialog.ShowModal() == wxID_OK) {
        if (dialog.Node())
            InsertRelease(ScheduleEdit::MakeRelease(dialog.Node(), dialog.ReleaseDate(),
                                                    dialog.Probability(), dialog.Triggered()));
        SetModified(true);
    }
    addRelease_ = nullptr;
    // Repaints at once what the dialog covered, then drops the highlight that browsing the
    // formations may have left.
    Update();
    SetHighlightedOrg(nullptr);
}

// Shared by the release and withdrawal lists. Changed() is asked however the dialog was closed,
// because Cancel does not reset it.
void EditorUnitsFrame::RunFormationList(FormationEventDialog* list) {
    RefreshStatus();
    if (!list)
        return;
    list->ShowModal();
    if (list->Changed())
        SetModified(true);
}

void EditorUnitsFrame::OnViewReleases() {
    RunFormationList(releases_);
}

void EditorUnitsFrame::OnAddWithdrawal() {
    RefreshStatus();
    WithAddDialog dialog(this, Scenario());
    // OK without a chosen formation adds nothing, just like Cancel.
    if (dialog.ShowModal() != wxID_OK || !dialog.Node())
        return;
    Scenario().withdrawals.Append(ScheduleEdit::MakeWithdrawal(dialog.Node(), dialog.Turn()));
    SetModified(true);
}

void EditorUnitsFrame::OnViewWithdrawals() {
    RunFormationList(withdrawals_);
}

// ---- A/I mode (507) -------------------------------------------------------------------------

void EditorUnitsFrame::OnAiModeCommand(wxCommandEvent&) {
    OnAiMode();
}

void EditorUnitsFrame::OnUpdateAiMode(wxUpdateUIEvent& e) {
    e.Enable(true);
    e.Check(Map().WaypointsShown());
}

void EditorUnitsFrame::OnAiMode() {
    RefreshStatus();
    MapView& map = Map();
    // The clean-up runs only on the way into A/I mode, before the waypoints are shown; leaving the
    // mode drops nothing.
    if (!map.WaypointsShown()) {
        // The dropped waypoints are gone from the file too: the scenario has changed.
        const std::size_t before = Scenario().waypoints.Count();
        Scenario().DropStrandedWaypoints();
        // The count tells whether any were dropped: 5 before and 3 after marks the scenario
        // changed, 5 and 5 does not.
        if (Scenario().waypoints.Count() != before)
            SetModified(true);
    }
    map.ShowWaypoints(!map.WaypointsShown());
}

void EditorUnitsFrame::OnWaypointClick(int x, int y) {
    if (!HexOnMap(x, y))
        return;
    // May be null when nothing suitable is chosen. It is passed on as it is, and a false answer
    // from the scenario ends the click with nothing marked or redrawn.
    const OobNode* owner = WaypointOwner();
    PhaseControl& s = Scenario();
    // Place mode adds or raises a waypoint and Move mode lowers or removes one, so the same right
    // click works both ways.
    const bool changed =
        IsPlaceMode() ? s.AddOrRaiseWaypoint(owner, x, y) : s.LowerOrRemoveWaypoint(owner, x, y);
    if (!changed)
        return;
    // Must come before the redraw: it makes the map view forget the units' centres, from which the
    // waypoint arrows are then drawn afresh.
    SetModified(true);
    Map().Redraw(false);
}
