#pragma once
// Selecting a node in the order-of-battle editor's tree, for the frame's window tests.

#include <cstdint>
#include <functional>

#include "common/OobNode.h"
#include "obed/wx/OobEditorFrame.h"
#include "obed/wx/WxOobTreeView.h"

// Selects the tree item that shows the node of that id; false when no item shows it.
inline bool SelectTreeNode(OobEditorFrame& frame, std::int32_t id) {
    const OobNode* node = frame.Document().FindNode(id);
    WxOobTreeView& view = frame.TreeView();
    std::function<TreeItem(TreeItem)> find = [&](TreeItem item) -> TreeItem {
        if (view.Node(item) == node)
            return item;
        for (TreeItem c = view.FirstChild(item); c; c = view.NextSibling(c))
            if (TreeItem f = find(c))
                return f;
        return nullptr;
    };
    const TreeItem item = node ? find(view.Root()) : nullptr;
    if (!item)
        return false;
    view.Select(item);
    return true;
}
