// The scenario and battle text: a header of ten lines, then tagged records, one a line,
// ending with the tag 0. Versions 1 to 7 are read; the writer always writes version 7.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unordered_set>

#include "common/GameTables.h"
#include "common/RegularFile.h"
#include "common/SafeFile.h"
#include "common/ScenarioState.h"
#include "common/TextInput.h"

namespace {

// These numbers are the file format itself, so changing one would make existing files unreadable.
// They also index the names in RecordName.
enum Tag : std::int32_t {
    kEnd = 0,
    kUnit = 1,
    kObjective = 2,
    kSighting = 3,
    kFeatures = 4,
    kEliminated = 5,
    kExited = 6,
    kRelease = 7,
    kArrivedGroup = 8,
    kReinforcement = 9,
    kFortificationOwner = 10,
    kSupport = 11,
    kWaypoint = 12,
    kWithdrawal = 13,
    kSmoke = 14,
    kIllumination = 15,
    kFortificationFacing = 16,
};

// The header accepts ground conditions from 0 to 4.
constexpr std::int32_t kConditionCount = 5;

// What a record of the tag holds, for the report of a read that failed there.
std::string RecordName(std::int32_t tag) {
    // The position in the table is the tag's value. The null at 0 stands for the end record, which
    // is never looked up.
    static const char* const names[] = {nullptr,
                                        "a unit record",
                                        "an objective record",
                                        "a sighting record",
                                        "a hex features record",
                                        "an eliminated unit record",
                                        "an exited unit record",
                                        "a release record",
                                        "an arrived group record",
                                        "a reinforcement record",
                                        "a fortification owner record",
                                        "a support record",
                                        "a waypoint record",
                                        "a withdrawal record",
                                        "a smoke record",
                                        "an illumination record",
                                        "a fortification facing record"};
    // The bound follows the table's length, so a tag added without a name is reported as unknown
    // instead of reading past the end.
    if (tag > 0 && tag < static_cast<std::int32_t>(std::size(names)))
        return names[tag];
    return "a record of unknown kind " + std::to_string(tag);
}

// "line N, what" where the stream stopped; only "what" when the stream cannot tell.
std::string AtLine(std::istream& in, const std::string& what) {
    // A result of zero or less means that the position is not known.
    const std::int64_t line = LineAtPosition(in);
    return line > 0 ? "line " + std::to_string(line) + ", " + what : what;
}

// Extracting a number leaves its line break in the stream; without this, the next ReadNameLine
// would get the remainder of the number's line.
void SkipRestOfLine(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// Guards values that are used as an index into arrays of two.
bool IsSide(std::int32_t side) {
    return side == 0 || side == 1;
}
// A stored side value of a grid: a side, or -1 for none.
bool IsSideOrNone(std::int32_t side) {
    return side >= -1 && side <= 1;
}

// Whether no vehicle or leader of the order of battle stands in two places: in two
// stacks, twice in one, or both on the map and in a group waiting to arrive. Squads and
// weapons are left out: a weapon group that drops some of its pieces, and a squad that the
// scenario editor breaks down, become several units of one node, each a piece of its own
// wherever it goes.
bool PlacesEachUnitOnce(const ScenarioState& s) {
    // One set serves the stacks, the schedule and the arrived groups together, so a repeat is
    // found across them as well as within one.
    std::unordered_set<const UnitNode*> placed;
    auto once = [&](const UnitList& units) {
        for (const PlacedUnit& u : units)
            if (!u.IsWeapon() && !(u.type && u.type->Kind() == OobKind::kSquad) &&
                !placed.insert(u.type).second)
                return false;
        return true;
    };
    for (const UnitStack& stack : s.stacks)
        if (!once(stack))
            return false;
    for (const ReinforcementEntry& entry : s.reinforcements)
        if (!once(entry.group.units))
            return false;
    for (const ArrivedGroupList& groups : s.arrived)
        for (const UnitGroup& group : groups)
            if (!once(group.units))
                return false;
    return true;
}

} // namespace

// Starts from a reset state and fills it step by step, so a false result can leave the object
// partly filled.
bool ScenarioState::ReadHeader(std::istream& in) {
    ScenarioState::Reset();

    std::int32_t v = 0;
    if (!(in >> v) || v < 1 || v > kFileVersion)
        return false;
    fileVersion = v;
    SkipRestOfLine(in);

    ReadNameLine(in, title);
    if (!in)
        return false;
    // A '|' in the title is replaced by a space before the title is kept.
    std::string t = title.str();
    for (char& c : t)
        if (c == '|')
            c = ' ';
    title = String(std::move(t));

    // A battle past its final turn, or with a last turn no scenario has, would never end.
    if (!turn.Read(in, v > 6) || !IsSide(turn.side) || turn.turn > turn.finalTurn ||
        turn.lastTurn < 1 || turn.lastTurn > kMaxLastTurn)
        return false;

    for (std::int32_t& level : victoryLevels)
        in >> level;
    // The file gives all four kinds of one side before the other side, while the arrays interleave
    // the sides: side 1, kind 2 is at index 5.
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 4; ++kind)
            in >> lossCounts[kind * 2 + side] >> lossPoints[kind * 2 + side];

    in >> victorySide >> options;
    if (!in || !IsSide(victorySide))
        return false;
    in >> visibility >> groundConditions;
    // Fields that an older version lacks are not extracted, as that would swallow the values that
    // follow them. The member keeps what it had after Reset.
    if (v > 2)
        in >> backgroundSound;
    // The allowances are read aside and kept only when every one is in range: a failed
    // read leaves none of them behind.
    std::int32_t smoke[2] = {};
    std::int32_t illum[2] = {};
    std::int32_t berserk = 0;
    if (v > 3)
        in >> smoke[0] >> smoke[1] >> berserk;
    if (v > 4)
        in >> illum[0] >> illum[1];
    // A failed extraction leaves the stream failed, so this one test covers all the numbers since
    // the last check.
    if (!in || groundConditions < 0 || groundConditions >= kConditionCount ||
        !IsAllowance(smoke[0]) || !IsAllowance(smoke[1]) || !IsAllowance(illum[0]) ||
        !IsAllowance(illum[1]))
        return false;
    smokeAllowance[0] = smoke[0];
    smokeAllowance[1] = smoke[1];
    illuminationAllowance[0] = illum[0];
    illuminationAllowance[1] = illum[1];
    berserkLeft = berserk;
    // Moves past the end of the numbers so that the map path is read from its own line.
    SkipRestOfLine(in);

    ReadNameLine(in, mapPath);
    ReadNameLine(in, oobPath);
    ReadNameLine(in, pdtPath);
    if (in.fail())
        return false;
    // The data must be loaded before any record is read: units are looked up in the order of
    // battle, and hexes are tested against the map.
    return LoadData();
}

// SwapReadState does not exchange the folders, and LoadData runs again on this object after the
// swap. The folders and the database must therefore be the same in both objects, and all three
// data paths must be known.
bool ScenarioState::CanAdoptRead(const ScenarioState& read) const {
    return &read != this && !read.mapPath.IsEmpty() && !read.oobPath.IsEmpty() &&
           !read.pdtPath.IsEmpty() && read.scenarioFolder_ == scenarioFolder_ &&
           read.dataFolder_ == dataFolder_ && read.oob.Database() == oob.Database();
}

// Exchanges the battle but not the folders, the failure text or the adopted object. A new member
// filled by the reader has to be added here too, or an adopted read would keep the old battle's
// value.
void ScenarioState::SwapReadState(ScenarioState& other) noexcept {
    using std::swap;
    swap(map, other.map);
    swap(turn, other.turn);
    swap(fileVersion, other.fileVersion);
    swap(title, other.title);
    swap(mapPath, other.mapPath);
    swap(oobPath, other.oobPath);
    swap(pdtPath, other.pdtPath);
    swap(options, other.options);
    swap(victorySide, other.victorySide);
    oob.Swap(other.oob);
    swap(stacks, other.stacks);
    swap(objectives, other.objectives);
    swap(sighting, other.sighting);
    swap(features, other.features);
    swap(fortificationOwner, other.fortificationOwner);
    swap(smoke, other.smoke);
    swap(fortificationFacing, other.fortificationFacing);
    swap(groundConditions, other.groundConditions);
    reinforcements.Swap(other.reinforcements);
    releases.Swap(other.releases);
    arrived[0].Swap(other.arrived[0]);
    arrived[1].Swap(other.arrived[1]);
    support.Swap(other.support);
    withdrawals.Swap(other.withdrawals);
    illumination.Swap(other.illumination);
    swap(visibility, other.visibility);
    swap(victoryLevels, other.victoryLevels);
    swap(lossCounts, other.lossCounts);
    swap(lossPoints, other.lossPoints);
    exited.Swap(other.exited);
    eliminated.Swap(other.eliminated);
    waypoints.Swap(other.waypoints);
    swap(backgroundSound, other.backgroundSound);
    swap(smokeAllowance, other.smokeAllowance);
    swap(illuminationAllowance, other.illuminationAllowance);
    swap(berserkLeft, other.berserkLeft);
}

// Either takes over a battle that another object has already read, leaving the stream untouched,
// or reads the header and then records until an end is found. A failure of the header, of a record
// or of the placement check leaves its reason in readFailure_.
bool ScenarioState::Read(std::istream& in, bool raiseVersion) {
    readFailure_.clear();
    recordsUnended_.clear();
    if (adoptedRead_) {
        // What the other battle object read becomes this one's, and it takes this one's
        // old battle; the layers above size and clear their own state as after a load.
        SwapReadState(*adoptedRead_);
        if (!LoadData())
            return false;
        if (raiseVersion)
            fileVersion = kFileVersion;
        return true;
    }
    if (!ReadHeader(in)) {
        SetReadFailure(AtLine(in, "the scenario's header"));
        return false;
    }
    // Held aside until the read has succeeded; a read that fails reports only its failure.
    std::string unended;
    for (;;) {
        std::int32_t tag = 0;
        if (!(in >> tag)) {
            // The end of the stream, or text that is no tag, ends the records as well.
            // Where, for the editor; the stream is left as the failed extraction left it.
            const std::ios::iostate state = in.rdstate();
            // Distinguishes a stream that ran out from one holding text that is not a number.
            const bool atEnd = in.eof();
            const std::int64_t line = LineAtPosition(in);
            in.setstate(state);
            const std::string where = line > 0 ? "line " + std::to_string(line) + ", " : "";
            unended = where + (atEnd ? "the file ends before its end record \"0\""
                                     : "a line that is neither a record nor the end record");
            break;
        }
        // Anything after the end record is left unread.
        if (tag == kEnd)
            break;
        std::string why;
        if (!ReadRecord(in, tag, &why)) {
            SetReadFailure(AtLine(in, RecordName(tag)) + (why.empty() ? "" : ": " + why));
            return false;
        }
    }
    // Can only be checked once all the records are in, since a unit on the map may appear again in
    // a later reinforcement record.
    if (!PlacesEachUnitOnce(*this)) {
        SetReadFailure("a unit stands in two places");
        return false;
    }
    // Units in version 1 carry no display side, so it is worked out here once they have all been
    // placed.
    if (fileVersion == 1)
        RecomputeDisplaySides();
    // Must wait until the records are read, because ReadRecord picks their layout by fileVersion.
    if (raiseVersion)
        fileVersion = kFileVersion;
    // Missing the end record does not fail the read; the reason is kept for whoever asks.
    recordsUnended_ = std::move(unended);
    return true;
}

// Each kind is read into local values and checked before it is stored, so a refused record adds
// nothing. Records for lists are appended, while a second grid record for a hex replaces the
// first.
bool ScenarioState::ReadRecord(std::istream& in, std::int32_t tag, std::string* why) {
    const std::int32_t v = fileVersion;
    const bool withDisplaySide = v > 1;
    HexPos hex;
    switch (tag) {
    case kUnit: {
        PlacedUnit unit;
        // The hex is tested before the unit is read, and StackAt is reached only with a hex on the
        // map.
        if (!hex.Read(in) || !OnMap(hex) || !unit.Read(in, oob, withDisplaySide, why))
            return false;
        StackAt(hex.x, hex.y).Append(unit);
        return true;
    }
    case kObjective: {
        ObjectiveCell cell;
        // The flag tells the cell whether its record holds the field added in version 6.
        if (!hex.Read(in) || !OnMap(hex) || !cell.Read(in, v > 5))
            return false;
        objectives.At(hex.x, hex.y) = cell;
        return true;
    }
    case kSighting: {
        std::int32_t side = 0;
        std::int32_t value = 0;
        // Both the hex and the side are used as indexes below, so both are checked first.
        if (!hex.Read(in) || !(in >> side >> value) || !OnMap(hex) || !IsSide(side))
            return false;
        SightingAt(side, hex.x, hex.y) = value;
        return true;
    }
    case kFeatures: {
        std::uint32_t bits = 0;
        if (!hex.Read(in) || !(in >> bits) || !OnMap(hex))
            return false;
        features.At(hex.x, hex.y) = bits;
        return true;
    }
    case kEliminated:
    case kExited: {
        PlacedUnit unit;
        // These units have left the map, and their records carry no hex.
        if (!unit.Read(in, oob, withDisplaySide, why))
            return false;
        (tag == kEliminated ? eliminated : exited).Append(unit);
        return true;
    }
    case kRelease: {
        ReleaseEntry entry;
        if (!entry.Read(in, oob, why))
            return false;
        releases.Append(entry);
        return true;
    }
    case kArrivedGroup: {
        std::int32_t side = 0;
        UnitGroup group;
        if (!(in >> side) || !IsSide(side) || !group.Read(in, oob, withDisplaySide, why))
            return false;
        // A group that is empty or enters off the map is dropped, but its record counts as read
        // and the load goes on.
        if (OnMap(group.entry) && !group.units.IsEmpty())
            arrived[side].Append(group);
        return true;
    }
    case kReinforcement: {
        ReinforcementEntry entry;
        if (!entry.Read(in, oob, withDisplaySide, why))
            return false;
        // Treated like an arrived group: the unusable entry is left out without failing the file.
        if (OnMap(entry.group.entry) && !entry.group.units.IsEmpty())
            reinforcements.Append(entry);
        return true;
    }
    case kFortificationOwner:
    case kSmoke: {
        std::int32_t side = 0;
        if (!hex.Read(in) || !(in >> side) || !OnMap(hex) || !IsSideOrNone(side))
            return false;
        (tag == kSmoke ? smoke : fortificationOwner).At(hex.x, hex.y) = side;
        return true;
    }
    case kSupport: {
        SupportEntry entry;
        if (!entry.Read(in, oob, why))
            return false;
        support.Append(entry);
        return true;
    }
    case kWaypoint: {
        AiWaypoint w;
        // A waypoint without a formation fails the read, whereas one off the map is merely left
        // out below.
        if (!w.Read(in, oob, why) || !w.formation)
            return false;
        if (OnMap(w.hex))
            waypoints.Append(w);
        return true;
    }
    case kWithdrawal: {
        WithdrawalEntry entry;
        if (!entry.Read(in, oob, why))
            return false;
        withdrawals.Append(entry);
        return true;
    }
    case kIllumination: {
        IlluminationZone zone;
        if (!zone.Read(in) || !IsSide(zone.side))
            return false;
        illumination.Append(zone);
        return true;
    }
    case kFortificationFacing: {
        HexsideSet d;
        if (!hex.Read(in) || !d.Read(in) || !OnMap(hex))
            return false;
        // One direction is accepted, and so is an invalid value, which stands for no facing;
        // several directions at once are refused.
        if (!d.IsSingleDirection() && d.IsValid())
            return false;
        fortificationFacing.At(hex.x, hex.y) = d;
        return true;
    }
    // An unknown tag fails the whole read, and RecordName puts its number in the report.
    default:
        return false;
    }
}

bool ScenarioState::WriteHeader(std::ostream& out) const {
    // The body below always has the layout of the newest version, so that is the version
    // written, whatever version was read.
    out << kFileVersion << '\n';
    out << title << '\n';
    turn.Write(out);
    out << '\n';
    out << victoryLevels[0] << ' ' << victoryLevels[1] << ' ' << victoryLevels[2] << ' '
        << victoryLevels[3] << '\n';
    // One line for each side, as pairs of count and points, in the order ReadHeader extracts them.
    for (int side = 0; side < 2; ++side) {
        for (int kind = 0; kind < 4; ++kind) {
            if (kind)
                out << ' ';
            out << lossCounts[kind * 2 + side] << ' ' << lossPoints[kind * 2 + side];
        }
        out << '\n';
    }
    // The order is fixed by ReadHeader: the smoke allowances, then the berserk count, then the
    // illumination allowances, which came in a later version. WriteTallies uses a different order.
    out << victorySide << ' ' << options << ' ' << visibility << ' ' << groundConditions << ' '
        << backgroundSound << ' ' << smokeAllowance[0] << ' ' << smokeAllowance[1] << ' '
        << berserkLeft << ' ' << illuminationAllowance[0] << ' ' << illuminationAllowance[1]
        << '\n';
    out << mapPath << '\n' << oobPath << '\n' << pdtPath << '\n';
    return out.good();
}

// The reader accepts records in any order, but units of one stack are appended as they are read,
// so their order in the file becomes their order in the stack.
void ScenarioState::WriteRecords(std::ostream& out) const {
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    auto eachHex = [&](auto&& f) {
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y)
                f(x, y);
    };
    // A record a line for every entry of a list, in order.
    auto eachEntry = [&](Tag tag, const auto& list) {
        for (const auto& e : list) {
            out << tag << ' ';
            e.Write(out);
            out << '\n';
        }
    };
    // A record "tag x y value" for every hex whose grid value is not the empty one.
    auto eachValue = [&](Tag tag, const auto& grid, auto empty) {
        // Hexes with the empty value get no record, so a reader must start from grids that hold
        // the same empty values: 0 for features, -1 for owners and smoke.
        eachHex([&](std::int32_t x, std::int32_t y) {
            if (grid.At(x, y) != empty)
                out << tag << ' ' << x << ' ' << y << ' ' << grid.At(x, y) << '\n';
        });
    };
    eachHex([&](std::int32_t x, std::int32_t y) {
        for (const PlacedUnit& u : StackAt(x, y)) {
            out << kUnit << ' ' << x << ' ' << y << ' ';
            u.Write(out);
            out << '\n';
        }
    });
    eachHex([&](std::int32_t x, std::int32_t y) {
        const ObjectiveCell& cell = objectives.At(x, y);
        // A kind of -1 marks a hex without an objective.
        if (cell.kind != -1) {
            out << kObjective << ' ' << x << ' ' << y << ' ';
            cell.Write(out);
            out << '\n';
        }
    });
    eachHex([&](std::int32_t x, std::int32_t y) {
        for (int side = 0; side < 2; ++side)
            if (SightingAt(side, x, y) != 0)
                out << kSighting << ' ' << x << ' ' << y << ' ' << side << ' '
                    << SightingAt(side, x, y) << '\n';
    });
    eachValue(kFeatures, features, 0u);
    eachEntry(kEliminated, eliminated);
    eachEntry(kExited, exited);
    eachEntry(kReinforcement, reinforcements);
    // Written apart from the other lists because eachEntry would add a second line break.
    for (const ReleaseEntry& e : releases) {
        out << kRelease << ' ';
        e.Write(out); // ends its own line
    }
    // The side is put in front of the group, since the reader takes it first to choose the list.
    for (int side = 0; side < 2; ++side) {
        for (const UnitGroup& g : arrived[side]) {
            out << kArrivedGroup << ' ' << side << ' ';
            g.Write(out);
            out << '\n';
        }
    }
    eachValue(kFortificationOwner, fortificationOwner, -1);
    eachValue(kSmoke, smoke, -1);
    eachEntry(kSupport, support);
    eachEntry(kWaypoint, waypoints);
    eachEntry(kWithdrawal, withdrawals);
    eachEntry(kIllumination, illumination);
    eachHex([&](std::int32_t x, std::int32_t y) {
        const HexsideSet d = fortificationFacing.At(x, y);
        if (d.IsValid())
            out << kFortificationFacing << ' ' << x << ' ' << y << ' ' << d.Value() << '\n';
    });
}

// The result of WriteHeader can be ignored: a failed stream stays failed, and the last test
// catches it.
bool ScenarioState::Write(std::ostream& out) const {
    WriteHeader(out);
    WriteRecords(out);
    out << kEnd << '\n';
    return out.good();
}

// A file that cannot be opened leaves the present battle as it was.
bool ScenarioState::ReadFile(const std::string& path, bool raiseVersion) {
    std::ifstream in = OpenRegularFile(path);
    if (!in)
        return false;
    // Set before reading, so that the folder is in place when LoadData runs. For "maps/a.txt" it
    // is "maps"; for a bare file name it is empty.
    scenarioFolder_ = std::filesystem::path(path).parent_path().string();
    return Read(in, raiseVersion);
}

bool ScenarioState::StartScenarioFile(const std::string& path, std::uint32_t flags) {
    std::ifstream in = OpenRegularFile(path);
    if (!in)
        return false;
    // The folder is needed before the start for the same reason as in ReadFile.
    scenarioFolder_ = std::filesystem::path(path).parent_path().string();
    return StartScenario(in, flags);
}

bool ScenarioState::WriteFile(const std::string& path) const {
    // Write's result is passed on, so a stream that failed partway is not reported as a complete
    // scenario.
    return SaveFileReplacing(path, [this](std::ostream& out) { return Write(out); });
}

// Puts one hex on a single run of text without a line break: the unit count, the units, then the
// fields in the order ReadHexState expects. The caller supplies any separator.
void ScenarioState::WriteHexState(std::ostream& out, const HexPos& hex) const {
    const UnitStack& stack = StackAt(hex.x, hex.y);
    out << stack.Count();
    for (const PlacedUnit& u : stack) {
        out << ' ';
        u.Write(out);
    }
    const ObjectiveCell& cell = objectives.At(hex.x, hex.y);
    out << ' ' << SightingAt(0, hex.x, hex.y) << ' ' << SightingAt(1, hex.x, hex.y) << ' '
        << cell.owner << ' ' << cell.value << ' ' << features.At(hex.x, hex.y) << ' '
        << smoke.At(hex.x, hex.y);
}

// Replaces one hex from such text. Nothing is stored until all of it has been read and checked, so
// a false result leaves the hex unchanged.
bool ScenarioState::ReadHexState(std::istream& in, const HexPos& hex, bool force) {
    if (!OnMap(hex))
        return false;
    std::int64_t count = 0;
    if (!(in >> count) || count < 0)
        return false;
    UnitStack units;
    for (std::int64_t i = 0; i < count; ++i) {
        PlacedUnit u;
        if (!u.Read(in, oob, true))
            return false;
        units.Append(u);
    }
    std::int32_t seen[2] = {0, 0};
    std::int32_t owner = -1;
    // The value and the smoke start from what the hex holds now, so a version that lacks them
    // leaves them as they are.
    std::int32_t value = objectives.At(hex.x, hex.y).value;
    std::uint32_t bits = 0;
    std::int32_t smokeSide = smoke.At(hex.x, hex.y);
    in >> seen[0] >> seen[1] >> owner;
    if (fileVersion > 5)
        in >> value;
    in >> bits;
    if (fileVersion >= 4)
        in >> smokeSide;
    // The owner is a nation or kNoNation, not a side, so it has its own range.
    if (!in || owner < kNoNation || owner >= kNationCount || !IsSideOrNone(smokeSide))
        return false;

    // The old stack moves into the local one and goes away with it.
    StackAt(hex.x, hex.y).Swap(units);
    for (int side = 0; side < 2; ++side) {
        std::int32_t& stored = SightingAt(side, hex.x, hex.y);
        // Without force, knowledge of a hex is not reduced: a stored 1 stays when 0 comes in and
        // becomes 2 when 2 comes in, and a stored 2 stays when 1 comes in. With force, the
        // incoming value is taken as it is.
        if (force || seen[side] == 2 || stored == 0)
            stored = seen[side];
    }
    ObjectiveCell& cell = objectives.At(hex.x, hex.y);
    cell.owner = owner;
    cell.value = value;
    features.At(hex.x, hex.y) = bits;
    smoke.At(hex.x, hex.y) = smokeSide;
    return true;
}

// Each side has a line of four counts and then a line of four points, unlike the pairs in the
// header, so the two layouts cannot be read by each other's reader.
void ScenarioState::WriteTallies(std::ostream& out) const {
    for (int side = 0; side < 2; ++side) {
        for (int kind = 0; kind < 4; ++kind)
            out << (kind ? " " : "") << lossCounts[kind * 2 + side];
        out << '\n';
        for (int kind = 0; kind < 4; ++kind)
            out << (kind ? " " : "") << lossPoints[kind * 2 + side];
        out << '\n';
    }
    // The leading space is skipped by the extraction in ReadTallies.
    out << ' ' << berserkLeft << ' ' << smokeAllowance[0] << ' ' << smokeAllowance[1] << ' '
        << illuminationAllowance[0] << ' ' << illuminationAllowance[1];
}

bool ScenarioState::ReadTallies(std::istream& in) {
    // Filled first and copied at the end, so that text that breaks off or holds a bad allowance
    // changes none of the tallies.
    std::int32_t counts[8];
    std::int32_t points[8];
    for (int side = 0; side < 2; ++side) {
        for (int kind = 0; kind < 4; ++kind)
            in >> counts[kind * 2 + side];
        for (int kind = 0; kind < 4; ++kind)
            in >> points[kind * 2 + side];
    }
    // Starting from the present values keeps them when the version is too old to carry these
    // fields.
    std::int32_t berserk = berserkLeft;
    std::int32_t smoke0 = smokeAllowance[0];
    std::int32_t smoke1 = smokeAllowance[1];
    std::int32_t illum0 = illuminationAllowance[0];
    std::int32_t illum1 = illuminationAllowance[1];
    // The berserk count comes before the smoke allowances here, matching WriteTallies and not the
    // header.
    if (fileVersion > 3)
        in >> berserk >> smoke0 >> smoke1;
    if (fileVersion > 4)
        in >> illum0 >> illum1;
    if (!in || !IsAllowance(smoke0) || !IsAllowance(smoke1) || !IsAllowance(illum0) ||
        !IsAllowance(illum1))
        return false;
    for (int i = 0; i < 8; ++i) {
        lossCounts[i] = counts[i];
        lossPoints[i] = points[i];
    }
    berserkLeft = berserk;
    smokeAllowance[0] = smoke0;
    smokeAllowance[1] = smoke1;
    illuminationAllowance[0] = illum0;
    illuminationAllowance[1] = illum1;
    return true;
}
