/*
 * Shows one side's organisations as a tree whose icons tell which player holds each. The roster is
 * only read: ImageFor turns a node into an icon number, and SetIcons walks the items and applies
 * it. After a roster change RefreshIcons is enough; Refill also rebuilds the items.
 */
#include "shell/game/AssignmentTreeCtrl.h"

#include "net/SidePlayerLists.h"
#include "shell/game/PlayerListBox.h"

AssignmentTreeCtrl::AssignmentTreeCtrl(wxWindow* parent, wxWindowID id, const OobNodeList* top,
                                       const SidePlayerLists& roster, std::int32_t side,
                                       const wxBitmap& icons)
    : OrgTreeCtrl(parent, id, "Assignments", top), roster_(roster), side_(side) {
    // The other side is hidden: side 1 sets hideSide[0], side 0 sets hideSide[1].
    hideSide[side & 1 ? 0 : 1] = true;
    const int w = PlayerListBox::kIconWidth, h = PlayerListBox::kIconHeight;
    icons_ = std::make_unique<wxImageList>(w, h, true);
    if (icons.IsOk())
        for (int x = 0; x + w <= icons.GetWidth() && x / w <= 16; x += w)
            icons_->Add(icons.GetSubBitmap(wxRect(x, 0, w, h)), *wxWHITE);
    // SetImageList does not take ownership, so icons_ must keep the list alive.
    SetImageList(icons_.get());
    // Focus into the tree picks its current organisation again.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // Skip keeps the normal focus handling; CallAfter delays the selection event until that is
        // done.
        e.Skip();
        CallAfter([this] {
            wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, this, GetSelection());
            ProcessWindowEvent(changed);
        });
    });
}

int AssignmentTreeCtrl::ImageFor(const OobNode& node) const {
    // Counting starts at 1 because image 0 is the blank one: a node held by the second record gets
    // 2.
    int position = 1;
    for (const PlayerRecord& r : roster_.Side(side_)) {
        if (r.Holds(&node))
            return position;
        ++position;
    }
    return 0;
}

void AssignmentTreeCtrl::Refill() {
    Fill();
    RefreshIcons();
    const wxTreeItemId root = GetRootItem();
    if (root.IsOk() && icons_->GetImageCount() > 1) {
        SetItemImage(root, 1, wxTreeItemIcon_Normal);
        SetItemImage(root, 1, wxTreeItemIcon_Selected);
    }
}

void AssignmentTreeCtrl::RefreshIcons() {
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(root, cookie); c.IsOk(); c = GetNextChild(root, cookie))
        SetIcons(c);
}

void AssignmentTreeCtrl::SetIcons(const wxTreeItemId& item) {
    if (const OobNode* node = NodeOf(item)) {
        const int image = ImageFor(*node);
        // A position beyond the loaded strip leaves the item's image unchanged.
        if (image < icons_->GetImageCount()) {
            SetItemImage(item, image, wxTreeItemIcon_Normal);
            SetItemImage(item, image, wxTreeItemIcon_Selected);
        }
    }
    // Children are visited even when the item itself has no node.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        SetIcons(c);
}
