#pragma once
// A tree of items kept in memory, for running the editing commands without a window and
// comparing the tree they leave with a fresh build.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "obed/OobTreeView.h"

class MemoryTreeView : public OobTreeView {
public:
    struct Item {
        std::string label;
        int image = -1;
        OobNode* node = nullptr;
        bool bold = false;
        bool expanded = false;
        Item* parent = nullptr;
        std::list<std::unique_ptr<Item>> children;
    };

    TreeItem ResetRoot(const std::string& label) override;
    TreeItem Root() const override { return root_.get(); }
    TreeItem Append(TreeItem parent, const std::string& label, int image, OobNode* node) override;
    TreeItem InsertAfter(TreeItem parent, TreeItem after, const std::string& label, int image,
                         OobNode* node) override;
    void Delete(TreeItem item) override;
    void DeleteChildren(TreeItem item) override;
    void SetLabel(TreeItem item, const std::string& label) override;
    void SetImage(TreeItem item, int image) override;
    void Select(TreeItem item) override { selected_ = static_cast<Item*>(item); }
    void Expand(TreeItem item) override;
    TreeItem Selected() const override { return selected_; }
    TreeItem Parent(TreeItem item) const override;
    TreeItem FirstChild(TreeItem item) const override;
    TreeItem NextSibling(TreeItem item) const override;
    TreeItem PreviousSibling(TreeItem item) const override;
    OobNode* Node(TreeItem item) const override;
    std::string Label(TreeItem item) const override;
    int Image(TreeItem item) const override;

    // The whole tree as text, one item a line, indented by depth: "label|image|node";
    // equal texts mean equal trees.
    std::string Dump() const;

private:
    static Item* At(TreeItem item) { return static_cast<Item*>(item); }
    std::list<std::unique_ptr<Item>>::iterator Position(Item* item) const;
    // A new child of parent, placed before where.
    TreeItem Insert(Item* parent, std::list<std::unique_ptr<Item>>::iterator where,
                    const std::string& label, int image, OobNode* node);

    std::unique_ptr<Item> root_;
    Item* selected_ = nullptr;
};
