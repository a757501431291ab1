#pragma once
// The order of battle of a scenario: the tree of formations and unit types read from an
// "*.oob" file, with the unit database that its weapon and vehicle nodes are bound to.
//
// File form: line 1 the version, line 2 the next free id, then the top nodes until the end
// of the stream. A top node starts with a nation keyword and its letter; a formation's
// children follow between "Begin" and "End" lines, each with an optional nation keyword
// (without one a child takes its formation's nation). Indentation carries no meaning.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/IntrusiveList.h"
#include "common/OobNode.h"
#include "common/String.h"
#include "common/UnitDatabase.h"

class OrderOfBattle {
public:
    // The ids the editor gives nodes: 0 to kLastEditorId. A vehicle of any of them keeps
    // the ids of up to 16 mounted weapons (-16 x id - k - 1) within 32 bits, apart from
    // every other id.
    static constexpr std::int32_t kLastEditorId = 134217726;
    // How a reader says that a record names an id the order of battle has no unit of.
    static constexpr const char* kNoUnitOfId = "the order of battle has no unit of id ";

    // Reads the unit database from the data folder of the program settings, with their
    // checksum totals.
    OrderOfBattle();
    // Takes an already read unit database (tests and tools).
    explicit OrderOfBattle(UnitDatabase database);
    OrderOfBattle(const OrderOfBattle&) = delete;
    OrderOfBattle& operator=(const OrderOfBattle&) = delete;

    // Replaces the tree with the file's. The tree is emptied first, so a second read never
    // mixes two files. On failure the top nodes read before the failing one stay and false
    // is returned; the caller decides what to do with them.
    bool Read(std::istream& in);
    // Why the last Read failed, for the user: "line N, ..." where the reader stopped, or
    // the ids that clash; empty after a read that succeeded.
    const std::string& ReadFailure() const { return readFailure_; }
    // After a read that succeeded: empty, or "line N, ..." when the file ended inside a
    // formation's block before its "End". The reader takes the end of the file as the end
    // of every open block; the order-of-battle editor holds such a file damaged (cut short).
    const std::string& Unended() const { return unended_; }
    // The whole file: "1", the next free id, then every top node at indent 0.
    bool Write(std::ostream& out) const;
    // The editor's name for Write.
    bool WriteFile(std::ostream& out) const { return Write(out); }
    // Deletes every node; version 1, next free id 0.
    void Clear();
    // Exchanges everything with another order of battle, the unit databases with the trees
    // (each tree stays bound to the database it was read with).
    void Swap(OrderOfBattle& other) noexcept;

    // A copy of a node and its subtree (a formation's children, in order), with the same
    // nation, parent, name and values; each copy's id comes from CloneId. The copy is not
    // linked into the tree.
    std::unique_ptr<OobNode> CloneSubtree(const OobNode& node, bool renumber);
    // The id of a copy of a node of that id: with renumber, a fresh id when a node of the
    // tree or of the copy made so far already has it or the reader refuses it (below 0);
    // otherwise the same id (also one beyond the editor's ids: scenarios place units by
    // their ids), the next free id raised above it when it is one of the editor's.
    std::int32_t CloneId(std::int32_t id, bool renumber);
    // The copy that Paste links into the tree: the next free id first raised above every one
    // of the editor's ids in the clipboard's subtree, then a renumbering clone.
    std::unique_ptr<OobNode> PasteClone(const OobNode& clipboard);
    // Mends the next free id (MendNextFreeId), then gives a fresh id to every node whose id
    // the reader refuses: one an earlier node holds, one below 0 (those belong to mounted
    // weapons), a vehicle's whose mounted weapons' ids would leave the 32 bits. Every other
    // id stays as it is, also one beyond the editor's ids, which the game and the scenario
    // editor open: a scenario places units by their ids, and a new one would lose them.
    // Walks top nodes and formations' children, depth first. True when something changed.
    bool FixIndexing();
    // The id for a new node: the next free id, which then grows by 1. It is never an id a
    // node of the tree holds nor one beyond the editor's ids: a next free id that is not
    // above every id of the tree, or lies beyond the editor's ids, is first set one above
    // the highest. Once the next free id has passed kLastEditorId, the lowest id no node
    // holds.
    std::int32_t TakeNextFreeId();
    // The editor's reader's check of the next free id, which it numbers new nodes from:
    // when it is not above every one of the editor's ids that a node holds, or lies beyond
    // kLastEditorId + 1, it is set one above the highest of them. Ids beyond the editor's
    // (which the reader takes for nodes whose mounted weapons' ids fit) are not numbered
    // after: new nodes never need them. True when the next free id was changed.
    bool MendNextFreeId();
    // The largest of the editor's ids (0 to kLastEditorId) that a node of the tree holds (a
    // unit's mounted weapons aside); -1 when none does.
    std::int32_t HighestEditorId() const;

    // The first node of that id, depth first over the top nodes; null when none. Answered
    // from an index of the first node of each id, built at the first lookup after the tree
    // changed (OobEdits), so that reading records that name thousands of nodes costs one
    // walk of the tree, not one per node named.
    const OobNode* FindNode(std::int32_t id) const;
    OobNode* FindNode(std::int32_t id);
    // Empties the result, then collects every node whose name contains the text.
    void FindByName(const String& text, PtrList<OobNode>& result);

    std::int32_t Version() const { return version_; }
    std::int32_t NextFreeId() const { return nextFreeId_; }
    void SetNextFreeId(std::int32_t id) { nextFreeId_ = id; }
    OobNodeList& TopNodes() { return top_; }
    const OobNodeList& TopNodes() const { return top_; }

    const UnitDatabase& Database() const { return database_; }
    const LoadRecordList& Loads() const { return database_.Loads(); }
    const WeaponTable& Weapons() const { return database_.Weapons(); }
    const VehicleTable& Vehicles() const { return database_.Vehicles(); }

private:
    // CloneSubtree's walk.
    std::unique_ptr<OobNode> CloneNode(const OobNode& node, bool renumber);
    // CloneId, where `fits` says whether the reader takes the id for the copied node.
    std::int32_t CopyId(std::int32_t id, bool renumber, bool fits);

    std::int32_t version_ = 1;
    std::int32_t nextFreeId_ = 0;
    UnitDatabase database_; // read once; nodes point into its tables
    OobNodeList top_;
    std::string unended_;
    std::string readFailure_;
    // While a renumbering copy is made: the ids its nodes took so far.
    std::unordered_set<std::int32_t>* copyIds_ = nullptr;
    // The index of FindNode, and the edit stamp it was built at (0: never).
    mutable std::unordered_map<std::int32_t, const OobNode*> index_;
    mutable std::uint64_t indexStamp_ = 0;
};
