/*
 * Reads, writes and searches one formation's subtree by recursing through its children. A read
 * takes the id and name, then a block in which each child is made from its letter and reads itself
 * from the same stream. Nation and level are not read here: they must be set beforehand, as
 * children default to the nation and the level picks the letter used in output and messages.
 */
#include "common/FormationNode.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/UnitNode.h"

const char* FormationNode::LevelName(std::int32_t level) {
    static const char* const names[] = {"Division",  "Brigade", "Regiment",
                                        "Battalion", "Company", "Platoon"};
    return level >= 0 && level < 6 ? names[level] : "";
}

const char* FormationNode::LevelLetter(std::int32_t level) {
    static const char* const letters[] = {"D", "G", "R", "B", "C", "P"};
    return level >= 0 && level < 6 ? letters[level] : "";
}

// Counts the ancestors, so a formation without a parent has depth 0.
int FormationNode::Depth() const {
    int depth = 0;
    for (const OobNode* p = parent_; p; p = p->Parent())
        ++depth;
    return depth;
}

bool FormationNode::Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
                         std::string& why) {
    std::int32_t id = 0;
    String name;
    if ((in >> id).fail() || !ReadNameTail(in, name)) {
        why = std::string("a formation line that is not \"") + LevelLetter(level_) + " id name\"";
        return false;
    }
    // From here on a failure leaves the node changed: the id and name stay, as do children read
    // before the bad one.
    id_ = id;
    name_ = name;
    // Tested before the block is opened, so the recursion stops here: depth 63 is read, depth 64
    // refused.
    if (Depth() >= kMaxDepth) {
        why = "formations nested more than " + std::to_string(kMaxDepth) + " deep";
        return false;
    }
    return ReadBlock(in, weapons, vehicles, why);
}

bool FormationNode::ReadBlock(std::istream& in, const WeaponTable& weapons,
                              const VehicleTable& vehicles, std::string& why) {
    String word;
    endedAtStreamEnd_ = false;
    if (word.ReadWord(in).fail() || word != "Begin") {
        why = "the block of \"" + name_.str() + "\" does not start with \"Begin\"";
        return false;
    }
    for (;;) {
        if (word.ReadWord(in).fail()) {
            endedAtStreamEnd_ = true;
            return true;
        }
        if (word == "End")
            return true;
        // Set afresh for each child, so a nation keyword holds for one child and the next falls
        // back to the formation's nation.
        std::int32_t nation = nation_;
        const std::int32_t keyword = NationIndex(word);
        if (keyword != -1) {
            nation = keyword;
            if (word.ReadWord(in).fail()) {
                why = "the nation keyword \"" + std::string(NationKeyword(keyword)) +
                      "\" with no node letter after it";
                return false;
            }
        }
        // The parent is passed at creation because a child formation's Depth() needs it before the
        // child joins the list.
        std::unique_ptr<OobNode> child = CreateOobNode(nation, word, this);
        if (!child) {
            why = "\"" + word.str() + "\" is neither a nation keyword nor a node letter";
            return false;
        }
        if (!child->Read(in, weapons, vehicles, why))
            return false;
        children_.Append(std::move(child));
    }
}

bool FormationNode::Write(std::ostream& out, int indent) const {
    WriteLead(out, indent, LevelLetter(level_));
    out << ' ' << id_;
    WriteNameTail(out);
    WriteIndent(out, indent + 1);
    out << "Begin\n";
    const OobNode* anchor = nullptr;
    for (const auto& child : children_) {
        const bool carried = child->IsUnit() && anchor && CanCarry(anchor, child.get());
        child->Write(out, indent + (carried ? 2 : 1));
        // The anchor stays put while the units after it are neither of its stack class nor able to
        // carry it, so several passengers in a row are all indented under one carrier. A formation
        // in between leaves it unchanged.
        if (child->IsUnit() &&
            (!anchor || CanCarry(child.get(), anchor) || SameStackClass(child.get(), anchor)))
            anchor = child.get();
    }
    WriteIndent(out, indent + 1);
    out << "End\n";
    return out.good();
}

const OobNode* FormationNode::FindById(std::int32_t id) const {
    // Tests itself before its children, so of duplicate ids the first in file order is found.
    if (id_ == id)
        return this;
    for (const auto& child : children_)
        if (const OobNode* found = child->FindById(id))
            return found;
    return nullptr;
}

void FormationNode::SetNation(std::int32_t nation) {
    nation_ = nation;
    for (auto& child : children_)
        child->SetNation(nation);
}

bool FormationNode::IsColourFormation() const {
    // Goes by the parent's level, not its own; level numbers rise from division down to platoon.
    return !parent_ || parent_->Level() <= OobLevel::kBattalion;
}

void FormationNode::FindByName(const String& text, PtrList<OobNode>& result) {
    OobNode::FindByName(text, result);
    for (auto& child : children_)
        child->FindByName(text, result);
}

std::int32_t FormationNode::MaxId() const {
    std::int32_t best = id_;
    for (const auto& child : children_)
        best = std::max(best, child->MaxId());
    return best;
}

void FormationNode::SetQuality(std::int32_t quality) {
    for (auto& child : children_)
        child->SetQuality(quality);
}
