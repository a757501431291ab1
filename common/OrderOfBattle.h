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
#include <ostream>

#include "common/IntrusiveList.h"
#include "common/OobNode.h"
#include "common/String.h"
#include "common/UnitDatabase.h"

class OrderOfBattle {
public:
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
    // The whole file: "1", the next free id, then every top node at indent 0.
    bool Write(std::ostream& out) const;
    // Deletes every node; version 1, next free id 0.
    void Clear();

    // The first node of that id, depth first over the top nodes; null when none.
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
    std::int32_t version_ = 1;
    std::int32_t nextFreeId_ = 0;
    UnitDatabase database_; // read once; nodes point into its tables
    OobNodeList top_;
};
