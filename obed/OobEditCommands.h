#pragma once
// The editing commands of the order-of-battle editor: Add, Edit, Delete, Copy, Paste,
// Raise, Lower, Picture and Fix Indexing Errors, with their enabling. They change the order
// of battle, ask the user through OobDialogs and Prompts, and keep the tree view in step
// item by item (a full rebuild only on New and Open). The target of every command is the
// selected item: a node, or the root item standing for the top level.

#include <functional>
#include <memory>

#include "common/OrderOfBattle.h"
#include "obed/OobTreeView.h"

class OobDialogs;
class UnitPictureCatalog;

class OobEditCommands {
public:
    static constexpr const char* kRootLabel = "Order Of Battle";

    OobEditCommands(OrderOfBattle& oob, UnitPictureCatalog& catalog, OobTreeView& tree,
                    OobDialogs& dialogs);

    // Told whenever a command changed the order of battle.
    std::function<void()> onModified;

    // Whether the command (ObedCommand) can run on the current selection.
    bool IsEnabled(int id) const;
    // Runs a command of this class when it is enabled; false for other ids.
    bool Run(int id);

    void Add();
    void Edit();
    void Delete();
    void Copy();
    void Paste();
    void Raise();
    void Lower();
    void Picture();
    void FixIndexing();

    // Deletes every item and builds the tree of the whole order of battle, root selected.
    void RebuildTree();
    // New pictures for the leaders and squads of a subtree from the set of that letter;
    // the at sign keeps each unit's current set.
    void AssignPictures(OobNode& node, char letter);
    // Called when the document is replaced (New, Open): the clipboard keeps its subtree
    // but no longer points into the old tree.
    void DocumentReplaced();

    const OobNode* Clipboard() const { return clipboard_.get(); }
    // Replaces the dialogs the commands ask (not owned).
    void SetDialogs(OobDialogs& dialogs) { dialogs_ = &dialogs; }

private:
    OobNode* SelectedNode() const;
    OobNodeList& SiblingList(OobNode& node);
    void Modified();
    // Items for a formation's children, recursively.
    void AddChildItems(TreeItem item, OobNode& node);
    // Renews the labels and images of every item below an item.
    void RenewBelow(TreeItem item, bool labels);
    void Repick(OobNode& node, char letter, bool keepSet);
    // Moves the selected item to after `after` (first when null) and selects it.
    void MoveItem(TreeItem item, TreeItem after);

    OrderOfBattle& oob_;
    UnitPictureCatalog& catalog_;
    OobTreeView& tree_;
    OobDialogs* dialogs_;
    std::unique_ptr<OobNode> clipboard_;
};
