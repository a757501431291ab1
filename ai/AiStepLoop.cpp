/*
 * Runs the computer's turn one action per call and mirrors the effects to the view and to the
 * other machines. RunAiSteps asks for an action of the current state, carries it out, arms the
 * timer and returns; a state with nothing left to do gives way to the next, until the phase is
 * advanced. The steps resolve their results through battle_, draw and play sounds through view_,
 * and broadcast AiChange records in the order things happen. Opportunity fire drawn by an action
 * is played out before its step returns. The state and its action count live on between calls.
 */
#include "ai/AiStepLoop.h"

#include <algorithm>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WaitCursor.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {
// Size of the position arrays. NextMove is given no capacity, so this must cover as many positions
// as it may write; FindAirborneUnits stops filling at the same number.
constexpr int kRoom = AiMovement::kMaxSelection;
} // namespace

AiStepLoop::AiStepLoop(AiControl& battle, AiStepView& view) : battle_(battle), view_(view) {}

void AiStepLoop::Announce(AiChange::Kind kind, const HexPos& from, const HexPos& to,
                          const String& text, std::int32_t value, const int* positions, int count) {
    AiChange c;
    c.kind = kind;
    c.from = from;
    c.to = to;
    c.text = text;
    c.value = value;
    // Reads count entries from the pointer, so the two must agree. A null pointer or a count of
    // zero leaves the list as a new AiChange has it.
    if (positions && count > 0)
        c.positions.assign(positions, positions + count);
    view_.Broadcast(c);
}

void AiStepLoop::AnnounceFireEffect(const UnitNode* unit, int weapon, int load, const HexPos& from,
                                    const HexPos& to, bool arrival) {
    // The weapon index travels in value. Arrival tells the two uses apart: true for a mission
    // reaching its target, with the caller's hex as origin, false for a single impact, where both
    // hexes are the same.
    AiChange c;
    c.kind = AiChange::Kind::kFireEffect;
    c.from = from;
    c.to = to;
    c.value = weapon;
    c.unit = unit;
    c.load = load;
    c.arrival = arrival;
    view_.Broadcast(c);
}

// ---- The loop -------------------------------------------------------------------------------

void AiStepLoop::ResetActionCount() {
    // Remembering which state the count belongs to lets RunAiSteps notice a change made elsewhere,
    // as by ActivateAi or StopAi, and start a fresh count.
    countedState_ = state_;
    actionsInState_ = 0;
    // Generous: every unit of the battle may act many times in one state.
    std::int64_t units = 0;
    for (const UnitStack& s : battle_.stacks)
        units += static_cast<std::int64_t>(s.Count());
    for (const UnitGroup& g : battle_.ArrivedGroups())
        units += static_cast<std::int64_t>(g.units.Count());
    // With 20 units the cap is 64 + 320 = 384 actions. The upper limit of 1 << 24 keeps the result
    // within 32 bits, and the 64 keeps it above zero, which leaves 0 free to mean that no count
    // has been taken.
    actionCap_ = static_cast<std::int32_t>(std::min<std::int64_t>(64 + units * 16, 1 << 24));
}

// Performs at most one successful action per call and leaves the next to the timer. The loop
// repeats just to pass through states that have nothing to do, so a single call may cross several
// of them before it acts or ends the turn.
AiStepLoop::Outcome AiStepLoop::RunAiSteps() {
    // The human's last move can no longer be undone once the computer acts.
    DiscardUndoMarks();
    view_.RefreshPanels();
    WaitCursor wait;
    for (;;) {
        // A cap of zero is left behind by a finished turn or a loaded battle. It forces a new
        // count of the units even when the state happens to be the one counted last.
        if (state_ != countedState_ || actionCap_ == 0)
            ResetActionCount();
        // Reaching the cap counts as having nothing left to do, and Dispatch is not called. Rules
        // that kept offering actions could otherwise hold the turn in one state for ever.
        const bool acted = actionsInState_ < actionCap_ && Dispatch();
        // Whatever the step made or only tried, the enemy units its refused moves revealed
        // are part of what the other machines must see.
        AnnounceRevealedHexes();
        if (acted) {
            ++actionsInState_;
            view_.ArmTimer(speed_.StepDelay());
            return Outcome::kActed;
        }
        // AdvanceStepState changes state_, so the old value is kept to tell the end of a manual
        // activation from the end of a turn.
        const AiStepState before = state_;
        const bool goOn = AdvanceStepState(state_);
        ResetActionCount();
        if (goOn)
            continue;
        // ActivateAi enters this state for a side the computer does not control, so the phase is
        // left for the player to end, and no airborne units are landed here.
        if (before == AiStepState::kManualActivation) {
            state_ = AiStepState::kSupport;
            ResetActionCount();
            return Outcome::kStopped;
        }
        // The landing works on the side to move, so it has to come before AdvancePhase, which may
        // change that side.
        LandAirborneUnits();
        actionCap_ = 0;
        view_.AdvancePhase();
        return Outcome::kTurnEnded;
    }
}

void AiStepLoop::AnnounceRevealedHexes() {
    HexList revealed;
    battle_.TakeRevealedHexes(revealed);
    for (const HexPos& h : revealed) {
        view_.RedrawHex(h);
        Announce(AiChange::Kind::kHexStack, h, h);
    }
}

bool AiStepLoop::Dispatch() {
    switch (state_) {
    case AiStepState::kSupport:
        return SupportStep();
    case AiStepState::kMovement:
        return MovementStep();
    case AiStepState::kAssault:
        return AssaultStep();
    case AiStepState::kFirePass0:
    case AiStepState::kFirePass1:
    case AiStepState::kFirePass2:
    // Manual activation shares the fire step with the numbered passes: while it lasts, the
    // computer fires for the player but does not move, assault or call support.
    case AiStepState::kManualActivation:
        return FireStep(FirePassOf(state_));
    }
    return false;
}

// The result tells whether the computer runs the side to move, not whether it found anything to
// do.
bool AiStepLoop::RunAiIfActive() {
    if (!battle_.ComputerControls(battle_.SideToMove()))
        return false;
    if (battle_.HasParachuteArrivals())
        view_.PlaySound(AiSound::kAirborne, HexPos(), 0);
    RunAiSteps();
    return true;
}

void AiStepLoop::StopAi() {
    view_.KillTimer();
    // Left in manual activation, the next computer turn would start there and end as stopped,
    // without its phase being advanced. Other states are kept, so a later run resumes where this
    // one was interrupted.
    if (state_ == AiStepState::kManualActivation)
        state_ = AiStepState::kSupport;
}

bool AiStepLoop::ActivateAi(bool replaying) {
    if (replaying) {
        view_.ShowMessage("A/I invalid while in PBEM replay mode");
        return false;
    }
    // A side the computer already controls keeps its current state and simply carries on with its
    // turn.
    if (!battle_.ComputerControls(battle_.SideToMove()))
        state_ = AiStepState::kManualActivation;
    if (battle_.HasParachuteArrivals())
        view_.PlaySound(AiSound::kAirborne, HexPos(), 0);
    RunAiSteps();
    return true;
}

void AiStepLoop::OnBattleLoaded() {
    state_ = AiStepState::kSupport;
    // The loaded battle may hold a different number of units while the state is the same as
    // before, so the old cap must not survive.
    actionCap_ = 0;
    speed_.OnBattleLoaded();
}

bool AiStepLoop::ChangeSide(std::int32_t side, SideSetting setting, bool mayChange,
                            bool keepOtherSide) {
    if (!mayChange) {
        view_.ShowMessage("No A/I changes when special modes are being used");
        return false;
    }
    if (side != 0 && side != 1)
        return false;
    if (setting == SideSetting::kManual) {
        battle_.SetManual(side);
    } else {
        battle_.SetAutomatic(side, setting == SideSetting::kAutomaticWithFog);
        const std::int32_t other = OtherSide(side);
        // Unless the caller asks to keep it, the other side goes back to the player, so that
        // automating one side does not leave the computer playing both.
        if (!keepOtherSide && battle_.ComputerControls(other))
            battle_.SetManual(other);
    }
    view_.SetModified();
    view_.RedrawMap();
    // This looks at the side to move, which need not be the side just changed; if that one is
    // played by hand, nothing starts yet.
    if (setting != SideSetting::kManual)
        RunAiIfActive();
    return true;
}

AiStepLoop::SideSetting AiStepLoop::SettingOf(std::int32_t side) const {
    // Control is tested first, so a side played by hand reports kManual even when fog hides it.
    if (!battle_.ComputerControls(side))
        return SideSetting::kManual;
    return battle_.IsHiddenByFog(side) ? SideSetting::kAutomaticWithFog : SideSetting::kAutomatic;
}

// ---- Speed keys -----------------------------------------------------------------------------

void AiStepLoop::SpeedFastest() {
    speed_.Fastest();
    // The view is handed the animation delays, so each speed change must pass them on. The step
    // delay needs no such call, because RunAiSteps reads it afresh whenever it arms the timer.
    view_.SetAnimationDelays(speed_.TracerDelay(), speed_.ExplosionDelay());
}
void AiStepLoop::SpeedFaster() {
    speed_.Faster();
    view_.SetAnimationDelays(speed_.TracerDelay(), speed_.ExplosionDelay());
}
void AiStepLoop::SpeedNormal() {
    speed_.Normal();
    view_.SetAnimationDelays(speed_.TracerDelay(), speed_.ExplosionDelay());
}
void AiStepLoop::SpeedSlower() {
    speed_.Slower();
    view_.SetAnimationDelays(speed_.TracerDelay(), speed_.ExplosionDelay());
}
void AiStepLoop::ToggleFastProcessing() {
    speed_.ToggleFast();
    view_.SetAnimationDelays(speed_.TracerDelay(), speed_.ExplosionDelay());
}

// ---- Steps ----------------------------------------------------------------------------------

bool AiStepLoop::SupportStep() {
    const UnitNode* unit = nullptr;
    int impacts = 0, weapon = 0, load = 0;
    HexPos target, caller;
    if (!battle_.NextSupportCall(unit, impacts, weapon, load, target, caller))
        return false;
    ExecuteSupportMission(unit, impacts, weapon, load, target, caller);
    view_.SetModified();
    return true;
}

bool AiStepLoop::FireStep(std::int32_t pass) {
    HexPos firing, target;
    int position = 0;
    if (!battle_.NextFire(firing, target, position, pass))
        return false;
    view_.RedrawHex(firing);
    const std::int32_t firerSide = battle_.HexOwnerSide(firing.x, firing.y);
    const std::int32_t opponent = OtherSide(firerSide);
    // Spotting is read before the fire is resolved, so what is shown below rests on the situation
    // before any losses. A target off the map counts as unspotted, and its coordinates are not
    // looked up.
    const bool spotted = battle_.OnMap(target) && battle_.IsSpotted(target.x, target.y, opponent);
    if (spotted)
        view_.SelectHex(target);
    int list[AiFire::kMaxFiringUnits];
    const int count = battle_.FiringUnits(firing.x, firing.y, list, position, target);
    view_.AnimateFire(firing, target, list, count);
    Announce(AiChange::Kind::kFire, firing, target, String(), 0, list, count);
    String text;
    int radius = 0;
    battle_.ResolveFire(text, firing, target, radius);
    // Hiding affects the local text alone. The broadcast that follows carries the full text, as
    // the other machines get the result whether or not it is shown here.
    const bool hidden = battle_.IsHiddenByFog(opponent) || !spotted;
    view_.ShowText(target, hidden ? String() : text);
    Announce(AiChange::Kind::kFireResult, firing, target, text, radius);
    view_.ShowFireResult(firing, target, radius);
    // Firing can itself draw fire, so the check is made on the firer's hex, after its own result
    // has been shown and sent.
    CheckOpportunityFire(firing.x, firing.y);
    view_.SetModified();
    return true;
}

void AiStepLoop::BroadcastPath(const HexList& path) {
    // Walks the path in pairs: for A, B, C it sends the move A to B, the objective B, the move B
    // to C and the objective C. An empty path or a single hex sends nothing, which is why
    // MovementStep announces actions in place itself.
    const HexList::Node* from = path.Head();
    for (const HexList::Node* to = from ? from->next : nullptr; to; from = to, to = to->next) {
        Announce(AiChange::Kind::kMove, from->value, to->value);
        Announce(AiChange::Kind::kObjective, to->value, to->value);
    }
}

bool AiStepLoop::ShowPathEnds(const HexList& path) {
    if (path.IsEmpty())
        return false;
    const HexPos first = path.Head()->value;
    const HexPos last = path.Tail()->value;
    const bool firstShown = battle_.IsShownToOpponent(first.x, first.y);
    const bool lastShown = battle_.IsShownToOpponent(last.x, last.y);
    std::vector<HexPos> shown;
    // With both ends shown the whole path is redrawn, even hexes in between that were not tested.
    // Otherwise at most one end is, and the undo marks go first. The result tells MovementStep
    // whether the opponent may hear the move.
    if (firstShown && lastShown) {
        for (const HexPos& h : path)
            shown.push_back(h);
    } else {
        DiscardUndoMarks();
        if (firstShown)
            shown.push_back(first);
        else if (lastShown)
            shown.push_back(last);
    }
    for (const HexPos& h : shown)
        view_.RedrawHexAround(h);
    return !shown.empty();
}

bool AiStepLoop::MovementStep() {
    int positions[kRoom] = {};
    int count = 0;
    HexList path, redraw;
    bool charge = false, enemyEntry = false, tunnel = false;
    // Stays -1 when no rally took place; 0 and above is a result, passed on with the sound and the
    // broadcast.
    std::int32_t rally = -1;
    view_.ShowText(HexPos(), String());
    const bool moved =
        battle_.NextMove(path, positions, count, charge, enemyEntry, tunnel, rally, redraw);
    // Handled before moved is looked at, so hexes changed by a refused attempt are still drawn and
    // sent.
    for (const HexPos& h : redraw) {
        view_.RedrawHex(h);
        Announce(AiChange::Kind::kHexStack, h, h);
    }
    BroadcastPath(path);
    if (moved && battle_.placedGroup == 0 && path.Count() == 1) {
        // An action in place (a turn, a change of ground, a load): its hex as it left it,
        // before the fire it may draw.
        Announce(AiChange::Kind::kHexStack, path.Head()->value, path.Head()->value);
    }
    if (moved && battle_.placedGroup != 0 && !path.IsEmpty()) {
        // A group placed at its entry: the hex as it holds the group, then the group taken
        // from the arrivals, as the player's placement sends them.
        const HexPos entry = path.Head()->value;
        Announce(AiChange::Kind::kMove, entry, entry);
        Announce(AiChange::Kind::kPlacement, entry, entry, String(), battle_.placedGroup);
    }
    const bool anyShown = ShowPathEnds(path);
    if (moved && !path.IsEmpty()) {
        const HexPos end = path.Tail()->value;
        // One cue per move: a charge outranks entering an enemy hex, and that outranks the
        // ordinary movement sound. The first two are given whether or not the path is shown; the
        // last needs a visible part.
        if (charge) {
            view_.CentreOn(end);
            view_.PlaySound(AiSound::kCharge, end, 0);
            Announce(AiChange::Kind::kCharge, end, end);
        } else if (enemyEntry) {
            view_.SelectHex(end);
            view_.PlaySound(AiSound::kAssault, end, 0);
            Announce(AiChange::Kind::kAssault, end, end);
        } else if (anyShown) {
            view_.PlayMovementSound(end, positions, count, tunnel);
            Announce(AiChange::Kind::kMoveSound, end, end, String(), tunnel ? 1 : 0, positions,
                     count);
        }
        if (battle_.IsShownToOpponent(end.x, end.y)) {
            view_.SelectHex(end);
            if (rally >= 0)
                view_.PlaySound(AiSound::kRally, end, rally);
        }
        // The rally's result goes out with it, seen or not (the other machines play its
        // cue only where they see the hex).
        if (rally >= 0)
            Announce(AiChange::Kind::kRally, end, end, String(), rally);
        // Mines come before the pending fire, because the positions describe the stack as the move
        // left it and the fire may change that stack.
        if (battle_.MineFlag())
            ShowMineExplosion(positions, count, end.x, end.y);
        if (battle_.HasPendingFire())
            PlayOutOpportunityFire();
        view_.SetModified();
    }
    return moved;
}

bool AiStepLoop::AssaultStep() {
    HexPos defender;
    if (!battle_.NextAssault(defender))
        return false;
    view_.SelectHex(defender);
    view_.PlaySound(AiSound::kAssault, defender, 0);
    // The neighbouring hexes are drawn along with the defender's, both before and after the
    // result, since an assault can change more than the hex attacked.
    view_.RedrawHexesWithin(defender, 1);
    String text;
    battle_.ResolveAssault(text, defender);
    view_.ShowText(defender, text);
    view_.RedrawHexesWithin(defender, 1);
    Announce(AiChange::Kind::kAssault, defender, defender, text);
    view_.SetModified();
    return true;
}

// ---- Support --------------------------------------------------------------------------------

void AiStepLoop::ExecuteSupportMission(const UnitNode* unit, int impacts, int weapon, int load,
                                       HexPos target, const HexPos& caller) {
    if (!unit || !battle_.OnMap(target))
        return;
    const VehicleRecord* v = unit->VehicleRecord();
    const bool direct = v && v->HasFlag(VehicleFlags::kDirectFire | VehicleFlags::kHelicopter);
    // Indirect missions scatter twice: the aim point once here, relative to the caller, then each
    // round around that point. The target is a copy, so SupportStep keeps the hex first aimed at.
    if (!direct)
        battle_.ScatterSupportTarget(target, caller.x, caller.y);
    view_.SelectHex(target);
    view_.ShowSupportArrival(unit, weapon, load, target);
    AnnounceFireEffect(unit, weapon, load, caller, target, true);
    // With zero impacts the arrival is still shown and announced, but nothing lands.
    const int rounds = std::min(impacts, kMaxImpacts);
    for (int i = 0; i < rounds; ++i) {
        // Each round starts again from the mission's target, so the scatter of one round does not
        // add to that of the one before.
        HexPos hex = target;
        if (direct) {
            const MountedWeaponList* mounted = unit->MountedWeapons();
            const int weapons = mounted ? static_cast<int>(mounted->Count()) : 0;
            // A direct unit fires each mounted weapon once per round, and the chosen load goes to
            // the chosen weapon alone. With three weapons, weapon 1 and load 2, the loads are 0, 2
            // and 0.
            for (int w = 0; w < weapons; ++w)
                FireSupportImpact(unit, w, w == weapon ? load : 0, hex);
        } else {
            battle_.ScatterOffboardTarget(hex, unit);
            FireSupportImpact(unit, weapon, load, hex);
        }
    }
}

void AiStepLoop::FireSupportImpact(const UnitNode* unit, int weapon, int load, const HexPos& hex) {
    // Scatter can carry a round off the map; such a round is dropped without a picture, a text or
    // a broadcast.
    if (!battle_.OnMap(hex))
        return;
    view_.ShowImpact(unit, weapon, load, hex);
    AnnounceFireEffect(unit, weapon, load, hex, hex, false);
    String text;
    battle_.SupportFire(text, unit, weapon, load, hex.x, hex.y);
    const bool hidden = battle_.IsHiddenByFog(battle_.EnemySide());
    view_.ShowText(hex, hidden ? String() : text);
    CraterImpactLine(unit, weapon, load, hex);
    const int radius = battle_.SupportEffectRadius(unit, weapon, load, hex.x, hex.y);
    Announce(AiChange::Kind::kSupportResult, hex, hex, text, radius);
    // Support has no firing hex on the map to show, so a default position stands in for it.
    view_.ShowFireResult(HexPos(), hex, radius);
}

void AiStepLoop::CraterImpactLine(const UnitNode* unit, int weapon, int load, const HexPos& hex) {
    const LoadRecord* l = RuleParams::LoadOfWeapon(unit, weapon, load);
    // A load without a record or without lethality leaves no craters.
    if (!l || l->lethality == 0)
        return;
    const HexsideSet dir = battle_.FixedScatterDirection();
    bool changed = false;
    HexPos h = hex;
    // The impact hex itself is included: a length of 3 craters up to 4 hexes, while zero or a
    // negative length craters one.
    for (std::int32_t i = 0; i <= std::max(l->explosionLength, 0); ++i) {
        if (!battle_.OnMap(h))
            break;
        const std::int32_t t = battle_.map.TerrainAt(h.x, h.y);
        // Water ends the line instead of being skipped, so land beyond it stays as it was.
        if (t == kTerrainWater || t == kTerrainShallow)
            break;
        // A hex already cratered does not stop the line, but it does not count as a change either,
        // which avoids a needless redraw of the whole map.
        if (!battle_.HexHasFeature(h.x, h.y, HexFeature::kCratered)) {
            battle_.SetHexFeature(h.x, h.y, HexFeature::kCratered);
            changed = true;
        }
        std::int32_t nx = 0, ny = 0;
        // Without a single direction there is no next hex to step to, so the impact hex alone is
        // cratered.
        if (!dir.IsSingleDirection() || !battle_.map.Neighbour(dir, h.x, h.y, nx, ny))
            break;
        h = HexPos(nx, ny);
    }
    if (changed)
        view_.RedrawMap();
}

// ---- After a move ---------------------------------------------------------------------------

void AiStepLoop::PauseForAi() {
    // The delay applies while the computer is acting, in its own turn or by manual activation;
    // otherwise fire drawn by a player's move is shown at once.
    if (battle_.ComputerControls(battle_.SideToMove()) || state_ == AiStepState::kManualActivation)
        view_.Pause(speed_.StepDelay());
}

void AiStepLoop::PlayOutOpportunityFire() {
    // One shot can lead to another, as the check at the end may set up new pending fire. The limit
    // bounds such a chain within a single action.
    for (int n = 0; n < kMaxOpportunityFires && battle_.HasPendingFire(); ++n) {
        PauseForAi();
        // Firer, target and position are copied before the fire is resolved, because the text, the
        // broadcast and the next check still need them when it is no longer pending.
        const HexPos firer = battle_.FiringHex();
        const HexPos target = battle_.TargetHex();
        const int one[1] = {battle_.FirerPosition()};
        view_.RedrawHex(firer);
        view_.AnimateFire(firer, target, one, 1);
        Announce(AiChange::Kind::kFire, firer, target, String(), 0, one, 1);
        String text;
        int radius = 0;
        battle_.ResolvePendingFire(text, radius);
        // Shading that followed the moved units means nothing once none of them fights on.
        if (battle_.OnMap(target) && !battle_.HexHasCombatUnits(target.x, target.y))
            view_.ResetShading();
        const bool hidden = battle_.IsHiddenByFog(battle_.SideToMove());
        view_.ShowText(target, hidden ? String() : text);
        Announce(AiChange::Kind::kFireResult, firer, target, text, radius);
        view_.ShowFireResult(firer, target, radius);
        // Once a shot has been resolved, the move that drew it must not be taken back.
        DiscardUndoMarks();
        if (!battle_.OnMap(target) || !battle_.CheckAfterMove(target.x, target.y))
            break;
    }
}

void AiStepLoop::DiscardUndoMarks() {
    HexList marked;
    // The marked hexes are listed before Clear, which would lose them, and redrawn after it, so
    // that they appear without their marks.
    battle_.ChangedHexes(marked);
    battle_.MoveUndo::Clear();
    for (const HexPos& h : marked)
        view_.RedrawHex(h);
}

void AiStepLoop::ShowMineExplosion(const int* positions, int count, std::int32_t x,
                                   std::int32_t y) {
    // Read before the mines are resolved, since losses may change what the enemy sees of this hex.
    const bool seen = battle_.EnemyViewOfHex(x, y) != 0;
    view_.PlaySound(AiSound::kMine, HexPos(x, y), 0);
    String text;
    battle_.ResolveMines(text, positions, count, x, y);
    view_.ShowText(HexPos(x, y), text);
    Announce(AiChange::Kind::kMineExplosion, HexPos(x, y), HexPos(x, y), text);
    // The hex stays unselected just when fog hides the side to move and the enemy had no view of
    // it; either condition alone still selects it.
    if (!(battle_.IsHiddenByFog(battle_.SideToMove()) && !seen))
        view_.SelectHex(HexPos(x, y));
    DiscardUndoMarks();
    view_.SetModified();
}

bool AiStepLoop::CheckMines(const int* positions, int count, std::int32_t x, std::int32_t y) {
    // Tests for a trigger first, unlike MovementStep, which goes straight to the explosion because
    // NextMove has already set the mine flag.
    if (!battle_.OnMap(x, y) || !battle_.MinesTriggered(positions, count, x, y))
        return false;
    ShowMineExplosion(positions, count, x, y);
    return true;
}

bool AiStepLoop::CheckOpportunityFire(std::int32_t x, std::int32_t y) {
    // CheckAfterMove both answers and prepares the pending fire that is played out next, so the
    // two calls belong together in this order.
    if (!battle_.OnMap(x, y) || !battle_.CheckAfterMove(x, y))
        return false;
    PlayOutOpportunityFire();
    return true;
}

void AiStepLoop::AfterMove(const int* positions, int count, std::int32_t x, std::int32_t y) {
    // Mines go first, so the fire check sees the units that are left. It is made whether or not a
    // mine exploded.
    CheckMines(positions, count, x, y);
    CheckOpportunityFire(x, y);
}

// ---- Landing --------------------------------------------------------------------------------

int AiStepLoop::FindAirborneUnits(std::int32_t x, std::int32_t y, bool onGround,
                                  int* positions) const {
    int count = 0;
    // Positions count from 1 and include units that are not taken. A matching craft takes the
    // units behind it up to the next vehicle: for glider, squad, squad, tank, squad the result is
    // 1, 2, 3.
    int p = 1;
    bool riders = false;
    for (const UnitStack::Node* n = battle_.StackAt(x, y).Head(); n && count < kRoom;
         n = n->next, ++p) {
        const PlacedUnit& u = n->value;
        if (IsVehicle(u)) {
            // A destroyed glider or parachute is taken too, so that its riders come down.
            riders = HasVehicleFlag(u, VehicleFlags::kGlider | VehicleFlags::kParachute) &&
                     u.HasStatus(UnitStatus::kOnGround) == onGround;
            if (riders)
                positions[count++] = p;
        } else if (riders) {
            positions[count++] = p;
        }
    }
    return count;
}

void AiStepLoop::LandAirborneUnits() {
    const std::int32_t side = battle_.SideToMove();
    for (std::int32_t x = 0; x < battle_.Width(); ++x) {
        for (std::int32_t y = 0; y < battle_.Height(); ++y) {
            if (!battle_.HeldBy(x, y, side))
                continue;
            int positions[kRoom] = {};
            // Asks for craft still in the air; the second search below, with true, finds them once
            // they are down.
            int count = FindAirborneUnits(x, y, false, positions);
            if (count == 0)
                continue;
            const HexPos hex(x, y);
            view_.SelectUnits(hex, positions, count);
            view_.Pause(500);
            // Cleared for each landing, so that the impact flag tested below cannot stem from an
            // earlier hex.
            battle_.ClearResultFlags();
            bool wentUp = false;
            // A refused landing leaves this hex as it is and goes on with the next, so one failure
            // does not hold up the rest.
            if (!battle_.TryToggleGround(x, y, positions, count, wentUp)) {
                view_.ShowMessage(battle_.ActionMessage());
                view_.Pause(1000);
                continue;
            }
            view_.SetModified();
            HexPos riders = hex;
            if (battle_.ImpactFlag()) {
                view_.PlaySound(AiSound::kImpact, hex, 0);
                // A count of zero after an impact or a crash leaves nothing selected and skips the
                // mine check, but the hex is still broadcast.
                count = 0;
            } else if (battle_.HexHasUnits(x, y)) {
                // The landing may have changed the stack, so the old positions cannot be reused
                // for the sound, the selection and the unloading.
                count = FindAirborneUnits(x, y, true, positions);
                view_.PlayMovementSound(hex, positions, count, false);
                Announce(AiChange::Kind::kMoveSound, hex, hex, String(), 0, positions, count);
                view_.SelectUnits(hex, positions, count);
                view_.Pause(500);
                // A count of 1 is a craft without riders, with nobody to unload. A successful
                // unloading sets the hex where the riders end up; after a refusal they are taken
                // to be still in the landing hex.
                if (count > 1 && !battle_.TryUnloadUnits(x, y, positions, count, riders)) {
                    view_.ShowMessage(battle_.ActionMessage());
                    riders = hex;
                }
                if (!battle_.OnMap(riders))
                    riders = hex;
            } else {
                view_.PlaySound(AiSound::kCrash, hex, 0);
                count = 0;
            }
            view_.SelectUnits(riders, positions, count);
            if (count > 0)
                CheckMines(positions, count, riders.x, riders.y);
            Announce(AiChange::Kind::kHexView, riders, riders);
            // Riders that got out into another hex change two stacks, so the landing hex must be
            // sent as well.
            if (riders != hex)
                Announce(AiChange::Kind::kHexView, hex, hex);
            CheckOpportunityFire(riders.x, riders.y);
            view_.Pause(1000);
        }
    }
}
