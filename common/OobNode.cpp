/*
 * Holds what the node kinds of the order-of-battle tree have in common: lookup by id and name, the
 * shared pieces of a node's line, the factory from file letter to node, and the rules for carrying
 * and stacking units. Tree edits advance one program-wide stamp through OobEdits::Note; an index
 * by id compares Stamp with the value it was built at to see whether it must be rebuilt.
 */
#include "common/OobNode.h"

#include <atomic>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/TextInput.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"

namespace {
// Each tree is edited on one thread; programs that hold trees on several (tests, tools)
// share the stamp, which only ever moves on.
std::atomic<std::uint64_t> editStamp{1};
} // namespace

std::uint64_t OobEdits::Stamp() {
    return editStamp.load(std::memory_order_relaxed);
}

void OobEdits::Note() {
    // Relaxed order keeps the count exact but does not order access to the nodes themselves
    // between threads.
    editStamp.fetch_add(1, std::memory_order_relaxed);
}

const OobNode* OobNode::FindById(std::int32_t id) const {
    return id_ == id ? this : nullptr;
}

void OobNode::FindByName(const String& text, PtrList<OobNode>& result) {
    if (name_.str().find(text.str()) != std::string::npos)
        result.Append(this);
}

// A null formation gives false, since the walk ends before a null parent is compared.
bool OobNode::IsWithin(const OobNode* formation) const {
    for (const OobNode* p = this; p; p = p->Parent())
        if (p == formation)
            return true;
    return false;
}

bool OobNode::ReadNameTail(std::istream& in, String& name) {
    // The leading :: reaches the free function; without it the name would find this member itself.
    return !::ReadNameTail(in, name).fail();
}

bool OobNode::WriteNameTail(std::ostream& out) const {
    out << ' ' << name_ << '\n';
    return out.good();
}

void OobNode::WriteLead(std::ostream& out, int indent, const char* letter) const {
    WriteIndent(out, indent);
    // A top node needs its keyword because OrderOfBattle::Read expects a nation before the letter
    // there.
    if (!parent_ || parent_->Nation() != nation_)
        out << NationKeyword(nation_) << ' ';
    out << letter;
}

std::unique_ptr<OobNode> CreateOobNode(std::int32_t nation, const String& letter, OobNode* parent) {
    for (std::int32_t level = 0; level < 6; ++level)
        if (letter == FormationNode::LevelLetter(level))
            return std::make_unique<FormationNode>(nation, parent, level);
    if (letter == "V")
        return std::make_unique<VehicleNode>(nation, parent);
    if (letter == "S")
        return std::make_unique<SquadNode>(nation, parent);
    if (letter == "L")
        return std::make_unique<LeaderNode>(nation, parent);
    if (letter == "W")
        return std::make_unique<WeaponNode>(nation, parent);
    return nullptr;
}

namespace {
const VehicleRecord* RecordOf(const OobNode* node) {
    const UnitNode* unit = node ? node->AsUnit() : nullptr;
    return unit ? unit->VehicleRecord() : nullptr;
}
} // namespace

bool CanCarry(const OobNode* a, const OobNode* b) {
    const VehicleRecord* ra = RecordOf(a);
    const VehicleRecord* rb = RecordOf(b);
    if (ra && rb) {
        if (!ra->HasFlag(VehicleFlags::kCarriesVehicles))
            return false;
        // A naval vehicle can be carried only when it is also amphibious.
        return !rb->HasFlag(VehicleFlags::kNaval) || rb->HasFlag(VehicleFlags::kAmphibious);
    }
    // Reached when at least one unit has no vehicle record, so the kinds decide. Both nodes must
    // be non-null here, although RecordOf accepts null.
    switch (a->Kind()) {
    case OobKind::kVehicle:
        return b->Kind() != OobKind::kVehicle;
    case OobKind::kSquad:
    case OobKind::kLeader:
        return b->Kind() == OobKind::kWeapon;
    default:
        return false;
    }
}

bool SameStackClass(const OobNode* a, const OobNode* b) {
    const VehicleRecord* ra = RecordOf(a);
    const VehicleRecord* rb = RecordOf(b);
    if (ra && rb)
        return ra->HasFlag(VehicleFlags::kCarriesVehicles) ==
               rb->HasFlag(VehicleFlags::kCarriesVehicles);
    const auto menKind = [](std::int32_t k) {
        return k == OobKind::kSquad || k == OobKind::kLeader;
    };
    // Squads and leaders count as one class; other kinds match only their own.
    return a->Kind() == b->Kind() || (menKind(a->Kind()) && menKind(b->Kind()));
}

std::int32_t KindBoxPicture(const OobNode* unit) {
    // The unit kinds 0 to 3 give pictures 42 to 45.
    return unit->Kind() + 42;
}

void WriteIndent(std::ostream& out, int n) {
    for (int i = 0; i < n; ++i)
        out << "    ";
}
