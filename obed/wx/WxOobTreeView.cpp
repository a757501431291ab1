/*
 * Carries out the tree operations on a wxTreeCtrl, turning TreeItem handles into wxTreeItemId and
 * back at each call. Appended and inserted items carry a NodeData, through which Node finds the
 * order-of-battle node again. A handle is good only as long as its item exists.
 */
#include "obed/wx/WxOobTreeView.h"

namespace {

// The node an item stands for.
class NodeData : public wxTreeItemData {
public:
    // The tree control owns and deletes this object with its item; the node it points to is not
    // deleted.
    explicit NodeData(OobNode* node) : node(node) {}
    OobNode* node;
};

// An invalid id becomes null, the one value callers need to test for "no such item".
TreeItem Handle(const wxTreeItemId& id) {
    return id.IsOk() ? id.GetID() : nullptr;
}

} // namespace

TreeItem WxOobTreeView::ResetRoot(const std::string& label) {
    // Ends the life of every item, so handles obtained earlier must not be used again. The new
    // root gets no NodeData, and Node returns null for it.
    tree_->DeleteAllItems();
    const wxTreeItemId root = tree_->AddRoot(wxString::FromUTF8(label));
    tree_->SetItemBold(root);
    return Handle(root);
}

TreeItem WxOobTreeView::Root() const {
    return Handle(tree_->GetRootItem());
}

TreeItem WxOobTreeView::Append(TreeItem parent, const std::string& label, int image,
                               OobNode* node) {
    return Handle(
        tree_->AppendItem(Id(parent), wxString::FromUTF8(label), image, image, new NodeData(node)));
}

TreeItem WxOobTreeView::InsertAfter(TreeItem parent, TreeItem after, const std::string& label,
                                    int image, OobNode* node) {
    const wxString text = wxString::FromUTF8(label);
    // With no item to follow, the new one goes to position 0, before its siblings.
    if (!after)
        return Handle(tree_->InsertItem(Id(parent), 0, text, image, image, new NodeData(node)));
    return Handle(tree_->InsertItem(Id(parent), Id(after), text, image, image, new NodeData(node)));
}

void WxOobTreeView::Delete(TreeItem item) {
    tree_->Delete(Id(item));
}

void WxOobTreeView::DeleteChildren(TreeItem item) {
    tree_->DeleteChildren(Id(item));
}

void WxOobTreeView::SetLabel(TreeItem item, const std::string& label) {
    tree_->SetItemText(Id(item), wxString::FromUTF8(label));
}

void WxOobTreeView::SetImage(TreeItem item, int image) {
    // Append and InsertAfter give both states the same picture, so both change here; otherwise the
    // old one would reappear on selection.
    tree_->SetItemImage(Id(item), image, wxTreeItemIcon_Normal);
    tree_->SetItemImage(Id(item), image, wxTreeItemIcon_Selected);
}

void WxOobTreeView::Select(TreeItem item) {
    if (item)
        tree_->SelectItem(Id(item));
    else
        tree_->UnselectAll();
}

void WxOobTreeView::Expand(TreeItem item) {
    tree_->Expand(Id(item));
}

TreeItem WxOobTreeView::Selected() const {
    return Handle(tree_->GetSelection());
}

// Null is answered here because wxTreeCtrl asserts on an invalid item; this lets callers walk up
// past the root.
TreeItem WxOobTreeView::Parent(TreeItem item) const {
    return item ? Handle(tree_->GetItemParent(Id(item))) : nullptr;
}

TreeItem WxOobTreeView::FirstChild(TreeItem item) const {
    if (!item)
        return nullptr;
    // GetFirstChild demands a cookie, but it is not kept: further children are reached through
    // NextSibling.
    wxTreeItemIdValue cookie;
    return Handle(tree_->GetFirstChild(Id(item), cookie));
}

TreeItem WxOobTreeView::NextSibling(TreeItem item) const {
    return item ? Handle(tree_->GetNextSibling(Id(item))) : nullptr;
}

TreeItem WxOobTreeView::PreviousSibling(TreeItem item) const {
    return item ? Handle(tree_->GetPrevSibling(Id(item))) : nullptr;
}

OobNode* WxOobTreeView::Node(TreeItem item) const {
    if (!item)
        return nullptr;
    // The cast holds because Append and InsertAfter attach no other type of data.
    auto* data = static_cast<NodeData*>(tree_->GetItemData(Id(item)));
    return data ? data->node : nullptr;
}

std::string WxOobTreeView::Label(TreeItem item) const {
    return item ? tree_->GetItemText(Id(item)).utf8_string() : std::string();
}

int WxOobTreeView::Image(TreeItem item) const {
    return item ? tree_->GetItemImage(Id(item)) : -1;
}
