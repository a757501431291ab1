#pragma once
// The order of battle is a tree of formations (six echelons) holding formations and unit
// types of four kinds. OobNode is the base of every node; the node kinds derive from it:
//
//   FormationNode  kind -1, level 0..5, letter D G R B C P by level, owns its children
//   UnitNode       level 6, the operations every unit kind answers (abstract)
//     VehicleNode  kind 0, letter V, bound to a vehicle record, owns its mounted weapons
//     SquadNode    kind 1, letter S
//     LeaderNode   kind 2, letter L
//     WeaponNode   kind 3, letter W, bound to a weapon record
//
// Units on the map point to unit nodes as their type; files refer to nodes by id.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "common/IntrusiveList.h"
#include "common/String.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

class OobNode;
class UnitNode;

// Edits of order-of-battle trees: every change of a tree (a node linked, unlinked or moved
// in a list of nodes, an id or a parent set, a node freed) advances one stamp of the whole
// program, so that an index of the nodes by id kept beside a tree knows when it is out of
// date. A node made and not yet linked changes no tree until its list takes it.
namespace OobEdits {
// The stamp now: it changes after every edit, and never goes back.
std::uint64_t Stamp();
void Note();
} // namespace OobEdits

// Children of a formation and the top nodes of an order of battle: owned, in file order.
// Each change of the list is an edit of the tree (OobEdits). Take a node's list for each
// change from its owner; replace or exchange the list's entries only through the list.
class OobNodeList : public IntrusiveList<std::unique_ptr<OobNode>> {
    using Base = IntrusiveList<std::unique_ptr<OobNode>>;

public:
    OobNodeList() = default;
    OobNodeList(const OobNodeList&) = delete;
    OobNodeList& operator=(const OobNodeList&) = delete;

    template <class... Args>
    Node* Append(Args&&... args) {
        Node* n = Base::Append(std::forward<Args>(args)...);
        OobEdits::Note();
        return n;
    }
    template <class... Args>
    Node* PushFront(Args&&... args) {
        Node* n = Base::PushFront(std::forward<Args>(args)...);
        OobEdits::Note();
        return n;
    }
    template <class... Args>
    Node* InsertBefore(Node* before, Args&&... args) {
        Node* n = Base::InsertBefore(before, std::forward<Args>(args)...);
        OobEdits::Note();
        return n;
    }
    void MoveBefore(Node* node, Node* before) {
        Base::MoveBefore(node, before);
        OobEdits::Note();
    }
    std::unique_ptr<OobNode> Take(Node* node) {
        std::unique_ptr<OobNode> taken = Base::Take(node);
        OobEdits::Note();
        return taken;
    }
    void Remove(Node* node) {
        Base::Remove(node);
        OobEdits::Note();
    }
    void Clear() {
        Base::Clear();
        OobEdits::Note();
    }
    void Swap(OobNodeList& other) noexcept {
        Base::Swap(other);
        OobEdits::Note();
    }
};

// The kind numbers of OobNode::Kind.
namespace OobKind {
constexpr std::int32_t kNone = -1; // a formation
constexpr std::int32_t kVehicle = 0;
constexpr std::int32_t kSquad = 1;
constexpr std::int32_t kLeader = 2;
constexpr std::int32_t kWeapon = 3;
} // namespace OobKind

// Formation levels; units answer kUnitLevel.
namespace OobLevel {
constexpr std::int32_t kDivision = 0;
constexpr std::int32_t kBrigade = 1;
constexpr std::int32_t kRegiment = 2;
constexpr std::int32_t kBattalion = 3;
constexpr std::int32_t kCompany = 4;
constexpr std::int32_t kPlatoon = 5;
constexpr std::int32_t kUnit = 6;
} // namespace OobLevel

class OobNode {
public:
    OobNode(std::int32_t nation, OobNode* parent) : nation_(nation), parent_(parent) {}
    // A node freed may have been in a tree: no index may hand it out again.
    virtual ~OobNode() { OobEdits::Note(); }
    OobNode(const OobNode&) = delete;
    OobNode& operator=(const OobNode&) = delete;

    // Formations answer their level, units OobLevel::kUnit.
    virtual std::int32_t Level() const = 0;
    // Reads the rest of the node's line after its letter (and, for a formation, its
    // Begin ... End block), binding weapons and vehicles to their records by name. When it
    // fails, `why` says what the line held wrong, for the reader's report.
    virtual bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
                      std::string& why) = 0;
    // Writes the node's line at an indent of n steps (and a formation's block).
    virtual bool Write(std::ostream& out, int indent) const = 0;
    // OobKind: -1 for formations, 0..3 for the unit kinds.
    virtual std::int32_t Kind() const { return OobKind::kNone; }
    virtual bool IsUnit() const { return false; }
    // The node itself when its id matches; a formation then searches its children depth
    // first and a vehicle its mounted weapons. Null when none matches.
    virtual const OobNode* FindById(std::int32_t id) const;
    OobNode* FindById(std::int32_t id) {
        return const_cast<OobNode*>(static_cast<const OobNode&>(*this).FindById(id));
    }
    // Stores the nation; a formation also sets it on its whole subtree.
    virtual void SetNation(std::int32_t nation) { nation_ = nation; }
    // True for a formation without parent or whose parent is a battalion or higher: the map
    // colours a unit after the nearest such ancestor.
    virtual bool IsColourFormation() const { return false; }
    // Appends the node when its name contains the text (bytewise); a formation then
    // searches its children (mounted weapons are not searched).
    virtual void FindByName(const String& text, PtrList<OobNode>& result);
    // The node's id; a formation the largest id of its subtree.
    virtual std::int32_t MaxId() const { return id_; }
    // Leaders, squads and vehicles store it; a formation passes it to every child.
    virtual void SetQuality(std::int32_t) {}

    // The node as a unit, or null for a formation.
    virtual const UnitNode* AsUnit() const { return nullptr; }
    UnitNode* AsUnit() {
        return const_cast<UnitNode*>(static_cast<const OobNode&>(*this).AsUnit());
    }

    // True when the formation is this node or one of its ancestors.
    bool IsWithin(const OobNode* formation) const;

    const String& Name() const { return name_; }
    void GetName(String& out) const { out = name_; }
    void SetName(const String& name) { name_ = name; }
    std::int32_t Nation() const { return nation_; }
    OobNode* Parent() const { return parent_; }
    void SetParent(OobNode* parent) {
        parent_ = parent;
        OobEdits::Note();
        IdentityChanged();
    }
    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) {
        id_ = id;
        OobEdits::Note();
        IdentityChanged();
    }

protected:
    // Called after the id or the parent was set: a vehicle passes them on to the weapons it
    // mounts, whose ids and parent follow its own.
    virtual void IdentityChanged() {}
    // The name is the rest of the line after the one character that follows the last field.
    static bool ReadNameTail(std::istream& in, String& name);
    // One blank, the name and a newline.
    bool WriteNameTail(std::ostream& out) const;
    // The indent, the nation keyword when the node has no parent or its parent's nation
    // differs, and the letter.
    void WriteLead(std::ostream& out, int indent, const char* letter) const;

    String name_;
    std::int32_t nation_ = 0;
    OobNode* parent_ = nullptr; // not owned
    std::int32_t id_ = -1;
};

// A new node for a file letter ("D" "G" "R" "B" "C" "P" "V" "S" "L" "W", compared as a
// whole word, case-sensitive), or null for any other text.
std::unique_ptr<OobNode> CreateOobNode(std::int32_t nation, const String& letter, OobNode* parent);

// Whether unit b, following unit a in a hex or a file, rides on or is carried by a.
bool CanCarry(const OobNode* a, const OobNode* b);
// Whether two units stand in the same class of a stack's order.
bool SameStackClass(const OobNode* a, const OobNode* b);
// The picture of a unit kind's generic box: the kind plus 42.
std::int32_t KindBoxPicture(const OobNode* unit);
// n times four blanks.
void WriteIndent(std::ostream& out, int n);
