#include "shell/game/AssignmentTreeCtrl.h"

#include <wx/settings.h>

#include <algorithm>

#include "net/SidePlayerLists.h"
#include "shell/game/PlayerListBox.h"

AssignmentTreeCtrl::AssignmentTreeCtrl(wxWindow* parent, wxWindowID id, const OobNodeList* top,
                                       const SidePlayerLists& roster, std::int32_t side,
                                       const wxBitmap& icons)
    : OrgTreeCtrl(parent, id, "Assignments", top), roster_(roster), side_(side) {
    hideSide[side & 1 ? 0 : 1] = true;
    const int w = PlayerListBox::kIconWidth, h = PlayerListBox::kIconHeight;
    icons_ = std::make_unique<wxImageList>(w, h, true);
    if (icons.IsOk())
        for (int x = 0; x + w <= icons.GetWidth() && x / w <= 16; x += w)
            icons_->Add(icons.GetSubBitmap(wxRect(x, 0, w, h)), *wxWHITE);
    SetImageList(icons_.get());
    // Focus into the tree picks its current organisation again.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        CallAfter([this] {
            wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, this, GetSelection());
            ProcessWindowEvent(changed);
        });
    });
}

int AssignmentTreeCtrl::ImageFor(const OobNode& node) const {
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
        if (image < icons_->GetImageCount()) {
            SetItemImage(item, image, wxTreeItemIcon_Normal);
            SetItemImage(item, image, wxTreeItemIcon_Selected);
        }
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        SetIcons(c);
}

int AssignmentTreeCtrl::ContentWidth() const {
    const wxTreeItemId root = GetRootItem();
    const int content = root.IsOk() ? RightEdge(root, 0) : 0;
    // The sunken border on both sides, and the vertical scroll bar a long tree shows.
    return content + 4 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

int AssignmentTreeCtrl::RightEdge(const wxTreeItemId& item, int level) const {
    // An item starts one indent further in than its parent, after the expander column; the
    // icon, a small gap and the name follow.
    wxFont font = GetFont();
    if (IsBold(item))
        font.MakeBold();
    int textWidth = 0, textHeight = 0;
    GetTextExtent(GetItemText(item), &textWidth, &textHeight, nullptr, nullptr, &font);
    constexpr int kImageGap = 4, kSlack = 4;
    int right = static_cast<int>(GetSpacing() + (level + 1) * GetIndent()) +
                PlayerListBox::kIconWidth + kImageGap + textWidth + kSlack;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        right = std::max(right, RightEdge(c, level + 1));
    return right;
}
