/*
 * Keeps a tree in which a parent owns its children, while callers hold plain Item pointers as
 * handles. Append and InsertAfter choose a position and Insert creates the item there. Items are
 * allocated one by one, so a handle stays valid while its siblings change, but it dangles once its
 * item is deleted. The deleting methods therefore clear a selection that lies in the part they
 * remove. The nodes are referred to, not owned.
 */
#include "obed/MemoryTreeView.h"

#include <sstream>

TreeItem MemoryTreeView::ResetRoot(const std::string& label) {
    root_ = std::make_unique<Item>();
    root_->label = label;
    root_->bold = true;
    // The assignment to root_ has destroyed the old items, so the old selection would dangle.
    selected_ = nullptr;
    return root_.get();
}

TreeItem MemoryTreeView::Append(TreeItem parent, const std::string& label, int image,
                                OobNode* node) {
    Item* p = At(parent);
    return Insert(p, p->children.end(), label, image, node);
}

TreeItem MemoryTreeView::InsertAfter(TreeItem parent, TreeItem after, const std::string& label,
                                     int image, OobNode* node) {
    Item* p = At(parent);
    auto where = p->children.begin();
    // Without an item to follow, the new one becomes the first child. Otherwise after must be a
    // child of parent, because the iterator found has to belong to the list that is inserted into.
    if (after)
        where = std::next(Position(At(after)));
    return Insert(p, where, label, image, node);
}

TreeItem MemoryTreeView::Insert(Item* parent, std::list<std::unique_ptr<Item>>::iterator where,
                                const std::string& label, int image, OobNode* node) {
    auto item = std::make_unique<Item>();
    item->label = label;
    item->image = image;
    item->node = node;
    item->parent = parent;
    Item* raw = item.get();
    parent->children.insert(where, std::move(item));
    return raw;
}

// Searches the parent's list, so the item must have a parent; the root has none.
std::list<std::unique_ptr<MemoryTreeView::Item>>::iterator
MemoryTreeView::Position(Item* item) const {
    auto& siblings = item->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == item)
            return it;
    return siblings.end();
}

namespace {
// The tree's own top item counts as contained.
bool Contains(const MemoryTreeView::Item* tree, const MemoryTreeView::Item* item) {
    if (tree == item)
        return true;
    for (const auto& child : tree->children)
        if (Contains(child.get(), item))
            return true;
    return false;
}
} // namespace

void MemoryTreeView::Delete(TreeItem item) {
    Item* i = At(item);
    if (!i)
        return;
    // This has to come before the removal, as Contains walks the items that are about to go.
    if (selected_ && Contains(i, selected_))
        selected_ = nullptr;
    // The root stands in no child list; root_ owns it directly.
    if (i == root_.get()) {
        root_.reset();
        return;
    }
    i->parent->children.erase(Position(i));
}

void MemoryTreeView::DeleteChildren(TreeItem item) {
    Item* i = At(item);
    // The children are tested and not the item, so a selection on the item itself survives.
    for (const auto& child : i->children)
        if (selected_ && Contains(child.get(), selected_))
            selected_ = nullptr;
    i->children.clear();
}

void MemoryTreeView::SetLabel(TreeItem item, const std::string& label) {
    At(item)->label = label;
}

void MemoryTreeView::SetImage(TreeItem item, int image) {
    At(item)->image = image;
}

void MemoryTreeView::Expand(TreeItem item) {
    At(item)->expanded = true;
}

TreeItem MemoryTreeView::Parent(TreeItem item) const {
    return item ? At(item)->parent : nullptr;
}

TreeItem MemoryTreeView::FirstChild(TreeItem item) const {
    Item* i = At(item);
    return i && !i->children.empty() ? i->children.front().get() : nullptr;
}

TreeItem MemoryTreeView::NextSibling(TreeItem item) const {
    Item* i = At(item);
    if (!i || !i->parent)
        return nullptr;
    auto it = std::next(Position(i));
    return it == i->parent->children.end() ? nullptr : it->get();
}

TreeItem MemoryTreeView::PreviousSibling(TreeItem item) const {
    Item* i = At(item);
    if (!i || !i->parent)
        return nullptr;
    auto it = Position(i);
    return it == i->parent->children.begin() ? nullptr : std::prev(it)->get();
}

// The root gives null too, since ResetRoot sets no node; callers can tell it from the other items
// by that.
OobNode* MemoryTreeView::Node(TreeItem item) const {
    return item ? At(item)->node : nullptr;
}

std::string MemoryTreeView::Label(TreeItem item) const {
    return item ? At(item)->label : std::string();
}

int MemoryTreeView::Image(TreeItem item) const {
    return item ? At(item)->image : -1;
}

namespace {
// The node's address is printed, so two dumps agree only if both trees refer to the same node
// objects. The bold and expanded flags are left out.
void DumpItem(const MemoryTreeView::Item& item, int depth, std::ostringstream& out) {
    out << std::string(2 * depth, ' ') << item.label << '|' << item.image << '|' << item.node
        << '\n';
    for (const auto& child : item.children)
        DumpItem(*child, depth + 1, out);
}
} // namespace

std::string MemoryTreeView::Dump() const {
    std::ostringstream out;
    if (root_)
        DumpItem(*root_, 0, out);
    return out.str();
}
