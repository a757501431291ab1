#include "common/OrderOfBattle.h"

#include <limits>
#include <unordered_set>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/UnitNode.h"
#include "common/VehicleNode.h"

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
    version_ = 1;
    nextFreeId_ = 0;
}

bool OrderOfBattle::Read(std::istream& in) {
    Clear();
    std::int32_t version = 0, nextFreeId = 0;
    if ((in >> version >> nextFreeId).fail())
        return false;
    nextFreeId_ = nextFreeId;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    String word;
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
        top_.Append(std::move(node));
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

const OobNode* OrderOfBattle::FindNode(std::int32_t id) const {
    for (const auto& node : top_)
        if (const OobNode* found = node->FindById(id))
            return found;
    return nullptr;
}

OobNode* OrderOfBattle::FindNode(std::int32_t id) {
    return const_cast<OobNode*>(static_cast<const OrderOfBattle&>(*this).FindNode(id));
}

void OrderOfBattle::FindByName(const String& text, PtrList<OobNode>& result) {
    result.Clear();
    for (auto& node : top_)
        node->FindByName(text, result);
}
