#pragma once
// What the editing commands need of the tree that shows the order of battle: items with a
// label, an image and a node, under a root item that stands for the top level. The window
// build puts a tree control behind it (WxOobTreeView); tests use one in memory
// (MemoryTreeView). An item is an opaque handle, null for none.

#include <string>

class OobNode;

using TreeItem = void*;

class OobTreeView {
public:
    virtual ~OobTreeView() = default;

    // Deletes every item, then adds the root (bold) and returns it.
    virtual TreeItem ResetRoot(const std::string& label) = 0;
    virtual TreeItem Root() const = 0;
    // A new item under parent: after `after`, first when after is null, last with Append.
    virtual TreeItem Append(TreeItem parent, const std::string& label, int image,
                            OobNode* node) = 0;
    virtual TreeItem InsertAfter(TreeItem parent, TreeItem after, const std::string& label,
                                 int image, OobNode* node) = 0;
    // Deletes the item and its children.
    virtual void Delete(TreeItem item) = 0;
    virtual void DeleteChildren(TreeItem item) = 0;

    virtual void SetLabel(TreeItem item, const std::string& label) = 0;
    virtual void SetImage(TreeItem item, int image) = 0;
    virtual void Select(TreeItem item) = 0;
    virtual void Expand(TreeItem item) = 0;

    virtual TreeItem Selected() const = 0;
    virtual TreeItem Parent(TreeItem item) const = 0;
    virtual TreeItem FirstChild(TreeItem item) const = 0;
    virtual TreeItem NextSibling(TreeItem item) const = 0;
    virtual TreeItem PreviousSibling(TreeItem item) const = 0;
    virtual OobNode* Node(TreeItem item) const = 0;
    virtual std::string Label(TreeItem item) const = 0;
    virtual int Image(TreeItem item) const = 0;
};
