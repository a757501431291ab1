/*
 * Carries out the player's unit orders: moves, fire, support missions and the Command and Leader
 * menus. Most handlers follow one path: read the selection, check the right to command it, let the
 * battle try the order, and show its refusal text if there is one. After success they mark the
 * document changed, select the units again, broadcast the result and check for mines or
 * opportunity fire where the order calls for it. A support mission spans several events and is
 * held by the targetting dialog until it is fired or dropped.
 */
#include "shell/game/CommandFrame.h"

#include <wx/utils.h>

#include <algorithm>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/HexsideSet.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "shell/GameEffects.h"
#include "shell/UnitCommandRows.h"
#include "shell/WeaponLoadChoice.h"
#include "shell/game/GameMapView.h"
#include "shell/game/SupportDialog.h"
#include "shell/game/TargettingDialog.h"
#include "shell/wx/LoadDialog.h"

// The two update ranges route each id between their ends to OnOfferedCommand, so command ids must
// stay in order: an id placed inside a range is picked up too.
wxBEGIN_EVENT_TABLE(CommandFrame, TurnFrame) EVT_MENU(CommandFrame::kUnload, CommandFrame::OnUnload)
    EVT_MENU(CommandFrame::kLoad, CommandFrame::OnLoad) EVT_MENU(CommandFrame::kTurnClockwise,
                                                                 CommandFrame::OnTurn)
        EVT_MENU(CommandFrame::kTurnCounterclockwise, CommandFrame::OnTurn)
            EVT_MENU(CommandFrame::kToggleGround, CommandFrame::OnToggleGround)
                EVT_MENU(CommandFrame::kSelectLoad, CommandFrame::OnSelectLoad)
                    EVT_MENU(CommandFrame::kToggleHoldFire, CommandFrame::OnToggleHoldFire)
                        EVT_MENU(CommandFrame::kRemoveFromMap, CommandFrame::OnRemoveFromMap)
                            EVT_MENU(CommandFrame::kUndoMove, CommandFrame::OnUndoMove)
                                EVT_MENU(CommandFrame::kRally,
                                         CommandFrame::OnRally) EVT_MENU(CommandFrame::kSupport,
                                                                         CommandFrame::OnSupport)
                                    EVT_MENU(CommandFrame::kBerserkCharge,
                                             CommandFrame::OnBerserkCharge)
                                        EVT_MENU_RANGE(CommandFrame::kFirstKeypadMove,
                                                       CommandFrame::kLastKeypadMove,
                                                       CommandFrame::OnKeypadMove)
                                            EVT_UPDATE_UI_RANGE(CommandFrame::kUnload,
                                                                CommandFrame::kUndoMove,
                                                                CommandFrame::OnOfferedCommand)
                                                EVT_UPDATE_UI_RANGE(CommandFrame::kRally,
                                                                    CommandFrame::kBerserkCharge,
                                                                    CommandFrame::OnOfferedCommand)
                                                    wxEND_EVENT_TABLE()

                                                        namespace {

    // The directions of the keypad moves 1, 2, 3, 7, 8 and 9.
    constexpr std::int32_t kKeypadDirections[6] = {HexsideSet::SW, HexsideSet::S, HexsideSet::SE,
                                                   HexsideSet::NW, HexsideSet::N, HexsideSet::NE};

} // namespace

CommandFrame::CommandFrame(SettingsStore& settings) : TurnFrame(settings) {}

CommandFrame::~CommandFrame() = default;

int CommandFrame::OnCreate() {
    // The targetting dialog's window was made hidden with the modeless windows.
    return TurnFrame::OnCreate() < 0 ? -1 : 0;
}

void CommandFrame::CreateModelessWindows() {
    TurnFrame::CreateModelessWindows();
    // The callback runs when the dialog's mission is cancelled and puts back the move or fire mode
    // that OnSupport changed.
    targetting_ = new TargettingDialog(this, std::make_unique<MemberCallbackFor<CommandFrame>>(
                                                 this, &CommandFrame::OnSupportCancelled));
}

void CommandFrame::DestroyModelessWindows() {
    if (targetting_) {
        targetting_->Destroy();
        // Cleared so that the null tests in SupportPending and AbandonSupportMission hold from
        // here on, even if the base class still calls into them.
        targetting_ = nullptr;
    }
    TurnFrame::DestroyModelessWindows();
}

void CommandFrame::RefreshPanels() {
    TurnFrame::RefreshPanels();
    // Any full panel refresh also drops a pending mission, so nothing that runs between choosing
    // the support and firing it may call this.
    AbandonSupportMission();
}

void CommandFrame::AbandonSupportMission() {
    // Hiding the dialog is what drops the mission. The pointer is null before the modeless windows
    // are made and after they are destroyed.
    if (targetting_)
        targetting_->Hide();
}

void CommandFrame::ResetView() {
    // The mission points into the order of battle that the reset replaces.
    AbandonSupportMission();
    TurnFrame::ResetView();
}

bool CommandFrame::OnBattleLoaded() {
    // Dropped before the base class works with the new battle, since a mission still holds a unit
    // of the old one.
    AbandonSupportMission();
    return TurnFrame::OnBattleLoaded();
}

bool CommandFrame::SupportPending() const {
    return targetting_ && targetting_->HasMission();
}

int CommandFrame::OnSupportCancelled() {
    RestoreMoveFireMode();
    return 0;
}

// ---- Selection ------------------------------------------------------------------------------

CommandFrame::Selection CommandFrame::ReadSelection() const {
    Selection s;
    s.hex = Map().HotSpot();
    std::vector<int> indexes = Panel().SelectedIndexes();
    if (indexes.size() > kMaxSelected)
        indexes.resize(kMaxSelected);
    // The array has room for the whole stack plus one entry, beyond the selected count. Rows 0 and
    // 2 of a stack of five give 1, 3, 0, 0, 0, 0 with a count of 2: panel rows count from 0,
    // battle positions from 1, and 0 marks an unused entry.
    std::size_t room = indexes.size();
    if (Battle().OnMap(s.hex))
        room = std::max(room, Battle().StackAt(s.hex.x, s.hex.y).Count());
    s.positions.assign(room + 1, 0);
    for (std::size_t i = 0; i < indexes.size(); ++i)
        s.positions[i] = indexes[i] + 1;
    s.count = static_cast<int>(indexes.size());
    return s;
}

void CommandFrame::SelectPositions(int x, int y, const int* positions, int count) {
    // The reverse of ReadSelection: positions 3, 0, 1 become rows 2 and 0, the zero being skipped.
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i)
        if (positions[i] > 0)
            indexes.push_back(positions[i] - 1);
    SelectHexUnits(x, y, indexes.data(), static_cast<int>(indexes.size()));
}

bool CommandFrame::CheckCommandable(Selection& s) {
    // Callers must stop on false; the player has already been told why.
    if (CanCommandUnits(s.Data(), s.count, s.hex.x, s.hex.y))
        return true;
    return Refused("Units are not under your command");
}

bool CommandFrame::Refused(const char* text) {
    // The constant result lets a check show its text and fail in one return.
    ShowMessage(text);
    return false;
}

// ---- Moves ----------------------------------------------------------------------------------

bool CommandFrame::MoveStep(int x, int y, bool tunnelsAllowed) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    const HexPos from = s.hex, to(x, y);
    if (!CheckCommandable(s))
        return false;
    AiControl& b = Battle();
    bool tunnel = false;
    // A tunnel is tried first. When it does not apply, the same units try an ordinary move, and
    // only that one can give a refusal text.
    if (tunnelsAllowed && b.TunnelMove(from.x, from.y, x, y, s.Data(), s.count)) {
        tunnel = true;
    } else {
        String refusal;
        b.MoveUnits(refusal, from.x, from.y, x, y, s.Data(), s.count);
        if (!refusal.IsEmpty()) {
            RepaintAround(from.x, from.y);
            // A move refused for enemy units in the target revealed them, here and for the
            // other machines.
            BroadcastRevealedHexes();
            ShowMessage(refusal.c_str());
            return false;
        }
    }
    SetModified(true);
    Effects().PlayMoveSoundFor(x, y, s.Used(), tunnel);
    // The array now holds the positions in the stack moved to, so it is paired with the new hex.
    // This also moves the hot spot, from which the next step of a path starts.
    SelectPositions(x, y, s.Data(), s.count);
    RepaintAround(from.x, from.y);
    RepaintAround(x, y);
    BroadcastMove(from, to);
    BroadcastMoveSound(to, s.Used(), tunnel, false);
    // Both checks run before the result is formed, so a mine does not suppress opportunity fire.
    // Either one makes the step return false although the units have moved.
    const bool mines = CheckMines(s.Data(), s.count, x, y);
    const bool opportunityFire = CheckOpportunityFire(x, y);
    return !mines && !opportunityFire;
}

void CommandFrame::MoveTo(int x, int y) {
    // A single step may use a tunnel, and its result matters only to a path.
    MoveStep(x, y, true);
}

void CommandFrame::MoveAlongPath(int x, int y) {
    ClearTargetMarks();
    DiscardUndoMarks();
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    HexList path;
    bool none = false;
    // In shade mode 5 the route is taken from the reachable hexes already shaded; in other modes
    // the battle works it out.
    if (Map().Shading().ShadeMode() == 5) {
        none = PathThroughReachable(x, y, path);
    } else {
        Battle().PathToward(s.hex.x, s.hex.y, x, y, s.Data(), s.count, path, false);
        none = path.IsEmpty();
    }
    // The path begins with the hex the units stand in, so fewer than two hexes means no step to
    // make.
    if (none || path.Count() < 2) {
        ShowMessage("There is no direct path to specified hex");
        return;
    }
    // The panel follows each step without reshading the map at every one.
    Panel().SetSelectionCallback(nullptr);
    // Skips the starting hex.
    bool first = true;
    for (const HexPos& h : path) {
        if (first) {
            first = false;
            continue;
        }
        // Each step reads the selection afresh from the panel and the hot spot. The walk ends at
        // the first refusal, mine or opportunity fire, leaving the units where they got to.
        if (!MoveStep(h.x, h.y, false))
            break;
    }
    // Must be reached however the loop ends, or the panel would no longer report selection
    // changes.
    Panel().SetSelectionCallback(
        std::make_unique<MemberCallbackFor<GameFrame>>(this, &GameFrame::OnPanelSelectionChanged));
    // One reshading for the final position replaces those left out during the walk.
    if (Map().Shading().ShadeMode() != 0)
        OnPanelSelectionChanged();
}

void CommandFrame::OnKeypadMove(wxCommandEvent& e) {
    ClearTargetMarks();
    // The command ids run in the same order as kKeypadDirections: the first id plus 1 gives index
    // 1, which is S.
    const int k = e.GetId() - kFirstKeypadMove;
    const HexPos h = Map().HotSpot();
    std::int32_t nx = 0, ny = 0;
    // Off the map, or at an edge with no neighbour on that side, the key does nothing.
    if (!Battle().map.Contains(h.x, h.y) ||
        !Battle().map.Neighbour(kKeypadDirections[k], h.x, h.y, nx, ny))
        return;
    MoveTo(nx, ny);
}

// ---- Fire -----------------------------------------------------------------------------------

void CommandFrame::FireOrder(int x, int y) {
    ClearTargetMarks();
    DiscardUndoMarks();
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    AiControl& b = Battle();
    String refusal;
    // Everything that can refuse the shot is asked here; FireAt assumes a valid order.
    b.ValidateFire(refusal, s.Data(), s.count, s.hex.x, s.hex.y, x, y);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        // Some refusals name a hex that blocks the shot; it is repainted after the message.
        const HexPos blocked = b.BlockedHex();
        if (!blocked.IsNone())
            Map().RedrawHex(blocked.x, blocked.y);
        return;
    }
    FireAt(s, HexPos(x, y));
}

void CommandFrame::FireAt(Selection& s, HexPos target) {
    AiControl& b = Battle();
    const HexPos firer = s.hex;
    // Indirect fire may land elsewhere: target is changed in place, and the animation, result and
    // broadcasts below all use the new hex. It must therefore come first.
    b.ScatterIndirectFire(target, firer.x, firer.y, s.Data(), s.count);
    Effects().AnimateFire(s.Used(), firer, target);
    BroadcastFire(s.Used(), firer, target);
    // Asked before Fire, which can change the units that the positions refer to.
    const int radius = b.EffectRadius(firer.x, firer.y, s.Data(), s.count, target.x, target.y);
    // Serials identify the units themselves. Losses can shift positions in a stack, so selecting
    // by row afterwards could pick other units.
    const std::vector<std::uint64_t> kept = Panel().SelectedSerials();
    String text;
    b.Fire(text, firer.x, firer.y, target.x, target.y, s.Data(), s.count);
    // Fog on the side opposing the firing hex withholds the floating text here; the broadcast
    // below carries the text either way.
    if (!b.IsHiddenByFog(OtherSide(b.HexOwnerSide(firer.x, firer.y))))
        Map().ShowFloatingText(text.c_str(), target.x, target.y, true);
    Panel().SelectUnits(kept);
    BroadcastFireResult(firer, target, radius, text);
    ShowFireResult(firer, target, radius);
    // The firing hex is checked, not the target: shooting is what may draw the answer.
    CheckOpportunityFire(firer.x, firer.y);
    SetModified(true);
}

// ---- Support --------------------------------------------------------------------------------

void CommandFrame::OnSupport(wxCommandEvent&) {
    AiControl& b = Battle();
    if (Panel().SelectedIndexes().empty()) {
        // Nobody selected: look for a unit that may call, from the hot spot on.
        HexPos cursor = Map().HotSpot();
        // With no valid hot spot the search begins at the map's first hex.
        if (!b.OnMap(cursor))
            cursor = HexPos(0, 0);
        int position = 0, found = 1;
        // The search moves cursor to the caller's hex and sets its position, counted from 1. If it
        // finds nobody, the selection stays empty and goes on to the check below.
        if (b.FindSupportCaller(cursor, position, found) && found) {
            const int index = position - 1;
            SelectUnitsAndScrollTo(cursor.x, cursor.y, &index, 1, false);
        }
    }
    // Read only now, so that it includes a caller selected just above.
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    String refusal;
    b.CallSupport(refusal, s.hex.x, s.hex.y, s.Data(), s.count);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    // The call itself has changed the battle, so it is recorded and broadcast even if the player
    // then cancels the dialog.
    SetModified(true);
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    BroadcastHexStack(s.hex);
    SupportDialog dialog(this, b);
    if (dialog.ShowModal() != wxID_OK || !dialog.SupportUnit())
        return;
    // The mode stays changed while the mission is pending; firing it or cancelling it restores the
    // player's own.
    SetMoveFireMode(false);
    targetting_->ShowForSupport(b, dialog.SupportUnit(), dialog.Count(), s.hex.x, s.hex.y);
}

void CommandFrame::FireSupportAtTarget(int x, int y) {
    if (!SupportPending())
        return;
    AiControl& b = Battle();
    // Unit, rows, count and leader hex are all copied out before Hide, because the dialog gives up
    // its mission when hidden.
    const UnitNode* unit = targetting_->SupportUnit();
    const int weapon = targetting_->WeaponRow(), load = targetting_->LoadRow();
    String refusal;
    b.CheckSupportLoad(refusal, unit, weapon, load);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str()); // the mission stays pending
        return;
    }
    const int count = targetting_->Count();
    const HexPos leader = targetting_->LeaderHex();
    targetting_->Hide();
    // Map and panel are repainted before the mission runs, so its effects are drawn over a current
    // view.
    Map().RedrawAll();
    Panel().Refresh();
    ExecuteSupportMission(unit, count, weapon, load, x, y, leader.x, leader.y);
    RestoreMoveFireMode();
}

// ---- Command menu ---------------------------------------------------------------------------

void CommandFrame::OnUnload(wxCommandEvent&) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    if (!LocalSideMayAct()) {
        ShowMessage("May not unload units under Remote Control");
        return;
    }
    if (!CheckCommandable(s))
        return;
    // The question is asked only when the unload option is set, and any answer but OK leaves the
    // units loaded.
    if (RootOptions().unload &&
        ::ShowMessage("OK to unload or drop?", "Confirm Unload Or Drop", MessageButtons::OkCancel,
                      MessageIcon::Question) != MessageResult::Ok)
        return;
    String refusal;
    HexPos to;
    // The battle chooses where the units end up and returns it in to.
    Battle().UnloadUnits(refusal, s.hex.x, s.hex.y, s.Data(), s.count, to);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    SelectPositions(to.x, to.y, s.Data(), s.count);
    // Units that stay need only their hex refreshed on other machines; units that land elsewhere
    // are sent as a move.
    if (to == s.hex)
        BroadcastHexView(s.hex);
    else
        BroadcastMove(s.hex, to);
    SetModified(true);
    // Mines and opportunity fire are checked where the units came down, not where they started.
    CheckMines(s.Data(), s.count, to.x, to.y);
    CheckOpportunityFire(to.x, to.y);
}

void CommandFrame::OnLoad(wxCommandEvent&) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    if (!LocalSideMayAct()) {
        ShowMessage("May not load units under Remote Control");
        return;
    }
    if (!CheckCommandable(s))
        return;
    String refusal;
    Battle().LoadUnits(refusal, s.hex.x, s.hex.y, s.Data(), s.count);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    // Loading can rearrange the stack, so the selection is set again from the updated positions.
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    BroadcastHexView(s.hex);
    SetModified(true);
    CheckOpportunityFire(s.hex.x, s.hex.y);
}

void CommandFrame::OnTurn(wxCommandEvent& e) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    String refusal;
    // Both turn commands share this handler; only the battle call differs.
    if (e.GetId() == kTurnClockwise)
        Battle().TurnClockwise(refusal, s.hex.x, s.hex.y, s.Data(), s.count);
    else
        Battle().TurnCounterclockwise(refusal, s.hex.x, s.hex.y, s.Data(), s.count);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    Effects().PlayMoveSoundFor(s.hex.x, s.hex.y, s.Used(), false);
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    SetModified(true);
    BroadcastHexView(s.hex);
    BroadcastMoveSound(s.hex, s.Used(), false, false);
    // Turning in place is followed by the same mine and opportunity fire checks as a move, on the
    // unchanged hex.
    CheckMines(s.Data(), s.count, s.hex.x, s.hex.y);
    CheckOpportunityFire(s.hex.x, s.hex.y);
}

void CommandFrame::OnToggleGround(wxCommandEvent&) {
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    AiControl& b = Battle();
    String refusal;
    bool wentUp = false;
    b.ToggleGround(refusal, s.hex.x, s.hex.y, s.Data(), s.count, wentUp);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    SetModified(true);
    // Three sounds are possible: an impact when the flag is set, otherwise a move sound while
    // units are left in the selection, otherwise a crash.
    const bool crashed = b.ImpactFlag(); // an aircraft came down
    if (crashed)
        Effects().PlayImpactSound();
    else if (s.count > 0)
        Effects().PlayMoveSoundFor(s.hex.x, s.hex.y, s.Used(), false);
    else
        Effects().PlayCrashSound();
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    BroadcastHexView(s.hex);
    // Other machines hear what was played here: the combat sounds after a crash, else the move
    // sound.
    if (crashed)
        BroadcastCombatSounds();
    else
        BroadcastMoveSound(s.hex, s.Used(), false, true);
    CheckMines(s.Data(), s.count, s.hex.x, s.hex.y);
    // Only going up draws opportunity fire; mines are checked either way.
    if (wentUp)
        CheckOpportunityFire(s.hex.x, s.hex.y);
}

void CommandFrame::OnSelectLoad(wxCommandEvent&) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    AiControl& b = Battle();
    // The tests run in order and the first that fails gives the text, so an empty selection is
    // reported before a wrong side.
    const char* refusal = nullptr;
    if (!LocalSideMayAct())
        refusal = "May not select load under Remote Control";
    else if (s.count == 0)
        refusal = "No units have been selected to select load";
    else if (b.HexOwnerSide(s.hex.x, s.hex.y) != b.turn.side)
        refusal = "May not select load of other side";
    else if (!CanCommandUnits(s.Data(), s.count, s.hex.x, s.hex.y))
        refusal = "Units are not under your command";
    if (refusal) {
        ShowMessage(refusal);
    } else {
        // The first callback shows in the panel which units a choice concerns, the second asks for
        // the load itself.
        ChooseSelectedLoads(
            b, s.hex.x, s.hex.y, Panel().SelectedIndexes(),
            [this](const std::vector<int>& indexes) {
                Panel().SetSelection(indexes.data(), static_cast<int>(indexes.size()));
            },
            [this](const WeaponLoadChoice& c) { return LoadDialog::Ask(this, c.rows, c.current); });
    }
    BroadcastHexView(s.hex);
    SetModified(true);
}

void CommandFrame::OnToggleHoldFire(wxCommandEvent&) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    AiControl& b = Battle();
    const char* refusal = nullptr;
    if (!LocalSideMayAct())
        refusal = "May not Hold Fire under Remote Control";
    else if (s.count == 0)
        refusal = "No units have been selected to Hold Fire";
    else if (b.HexOwnerSide(s.hex.x, s.hex.y) != b.turn.side)
        refusal = "May not Hold Fire of other side";
    else if (!CanCommandUnits(s.Data(), s.count, s.hex.x, s.hex.y))
        refusal = "Units are not under your command";
    if (refusal) {
        ShowMessage(refusal);
        return;
    }
    // Each unit toggles by its own state, so a mixed selection swaps: one holding fire is released
    // while another starts to hold. Only weapons can begin holding, but any unit can be released.
    for (UnitStack::Node* n : b.ResolveSelection(s.hex.x, s.hex.y, s.Data(), s.count)) {
        if (!n)
            continue;
        if (n->value.HasStatus(UnitStatus::kHoldFire))
            n->value.ClearStatus(UnitStatus::kHoldFire);
        else if (n->value.IsWeapon())
            n->value.SetStatus(UnitStatus::kHoldFire);
    }
    // Setting the same rows again makes the panel show the new status.
    const std::vector<int> selected = Panel().SelectedIndexes();
    Panel().SetSelection(selected.data(), static_cast<int>(selected.size()));
    BroadcastHexView(s.hex);
    SetModified(true);
}

void CommandFrame::OnRemoveFromMap(wxCommandEvent&) {
    if (!LocalSideMayAct()) {
        ShowMessage("May not remove units under Remote Control");
        return;
    }
    ClearTargetMarks();
    DiscardUndoMarks();
    if (::ShowMessage("OK to remove selected units from map?", "Remove Dialog",
                      MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes)
        return;
    // Read after the question, so it is the selection in force when the player agrees.
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    String refusal;
    Battle().RemoveUnits(refusal, s.hex.x, s.hex.y, s.Data(), s.count);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    SetModified(true);
    // The removed units cannot be selected again, so the hex is selected as a whole.
    SelectHex(s.hex.x, s.hex.y);
    BroadcastHexStack(s.hex);
    BroadcastObjective(s.hex);
}

void CommandFrame::OnUndoMove(wxCommandEvent&) {
    AiControl& b = Battle();
    // Taking back a move could not take back what it revealed, so undo is refused under fog and,
    // below, in a network game.
    if (b.IsHiddenByFog(OtherSide(b.turn.side))) {
        ShowMessage("No movement undo when FOW is in effect");
        return;
    }
    if (Mode() != GameMode::kNone) {
        ShowMessage("No movement undo when using modems");
        return;
    }
    HexList hexes;
    // The hexes are collected first, because Undo and Clear use up the record they come from.
    b.ChangedHexes(hexes);
    b.Undo();
    // The qualified name calls the Clear of the MoveUndo base, whatever Clear the battle class
    // itself may have.
    b.MoveUndo::Clear();
    for (const HexPos& h : hexes)
        Map().RedrawHex(h.x, h.y);
    RedrawSelectedHex();
}

// ---- Leader menu ----------------------------------------------------------------------------

void CommandFrame::OnRally(wxCommandEvent&) {
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    AiControl& b = Battle();
    // The leader is looked up before Rally, which can change the units and positions the search
    // relies on. Nation is -1 when there is no leader or no type, and is kept as a plain number so
    // it needs no node later.
    const UnitStack::Node* leader = b.FindRallyLeader(s.hex.x, s.hex.y, s.Data(), s.count);
    const std::int32_t nation = leader && leader->value.type ? leader->value.type->Nation() : -1;
    String refusal;
    int rallied = 0;
    b.Rally(refusal, s.hex.x, s.hex.y, s.Data(), s.count, rallied);
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal.c_str());
        return;
    }
    SetModified(true);
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    BroadcastHexView(s.hex);
    if (leader) {
        Effects().PlayRallySound(nation);
        BroadcastRally(s.hex, nation);
    }
    // Shows how many units rallied, which may be 0 when the attempt was allowed but failed.
    Map().ShowFloatingText(std::to_string(rallied), s.hex.x, s.hex.y, false);
    // The pause lets the number be read before opportunity fire draws over it.
    WaitAnswering(kRallyPauseMs);
    CheckOpportunityFire(s.hex.x, s.hex.y);
}

void CommandFrame::OnBerserkCharge(wxCommandEvent&) {
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    String refusal;
    HexList changed;
    // Returns in changed the hexes the charge affected, which are broadcast in addition to the
    // charging hex.
    Battle().BerserkCharge(refusal, s.hex.x, s.hex.y, s.Data(), s.count, changed);
    if (!refusal.IsEmpty()) {
        // A refusal here can follow a real attempt, so the hex is repainted and sent before the
        // message.
        RedrawSelectedHex();
        BroadcastHexView(s.hex);
        ShowMessage(refusal.c_str());
        SetModified(true); // a failed attempt changes the battle too
        return;
    }
    SetModified(true);
    SelectPositions(s.hex.x, s.hex.y, s.Data(), s.count);
    BroadcastHexView(s.hex);
    std::vector<HexPos> hexes;
    for (const HexPos& h : changed)
        hexes.push_back(h);
    BroadcastHexStacks(hexes);
    BroadcastCharge(s.hex);
    // The map is brought to the hex first, so that the charge effect is visible.
    CenterOnHex(s.hex.x, s.hex.y, false);
    Effects().ShowChargeAt(s.hex.x, s.hex.y);
    if (Map().HighlightKind() != 5)
        Map().SetUnitHighlight(5);
    CheckOpportunityFire(s.hex.x, s.hex.y);
}
