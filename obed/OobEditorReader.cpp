#include "obed/OobEditorReader.h"

#include <sstream>

#include "common/OrderOfBattle.h"

bool OobEditorReader::Read(OrderOfBattle& oob, std::istream& in) {
    failure_.clear();
    mendedFrom_.reset();
    if (!oob.Read(in)) {
        failure_ = oob.ReadFailure().empty() ? "the file does not read" : oob.ReadFailure();
        return false;
    }
    if (!oob.Unended().empty()) {
        failure_ = oob.Unended();
        return false;
    }
    const std::int32_t fileNextFreeId = oob.NextFreeId();
    bool mended = false;
    if (!oob.MendNextFreeId(&mended)) {
        const std::int32_t highest = oob.HighestId();
        const OobNode* node = oob.FindNode(highest);
        failure_ = "the node \"" + (node ? node->Name().str() : std::string()) + "\" has the id " +
                   std::to_string(highest) + ", beyond the ids this editor gives (0 to " +
                   std::to_string(OrderOfBattle::kLastEditorId) +
                   "), so no new node could be numbered after it; Fix Indexing Errors gives it "
                   "another";
        return false;
    }
    if (mended)
        mendedFrom_ = fileNextFreeId;
    return true;
}

std::string OobEditorReader::Check(const OrderOfBattle& like, const std::string& text) {
    OrderOfBattle again(like.Database());
    std::istringstream in(text);
    OobEditorReader reader;
    return reader.Read(again, in) ? std::string() : reader.Failure();
}
