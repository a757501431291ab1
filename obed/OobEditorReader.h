#pragma once
// How the order-of-battle editor reads an "*.oob" file: the model's reader, which the game
// and the scenario editor use too, and then what the editor needs to go on numbering nodes
// after the file's. The editor opens every file whose ids those programs take, with every
// id as it is (scenarios place units by their ids), also ids beyond the ones it gives new
// nodes; it refuses only what the reader refuses and a file that the game would take as far
// as it goes but that is damaged: one that ends inside a formation's block. A next free id
// it cannot number from (not above every id it gives that a node holds, below 0, or beyond
// the ids it gives) is mended, and the editor says which of these it was.
//
// Every save is read back the same way before it replaces the file (Check).

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

class OrderOfBattle;

class OobEditorReader {
public:
    // Reads the file into the order of battle. False, with Failure(), when it is refused;
    // what was read stays in the order of battle.
    bool Read(OrderOfBattle& oob, std::istream& in);
    // Why the last Read was refused: "line N, ..." or the ids that clash.
    const std::string& Failure() const { return failure_; }
    // After a Read that mended the next free id: the value the file held.
    const std::optional<std::int32_t>& MendedFrom() const { return mendedFrom_; }
    // After a Read that mended the next free id: what was wrong with it and where new
    // nodes are numbered from now, for the status line.
    const std::string& MendNote() const { return mendNote_; }

    // Whether a text reads as the editor reads a file, into an order of battle of the same
    // unit database as `like`: empty when it does, else why not.
    static std::string Check(const OrderOfBattle& like, const std::string& text);

private:
    std::string failure_;
    std::optional<std::int32_t> mendedFrom_;
    std::string mendNote_;
};
