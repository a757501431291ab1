/*
 * Opens a file in two stages: the model's reader runs first, then an unended formation block
 * refuses the file and a next free id that cannot be used is mended and described. Check sends a
 * text through the same Read into a scratch order of battle, so a save must meet the same rules as
 * an opened file.
 */
#include "obed/OobEditorReader.h"

#include <sstream>

#include "common/OrderOfBattle.h"

namespace {

// What is wrong with a next free id the editor mended, read against the editor's ids the
// tree holds (the highest of them, -1 when none).
std::string WhatWasWrong(std::int32_t nextFreeId, std::int32_t highest) {
    if (nextFreeId < 0)
        return "is below 0";
    // The ids end at kLastEditorId, yet one above it is accepted here: that value just means no id
    // is left.
    if (nextFreeId > OrderOfBattle::kLastEditorId + 1)
        return "lies beyond the ids this editor gives new nodes (0 to " +
               std::to_string(OrderOfBattle::kLastEditorId) + ")";
    return "was not above every id (a node has the id " + std::to_string(highest) + ")";
}

} // namespace

bool OobEditorReader::Read(OrderOfBattle& oob, std::istream& in) {
    failure_.clear();
    mendedFrom_.reset();
    mendNote_.clear();
    if (!oob.Read(in)) {
        failure_ = oob.ReadFailure().empty() ? "the file does not read" : oob.ReadFailure();
        return false;
    }
    if (!oob.Unended().empty()) {
        failure_ = oob.Unended();
        return false;
    }
    // Taken before mending, which replaces the value the note has to quote.
    const std::int32_t fileNextFreeId = oob.NextFreeId();
    if (oob.MendNextFreeId()) {
        mendedFrom_ = fileNextFreeId;
        mendNote_ = "The file's next free id " + std::to_string(fileNextFreeId) + " " +
                    WhatWasWrong(fileNextFreeId, oob.HighestEditorId()) +
                    ": new nodes are numbered from " + std::to_string(oob.NextFreeId());
    }
    return true;
}

std::string OobEditorReader::Check(const OrderOfBattle& like, const std::string& text) {
    OrderOfBattle again(like.Database());
    std::istringstream in(text);
    OobEditorReader reader;
    return reader.Read(again, in) ? std::string() : reader.Failure();
}
