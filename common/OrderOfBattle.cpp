#include "common/OrderOfBattle.h"

#include <limits>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"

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
