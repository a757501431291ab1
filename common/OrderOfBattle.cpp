#include "common/OrderOfBattle.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// Whether a vehicle's mounted-weapon ids (-16 x id - k - 1) stay within the 32-bit range
// (true for every other node). Mounted ids are then all below -1, apart from the real ids
// and from one another's (a vehicle mounts at most 16 weapons).
bool MountedIdsFit(const OobNode& node) {
    const UnitNode* unit = node.AsUnit();
    const MountedWeaponList* mounted = unit ? unit->MountedWeapons() : nullptr;
    if (!mounted || mounted->IsEmpty())
        return true;
    const std::int64_t lowest = -16 * std::int64_t(node.Id()) - std::int64_t(mounted->Count()) - 1;
    return lowest >= std::numeric_limits<std::int32_t>::min();
}

// Whether the reader takes the node's own id, whatever the other nodes hold: 0 or above,
// and room below it for its mounted weapons' ids.
bool IdFitsNode(const OobNode& node) {
    return node.Id() >= 0 && MountedIdsFit(node);
}

// Whether the subtree's nodes have ids of their own: every node an id the reader takes
// for it (IdFitsNode) that no other node has. `seen` keeps the first node of each id;
// `why` says what clashes.
bool HasDistinctIds(const OobNode& node, std::unordered_map<std::int32_t, const OobNode*>& seen,
                    std::string& why) {
    const std::int32_t id = node.Id();
    const std::string name = "\"" + node.Name().str() + "\"";
    if (id < 0) {
        why = "the node " + name + " has the id " + std::to_string(id) + ", below 0";
        return false;
    }
    if (const auto [first, added] = seen.emplace(id, &node); !added) {
        why = "two nodes have the id " + std::to_string(id) + ": \"" + first->second->Name().str() +
              "\" and " + name;
        return false;
    }
    if (!MountedIdsFit(node)) {
        why = "the vehicle " + name + " has the id " + std::to_string(id) +
              ", too high for the ids of its mounted weapons";
        return false;
    }
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            if (!HasDistinctIds(*child, seen, why))
                return false;
    return true;
}

// "line N, what" where the stream stopped; only "what" when the stream cannot tell. A
// reader that failed after it took the end of its line (a name is the rest of the line)
// names that line, not the next.
std::string AtLine(std::istream& in, const std::string& what) {
    const std::ios::iostate state = in.rdstate();
    std::int64_t line = LineAtPosition(in);
    if (line > 1) {
        const std::streampos at = in.tellg();
        char last = 0;
        if (in.seekg(at - std::streamoff(1)) && in.get(last) && last == '\n')
            --line;
        in.clear();
        in.seekg(at);
    }
    in.clear(state);
    return line > 0 ? "line " + std::to_string(line) + ", " + what : what;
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
    readFailure_.clear();
    version_ = 1;
    nextFreeId_ = 0;
}

void OrderOfBattle::Swap(OrderOfBattle& other) noexcept {
    std::swap(version_, other.version_);
    std::swap(nextFreeId_, other.nextFreeId_);
    std::swap(database_, other.database_);
    top_.Swap(other.top_);
    unended_.swap(other.unended_);
    readFailure_.swap(other.readFailure_);
    indexStamp_ = other.indexStamp_ = 0;
}

bool OrderOfBattle::Read(std::istream& in) {
    Clear();
    std::int32_t version = 0, nextFreeId = 0;
    if ((in >> version >> nextFreeId).fail()) {
        readFailure_ = AtLine(in, "the version and the next free id (two numbers) do not read");
        return false;
    }
    nextFreeId_ = nextFreeId;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    String word;
    const OobNode* last = nullptr;
    for (;;) {
        if (word.ReadWord(in).fail())
            break; // the end of the stream where the next node would start
        const std::int32_t nation = NationIndex(word);
        if (nation == -1) {
            readFailure_ = AtLine(in, "\"" + word.str() +
                                          "\" is no nation keyword, which a top node starts with");
            return false;
        }
        if (word.ReadWord(in).fail()) {
            readFailure_ = AtLine(in, "the nation keyword \"" + std::string(NationKeyword(nation)) +
                                          "\" with no node letter after it");
            return false;
        }
        std::unique_ptr<OobNode> node = CreateOobNode(nation, word, nullptr);
        if (!node) {
            readFailure_ = AtLine(in, "\"" + word.str() + "\" is no node letter");
            return false;
        }
        std::string why;
        if (!node->Read(in, database_.Weapons(), database_.Vehicles(), why)) {
            readFailure_ = AtLine(in, why.empty() ? "a node that does not read" : why);
            return false;
        }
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
    std::unordered_map<std::int32_t, const OobNode*> seen;
    for (const auto& node : top_)
        if (!HasDistinctIds(*node, seen, readFailure_))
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

namespace {

// Calls f on every node of the tree, top nodes in order, formations' children depth first
// (a unit's mounted weapons are not visited).
template <class List, class F>
void ForEachNode(List& nodes, F&& f) {
    for (auto& node : nodes) {
        f(*node);
        if (auto* formation = dynamic_cast<FormationNode*>(node.get()))
            ForEachNode(formation->Children(), f);
    }
}

bool IsEditorId(std::int32_t id) {
    return id >= 0 && id <= OrderOfBattle::kLastEditorId;
}

// The largest of the editor's ids that a subtree holds; -1 when none.
std::int32_t SubtreeHighestEditorId(const OobNode& node) {
    std::int32_t highest = IsEditorId(node.Id()) ? node.Id() : -1;
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            highest = std::max(highest, SubtreeHighestEditorId(*child));
    return highest;
}

} // namespace

std::int32_t OrderOfBattle::HighestEditorId() const {
    std::int32_t highest = -1;
    for (const auto& node : top_)
        highest = std::max(highest, SubtreeHighestEditorId(*node));
    return highest;
}

bool OrderOfBattle::MendNextFreeId() {
    const std::int32_t highest = HighestEditorId();
    if (nextFreeId_ > highest && nextFreeId_ <= kLastEditorId + 1)
        return false;
    nextFreeId_ = highest + 1;
    return true;
}

std::int32_t OrderOfBattle::TakeNextFreeId() {
    const std::int32_t highest = HighestEditorId();
    if (nextFreeId_ <= highest || nextFreeId_ < 0 || nextFreeId_ > kLastEditorId + 1)
        nextFreeId_ = highest + 1;
    if (nextFreeId_ <= kLastEditorId)
        return nextFreeId_++;
    // Every id up to the last was given once: the lowest that no node holds now.
    std::vector<std::int32_t> held;
    ForEachNode(top_, [&](const OobNode& node) {
        if (IsEditorId(node.Id()))
            held.push_back(node.Id());
    });
    if (copyIds_)
        held.insert(held.end(), copyIds_->begin(), copyIds_->end());
    std::sort(held.begin(), held.end());
    std::int32_t free = 0;
    for (const std::int32_t id : held) {
        if (id > free)
            break;
        if (id == free)
            ++free;
    }
    // Past kLastEditorId only when every one of the 134217727 ids is held, which no order
    // of battle in memory reaches.
    return free;
}

std::int32_t OrderOfBattle::CloneId(std::int32_t id, bool renumber) {
    return CopyId(id, renumber, id >= 0);
}

std::int32_t OrderOfBattle::CopyId(std::int32_t id, bool renumber, bool fits) {
    std::int32_t given = id;
    if (renumber && (!fits || FindNode(id) || (copyIds_ && copyIds_->count(id))))
        given = TakeNextFreeId();
    else if (IsEditorId(id) && nextFreeId_ <= id)
        nextFreeId_ = id + 1;
    if (copyIds_)
        copyIds_->insert(given);
    return given;
}

std::unique_ptr<OobNode> OrderOfBattle::CloneSubtree(const OobNode& node, bool renumber) {
    if (!renumber || copyIds_)
        return CloneNode(node, renumber);
    // A renumbering copy never gives two of its nodes one id, even where the subtree it
    // copies holds one twice.
    std::unordered_set<std::int32_t> ids;
    copyIds_ = &ids;
    std::unique_ptr<OobNode> copy = CloneNode(node, renumber);
    copyIds_ = nullptr;
    return copy;
}

std::unique_ptr<OobNode> OrderOfBattle::CloneNode(const OobNode& node, bool renumber) {
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node)) {
        auto copy =
            std::make_unique<FormationNode>(node.Nation(), node.Parent(), formation->Level());
        copy->SetName(node.Name());
        copy->SetId(CopyId(node.Id(), renumber, IdFitsNode(node)));
        for (const auto& child : formation->Children()) {
            std::unique_ptr<OobNode> childCopy = CloneNode(*child, renumber);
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
    target.SetId(CopyId(node.Id(), renumber, IdFitsNode(node)));
    return copy;
}

std::unique_ptr<OobNode> OrderOfBattle::PasteClone(const OobNode& clipboard) {
    // Only the editor's ids count: new nodes are never numbered after an id beyond them,
    // which the copy keeps where no node holds it.
    const std::int32_t maxId = SubtreeHighestEditorId(clipboard);
    if (maxId >= nextFreeId_)
        nextFreeId_ = maxId + 1;
    return CloneSubtree(clipboard, true);
}

bool OrderOfBattle::FixIndexing() {
    bool fixed = MendNextFreeId();
    ForEachNode(top_, [&](OobNode& node) {
        if (!IdFitsNode(node) || FindNode(node.Id()) != &node) {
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
