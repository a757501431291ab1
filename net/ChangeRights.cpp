#include "net/ChangeRights.h"

#include <algorithm>
#include <sstream>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ScenarioState.h"
#include "net/RemoteMessage.h"
#include "net/SidePlayerLists.h"

namespace {

// A hex-state record read without touching the battle: its units, the objective's owner
// and value and the feature bits, as ScenarioState::ReadHexState reads them.
struct HexRecord {
    std::vector<PlacedUnit> units;
    std::int32_t owner = -1;
    std::int32_t value = 0;
    std::uint32_t bits = 0;
};

std::string ReadRecord(const ScenarioState& battle, const HexPos& h, const std::string& text,
                       HexRecord& out) {
    std::istringstream in(text);
    std::int64_t count = 0;
    if (!(in >> count) || count < 0)
        return "hex state unreadable";
    if (count > ChangeRights::kMaxStackUnits)
        return "too many units in a hex";
    for (std::int64_t i = 0; i < count; ++i) {
        PlacedUnit u;
        if (!u.Read(in, battle.oob, true) || !u.type)
            return "hex state unreadable";
        out.units.push_back(u);
    }
    std::int32_t seen[2] = {0, 0};
    out.value = battle.objectives.At(h.x, h.y).value;
    in >> seen[0] >> seen[1] >> out.owner;
    if (battle.fileVersion > 5)
        in >> out.value;
    in >> out.bits;
    if (!in)
        return "hex state unreadable";
    return {};
}

bool InTable(std::int32_t nation) {
    return nation >= 0 && nation < kNationCount;
}

// Every unit of want is of a type that have holds: a fire's result may split a unit's
// weapons off (a dropped weapon stays as a unit of its own) but brings no new kind of unit.
bool TypesWithin(const std::vector<const PlacedUnit*>& want,
                 const std::vector<const PlacedUnit*>& have) {
    for (const PlacedUnit* u : want)
        if (std::none_of(have.begin(), have.end(),
                         [&](const PlacedUnit* o) { return o->type == u->type; }))
            return false;
    return true;
}

} // namespace

bool ChangeRights::IsSenders(const PlacedUnit& unit, std::uint32_t sender) const {
    if (!unit.type)
        return false;
    const std::int32_t side = NationSide(unit.type->Nation());
    if (!InTable(unit.type->Nation()) || side < 0 || side != roster_.SideOf(sender))
        return false;
    return roster_.IsCommander(sender, side) || roster_.CommandingPlayer(unit) == sender;
}

bool ChangeRights::InWake(std::uint32_t sender, const HexPos& h) const {
    auto it = wakes_.find(sender);
    if (it == wakes_.end())
        return false;
    for (const Wake& w : it->second)
        if (HexDistance(w.centre.x, w.centre.y, h.x, h.y) <= w.radius)
            return true;
    return false;
}

bool ChangeRights::HasSendersUnits(const HexPos& c, std::int32_t radius,
                                   std::uint32_t sender) const {
    for (std::int32_t x = c.x - radius; x <= c.x + radius; ++x)
        for (std::int32_t y = c.y - radius; y <= c.y + radius; ++y) {
            if (!battle_.OnMap(x, y) || HexDistance(c.x, c.y, x, y) > radius)
                continue;
            for (const PlacedUnit& u : battle_.StackAt(x, y))
                if (IsSenders(u, sender))
                    return true;
        }
    return false;
}

std::string ChangeRights::ObjectiveRefusal(const HexPos& h, std::int32_t value, std::int32_t owner,
                                           bool sendersUnitsThere, std::uint32_t sender) const {
    const ObjectiveCell& cell = battle_.objectives.At(h.x, h.y);
    if (owner != -1 && !InTable(owner))
        return "no such nation";
    // Taking a capture objective turns its value negative (ScenarioState::UpdateHexControl).
    if (value != cell.value && !(owner != cell.owner && value == -cell.value))
        return "objective value changed";
    if (battle_.fileVersion >= 6 && owner != cell.owner) {
        // Taken by the sender's units standing on it, for the sender's side.
        if (owner == -1 || NationSide(owner) != roster_.SideOf(sender) || !sendersUnitsThere)
            return "objective taken without the sender's units";
    }
    return {};
}

std::string ChangeRights::HexRefusal(const HexPos& h, const std::string& text, std::uint32_t sender,
                                     bool phaseStart) const {
    if (!battle_.OnMap(h))
        return "hex off the map";
    HexRecord now;
    if (std::string why = ReadRecord(battle_, h, text, now); !why.empty())
        return why;
    std::vector<const PlacedUnit*> oldOthers, newOthers;
    bool senders = false;
    for (const PlacedUnit& u : battle_.StackAt(h.x, h.y)) {
        if (IsSenders(u, sender))
            senders = true;
        else
            oldOthers.push_back(&u);
    }
    bool sendersNow = false;
    for (const PlacedUnit& u : now.units) {
        if (IsSenders(u, sender))
            sendersNow = true;
        else
            newOthers.push_back(&u);
    }
    const bool wake = InWake(sender, h);
    if (wake) {
        if (!TypesWithin(newOthers, oldOthers))
            return "units the sender does not command added";
    } else {
        if (newOthers.size() != oldOthers.size())
            return "units the sender does not command added or removed";
        for (std::size_t i = 0; i < newOthers.size(); ++i) {
            const PlacedUnit& a = *oldOthers[i];
            const PlacedUnit& b = *newOthers[i];
            if (a.type != b.type ||
                (!phaseStart && (a.strength != b.strength || a.condition != b.condition)))
                return "units the sender does not command changed";
        }
    }
    if (std::string why = ObjectiveRefusal(h, now.value, now.owner, sendersNow, sender);
        !why.empty())
        return why;
    // Light comes and goes with every shell and phase; mines, fortifications and the rest
    // change only where the sender acts.
    const std::uint32_t lasting = ~static_cast<std::uint32_t>(HexFeature::kIlluminated);
    if (((now.bits ^ battle_.HexFeatures(h.x, h.y)) & lasting) != 0 && !wake && !senders &&
        !sendersNow && !phaseStart)
        return "features changed where the sender has no units";
    return {};
}

std::string ChangeRights::FireRefusal(const RemoteMessage& m, std::uint32_t sender) const {
    const std::size_t n = static_cast<std::size_t>(m.values[0]);
    const HexPos firer{m.Int(1 + n), m.Int(2 + n)}, target{m.Int(3 + n), m.Int(4 + n)};
    if (!battle_.OnMap(firer) || !battle_.OnMap(target))
        return "hex off the map";
    bool own = n > 0;
    for (std::size_t i = 0; i < n && own; ++i) {
        const auto* node = ScenarioState::NodeAt(battle_.StackAt(firer.x, firer.y), m.Int(1 + i));
        own = node && IsSenders(node->value, sender);
    }
    // Opportunity fire is played out on the machine of the player whose units drew it.
    if (!own && !HasSendersUnits(target, 0, sender))
        return "fire by units the sender does not command";
    return {};
}

std::string ChangeRights::Refusal(const RemoteMessage& m, std::uint32_t sender) const {
    switch (m.op) {
    case 'g':
    case 'o':
    case 'h':
        return HexRefusal({m.Int(0), m.Int(1)}, m.records.at(0), sender,
                          m.op == 'h' && roster_.IsCommander(sender, roster_.SideOf(sender)));
    case 'x': {
        if (std::string why = HexRefusal({m.Int(0), m.Int(1)}, m.records.at(0), sender, false);
            !why.empty())
            return why;
        return HexRefusal({m.Int(2), m.Int(3)}, m.records.at(1), sender, false);
    }
    case 'b': {
        const HexPos h{m.Int(0), m.Int(1)};
        if (!battle_.OnMap(h))
            return "hex off the map";
        return ObjectiveRefusal(h, m.Int(2), m.Int(3), HasSendersUnits(h, 0, sender), sender);
    }
    case 'J':
        return InTable(m.Int(2)) ? "" : "no such nation";
    case 'f':
        return FireRefusal(m, sender);
    case 'a': {
        const HexPos h{m.Int(0), m.Int(1)};
        if (!battle_.OnMap(h))
            return "hex off the map";
        return HasSendersUnits(h, 1, sender) ? "" : "assault without the sender's units";
    }
    }
    return {};
}

void ChangeRights::Accepted(const RemoteMessage& m, std::uint32_t sender) {
    switch (m.op) {
    case 'x':
        wakes_.erase(sender);
        break;
    case 'f': {
        const std::size_t n = static_cast<std::size_t>(m.values[0]);
        wakes_[sender] = {{{m.Int(3 + n), m.Int(4 + n)}, kMaxResultRadius}};
        break;
    }
    case 'a':
        wakes_[sender] = {{{m.Int(0), m.Int(1)}, 1}};
        break;
    case 'm': {
        // A mission of the sender's side's support.
        const OobNode* node = battle_.oob.FindNode(m.Int(0));
        if (node && NationSide(node->Nation()) == roster_.SideOf(sender))
            wakes_[sender] = {{{m.Int(3), m.Int(4)}, kMaxResultRadius}};
        break;
    }
    case 'p':
        wakes_.clear();
        break;
    }
}
