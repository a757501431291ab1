#include "common/OrderOfBattle.h"

#include <limits>
#include <unordered_set>
#include <utility>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/LeaderNode.h"
#include "common/ProgramSettings.h"
#include "common/SquadNode.h"
#include "common/TextInput.h"
#include "common/UnitNode.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"

namespace {

// Whether the subtree's nodes have ids of their own: every node an id from 0 up that no
// other node has, and every vehicle an id whose mounted-weapon ids (-16 x id - k - 1)
// stay within the 32-bit range. Mounted ids are then all below -1, apart from the real
// ids and from one another's (a vehicle mounts at most 16 weapons).
bool HasDistinctIds(const OobNode& node, std::unordered_set<std::int32_t>& seen) {
    const std::int32_t id = node.Id();
    if (id < 0 || !seen.insert(id).second)
        return false;
    if (const UnitNode* unit = node.AsUnit()) {
        const MountedWeaponList* mounted = unit->MountedWeapons();
        if (mounted && !mounted->IsEmpty()) {
            const std::int64_t lowest = -16 * std::int64_t(id) - std::int64_t(mounted->Count()) - 1;
            if (lowest < std::numeric_limits<std::int32_t>::min())
                return false;
        }
    }
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            if (!HasDistinctIds(*child, seen))
                return false;
    return true;
}

} // namespace

OrderOfBattle::OrderOfBattle() {
    const ProgramSettings& settings = ProgramSettings::Current();
    UnitDatabaseTotals totals;
    totals.loads = settings.unitDatabaseTotals[0];
    totals.weapons = settings.unitDatabaseTotals[1];
    totals.vehicles = settings.unitDatabaseTotals[2];
    database_.ReadFiles(settings.dataFolder.str(), totals);
}

OrderOfBattle::OrderOfBattle(UnitDatabase database) : database_(std::move(database)) {}

void OrderOfBattle::Clear() {
    top_.Clear();
    unended_.clear();
    version_ = 1;
    nextFreeId_ = 0;
}

void OrderOfBattle::Swap(OrderOfBattle& other) noexcept {
    std::swap(version_, other.version_);
    std::swap(nextFreeId_, other.nextFreeId_);
    std::swap(database_, other.database_);
    top_.Swap(other.top_);
    unended_.swap(other.unended_);
    indexStamp_ = other.indexStamp_ = 0;
}

bool OrderOfBattle::Read(std::istream& in) {
    Clear();
    std::int32_t version = 0, nextFreeId = 0;
    if ((in >> version >> nextFreeId).fail())
        return false;
    nextFreeId_ = nextFreeId;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    String word;
    const OobNode* last = nullptr;
    for (;;) {
        if (word.ReadWord(in).fail())
            break; // the end of the stream where the next node would start
        const std::int32_t nation = NationIndex(word);
        if (nation == -1)
            return false;
        if (word.ReadWord(in).fail())
            return false;
        std::unique_ptr<OobNode> node = CreateOobNode(nation, word, nullptr);
        if (!node || !node->Read(in, database_.Weapons(), database_.Vehicles()))
            return false;
        last = node.get();
        top_.Append(std::move(node));
    }
    // The end of the file inside a block ends every block around it: the innermost names it.
    const auto* open = dynamic_cast<const FormationNode*>(last);
    if (open && open->EndedAtStreamEnd()) {
        while (const auto* inner = dynamic_cast<const FormationNode*>(open->LastChild())) {
            if (!inner->EndedAtStreamEnd())
                break;
            open = inner;
        }
        const std::ios::iostate state = in.rdstate();
        const std::int64_t line = LineAtPosition(in);
        in.setstate(state);
        unended_ = (line > 0 ? "line " + std::to_string(line) + ", " : std::string()) +
                   "the file ends inside the block of \"" + open->Name().str() +
                   "\" before its \"End\"";
    }
    // Scenario records name nodes by id: a duplicate, or a mounted weapon whose id would
    // wrap onto another node's, would put one unit in place of another.
    std::unordered_set<std::int32_t> seen;
    for (const auto& node : top_)
        if (!HasDistinctIds(*node, seen))
            return false;
    version_ = 1;
    return true;
}

bool OrderOfBattle::Write(std::ostream& out) const {
    out << 1 << '\n' << nextFreeId_ << '\n';
    for (const auto& node : top_)
        if (!node->Write(out, 0))
            return false;
    return out.good();
}

std::int32_t OrderOfBattle::TakeNextFreeId() {
    const std::int32_t id = nextFreeId_;
    if (nextFreeId_ < std::numeric_limits<std::int32_t>::max())
        ++nextFreeId_;
    return id;
}

namespace {

// The id after this one, held at the top of the range.
std::int32_t IdAfter(std::int32_t id) {
    return id < std::numeric_limits<std::int32_t>::max() ? id + 1 : id;
}

// Calls f on every node of the tree, top nodes in order, formations' children depth first
// (a unit's mounted weapons are not visited).
template <class F>
void ForEachNode(OobNodeList& nodes, F&& f) {
    for (auto& node : nodes) {
        f(*node);
        if (auto* formation = dynamic_cast<FormationNode*>(node.get()))
            ForEachNode(formation->Children(), f);
    }
}

} // namespace

std::int32_t OrderOfBattle::CloneId(std::int32_t id, bool renumber) {
    if (renumber && FindNode(id))
        return TakeNextFreeId();
    if (nextFreeId_ <= id)
        nextFreeId_ = IdAfter(id);
    return id;
}

std::unique_ptr<OobNode> OrderOfBattle::CloneSubtree(const OobNode& node, bool renumber) {
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node)) {
        auto copy =
            std::make_unique<FormationNode>(node.Nation(), node.Parent(), formation->Level());
        copy->SetName(node.Name());
        copy->SetId(CloneId(node.Id(), renumber));
        for (const auto& child : formation->Children()) {
            std::unique_ptr<OobNode> childCopy = CloneSubtree(*child, renumber);
            childCopy->SetParent(copy.get());
            copy->Children().Append(std::move(childCopy));
        }
        return copy;
    }
    const UnitNode& unit = *node.AsUnit();
    std::unique_ptr<OobNode> copy;
    switch (unit.Kind()) {
    case OobKind::kVehicle:
        copy = std::make_unique<VehicleNode>(node.Nation(), node.Parent());
        break;
    case OobKind::kSquad:
        copy = std::make_unique<SquadNode>(node.Nation(), node.Parent());
        break;
    case OobKind::kLeader:
        copy = std::make_unique<LeaderNode>(node.Nation(), node.Parent());
        break;
    default:
        copy = std::make_unique<WeaponNode>(node.Nation(), node.Parent());
        break;
    }
    UnitNode& target = *copy->AsUnit();
    target.SetName(node.Name());
    target.SetStrength(unit.Strength());
    target.SetQuality(unit.Quality());
    target.SetPicture(unit.Picture());
    target.SetWeaponRecord(unit.WeaponRecord());
    target.SetVehicleRecord(unit.VehicleRecord());
    target.SetId(CloneId(node.Id(), renumber));
    return copy;
}

std::unique_ptr<OobNode> OrderOfBattle::PasteClone(const OobNode& clipboard) {
    const std::int32_t maxId = clipboard.MaxId();
    if (maxId >= nextFreeId_)
        nextFreeId_ = IdAfter(maxId);
    return CloneSubtree(clipboard, true);
}

bool OrderOfBattle::FixIndexing() {
    bool fixed = false;
    ForEachNode(top_, [&](OobNode& node) {
        if (node.Id() >= nextFreeId_) {
            nextFreeId_ = IdAfter(node.Id());
            fixed = true;
        }
    });
    ForEachNode(top_, [&](OobNode& node) {
        if (node.Id() < 0 || FindNode(node.Id()) != &node) {
            node.SetId(TakeNextFreeId());
            fixed = true;
        }
    });
    return fixed;
}

namespace {

// Indexes a subtree in the order of OobNode::FindById: the node, then a formation's
// children depth first or a vehicle's mounted weapons. The first node of an id stays.
void IndexSubtree(const OobNode& node, std::unordered_map<std::int32_t, const OobNode*>& index) {
    index.emplace(node.Id(), &node);
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node)) {
        for (const auto& child : formation->Children())
            IndexSubtree(*child, index);
    } else if (const auto* vehicle = dynamic_cast<const VehicleNode*>(&node)) {
        for (const auto& weapon : *vehicle->MountedWeapons())
            index.emplace(weapon->Id(), weapon.get());
    }
}

} // namespace

const OobNode* OrderOfBattle::FindNode(std::int32_t id) const {
    if (indexStamp_ != OobEdits::Stamp()) {
        index_.clear();
        for (const auto& node : top_)
            IndexSubtree(*node, index_);
        indexStamp_ = OobEdits::Stamp();
    }
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : found->second;
}

OobNode* OrderOfBattle::FindNode(std::int32_t id) {
    return const_cast<OobNode*>(static_cast<const OrderOfBattle&>(*this).FindNode(id));
}

void OrderOfBattle::FindByName(const String& text, PtrList<OobNode>& result) {
    result.Clear();
    for (auto& node : top_)
        node->FindByName(text, result);
}
