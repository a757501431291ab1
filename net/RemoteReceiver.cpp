/*
 * Carries out command messages on this machine's battle, its modes and its player roster, and has
 * the view show the result. A text is first parsed whole against its opcode's layout; a switch on
 * the opcode then does the work or hands it to a Receive method. What needs the battle to judge,
 * such as hexes, units and list entries, is checked there, ahead of the change it guards. Battle
 * changes are made whether or not this player may see the hex, while most sounds and scrolling
 * depend on that. The result says whether the message was taken, how long to pause after it and,
 * on failure, why.
 */
#include "net/RemoteReceiver.h"

#include <sstream>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"
#include "net/ModeState.h"
#include "net/NthNode.h"
#include "net/RemoteView.h"
#include "net/ScratchBattle.h"
#include "net/SidePlayerLists.h"

namespace {

const char* const kMultiPlayer = "Multi-Player Message";

} // namespace

RemoteReceiver::RemoteReceiver(AiControl& battle, ModeState& modes, SidePlayerLists& roster,
                               RemoteView& view)
    : battle_(battle), modes_(modes), roster_(roster), view_(view) {}

// Accepts an empty path or a relative one without a ".." component; "maps/east.dat" passes,
// "maps/../east.dat" does not.
bool RemoteReceiver::IsSafeDataPath(const std::string& path) {
    if (path.empty())
        return true;
    // The colon test catches "C:\data" and also "C:data", which has no slash but still leaves the
    // current folder.
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'))
        return false;
    std::size_t start = 0;
    // The bound includes size() so that an empty last component is a valid pass: for "maps/" the
    // last start is 5, equal to the size, and compare allows that. The next start is then past the
    // end and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        // The whole component is compared, so names such as "a..b" or "..." pass. Both kinds of
        // slash split components whatever the platform.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// i is the index of the column in the message's values; the row is taken from i + 1.
bool RemoteReceiver::OnMap(const RemoteMessage& m, std::size_t i) const {
    return battle_.OnMap(m.Int(i), m.Int(i + 1));
}

// Governs what is shown or heard here. Changes to the battle must stay outside this test, or the
// machines' battles would drift apart.
bool RemoteReceiver::Shown(const HexPos& h) const {
    return modes_.ShouldShowRemoteAction(battle_, h.x, h.y);
}

// An empty text fails, while an unknown opcode counts as done. A known opcode with a bad field
// fails with the parser's reason.
RemoteReceiver::Result RemoteReceiver::Execute(const std::string& text) {
    const std::string why = RemoteMessage::Refusal(text);
    if (!why.empty()) {
        // Unknown opcodes are passed over, as a newer peer's messages would be.
        if (!text.empty() && !RemoteMessage::IsKnown(text[0]))
            return {};
        return Fail(why);
    }
    // Parse and Refusal run the same parser, so an empty reason guarantees a message here and the
    // optional can be dereferenced.
    return Execute(*RemoteMessage::Parse(text));
}

// Expects the fields of the opcode's layout to be present, as Parse leaves them: values and
// records are indexed by position, mostly without a size check.
RemoteReceiver::Result RemoteReceiver::Execute(const RemoteMessage& m) {
    const std::int32_t toMove = battle_.turn.side;
    switch (m.op) {
    case 'A': {
        modes_.turnTimerMinutes = m.Int(0);
        view_.RestartTurnTimer();
        view_.ShowMessage(m.values[0] == 0
                              ? std::string("Timer has been canceled")
                              : "Timer has been set to " + std::to_string(m.values[0]) + " minutes",
                          "Timer Message");
        return {};
    }
    case 'B': {
        const HexPos h = Hex(m, 0);
        // Sound alone is at stake, so a hex off the map or an empty stack position is passed over
        // and not refused. A third value of 0 asks for the crash sound; another value is a
        // position in the hex's stack.
        if (battle_.OnMap(h) && Shown(h)) {
            if (m.values[2] == 0)
                view_.PlayCrashSound();
            else if (ScenarioState::NodeAt(battle_.StackAt(h.x, h.y), m.Int(2)))
                view_.PlayMovementSound(h, m.Int(2), m.values[3] != 0, m.values[4] != 0);
        }
        return {};
    }
    case 'C':
        if (m.values[0] != 0)
            view_.PlayImpactSound();
        // The second number is optional: "C1" leaves one value and plays just the impact, while
        // "C0 1" plays just the hit.
        if (m.values.size() > 1 && m.values[1] != 0)
            view_.PlayHitSound();
        return {};
    case 'D':
        if (!OnMap(m, 0))
            return Fail("hex off the map");
        view_.ShowChargeAt(Hex(m, 0));
        return {};
    case 'E': {
        // The side comes first, so the hex starts at index 1. The parser only ensures that the
        // radius is not negative; the upper limit is applied here, with 100 accepted and 101
        // refused.
        if (!OnMap(m, 1) || m.values[3] > RemoteMessage::kMaxIlluminationRadius)
            return Fail("illumination off the map or too wide");
        battle_.AddIllumination(IlluminationZone(m.Int(0), m.Int(1), m.Int(2), m.Int(3)));
        view_.SetModified();
        return {};
    }
    case 'F': {
        if (!OnMap(m, 0))
            return Fail("hex off the map");
        // Cleaning can leave nothing, for instance when the text held control characters alone;
        // the message then succeeds without showing anything.
        const std::string text = CleanText(m.text, kMaxChat);
        if (!text.empty())
            view_.ShowFloatingText(Hex(m, 0), text);
        return {};
    }
    case 'G': {
        PlacedUnit unit;
        std::istringstream in(m.records[0]);
        // The record is read into a local unit, so one that fails or names no type is not added to
        // the eliminated list.
        if (!unit.Read(in, battle_.oob, battle_.fileVersion > 1) || !unit.type)
            return Fail("unit unreadable");
        battle_.eliminated.Append(unit);
        view_.SetModified();
        return {};
    }
    case 'J': {
        if (!OnMap(m, 0))
            return Fail("hex off the map");
        if (Shown(Hex(m, 0)))
            view_.PlayRallySound(Hex(m, 0), m.Int(2));
        return {true, kActionPause, {}};
    }
    case 'S': {
        // A support entry of the side to move, as its machine left it (missions spent, the
        // next arrival): only that side's own entries, each staying the entry it was.
        auto* entry = NthNode(battle_.support, m.values[0]);
        if (!entry)
            return Fail("no such support entry");
        SupportEntry read;
        std::istringstream in(m.records[0]);
        if (!read.Read(in, battle_.oob))
            return Fail("support entry unreadable");
        if (read.type != entry->value.type)
            return Fail("another support entry");
        if (NationSide(read.type->Nation()) != battle_.turn.side)
            return Fail("support of the side not moving");
        // Reached after every check, so a refused record leaves the entry alone. The value is
        // replaced inside its node, which keeps the numbering of the list for later messages.
        entry->value = read;
        view_.SetModified();
        return {};
    }
    case 'a': {
        const HexPos h = Hex(m, 0);
        if (!battle_.OnMap(h))
            return Fail("hex off the map");
        if (Shown(h))
            view_.SelectAndScrollTo(h);
        view_.PlayAssaultCue(h);
        // Set outside the Shown test because sighting is part of the battle: the side not to move
        // gets it even when nothing is displayed here.
        battle_.SightingAt(OtherSide(toMove), h.x, h.y) = 2;
        view_.SetModified();
        return {true, kActionPause, {}};
    }
    case 'b': {
        const HexPos h = Hex(m, 0);
        if (!battle_.OnMap(h))
            return Fail("hex off the map");
        // An owner of -1 is let through; any other number must be a nation that belongs to a side.
        const std::int32_t owner = m.Int(3);
        if (owner != -1 && NationSide(owner) < 0)
            return Fail("no such nation");
        ObjectiveCell& cell = battle_.objectives.At(h.x, h.y);
        cell.value = m.Int(2);
        if (battle_.fileVersion >= 6)
            cell.owner = owner;
        // The side comes from the cell and not from the message, because below file version 6 the
        // cell keeps its earlier owner.
        const std::int32_t side = NationSide(cell.owner);
        if (side >= 0 && !battle_.IsHiddenByFog(side) && view_.SelectedHex() == h)
            view_.ShowHexInPanel(h);
        view_.SetModified();
        return {};
    }
    case 'c': {
        // The two flags are single digits with no blank between them: "c10hello" gives true, false
        // and "hello".
        view_.ShowChat(m.values[0] != 0, m.values[1] != 0, CleanText(m.text, kMaxChat));
        return {};
    }
    case 'd':
        return ReceivePlayerRecord(m);
    case 'e':
        return ReceiveJoin(m);
    case 'f':
        return ReceiveFire(m);
    case 'g':
        return ReceiveHexState(m, false, false);
    case 'h':
        return ReceiveHexState(m, true, false);
    case 'o':
        return ReceiveHexState(m, false, true);
    case 'i': {
        // A number past the end of the list is ignored and the message still succeeds, unlike 'S'
        // and 'r', which fail.
        if (auto* entry = NthNode(battle_.reinforcements, m.values[0])) {
            battle_.ArriveReinforcement(entry);
            view_.SetModified();
        }
        return {};
    }
    case 'j':
        // The message carries the player's id but no side, so both sides are tried.
        roster_.MarkReady(m.Id(0), 0);
        roster_.MarkReady(m.Id(0), 1);
        view_.OnRosterChanged();
        return {};
    case 'k':
        // The key is the rest of the message exactly as it came, blanks and line breaks included.
        sessionKey_ = m.text;
        view_.OnEncryptionKeyReceived(sessionKey_);
        return {};
    case 'l': {
        const HexPos h = Hex(m, 0);
        // Nothing in the battle changes, so a hex off the map merely drops the cue; the pause is
        // returned either way.
        if (battle_.OnMap(h)) {
            if (Shown(h))
                view_.CenterOnHex(h);
            view_.PlayMineCue(h);
        }
        return {true, kActionPause, {}};
    }
    case 'm': {
        // The values are unit id, weapon number, load number, column, row and arrival flag. "m57 1
        // 0 12 8 1" is unit 57 with its second mounted weapon and first load, arriving at hex 12,
        // 8.
        if (!OnMap(m, 3))
            return Fail("hex off the map");
        const OobNode* node = battle_.oob.FindNode(m.Int(0));
        if (!node || !node->IsUnit())
            return Fail("no such unit");
        // The cast relies on the IsUnit test just above; other nodes of the order of battle must
        // not get this far.
        const auto* unit = static_cast<const UnitNode*>(node);
        // The weapon: one of a vehicle's mounted weapons, else the unit's own.
        const WeaponRecord* weapon = unit->WeaponRecord();
        if (const MountedWeaponList* mounted = unit->MountedWeapons(); mounted) {
            const auto* w = mounted->Head();
            // Numbers count from 0. With two mounted weapons, number 1 stops at the second, while
            // number 2 runs off the end, leaves w null and is refused.
            for (std::int64_t i = 0; w && i < m.values[1]; ++i)
                w = w->next;
            if (!w)
                return Fail("no such weapon");
            weapon = w->value->WeaponRecord();
        } else if (m.values[1] != 0) {
            // Without a mounted list there is just the unit's own weapon, so 0 is the one valid
            // number.
            return Fail("no such weapon");
        }
        if (weapon) {
            // The load number must be below the count: with three loads, 0 to 2 are accepted.
            std::int64_t loads = 0;
            for (auto* l = weapon->loads.Head(); l; l = l->next)
                ++loads;
            if (m.values[2] >= loads)
                return Fail("no such load");
        }
        // A mission's arrival spends the mission here as on the sender, so that every
        // machine's support list (and a replay's) stays the sender's.
        if (m.values[5] != 0) {
            for (SupportEntry& e : battle_.support) {
                // The -1 test is needed because -1 would otherwise pass as a turn already reached.
                // On turn 5 an entry available from turn 5 qualifies and one from turn 6 does not.
                if (e.type == unit && e.missions > 0 && e.availableTurn != -1 &&
                    e.availableTurn <= battle_.turn.turn) {
                    e.UseMission();
                    view_.SetModified();
                    // One arrival spends one mission, even when the unit has several entries that
                    // qualify.
                    break;
                }
            }
        }
        view_.ShowSupportMission(unit, m.Int(1), m.Int(2), Hex(m, 3), m.values[5] != 0);
        return {};
    }
    case 'p':
        view_.AdvancePhase(false);
        return {};
    case 'q':
        // The player lists and the local side are exchanged together, so this machine's players
        // stay on its own side.
        roster_.Swap();
        modes_.localSide = OtherSide(modes_.localSide);
        view_.RestartTurnTimer();
        view_.OnRosterChanged();
        return {};
    case 'r': {
        auto& groups = battle_.ArrivedGroups();
        auto* group = NthNode(groups, m.values[0]);
        if (!group)
            return Fail("no such arrived group");
        // Removal renumbers the groups behind: once group 0 is gone, the former group 1 answers to
        // 0. Such messages must therefore be applied in the order they were sent.
        groups.Remove(group);
        view_.SetModified();
        return {};
    }
    case 's':
        return ReceiveState(m);
    case 't':
        return ReceiveOrgAssignment(m);
    case 'u':
        return ReceivePlayerSwitched(m);
    case 'v': {
        std::istringstream in(m.records[0]);
        if (!battle_.ReadTallies(in))
            return Fail("tallies unreadable");
        view_.SetModified();
        return {};
    }
    case 'w': {
        // The entries a phase start sends are the release entries it carried out (each
        // numbered in the list as it stood when it left): withdrawal entries stay in the
        // battle for their turn and are never removed.
        if (auto* entry = NthNode(battle_.releases, m.values[0])) {
            battle_.releases.Remove(entry);
            view_.SetModified();
        }
        return {};
    }
    case 'x':
        return ReceiveMove(m);
    case 'y':
        return ReceivePromote(m);
    case 'z':
        view_.ShowTimerWarning();
        return {};
    }
    // Every opcode with a layout has a case above, so a new layout entry without a case would end
    // here and be ignored without an error.
    return {};
}

// Serves three opcodes: 'g' sets neither flag, 'h' sets overwrite, and 'o' sets select, which
// scrolls to the hex if it is shown and asks for the pause.
RemoteReceiver::Result RemoteReceiver::ReceiveHexState(const RemoteMessage& m, bool overwrite,
                                                       bool select) {
    const HexPos h = Hex(m, 0);
    if (!battle_.OnMap(h))
        return Fail("hex off the map");
    std::istringstream in(m.records[0]);
    if (!battle_.ReadHexState(in, h, overwrite))
        return Fail("hex state unreadable");
    view_.SetModified();
    if (battle_.HexHasFeature(h.x, h.y, HexFeature::kCratered))
        view_.RedrawMap();
    if (select && Shown(h))
        view_.SelectAndScrollTo(h);
    else
        view_.RedrawHexAndPanel(h);
    return {true, select ? kActionPause : 0, {}};
}

// The values hold hex A at 0 and 1 and hex B at 2 and 3, with one record for each hex in the same
// order.
RemoteReceiver::Result RemoteReceiver::ReceiveMove(const RemoteMessage& m) {
    const HexPos a = Hex(m, 0), b = Hex(m, 2);
    if (!battle_.OnMap(a) || !battle_.OnMap(b))
        return Fail("hex off the map");
    // Both hexes change or neither: A's old state is kept to put back when B's record fails.
    std::ostringstream saved;
    battle_.WriteHexState(saved, a);
    std::istringstream inA(m.records[0]);
    if (!battle_.ReadHexState(inA, a, false))
        return Fail("hex state unreadable");
    std::istringstream inB(m.records[1]);
    if (!battle_.ReadHexState(inB, b, false)) {
        std::istringstream back(saved.str());
        // A already holds its new state here, so its saved text is read back with overwrite set,
        // unlike the two reads of the message.
        battle_.ReadHexState(back, a, true);
        return Fail("hex state unreadable");
    }
    // Must follow both reads; any earlier it would work on B as it was before the move.
    battle_.UpdateSpotted(b.x, b.y, -1);
    view_.SetModified();
    // A cratered hex changes the ground drawn around it: the whole map is drawn again.
    if (battle_.HexHasFeature(a.x, a.y, HexFeature::kCratered) ||
        battle_.HexHasFeature(b.x, b.y, HexFeature::kCratered))
        view_.RedrawMap();
    // The view follows the move to B if B may be shown, else stays with A if A may be. With
    // neither shown nothing is selected, and B is redrawn only if the watching side sees it.
    if (Shown(b)) {
        view_.RedrawHexAround(a);
        view_.SelectAndScrollTo(b);
    } else if (Shown(a)) {
        view_.SelectAndScrollTo(a);
    } else {
        view_.RedrawHexAround(a);
        if (ModeState::IsSeenByWatchingSide(battle_, b.x, b.y))
            view_.RedrawHexAndPanel(b);
    }
    if (battle_.objectives.At(b.x, b.y).kind != ObjectiveKind::kNone && view_.ShowsObjectives())
        view_.RedrawHexAndPanel(b);
    return {true, kActionPause, {}};
}

RemoteReceiver::Result RemoteReceiver::ReceiveFire(const RemoteMessage& m) {
    const std::size_t n = static_cast<std::size_t>(m.values[0]);
    // The hexes come after a list of varying length. In "f2 0 3 10 11 12 13" n is 2, the positions
    // are 0 and 3, the firer's hex starts at index 3 and the target's at index 5.
    const HexPos firer = Hex(m, 1 + n), target = Hex(m, 3 + n);
    if (!battle_.OnMap(firer) || !battle_.OnMap(target))
        return Fail("hex off the map");
    std::vector<int> positions;
    const UnitStack& stack = battle_.StackAt(firer.x, firer.y);
    // All positions are checked before spotting or the view is touched, so one empty position
    // refuses the whole fire with nothing changed.
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t p = m.Int(1 + i);
        if (!ScenarioState::NodeAt(stack, p))
            return Fail("no unit at a fire position");
        positions.push_back(p);
    }
    battle_.UpdateSpotted(target.x, target.y, battle_.HexOwnerSide(firer.x, firer.y));
    if (Shown(target))
        view_.SelectAndScrollTo(target);
    else
        view_.RedrawHexAndPanel(target);
    view_.AnimateFire(firer, target, positions);
    return {true, kActionPause, {}};
}

RemoteReceiver::Result RemoteReceiver::ReceiveState(const RemoteMessage& m) {
    const std::int32_t sender = m.Int(0);
    // The machine on the host's side takes the sender's side and the other machine the opposite:
    // for sender 0 that is side 0 and side 1.
    const std::int32_t newLocal = modes_.hostSide ? sender : OtherSide(sender);
    const bool raise = !modes_.replaying;
    // Read into a scratch battle first: a text that fails, or names data outside the
    // scenario and data folders, leaves this machine's battle as it was.
    {
        std::istringstream in(m.records[0]);
        if (!ScratchBattle::Check(battle_, in, raise))
            return Fail("battle unreadable or with unsafe data paths");
    }
    // This machine keeps its own choice of who plays its side.
    const AiSideControl own = battle_.SideControl(newLocal);
    // A second stream is needed because the check consumed its own. From here on the battle is
    // replaced, which is why this side's control was copied beforehand.
    std::istringstream in(m.records[0]);
    if (!battle_.ReadBattle(in, raise))
        return Fail("battle unreadable");
    // Compared before localSide is overwritten; afterwards the change of side could no longer be
    // seen.
    if (newLocal != modes_.localSide)
        roster_.Swap();
    modes_.localSide = newLocal;
    // Read before the flags are turned below, which clear it for the local side.
    const bool fog = battle_.IsHiddenByFog(newLocal);
    if (modes_.replaying) {
        // In a replay both sides are set to manual, whatever control the received battle gave
        // them.
        battle_.SetManual(0);
        battle_.SetManual(1);
    } else if (own.control != battle_.SideControl(newLocal).control) {
        if (own.control == 0)
            battle_.SetManual(newLocal);
        else
            battle_.SetAutomatic(newLocal, own.fog != 0);
    }
    if (!modes_.hostSide) {
        // The local side's flag moves across: if side 1 is local and hidden by fog, side 1 ends
        // clear and side 0 fogged. If it was not hidden, both end clear.
        battle_.SetFogOfWar(newLocal, false);
        battle_.SetFogOfWar(OtherSide(newLocal), fog);
    }
    // Assignments start again from the commander holding everything. The view shows the
    // new battle first: what it showed of the old order of battle is gone.
    roster_.ResetOrgAssignments(0, battle_);
    roster_.ResetOrgAssignments(1, battle_);
    const bool shown = view_.OnBattleLoaded();
    // Called even when the battle could not be shown, since the assignments have been reset by
    // then. That failure does not bring the old battle back.
    view_.OnRosterChanged();
    if (!shown)
        return Fail("the battle could not be shown");
    return {};
}

// Shared by 'd' and 'e'. On the host it also passes the player on to everyone, so the other
// machines add the same record.
void RemoteReceiver::AddPlayer(const std::string& name, std::int32_t side, std::uint32_t id) {
    const PlayerRecord& r = roster_.AddPlayer(name, side, id, battle_);
    // Taken after the player was added, so the size tests below count the new player too.
    const auto& list = roster_.Side(side);
    if (modes_.mode == GameMode::kHost) {
        std::ostringstream d;
        // Built from the roster's record and not from the arguments, so that the others get the
        // name as stored here. Id 42 named Blue on side 1 gives "d1 42 Blue".
        d << 'd' << side << ' ' << r.id << ' ' << r.name;
        view_.Transmit(d.str(), 0);
    } else if (!modes_.hostSide && id == localId_ && list.size() == 1) {
        // Being the only player on the list makes this one the commander, who is then asked for
        // the key.
        view_.ShowMessage("You are the Commander for your side", kMultiPlayer);
        view_.EnableCommanderButtons(true);
        view_.AskForKey();
    }
    if (side != modes_.localSide && list.size() > 1)
        modes_.scrollToEnemy = false;
    view_.OnRosterChanged();
}

RemoteReceiver::Result RemoteReceiver::ReceivePlayerRecord(const RemoteMessage& m) {
    // Must come before AddPlayer, which compares the player's side with the local side.
    if (m.Id(1) == localId_)
        modes_.localSide = m.Int(0);
    AddPlayer(m.text, m.Int(0), m.Id(1));
    return {};
}

RemoteReceiver::Result RemoteReceiver::ReceiveJoin(const RemoteMessage& m) {
    // Only the host admits players; the others learn of them from the 'd' record that AddPlayer
    // sends out.
    if (modes_.mode != GameMode::kHost)
        return {};
    // The caller named its side as seen with the host on side 0.
    const std::int32_t side = modes_.localSide == 0 ? m.Int(1) : OtherSide(m.Int(1));
    AddPlayer(m.text, side, m.Id(0));
    return {};
}

RemoteReceiver::Result RemoteReceiver::ReceiveOrgAssignment(const RemoteMessage& m) {
    const std::int32_t side = m.Int(0);
    std::vector<std::int32_t> orgs;
    const std::size_t n = static_cast<std::size_t>(m.values[2]);
    // Ids unknown to the order of battle are left out without an error: for a list of 10 and 11
    // where 11 is not found, the player gets 10 alone.
    for (std::size_t i = 0; i < n; ++i)
        if (battle_.oob.FindNode(m.Int(3 + i)))
            orgs.push_back(m.Int(3 + i));
    roster_.SetPlayerOrgs(m.Id(1), side, orgs);
    view_.OnRosterChanged();
    if (m.Id(1) == localId_)
        view_.ShowMessage("Your org assignments have been changed", kMultiPlayer);
    return {};
}

RemoteReceiver::Result RemoteReceiver::ReceivePlayerSwitched(const RemoteMessage& m) {
    const std::int32_t side = m.Int(0);
    if (m.Id(1) == localId_) {
        modes_.localSide = side;
        // Flipped along with the local side, because ReceiveState works out this machine's side
        // from hostSide and the sender.
        modes_.hostSide = !modes_.hostSide;
        // The fog of war turns as for a received state: the new local side's flag moves to
        // the other side and the local side sees everything.
        const bool fog = battle_.IsHiddenByFog(side);
        battle_.SetFogOfWar(OtherSide(side), fog);
        battle_.SetFogOfWar(side, false);
        view_.RedrawMap();
        view_.DiscardUndoMarks();
        view_.OnRosterChanged();
        view_.ShowMessage("You have been switched to the other side", kMultiPlayer);
    } else {
        view_.OnRosterChanged();
        view_.ShowMessage("Player '" + CleanText(m.text, SidePlayerLists::kMaxName) +
                              "' has changed sides",
                          kMultiPlayer);
    }
    // Asked after either branch, with localSide already updated, so the buttons match the side the
    // player is on now.
    view_.EnableCommanderButtons(roster_.IsCommander(localId_, modes_.localSide));
    return {};
}

RemoteReceiver::Result RemoteReceiver::ReceivePromote(const RemoteMessage& m) {
    const std::int32_t side = m.Int(1);
    // Taken before the move, as the notices below depend on who commanded until then. If player 42
    // replaces 7, machine 7 reports a demotion and machine 42 a promotion; the rest show no
    // message.
    const auto old = roster_.Commander(side);
    // A player who cannot be moved leaves everything as it was, and the message still counts as
    // done.
    if (!roster_.MovePlayerToFront(m.Int(0), side))
        return {};
    view_.OnRosterChanged();
    if (modes_.mode != GameMode::kHost) {
        const auto now = roster_.Commander(side);
        if (old == localId_ && now != localId_) {
            view_.ShowMessage("You have been demoted from Commander of your side", kMultiPlayer);
            view_.EnableCommanderButtons(false);
        } else if (now == localId_ && old != localId_) {
            view_.ShowMessage("You have been promoted to Commander of your side", kMultiPlayer);
            view_.EnableCommanderButtons(true);
        }
    }
    return {};
}
