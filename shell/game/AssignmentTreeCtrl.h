#pragma once
// The organisations of one side in the multi-player dialog, each with the number icon of
// the player holding it: the 1-based position, in the side's list, of the first player
// whose organisations include it; the blank icon when nobody holds it. Clicking into the
// tree selects its current organisation again.

#include <wx/imaglist.h>

#include <cstdint>
#include <memory>

#include "shell/wx/OrgTreeCtrl.h"

class SidePlayerLists;

class AssignmentTreeCtrl : public OrgTreeCtrl {
public:
    // `roster` (not owned) must outlive the tree; `icons` is the "Players" bitmap.
    AssignmentTreeCtrl(wxWindow* parent, wxWindowID id, const OobNodeList* top,
                       const SidePlayerLists& roster, std::int32_t side, const wxBitmap& icons);

    // Refills the tree and its icons; the root shows icon 1.
    void Refill();
    // Sets every item's icon from the roster again.
    void RefreshIcons();

    int ImageFor(const OobNode& node) const override;

private:
    void SetIcons(const wxTreeItemId& item);

    const SidePlayerLists& roster_;
    std::int32_t side_;
    std::unique_ptr<wxImageList> icons_;
};
