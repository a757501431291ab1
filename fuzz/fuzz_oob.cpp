// Feeds arbitrary bytes to the order-of-battle reader over a small unit database. A tree
// that reads is written, read back and written again: both texts must agree. The units of
// the tree are then placed and their text forms read back as a scenario would. Fix
// Indexing on a tree that reads changes no node's id (scenarios place units by them), and
// leaves a next free id that the editor's reader takes as it is; the id for a new node is
// then one no node holds, within the editor's ids.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/OrderOfBattle.h"
#include "common/PlacedUnit.h"
#include "common/UnitNode.h"

namespace {

UnitDatabase Database() {
    UnitDatabase db;
    std::istringstream loads("5 1 4 0 0 0 0 0 0 0 0 HE\n0 0 3 0 0 32 0 0 -1 1 0 Smoke\n");
    db.ReadLoads(loads);
    std::istringstream weapons("1 0 1 0 30 1 Rifle\nHE\n2 0 2 4 31 2 MG\nHE\nSmoke\n");
    db.ReadWeapons(weapons);
    std::istringstream vehicles("0 4 12 10 4 0 0 1 20 0 Truck\n"
                                "8 4 8 0 6 0 1 2 21 2 Tank\nMG\nRifle\n"
                                "1 3 4 20 9 0 128 0 22 0 Ferry\n"
                                "0 2 12 4 4 0 2 1 20 1 Heli\nMG\n");
    db.ReadVehicles(vehicles);
    return db;
}

std::string Written(const OrderOfBattle& oob) {
    std::ostringstream out;
    oob.Write(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const UnitDatabase database = Database();
    OrderOfBattle oob(database);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const bool ok = oob.Read(in);

    PtrList<OobNode> found;
    oob.FindByName("a", found);
    for (const OobNode* node : found) {
        if (oob.FindNode(node->Id()) == nullptr)
            __builtin_trap();
        if (const UnitNode* unit = node->AsUnit()) {
            PlacedUnit placed = PlacedUnit::PlacedUnitOfType(unit);
            std::ostringstream text;
            placed.Write(text);
            std::istringstream back(text.str());
            PlacedUnit again;
            // The first node of an id may be another one; only the read itself is checked.
            again.Read(back, oob, true);
        }
    }
    for (const auto& top : oob.TopNodes())
        top->MaxId();

    if (ok) {
        const std::string first = Written(oob);
        OrderOfBattle copy(database);
        std::istringstream back(first);
        if (!copy.Read(back) || Written(copy) != first)
            __builtin_trap();

        copy.FixIndexing();
        const std::string fixed = Written(copy);
        // Everything after the next free id's line is as it was.
        const auto nodes = [](const std::string& text) {
            const std::size_t second = text.find('\n', text.find('\n') + 1);
            return second == std::string::npos ? std::string() : text.substr(second);
        };
        if (nodes(fixed) != nodes(first))
            __builtin_trap();
        OrderOfBattle again(database);
        std::istringstream fixedBack(fixed);
        if (!again.Read(fixedBack) || again.MendNextFreeId())
            __builtin_trap();
        const std::int32_t id = again.TakeNextFreeId();
        if (id < 0 || id > OrderOfBattle::kLastEditorId || again.FindNode(id) != nullptr)
            __builtin_trap();
    }
    return 0;
}
