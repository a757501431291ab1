#pragma once
// A tree of an order of battle: a root item with a title, optionally one item per nation,
// then every organisation with its subordinate formations and, when asked, its units, each
// with an echelon or nation-flag picture. The game's organisation dialog uses it; other
// trees derive from it and choose their own pictures (ImageFor).
//
// Items carry the node they show (not owned). The selection events the toolkit sends while
// the tree is refilled are no choice of the player: Filling() tells them apart. Items can
// be taken out one by one (the editor's palette of units not yet placed), the formations
// they leave empty with them.

#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/OobNode.h"
#include "platform/Colour.h"

class wxImageList;

class OrgTreeCtrl : public wxTreeCtrl {
public:
    // Image list layout: 0 the first bitmap, 1-7 the echelons, 8 + n the flag of nation n.
    // The seventh echelon picture, which every unit shows, is that of the unit kind first
    // in the organisation pictures, the vehicle; the pictures of the other unit kinds
    // (squad, leader, weapon) follow the flags, so that each kind shows its own.
    static constexpr int kFirstFlag = 8;
    static constexpr int kEchelonImages = 7;
    static constexpr int kUnitKinds = 4;

    // The title and the list of top nodes are not owned and must outlive the tree.
    OrgTreeCtrl(wxWindow* parent, wxWindowID id, const char* title, const OobNodeList* top);
    ~OrgTreeCtrl() override;

    // A new image list of cx x cy pictures: the first bitmap's pictures, the first seven of
    // the second's (null names add nothing), then each nation's "<keyword>/Flag.bmp" from
    // disk or, when missing, the first bitmap's first picture, so every flag keeps its slot.
    // Bitmaps are the art folders' "res/<name>.bmp".
    void LoadImages(int cx, int cy, const char* first, const char* second, Colour mask);
    // From now on items are found through an index of their nodes.
    void CreateItemIndex();
    // Empties and refills the tree from the top nodes.
    void Fill();
    // True while the tree is refilled (Fill, or an owner's longer rebuild under a
    // RefillScope): its selection events then are no choice of the player.
    bool Filling() const { return filling_ > 0; }
    class RefillScope {
    public:
        explicit RefillScope(OrgTreeCtrl& tree) : tree_(tree) { ++tree_.filling_; }
        ~RefillScope() { --tree_.filling_; }
        RefillScope(const RefillScope&) = delete;
        RefillScope& operator=(const RefillScope&) = delete;

    private:
        OrgTreeCtrl& tree_;
    };

    // Deletes an item (invalid: the selected one; none selected deletes nothing) and the
    // formations above it that it leaves empty, up to the root's children. Returns the item
    // to select next: its next sibling, else the next sibling of the lowest deleted
    // formation that has one, else the lowest formation kept; invalid when nothing was
    // deleted.
    wxTreeItemId RemoveItem(wxTreeItemId item = wxTreeItemId());
    // From the item, follows first children down to an item without children and selects
    // it, scrolled into view. Nothing for an invalid item.
    void SelectFirstLeaf(wxTreeItemId item);

    // The node of the selected item; null when none or when the item carries none.
    const OobNode* GetSelectedData() const;
    // The item showing a node: through the index when there is one, otherwise by walking
    // the tree depth first; invalid when not found.
    wxTreeItemId FindItem(const OobNode* node) const;
    // Deletes an item, forgetting it in the index.
    void DeleteItem(const wxTreeItemId& item);
    // The node an item carries, or null.
    const OobNode* NodeOf(const wxTreeItemId& item) const;

    // The picture of a node: its flag when its nation differs from its parent's or it is a
    // top node without grouping; otherwise its echelon, for a unit its kind's picture.
    virtual int ImageFor(const OobNode& node) const;

    bool groupByNation = false;
    bool unitsCarryDataOnly = false;
    bool includeUnits = false;
    bool hideSide[2] = {false, false};

    bool HasImages() const { return images_ != nullptr; }
    bool HasItemIndex() const { return index_ != nullptr; }

private:
    void Insert(const wxTreeItemId& parent, const OobNode& node);
    wxTreeItemId Walk(const wxTreeItemId& from, const OobNode* node) const;

    std::string title_;
    const OobNodeList* top_;
    std::unique_ptr<wxImageList> images_;
    // Where the squad, leader and weapon pictures start in the image list; -1 when the
    // organisation pictures have none.
    int firstKindImage_ = -1;
    std::unique_ptr<std::unordered_map<const OobNode*, wxTreeItemId>> index_;
    int filling_ = 0;
};
