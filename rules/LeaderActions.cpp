// Leaders: rally, command tests and recovery at the start of a phase, support calls with the
// scatter of support and indirect fire, and the special charge.

#include "rules/LeaderActions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::uint32_t kFiredAt = 0x80; // fired at since its side's last phase
constexpr std::uint32_t kChargeClears =
    UnitStatus::kOnGround | UnitStatus::kPinned | UnitStatus::kDemoralized | UnitStatus::kDisrupted;

// A unit without a type rates 0, so the sums built on the rating need no null test.
std::int32_t RatingOf(const PlacedUnit& u) {
    return u.type ? u.type->Quality() : 0;
}
// Null for a unit without a type or a type without a parent; callers must test for it before they
// compare or use it.
const OobNode* FormationOf(const PlacedUnit& u) {
    return u.type ? u.type->Parent() : nullptr;
}

// The text with each %s replaced by the next of the given words.
String Format(const char* text, std::initializer_list<const char*> words) {
    // A %s beyond the last word is dropped and words left over are ignored. A lone % is copied as
    // it stands, even at the end of the text.
    std::string out;
    auto word = words.begin();
    for (const char* p = text; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (word != words.end())
                out += *word++;
            ++p;
        } else {
            out += *p;
        }
    }
    return String(out);
}

} // namespace

LeaderActions::LeaderActions() = default;

// Returns false so that a check can store its reason and leave in one statement. A success doesn't
// clear the text, so it means something only after a failure.
bool LeaderActions::Fail(const char* text) {
    leaderActionError_ = text;
    return false;
}

// The flag has to match the order of the %s in the text: set, the nation's name fills the first
// and the charge's name the second; clear, the charge's name is the only word.
bool LeaderActions::FailCharge(const char* text, bool nationFirst) {
    const ProgramSettings& settings = ProgramSettings::Current();
    const char* name = settings.chargeName.c_str();
    if (nationFirst)
        leaderActionError_ = Format(text, {NationName(settings.chargeNation), name});
    else
        leaderActionError_ = Format(text, {name});
    return false;
}

// The level read is that of the formation the leader belongs to, not of the leader's own type. The
// result bounds a charge in hexes and sets how fast a superior's help fades in CommandTest.
// Without a formation, or at a level not listed, it is 1.
std::int32_t LeaderActions::CommandRadius(const OobNode* type) {
    const OobNode* formation = type ? type->Parent() : nullptr;
    if (!formation)
        return 1;
    switch (formation->Level()) {
    case OobLevel::kDivision:
        return 71;
    case OobLevel::kBrigade:
        return 54;
    case OobLevel::kRegiment:
        return 27;
    case OobLevel::kBattalion:
        return 9;
    case OobLevel::kCompany:
        return 3;
    default:
        return 1;
    }
}

// Leaves room for the third of the allowance that a rally or a support call costs. With an
// allowance of 10 the limit is 20 / 3 = 6, and the cost of 10 / 3 = 3 brings the total to 9; both
// divisions round down, so the sum can't pass the allowance.
bool LeaderActions::HasMovementLeft(const StackNode* leader) const {
    return leader->value.movementUsed <= MoveAllowance(leader) * 2 / 3;
}

// ---- Rally --------------------------------------------------------------------------------

LeaderActions::StackNode* LeaderActions::FindRallyLeader(std::int32_t x, std::int32_t y,
                                                         const int* positions, int count) {
    // The first match in the order of the selected nodes wins, so with several fit leaders that
    // order decides who acts and who pays.
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes)
        if (IsLeader(n->value) && HasMovementLeft(n))
            return n;
    return nullptr;
}

bool LeaderActions::SelectedLeaderIs(std::int32_t x, std::int32_t y, const int* positions,
                                     int count, std::int32_t typeId) {
    if (!map.Contains(x, y) || !HexHasSetupWeapon(x, y))
        return false;
    // Only the leader who would act is compared. If the first fit leader has type 7 and a second
    // has type 9, asking for 9 gives false.
    const StackNode* leader = FindRallyLeader(x, y, positions, count);
    return leader && leader->value.type && leader->value.type->Id() == typeId;
}

void LeaderActions::Rally(String& result, std::int32_t x, std::int32_t y, const int* positions,
                          int count, int& rallied) {
    // A default String stands for success, which includes a rally where every roll failed; the
    // count tells the two apart.
    result = TryRally(x, y, positions, count, rallied) ? String() : leaderActionError_;
}

bool LeaderActions::TryRally(std::int32_t x, std::int32_t y, const int* positions, int count,
                             int& rallied) {
    // Zeroed before the checks, so a refused rally reports no units.
    rallied = 0;
    if (!map.Contains(x, y) || SideOfHex(x, y) != turn.side)
        return Fail("Selected hex does not contain valid units to rally");
    if (!HexHasSuppressed(x, y))
        return Fail("There are no Demoralized or Pinned units in current hex");
    if (count < 1)
        return Fail("No leaders have been selected to rally");
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    StackNode* leader = nullptr;
    // Tells a selection without leaders from one whose leaders have all moved too far, as the two
    // get different messages.
    bool anyLeader = false;
    for (StackNode* n : nodes) {
        if (!IsLeader(n->value))
            continue;
        anyLeader = true;
        if (HasMovementLeft(n)) {
            leader = n;
            break;
        }
    }
    if (!leader)
        return Fail(anyLeader ? "Leader has insufficient movement points to rally"
                              : "No leaders have been selected to rally");
    RallyUnits(leader, x, y, rallied);
    return true;
}

// Tests the whole stack of the hex, not just the selected units. The leader pays once, however
// many units come back and even if none does.
void LeaderActions::RallyUnits(StackNode* leader, std::int32_t x, std::int32_t y, int& rallied) {
    const OobNode* formation = FormationOf(leader->value);
    const std::int32_t rating = RatingOf(leader->value);
    const int motivator = CarriesChargeWeapon(leader) ? 1 : 0;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next) {
        PlacedUnit& u = n->value;
        std::uint32_t state;
        // Demoralized is looked at first and only the state found is cleared, so a unit that is
        // both stays Pinned after a successful roll.
        if (u.HasStatus(UnitStatus::kDemoralized))
            state = UnitStatus::kDemoralized;
        else if (u.HasStatus(UnitStatus::kPinned))
            state = UnitStatus::kPinned;
        else
            continue;
        // Units of the leader's own formation, or of one below it, roll against his rating less
        // one, others against 1. With rating 5 and a charge weapon that makes 4 + 1 = 5 for his
        // own and 1 + 1 = 2 for the rest.
        const int a = formation && u.type && u.type->IsWithin(formation) ? rating - 1 : 1;
        if (RandomInt(6) <= a + motivator) {
            u.ClearStatus(state);
            // A rallied unit isn't fresh yet: it goes on as Disrupted, which RecoverUnit may lift
            // at a later phase start.
            u.SetStatus(UnitStatus::kDisrupted);
            ChargeMovement(n, MoveAllowance(n) / 3);
            ++rallied;
        }
    }
    ChargeMovement(leader, MoveAllowance(leader) / 3);
    leader->value.ClearStatus(UnitStatus::kConcealed);
    SyncCarriedMovement(leader);
}

// ---- Support ------------------------------------------------------------------------------

bool LeaderActions::CanCallSupport(std::int32_t x, std::int32_t y, const int* positions,
                                   int count) {
    if (!map.Contains(x, y) || SideOfHex(x, y) != turn.side)
        return Fail("Selected hex does not contain valid units to call support");
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    // The set-up weapon is looked for in the whole hex and serves leaders only. A vehicle needs
    // its own and may call whatever movement it has used.
    const bool radio = HexHasSetupWeapon(x, y);
    for (const StackNode* n : nodes) {
        const PlacedUnit& u = n->value;
        if (IsLeader(u) && HasMovementLeft(n) && radio)
            return true;
        if (IsVehicle(u) && VehicleHasSetupWeapon(n))
            return true;
    }
    // This overwrites the stored error on every miss, so code that probes many positions has to
    // save the text and put it back.
    return Fail("No valid leader or vehicle has been selected to call support");
}

void LeaderActions::CallSupport(String& result, std::int32_t x, std::int32_t y,
                                const int* positions, int count) {
    result = TryCallSupport(x, y, positions, count) ? String() : leaderActionError_;
}

bool LeaderActions::TryCallSupport(std::int32_t x, std::int32_t y, const int* positions,
                                   int count) {
    if (!CanCallSupport(x, y, positions, count))
        return false;
    // A call that passed on a vehicle's account finds no fit leader here when none is selected,
    // and then costs no movement.
    if (StackNode* leader = FindRallyLeader(x, y, positions, count))
        ChargeMovement(leader, MoveAllowance(leader) / 3);
    return true;
}

// Searches from the cursor's hex onward, that hex included, and leaves the cursor on the hex
// found. A caller who wants the next one must move the cursor first, or the same unit comes up
// again.
bool LeaderActions::FindSupportCaller(HexPos& cursor, int& position, int& found) {
    found = 1;
    const std::int32_t w = map.Width();
    const std::int32_t h = map.Height();
    if (w <= 0 || h <= 0) {
        found = 0;
        return false;
    }
    if (!map.Contains(cursor.x, cursor.y))
        cursor = HexPos(0, 0);
    // The last position tried is kept in the error text's stead; the caller's error stays.
    const String error = leaderActionError_;
    // Widened before the multiplication, so the product can't overflow 32 bits on a large map.
    const std::int64_t hexes = static_cast<std::int64_t>(w) * h;
    for (std::int64_t i = 0; i < hexes; ++i) {
        const int n = static_cast<int>(StackAt(cursor.x, cursor.y).Count());
        for (int p = 1; p <= n; ++p) {
            // Positions count from 1. Each is tried alone, so a success names the very unit that
            // can call.
            const int selection[1] = {p};
            if (CanCallSupport(cursor.x, cursor.y, selection, 1)) {
                position = p;
                leaderActionError_ = error;
                return true;
            }
        }
        // Columns run fastest and the last hex wraps to the first, so the loop visits each hex
        // once wherever it starts. After a fruitless sweep the cursor is back where it began.
        if (++cursor.x >= w) {
            cursor.x = 0;
            if (++cursor.y >= h)
                cursor.y = 0;
        }
    }
    leaderActionError_ = error;
    found = 0;
    return false;
}

// ---- Scatter ------------------------------------------------------------------------------

int LeaderActions::RatingScatterSteps(const OobNode* type) {
    // From quality 2 to 6 the steps are 6 less the quality, and 7 counts as 6. A null type, a type
    // that isn't a unit and any other quality all get the worst value, 5.
    const UnitNode* unit = type ? type->AsUnit() : nullptr;
    switch (unit ? unit->Quality() : -1) {
    case 2:
        return 4;
    case 3:
        return 3;
    case 4:
        return 2;
    case 5:
        return 1;
    case 6:
    case 7:
        return 0;
    default:
        return 5;
    }
}

// Support other than aircraft scatters two steps more: quality 4 gives 2 for an aircraft and 4 for
// a gun. A null type ends at 5 + 2 = 7.
int LeaderActions::OffboardScatterSteps(const OobNode* supportType) const {
    int steps = RatingScatterSteps(supportType);
    const UnitNode* unit = supportType ? supportType->AsUnit() : nullptr;
    const VehicleRecord* rec = unit ? unit->VehicleRecord() : nullptr;
    if (!(rec && rec->HasFlag(VehicleFlags::kAircraft)))
        steps += 2;
    return steps;
}

// With no unit to judge by, the answer is 10, twice the worst that a rating can give.
int LeaderActions::CallerScatterSteps(std::int32_t x, std::int32_t y, int position) const {
    if (!map.Contains(x, y))
        return 10;
    const StackNode* n = NodeAtPosition(x, y, position);
    return n ? RatingScatterSteps(n->value.type) : 10;
}

int LeaderActions::IndirectScatterSteps(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                        std::int32_t y2) {
    // One step for each ten hexes begun: range 10 gives 1, 11 gives 2, 23 gives 3, and the same
    // hex gives 0.
    return (HexDistance(x1, y1, x2, y2) + 9) / 10;
}

// A random walk in which each step goes to a neighbour or stays, so the target ends at most as
// many hexes away as there are steps. An off-map target is left alone.
void LeaderActions::ScatterSteps(HexPos& target, int steps) {
    if (!map.Contains(target.x, target.y))
        return;
    for (int i = 0; i < steps; ++i) {
        scatterChoice_.Restart();
        HexPos chosen = target;
        scatterChoice_.Choose(); // the hex itself is the first candidate
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            HexPos n;
            // The neighbour is tested first so that hexes off the map never count as candidates in
            // the draw.
            if (HexNeighbour(d, target.x, target.y, n, map.Width(), map.Height()) &&
                scatterChoice_.Choose())
                chosen = n;
        }
        target = chosen;
    }
}

void LeaderActions::ScatterSupportTarget(HexPos& target, std::int32_t x, std::int32_t y) {
    // Stands when the hex holds no unit able to call, or lies off the map.
    int steps = 10;
    if (map.Contains(x, y) && map.Contains(target.x, target.y)) {
        // The probing below goes through CanCallSupport, which writes the error text; the caller's
        // own is put back afterwards.
        const String error = leaderActionError_;
        const int n = static_cast<int>(StackAt(x, y).Count());
        for (int p = 1; p <= n; ++p) {
            const int selection[1] = {p};
            if (!CanCallSupport(x, y, selection, 1))
                continue;
            const StackNode* caller = NodeAtPosition(x, y, p);
            steps = RatingScatterSteps(caller->value.type);
            const int mode = IsAirborne(caller) ? kObserverAloft : kBothOnGround;
            // A target the caller can't see costs five steps more, unless the hex has a weapon set
            // up: quality 4 then gives 2 + 5 = 7 instead of 2.
            if (!HexHasWeaponSetUp(x, y) && !CanSee(x, y, target.x, target.y, mode))
                steps += 5;
            // The first able caller in the stack settles the steps, even if a better one stands
            // further down.
            break;
        }
        leaderActionError_ = error;
    }
    ScatterSteps(target, steps);
}

void LeaderActions::ScatterOffboardTarget(HexPos& target, const OobNode* supportType) {
    ScatterSteps(target, OffboardScatterSteps(supportType));
}

void LeaderActions::ScatterIndirectFire(HexPos& target, std::int32_t x, std::int32_t y,
                                        const int* positions, int count) {
    if (!map.Contains(x, y) || !map.Contains(target.x, target.y))
        return;
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    bool aboardFlying = false;
    bool illumination = false;
    int minimumRange = 0;
    for (const StackNode* n : nodes) {
        // Weapons that can't fire at the target have no say in the flags or the minimum range
        // below.
        if (!WeaponCanFireAt(n, x, y, target.x, target.y))
            continue;
        if (IsAboardFlyingVehicle(n))
            aboardFlying = true;
        const LoadRecord* load = CurrentLoad(n);
        if (load) {
            if (load->HasFlag(LoadFlags::kIllumination))
                illumination = true;
            // The largest minimum range of the firing loads counts, so the scattered hex isn't too
            // near for any of them.
            minimumRange = std::max(minimumRange, load->minimumRange);
        }
    }
    // Illumination scatters in every case. Other fire does so only between ground and ground, and
    // only when the path to the target is blocked; with a clear path the target stays as aimed.
    const bool ground = !HexHasFlyingAircraft(target.x, target.y) && !aboardFlying;
    if (!(ground || illumination))
        return;
    if (!illumination && PathClear(x, y, target.x, target.y, kBothOnGround))
        return;
    ScatterLimited(target, IndirectScatterSteps(x, y, target.x, target.y), x, y, minimumRange);
}

void LeaderActions::ScatterLimited(HexPos& target, int steps, std::int32_t fx, std::int32_t fy,
                                   int minimumRange) {
    // Measured once, before the walk, so that the steps together can't carry the fire beyond the
    // range first aimed at.
    const std::int32_t reach = HexDistance(fx, fy, target.x, target.y);
    for (int i = 0; i < steps; ++i) {
        limitedScatterChoice_.Restart();
        HexPos chosen = target;
        // The present hex is always a candidate, so a step with no fitting neighbour stays where
        // it is.
        limitedScatterChoice_.Choose();
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            HexPos n;
            if (!HexNeighbour(d, target.x, target.y, n, map.Width(), map.Height()))
                continue;
            const std::int32_t distance = HexDistance(fx, fy, n.x, n.y);
            // With a shot aimed at 12 hexes and a minimum range of 5, only neighbours 5 to 12
            // hexes from the firing hex are drawn.
            if (distance > reach || distance < minimumRange)
                continue;
            // Hexes in sight of the firing hex are passed over, so each step moves only to ground
            // the firer can't see.
            if (CanSee(fx, fy, n.x, n.y, kBothOnGround))
                continue;
            if (limitedScatterChoice_.Choose())
                chosen = n;
        }
        target = chosen;
    }
}

// ---- The charge ---------------------------------------------------------------------------

void LeaderActions::BerserkCharge(String& result, std::int32_t x, std::int32_t y,
                                  const int* positions, int count, HexList& redraw) {
    result = TryBerserkCharge(x, y, positions, count, redraw) ? String() : leaderActionError_;
}

// The checks up to the choice of leader leave the number of attempts untouched. Only the first
// leader who is unmoved and not yet berserk is tried, and the outcome of his test ends the call.
bool LeaderActions::TryBerserkCharge(std::int32_t x, std::int32_t y, const int* positions,
                                     int count, HexList& redraw) {
    const std::int32_t chargeNation = ProgramSettings::Current().chargeNation;
    if (chargeNation == -1)
        return Fail("Berserk attacks have not been enabled for this game");
    if (!map.Contains(x, y) || SideOfHex(x, y) != turn.side)
        return FailCharge("Cannot conduct %s Charge of other side", false);
    if (ChargeNation(HexOwnerNation(x, y)) != chargeNation)
        return FailCharge("Only %s leaders can %s Charge", true);
    if (berserkLeft <= 0)
        return FailCharge("Limit to number of %s Charge attempts has been reached", false);
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        PlacedUnit& u = n->value;
        if (!IsLeader(u) || u.movementUsed != 0 || u.HasStatus(UnitStatus::kBerserk))
            continue;
        // Counted before the roll, so a failed test uses up an attempt as well.
        --berserkLeft;
        const int motivator = CarriesChargeWeapon(n) ? 1 : 0;
        // Passes when the roll is no higher than the rating, plus one for a charge weapon: rating
        // 3 with the weapon fails only on rolls above 4.
        if (RatingOf(u) + motivator < RandomInt(6)) {
            // A failure costs the leader his whole allowance, and movement used bars him from the
            // check above on a further try.
            u.movementUsed = MoveAllowance(n);
            return FailCharge("Leader has failed morale test for %s Charge", false);
        }
        ChargeFormation(n, x, y, redraw);
        return true;
    }
    return FailCharge("No valid leaders have been selected to %s Charge", false);
}

void LeaderActions::ChargeFormation(const StackNode* leader, std::int32_t x, std::int32_t y,
                                    HexList& redraw) {
    const OobNode* formation = FormationOf(leader->value);
    if (!formation)
        return;
    // The square of columns and rows within the radius, cut to the map, holds every hex in reach,
    // and the distance test then drops its corners. A company leader with radius 3 in column 1
    // scans columns 0 to 4.
    const std::int32_t r = CommandRadius(leader->value.type);
    const std::int32_t x0 = std::max(0, x - r);
    const std::int32_t x1 = std::min(map.Width() - 1, x + r);
    const std::int32_t y0 = std::max(0, y - r);
    const std::int32_t y1 = std::min(map.Height() - 1, y + r);
    for (std::int32_t hx = x0; hx <= x1; ++hx) {
        for (std::int32_t hy = y0; hy <= y1; ++hy) {
            if (HexDistance(x, y, hx, hy) > r)
                continue;
            bool changed = false;
            for (StackNode* n = StackAt(hx, hy).Head(); n; n = n->next) {
                PlacedUnit& u = n->value;
                // Men of the leader's formation and those below it join; riders, bearers of heavy
                // weapons and gun crews stay as they are, even in the same hex.
                if (!IsMan(u) || !u.type->IsWithin(formation) || IsRider(n) ||
                    CarriesHeavyWeapon(n) || HasCrewedGun(n))
                    continue;
                u.SetStatus(UnitStatus::kBerserk);
                u.ClearStatus(kChargeClears);
                // Noted per hex rather than per unit, so a full stack adds its hex only once.
                changed = true;
            }
            if (changed)
                redraw.Append(HexPos(hx, hy));
        }
    }
}

// ---- The start of a phase -----------------------------------------------------------------

void LeaderActions::PhaseRecovery(HexList& redraw, bool recover) {
    // Both the command tests and the recovery rolls look leaders up in this list, so it has to be
    // filled before either.
    BuildLeaderList();
    // Runs from the highest level down, since a leader's test depends on whether his superior is
    // in command, and that must be settled first. All tests come before recovery, which halves the
    // rating of leaders out of command.
    for (int level = OobLevel::kDivision; level <= OobLevel::kPlatoon; ++level)
        CommandTests(level, redraw);
    if (recover) {
        for (std::int32_t x = 0; x < map.Width(); ++x)
            for (std::int32_t y = 0; y < map.Height(); ++y)
                if (SideOfHex(x, y) == turn.side && RecoverHex(x, y))
                    redraw.Append(HexPos(x, y));
    }
    // The entries point at stack nodes, so the list isn't kept past the phase start, when stacks
    // may change.
    leaders_.Clear();
}

// Leaders are chosen by the side of their own nation, not by who holds the hex. The order, by
// column, row and then stack, matters: later lookups take the first leader of a formation they
// meet.
void LeaderActions::BuildLeaderList() {
    leaders_.Clear();
    for (std::int32_t x = 0; x < map.Width(); ++x)
        for (std::int32_t y = 0; y < map.Height(); ++y)
            for (StackNode* n = StackAt(x, y).Head(); n; n = n->next)
                if (IsLeader(n->value) && NationSide(NationOf(n->value)) == turn.side)
                    leaders_.Append(LeaderEntry{n, HexPos(x, y)});
}

void LeaderActions::CommandTests(int level, HexList& redraw) {
    for (LeaderEntry& e : leaders_) {
        const OobNode* formation = FormationOf(e.unit->value);
        // Each leader is tested in the pass of his formation's level; one without a formation
        // isn't tested and keeps his status.
        if (!formation || formation->Level() != level)
            continue;
        const std::uint32_t before = e.unit->value.status;
        CommandTest(e);
        // A leader that fell out of command or came back changed its hex.
        if (e.unit->value.status != before)
            redraw.Append(e.hex);
    }
}

void LeaderActions::CommandTest(LeaderEntry& leader) {
    PlacedUnit& u = leader.unit->value;
    std::int32_t a = RatingOf(u);
    const OobNode* formation = FormationOf(u);
    const OobNode* parent = formation ? formation->Parent() : nullptr;
    if (parent) {
        for (const LeaderEntry& e : leaders_) {
            if (FormationOf(e.unit->value) != parent)
                continue;
            if (!e.unit->value.HasStatus(UnitStatus::kOutOfCommand)) {
                // The chance of help from the superior falls with distance: with radius 9 it is 9
                // / 18, a half, at 9 hexes and 9 / 36, a quarter, at 27. The radius is at least 1,
                // so the divisor can't be zero.
                const double r = CommandRadius(e.unit->value.type);
                const double d = HexDistance(e.hex.x, e.hex.y, leader.hex.x, leader.hex.y);
                if (RandomUniform() < r / (r + d))
                    ++a;
            }
            // Only the first leader found for the parent formation counts; if he is out of
            // command, no other is asked.
            break;
        }
    }
    // The roll must be below the rating, not equal to it. The test works both ways: it can bring a
    // leader back into command or take him out of it.
    if (RandomInt(6) < a)
        u.ClearStatus(UnitStatus::kOutOfCommand);
    else
        u.SetStatus(UnitStatus::kOutOfCommand);
}

bool LeaderActions::RecoverHex(std::int32_t x, std::int32_t y) {
    bool changed = false;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next) {
        const std::uint32_t before = n->value.status;
        RecoverUnit(n, x, y);
        // Cleared only after RecoverUnit, which reads the mark to hold back units under fire. Its
        // removal also counts as a change, so the status is compared here instead of using
        // RecoverUnit's answer.
        n->value.ClearStatus(kFiredAt);
        if (n->value.status != before)
            changed = true;
    }
    return changed;
}

// Takes at most one step each phase, by the first state that matches. A Pinned unit becomes
// Disrupted now and can be free of that at the next phase at the earliest.
bool LeaderActions::RecoverUnit(StackNode* unit, std::int32_t x, std::int32_t y) {
    PlacedUnit& u = unit->value;
    const bool firedAt = u.HasStatus(kFiredAt);
    // The frenzy ends without a roll and whether or not the unit was fired at; only leaders come
    // out of it without being Disrupted.
    if (u.HasStatus(UnitStatus::kBerserk)) {
        u.ClearStatus(UnitStatus::kBerserk);
        if (!IsLeader(u))
            u.SetStatus(UnitStatus::kDisrupted);
        return true;
    }
    if (u.HasStatus(UnitStatus::kDisrupted)) {
        // A failed roll ends the unit's recovery here, so a Pinned or Demoralized state beside it
        // isn't tried in this phase.
        if (!RecoveryRoll(unit, x, y))
            return false;
        u.ClearStatus(UnitStatus::kDisrupted);
        return true;
    }
    if (u.HasStatus(UnitStatus::kPinned) && !firedAt) {
        u.ClearStatus(UnitStatus::kPinned);
        u.SetStatus(UnitStatus::kDisrupted);
        return true;
    }
    // Pinned units left alone recover without a roll, but Demoralized ones need a 1 as well. The
    // roll is drawn only if the unit wasn't fired at.
    if (u.HasStatus(UnitStatus::kDemoralized) && !firedAt && RandomInt(6) == 1) {
        u.ClearStatus(UnitStatus::kDemoralized);
        u.SetStatus(UnitStatus::kDisrupted);
        return true;
    }
    return false;
}

bool LeaderActions::RecoveryRoll(const StackNode* unit, std::int32_t x, std::int32_t y) {
    const OobNode* formation = FormationOf(unit->value);
    if (formation) {
        for (const LeaderEntry& e : leaders_) {
            if (FormationOf(e.unit->value) != formation)
                continue;
            std::int32_t rating = RatingOf(e.unit->value);
            // Halved rounding down, before the distance is applied: a 5 counts as 2.
            if (e.unit->value.HasStatus(UnitStatus::kOutOfCommand))
                rating /= 2;
            const std::int32_t d = HexDistance(e.hex.x, e.hex.y, x, y);
            // The division drops fractions, so help fades fast: rating 6 needs a roll of at most 7
            // in the same hex, 4 at one hex, 3 at two, and 1 from six hexes on. The first leader
            // of the formation decides alone.
            return rating / (d + 1) + 1 >= RandomInt(6);
        }
    }
    // Without a leader on the list only a 1 will do, the same as under a leader too far off to
    // help.
    return RandomInt(6) == 1;
}
