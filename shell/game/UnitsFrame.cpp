/*
 * Gives the player the schedule, arrivals, releases and withdrawals dialogs and carries their
 * choices onto the map. The dialogs are created once with the modeless windows, run modally on
 * command, and report a selection through member callbacks into this frame. Schedule and formation
 * choices scroll the map, and formation choices highlight too, while PlaceArrivedGroup changes the
 * battle, redraws, broadcasts and lets the enemy answer. The handlers test their dialog pointers,
 * which are null before creation and after destruction.
 */
#include "shell/game/UnitsFrame.h"

#include <vector>

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "shell/GameEffects.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/GameMapView.h"
#include "shell/game/ReleaseDialog.h"
#include "shell/game/ScheduleDialog.h"
#include "shell/game/WithdrawalDialog.h"

// One handler updates the whole id range from kScheduled to kWithdrawals, so a command given an id
// in between is enabled and greyed by it too.
wxBEGIN_EVENT_TABLE(UnitsFrame, AiFrame) EVT_MENU(UnitsFrame::kScheduled, UnitsFrame::OnScheduled)
    EVT_MENU(UnitsFrame::kArrived, UnitsFrame::OnArrived)
        EVT_MENU(UnitsFrame::kReleases, UnitsFrame::OnReleases)
            EVT_MENU(UnitsFrame::kWithdrawals, UnitsFrame::OnWithdrawals)
                EVT_UPDATE_UI_RANGE(UnitsFrame::kScheduled, UnitsFrame::kWithdrawals,
                                    UnitsFrame::OnOfferedCommand) wxEND_EVENT_TABLE()

                    UnitsFrame::UnitsFrame(SettingsStore& settings)
    : AiFrame(settings) {}

UnitsFrame::~UnitsFrame() = default;

void UnitsFrame::CreateModelessWindows() {
    // The base goes first here and last in DestroyModelessWindows, so this layer's dialogs are
    // taken down in the reverse order of their creation.
    AiFrame::CreateModelessWindows();
    schedule_ = std::make_unique<ScheduleDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<UnitsFrame>>(this, &UnitsFrame::OnScheduleSelected),
        [this] { return Map().SymbolBitmap(); });
    arrived_ = std::make_unique<ArrivedDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<UnitsFrame>>(this, &UnitsFrame::PlaceArrivedGroup));
    releases_ = std::make_unique<ReleaseDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<UnitsFrame>>(this, &UnitsFrame::OnReleaseSelected));
    withdrawals_ = std::make_unique<WithdrawalDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<UnitsFrame>>(this, &UnitsFrame::OnWithdrawalSelected));
}

void UnitsFrame::DestroyModelessWindows() {
    withdrawals_.reset();
    releases_.reset();
    arrived_.reset();
    schedule_.reset();
    AiFrame::DestroyModelessWindows();
}

// ---- What the layers below offer -----------------------------------------------------------

bool UnitsFrame::CommanderMayAct() {
    return LocalCommanderMayAct();
}

void UnitsFrame::MarkModified() {
    SetModified(true);
}

void UnitsFrame::BroadcastStacks(const HexList& hexes) {
    BroadcastHexStacks(std::vector<HexPos>(hexes.begin(), hexes.end()));
}

void UnitsFrame::BroadcastMoveOf(int x1, int y1, int x2, int y2) {
    BroadcastMove(HexPos{x1, y1}, HexPos{x2, y2});
}

void UnitsFrame::BroadcastPlacementOf(int group) {
    BroadcastPlacement(group);
}

// The answer to a move and to an entry alike: mines are checked first, for the listed units, then
// opportunity fire at the hex.
void UnitsFrame::AnswerMoveAt(int x, int y, const int* positions, int count) {
    CheckMines(positions, count, x, y);
    CheckOpportunityFire(x, y);
}

// ---- Commands ----------------------------------------------------------------------------

void UnitsFrame::OnScheduled(wxCommandEvent&) {
    if (schedule_)
        schedule_->DoModal();
}

void UnitsFrame::OnArrived(wxCommandEvent&) {
    ShowArrived();
}

// True only when the dialog ended with OK, which OnNext takes as a reason to keep the phase open.
// A refusal, a missing dialog or a cancel gives false, after a panel refresh; on OK,
// PlaceArrivedGroup does the refresh.
bool UnitsFrame::ShowArrived() {
    if (!LocalSideMayAct()) {
        ShowMessage("Cannot show arrived units while under remote control");
    } else if (!CommanderMayAct()) {
        ShowMessage("Only Commander can place reinforcements");
    } else if (arrived_) {
        if (Battle().HasParachuteArrivals())
            Effects().PlayAirborneSound();
        // OK is the player's answer, whatever it placed: a refused entry or no row chosen
        // leaves the phase to the player, who sees why on the message line.
        if (arrived_->DoModal() == wxID_OK) {
            PlaceArrivedGroup();
            return true;
        }
    }
    Panel().Refresh();
    return false;
}

// Serves both as the dialog's callback and as the last step after OK. It brings the chosen group
// in piece by piece until it is empty, an entry is refused or a pass makes no progress. The result
// is 0 in each case, so callers learn nothing from it.
int UnitsFrame::PlaceArrivedGroup() {
    const int n = arrived_ ? arrived_->GetSelectedGroup() : 0;
    AiControl& battle = Battle();
    ArrivedGroupList& groups = battle.ArrivedGroups();
    // Rows count from 1 and 0 means none chosen, while the list counts from 0: row 3 is At(2).
    ArrivedGroupList::Node* node = n > 0 ? groups.At(static_cast<std::size_t>(n - 1)) : nullptr;
    if (node) {
        UnitGroup& g = node->value;
        // Sized for the whole group plus one, so a group of 5 gets 6 entries; the first count of
        // them are read after each entry.
        std::vector<int> positions(g.units.Count() + 1);
        // One pass may place part of the group: if 5 units become 2, the loop tries those 2 again,
        // perhaps at another hex. All per-entry results are declared inside, so nothing carries
        // over from the pass before.
        while (!g.units.IsEmpty()) {
            String refusal;
            int count = 0;
            HexPos hex;
            bool assault = false;
            HexList changed;
            const std::size_t before = g.units.Count();
            battle.PlaceEntry(refusal, g, positions.data(), count, hex, assault, changed);
            // The units pushed from the entry probe its neighbours as moves do.
            battle.TakeRevealedHexes(changed);
            if (!refusal.IsEmpty()) {
                // Even a refused entry demoralized the enemy's squads around it.
                Map().RedrawHexList(changed);
                BroadcastStacks(changed);
                ShowMessage(refusal.str());
                // Units placed in earlier passes stay on the map, and the rest stay in the group,
                // which keeps its row in the list.
                break;
            }
            if (count > 0) {
                MarkModified();
                DiscardUndoMarks();
                SelectAndScrollTo(hex.x, hex.y, false);
                RepaintAround(hex.x, hex.y);
                if (assault)
                    Effects().PlayAssaultCue(hex.x, hex.y);
                else
                    Effects().PlayMoveSoundFor(
                        hex.x, hex.y,
                        std::vector<int>(positions.begin(), positions.begin() + count), false);
                SelectHexUnits(hex.x, hex.y, positions.data(), count);
                Map().RedrawHexList(changed);
                BroadcastStacks(changed);
                // An entry has no starting hex, so it is sent as a move from the hex to itself,
                // after the stacks that put the units there.
                BroadcastMoveOf(hex.x, hex.y, hex.x, hex.y);
                // The dialog takes no input while the computer answers the placement.
                wxWindow* window = arrived_ ? arrived_->Window() : nullptr;
                // The pointer is kept from before the answer, so the window that was disabled is
                // the one enabled again.
                if (window)
                    window->Disable();
                AnswerMoveAt(hex.x, hex.y, positions.data(), count);
                if (window)
                    window->Enable();
            }
            // A step that neither placed nor refused anything would repeat for ever.
            if (g.units.Count() == before)
                break;
        }
        if (g.units.IsEmpty()) {
            // g refers into this node, so it must not be used after the removal. The broadcast
            // sends n, the row the group held before it was removed.
            groups.Remove(node);
            BroadcastPlacementOf(n);
        }
        // With no group left to place, the dialog is ended as if the player had pressed OK.
        if (!battle.HasArrivedGroups() && arrived_)
            arrived_->EndWithOk();
    }
    Panel().Refresh();
    return 0;
}

void UnitsFrame::OnReleases(wxCommandEvent&) {
    if (releases_)
        RunFormationDialog(*releases_, "Cannot show releases while under remote control");
}

void UnitsFrame::OnWithdrawals(wxCommandEvent&) {
    if (withdrawals_)
        RunFormationDialog(*withdrawals_, "Cannot show withdrawals while under remote control");
}

// Shared by releases and withdrawals. A cancel clears the highlight that selections set while the
// dialog was open; any other result leaves it on the map.
void UnitsFrame::RunFormationDialog(FormationListDialog& dialog, const char* refusal) {
    if (!LocalSideMayAct()) {
        ShowMessage(refusal);
        return;
    }
    if (dialog.DoModal() == wxID_CANCEL)
        SetHighlightedOrg(nullptr);
}

// ---- Callbacks -----------------------------------------------------------------------------

int UnitsFrame::OnScheduleSelected() {
    const HexPos hex = schedule_ ? schedule_->GetSelectedHex() : HexPos{};
    // The hex (-1, -1) stands for no position, and the map stays where it is.
    if (hex != HexPos{-1, -1})
        CenterOnHex(hex.x, hex.y, false);
    return 0;
}

int UnitsFrame::OnFormationSelected(const FormationListDialog& dialog) {
    const OobNode* formation = dialog.SelectedFormation();
    // Without a selected formation the previous highlight is kept.
    if (!formation)
        return 0;
    SetHighlightedOrg(formation);
    HexPos centre;
    Battle().UnitsCentre(centre, formation);
    // A formation whose units give no centre is still highlighted, but the map isn't scrolled.
    if (centre != HexPos{-1, -1})
        CenterOnHex(centre.x, centre.y, false);
    return 0;
}

int UnitsFrame::OnReleaseSelected() {
    return releases_ ? OnFormationSelected(*releases_) : 0;
}

int UnitsFrame::OnWithdrawalSelected() {
    return withdrawals_ ? OnFormationSelected(*withdrawals_) : 0;
}
