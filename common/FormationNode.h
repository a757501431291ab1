#pragma once
// A formation of the order of battle: one of six echelons, holding formations and units.

#include <cstdint>

#include "common/OobNode.h"

class FormationNode : public OobNode {
public:
    // Formations nest at most this deep in a file; a deeper file is refused rather than
    // read with unbounded recursion.
    static constexpr int kMaxDepth = 64;

    FormationNode(std::int32_t nation, OobNode* parent, std::int32_t level)
        : OobNode(nation, parent), level_(level) {}

    // "Division", "Brigade", "Regiment", "Battalion", "Company", "Platoon"; "" otherwise.
    static const char* LevelName(std::int32_t level);
    // "D" "G" "R" "B" "C" "P"; "" otherwise.
    static const char* LevelLetter(std::int32_t level);

    std::int32_t Level() const override { return level_; }
    // "id name", then "Begin", the children and "End". The end of the stream ends the
    // block as "End" does; a child that fails to read fails the block.
    bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
              std::string& why) override;
    // Units that a unit before them carries are written one step deeper.
    bool Write(std::ostream& out, int indent) const override;
    const OobNode* FindById(std::int32_t id) const override;
    using OobNode::FindById;
    void SetNation(std::int32_t nation) override;
    bool IsColourFormation() const override;
    void FindByName(const String& text, PtrList<OobNode>& result) override;
    std::int32_t MaxId() const override;
    void SetQuality(std::int32_t quality) override;

    // The formation's own nation and level only; the children keep theirs.
    void SetOwnNation(std::int32_t nation) { nation_ = nation; }
    void SetLevel(std::int32_t level) { level_ = level; }

    OobNodeList& Children() { return children_; }
    const OobNodeList& Children() const { return children_; }

    // The block was ended by the end of the stream, not by its "End", at the last read
    // (a file cut short inside it).
    bool EndedAtStreamEnd() const { return endedAtStreamEnd_; }
    // The last child, or null.
    const OobNode* LastChild() const {
        return children_.IsEmpty() ? nullptr : children_.Tail()->value.get();
    }

private:
    bool ReadBlock(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
                   std::string& why);
    int Depth() const;

    std::int32_t level_;
    OobNodeList children_;
    bool endedAtStreamEnd_ = false;
};
