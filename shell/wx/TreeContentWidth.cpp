#include "shell/wx/TreeContentWidth.h"

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

// The rightmost pixel of the item and of the items below it; `level` counts the item's
// depth among the shown items (0 for the first shown level).
int RightEdge(const wxTreeCtrl& tree, const wxTreeItemId& item, int level, int imageWidth) {
    int right = 0;
    if (level >= 0) {
        // An item starts one indent further in than its parent, after the expander column;
        // its picture, a small gap and its text follow.
        wxFont font = tree.GetFont();
        if (tree.IsBold(item))
            font.MakeBold();
        int textWidth = 0, textHeight = 0;
        tree.GetTextExtent(tree.GetItemText(item), &textWidth, &textHeight, nullptr, nullptr,
                           &font);
        constexpr int kImageGap = 4, kSlack = 4;
        const int image = tree.GetItemImage(item) >= 0 ? imageWidth + kImageGap : 0;
        right = static_cast<int>(tree.GetSpacing() + (level + 1) * tree.GetIndent()) + image +
                textWidth + kSlack;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk();
         c = tree.GetNextChild(item, cookie))
        right = std::max(right, RightEdge(tree, c, level + 1, imageWidth));
    return right;
}

} // namespace

int TreeContentWidth(const wxTreeCtrl& tree) {
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return 0;
    int imageWidth = 0, imageHeight = 0;
    if (wxImageList* images = tree.GetImageList(); images && images->GetImageCount() > 0)
        images->GetSize(0, imageWidth, imageHeight);
    const int firstLevel = tree.HasFlag(wxTR_HIDE_ROOT) ? -1 : 0;
    // The sunken border on both sides, and the vertical scroll bar of a long tree.
    return RightEdge(tree, root, firstLevel, imageWidth) + 4 +
           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &tree);
}
