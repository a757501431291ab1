/*
 * Carries out the editing commands on two structures that must stay in step: the order of battle,
 * whose lists own the nodes, and the tree view, whose items point to those nodes. Run maps an id
 * to a method and IsEnabled judges by the selected item whether it may run. Commands that add,
 * remove or move a node change the order of battle first and then the tree. Delete and Copy fill
 * the clipboard, from which Paste makes clones. RebuildTree makes the whole tree anew from the
 * order of battle.
 */
#include "obed/OobEditCommands.h"

#include <algorithm>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"
#include "obed/ObedCommand.h"
#include "obed/OobDialogs.h"
#include "obed/OobLabels.h"
#include "obed/UnitPictureCatalog.h"
#include "platform/Prompts.h"

namespace {

// A name is the rest of its line in the file: line ends inside it would split the node.
String CleanName(const String& name) {
    // Each line-end character becomes one blank, so the length stays the same: a "\r\n" turns into
    // two blanks.
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return String(std::move(text));
}

// Taking and moving work on list entries, not on nodes, so the entry that holds the node is looked
// up here. Null means the node is not in that list.
OobNodeList::Node* EntryOf(OobNodeList& list, const OobNode* node) {
    for (OobNodeList::Node* p = list.Head(); p; p = p->next)
        if (p->value.get() == node)
            return p;
    return nullptr;
}

} // namespace

// Everything passed in is referred to, not copied, and must outlive this object.
OobEditCommands::OobEditCommands(OrderOfBattle& oob, UnitPictureCatalog& catalog, OobTreeView& tree,
                                 OobDialogs& dialogs)
    : oob_(oob), catalog_(catalog), tree_(tree), dialogs_(&dialogs) {}

// The root item has no node, so null here with a selection stands for the order of battle as a
// whole; Add, Paste and Picture rely on that.
OobNode* OobEditCommands::SelectedNode() const {
    return tree_.Node(tree_.Selected());
}

// A node whose parent is no formation belongs to the top list.
OobNodeList& OobEditCommands::SiblingList(OobNode& node) {
    if (auto* parent = dynamic_cast<FormationNode*>(node.Parent()))
        return parent->Children();
    return oob_.TopNodes();
}

// The callback is optional; without one a change goes unreported.
void OobEditCommands::Modified() {
    if (onModified)
        onModified();
}

// The answer depends on the selection and, for Paste, on the clipboard. File commands such as
// kOpen fall to the default and are not judged here. kAbout is enabled here, though Run leaves it
// to its caller.
bool OobEditCommands::IsEnabled(int id) const {
    const TreeItem selected = tree_.Selected();
    const OobNode* node = tree_.Node(selected);
    const bool isRoot = selected && selected == tree_.Root();
    switch (id) {
    case ObedCommand::kAdd:
        return isRoot || (node && !node->IsUnit());
    case ObedCommand::kEdit:
    case ObedCommand::kDelete:
    case ObedCommand::kCopy:
        return selected && !isRoot && node;
    case ObedCommand::kPaste:
        if (!clipboard_ || !selected)
            return false;
        if (isRoot)
            return true;
        // Levels grow downwards from the largest formation to the unit, so the target's number
        // must be the smaller one: a level 3 formation fits into one of level 2, but not into
        // another of level 3. The root, handled above, takes either side and any level.
        return node && !node->IsUnit() &&
               NationSide(node->Nation()) == NationSide(clipboard_->Nation()) &&
               node->Level() < clipboard_->Level();
    case ObedCommand::kRaise:
        return selected && !isRoot && tree_.PreviousSibling(selected);
    case ObedCommand::kLower:
        return selected && !isRoot && tree_.NextSibling(selected);
    case ObedCommand::kPicture:
        return selected != nullptr;
    case ObedCommand::kFixIndexing:
    case ObedCommand::kAbout:
        return true;
    default:
        return false;
    }
}

// True means that the id belongs to this class, even if the command was disabled and nothing
// happened. False tells the caller to handle the id itself. The switch only picks the method, so
// that one check of IsEnabled serves all the commands.
bool OobEditCommands::Run(int id) {
    void (OobEditCommands::*command)() = nullptr;
    switch (id) {
    case ObedCommand::kAdd:
        command = &OobEditCommands::Add;
        break;
    case ObedCommand::kEdit:
        command = &OobEditCommands::Edit;
        break;
    case ObedCommand::kDelete:
        command = &OobEditCommands::Delete;
        break;
    case ObedCommand::kCopy:
        command = &OobEditCommands::Copy;
        break;
    case ObedCommand::kPaste:
        command = &OobEditCommands::Paste;
        break;
    case ObedCommand::kRaise:
        command = &OobEditCommands::Raise;
        break;
    case ObedCommand::kLower:
        command = &OobEditCommands::Lower;
        break;
    case ObedCommand::kPicture:
        command = &OobEditCommands::Picture;
        break;
    case ObedCommand::kFixIndexing:
        command = &OobEditCommands::FixIndexing;
        break;
    default:
        return false;
    }
    if (IsEnabled(id))
        (this->*command)();
    return true;
}

void OobEditCommands::Add() {
    if (!IsEnabled(ObedCommand::kAdd))
        return;
    const TreeItem selected = tree_.Selected();
    // Null when the root is selected; the new node then joins the top list.
    auto* parent = dynamic_cast<FormationNode*>(SelectedNode());
    UnitChoice choice;
    if (!dialogs_->RunAdd(parent, choice))
        return;
    if (choice.nation < 0 || choice.nation >= kNationCount)
        return; // a node without nation would write a file nobody can read
    // The returns below come before an id is taken or a list is touched, so a refused choice
    // leaves the order of battle and the tree as they were.
    std::unique_ptr<OobNode> node;
    if (choice.category == OobLevel::kUnit) {
        switch (choice.kind) {
        case OobKind::kVehicle:
            if (!choice.vehicle)
                return;
            node = std::make_unique<VehicleNode>(choice.nation, parent);
            node->AsUnit()->SetVehicleRecord(choice.vehicle);
            break;
        case OobKind::kSquad:
            node = std::make_unique<SquadNode>(choice.nation, parent);
            break;
        case OobKind::kLeader:
            node = std::make_unique<LeaderNode>(choice.nation, parent);
            break;
        case OobKind::kWeapon:
            if (!choice.weapon)
                return;
            node = std::make_unique<WeaponNode>(choice.nation, parent);
            node->AsUnit()->SetWeaponRecord(choice.weapon);
            break;
        default:
            return;
        }
        UnitNode& unit = *node->AsUnit();
        unit.SetStrength(choice.strength);
        unit.SetQuality(choice.quality);
        unit.SetPicture(choice.picture);
    } else if (choice.category >= 0 && choice.category < OobLevel::kUnit) {
        node = std::make_unique<FormationNode>(choice.nation, parent, choice.category);
    } else {
        return;
    }
    // The name of a weapon or vehicle is its record's key.
    if (!node->AsUnit() || (!node->AsUnit()->WeaponRecord() && !node->AsUnit()->VehicleRecord()))
        node->SetName(CleanName(choice.name));
    // The id is taken once no return can follow, so a refused choice uses none up.
    node->SetId(oob_.TakeNextFreeId());
    // The move below empties the unique_ptr, but the tree item still needs the address.
    OobNode* raw = node.get();
    if (parent)
        parent->Children().Append(std::move(node));
    else
        oob_.TopNodes().Append(std::move(node));
    tree_.Append(selected, ItemLabel(*raw), ItemImage(*raw), raw);
    tree_.Expand(selected);
    Modified();
}

void OobEditCommands::Edit() {
    if (!IsEnabled(ObedCommand::kEdit))
        return;
    const TreeItem selected = tree_.Selected();
    // Not null: IsEnabled has required an item with a node.
    OobNode* node = SelectedNode();
    if (UnitNode* unit = node->AsUnit()) {
        UnitChoice choice;
        if (!dialogs_->RunEditUnit(*unit, choice))
            return;
        if (choice.nation < 0 || choice.nation >= kNationCount)
            return;
        if ((unit->Kind() == OobKind::kWeapon && !choice.weapon) ||
            (unit->Kind() == OobKind::kVehicle && !choice.vehicle))
            return; // a weapon or vehicle without record could not be read back
        unit->SetNation(choice.nation);
        unit->SetName(CleanName(choice.name));
        unit->SetStrength(choice.strength);
        unit->SetQuality(choice.quality);
        unit->SetPicture(choice.picture);
        unit->SetWeaponRecord(choice.weapon);
        unit->SetVehicleRecord(choice.vehicle);
        tree_.SetLabel(selected, ItemLabel(*unit));
        tree_.SetImage(selected, ItemImage(*unit));
        Modified();
        return;
    }
    // The cast is unchecked and relies on every node that is no unit being a formation.
    auto& formation = static_cast<FormationNode&>(*node);
    OrgChoice choice;
    if (!dialogs_->RunEditOrg(formation, choice))
        return;
    if (choice.nation < 0 || choice.nation >= kNationCount)
        return;
    // The question appears only when the nation really changes. The answer selects between setting
    // it through SetNation and setting the formation's own nation alone.
    if (choice.nation != formation.Nation()) {
        const MessageResult answer =
            ShowMessage("Apply nation change to suborganizations?", "Edit Option",
                        MessageButtons::YesNo, MessageIcon::Question);
        if (answer == MessageResult::Yes)
            formation.SetNation(choice.nation);
        else
            formation.SetOwnNation(choice.nation);
    }
    if (choice.level >= 0 && choice.level < OobLevel::kUnit)
        formation.SetLevel(choice.level);
    formation.SetName(CleanName(choice.name));
    // The default -1 leaves the quality alone. This is the one change that renews the labels below
    // the item; the call further down renews just the images there.
    if (choice.quality > 0) {
        formation.SetQuality(choice.quality);
        RenewBelow(selected, true);
    }
    // With keepSet false the chosen set replaces the one each unit has now. AssignPictures would
    // not do here, as it keeps the units' own sets when it is given the default set.
    if (choice.pictureSet)
        Repick(formation, choice.pictureSet, false);
    tree_.SetLabel(selected, ItemLabel(formation));
    tree_.SetImage(selected, ItemImage(formation));
    // This comes after the nation and the pictures have been set, so that the images show the
    // final state.
    RenewBelow(selected, false);
    Modified();
}

// Walks the tree items depth first and reads the node of each. The item passed in is not renewed
// itself; Edit does that separately.
void OobEditCommands::RenewBelow(TreeItem item, bool labels) {
    for (TreeItem child = tree_.FirstChild(item); child; child = tree_.NextSibling(child)) {
        if (const OobNode* node = tree_.Node(child)) {
            if (labels)
                tree_.SetLabel(child, ItemLabel(*node));
            tree_.SetImage(child, ItemImage(*node));
        }
        RenewBelow(child, labels);
    }
}

void OobEditCommands::Delete() {
    if (!IsEnabled(ObedCommand::kDelete))
        return;
    const TreeItem selected = tree_.Selected();
    OobNode* node = SelectedNode();
    OobNodeList& siblings = SiblingList(*node);
    OobNodeList::Node* entry = EntryOf(siblings, node);
    // Leaving here, before the reset, keeps the earlier clipboard content when the node is not
    // found.
    if (!entry)
        return;
    clipboard_.reset();
    // The node passes from the list to the clipboard and stays alive there, so the tree item still
    // points to a living node until it is deleted below.
    clipboard_ = siblings.Take(entry);
    // Both neighbours must be read before the deletion, after which the selected handle is no
    // longer valid.
    const TreeItem previous = tree_.PreviousSibling(selected);
    const TreeItem parent = tree_.Parent(selected);
    tree_.Delete(selected);
    // Without a previous sibling the parent item is selected, so the commands always have
    // a target.
    tree_.Select(previous ? previous : parent);
    Modified();
}

void OobEditCommands::Copy() {
    if (!IsEnabled(ObedCommand::kCopy))
        return;
    // Cloning may take ids from the order of battle. If the next free id has moved, the document
    // has changed although no node was added to it, and that is reported.
    const std::int32_t before = oob_.NextFreeId();
    clipboard_.reset();
    clipboard_ = oob_.CloneSubtree(*SelectedNode(), false);
    if (oob_.NextFreeId() != before)
        Modified();
}

void OobEditCommands::Paste() {
    if (!IsEnabled(ObedCommand::kPaste))
        return;
    const TreeItem selected = tree_.Selected();
    auto* formation = dynamic_cast<FormationNode*>(SelectedNode());
    // The clipboard is cloned and not handed over, so the same content can be pasted again.
    std::unique_ptr<OobNode> node = oob_.PasteClone(*clipboard_);
    // The parent has to agree with the list the node joins below, because SiblingList finds that
    // list through it: null leads to the top list.
    node->SetParent(formation);
    OobNode* raw = node.get();
    if (formation)
        formation->Children().Append(std::move(node));
    else
        oob_.TopNodes().Append(std::move(node));
    const TreeItem item = tree_.Append(selected, ItemLabel(*raw), ItemImage(*raw), raw);
    // Append made the item of the pasted node alone; the nodes below it still need theirs.
    AddChildItems(item, *raw);
    tree_.Expand(selected);
    Modified();
}

// Adds items for everything below the node, but not for the node itself. A unit ends the
// recursion, as it has no children.
void OobEditCommands::AddChildItems(TreeItem item, OobNode& node) {
    auto* formation = dynamic_cast<FormationNode*>(&node);
    if (!formation)
        return;
    for (auto& child : formation->Children()) {
        const TreeItem childItem =
            tree_.Append(item, ItemLabel(*child), ItemImage(*child), child.get());
        AddChildItems(childItem, *child);
    }
}

// Moves an item by deleting it and building it again, with the items below it made anew from the
// nodes. The old handle is invalid afterwards, so the new item is selected. The item in after must
// be a sibling or null, not the moved item itself.
void OobEditCommands::MoveItem(TreeItem item, TreeItem after) {
    // Node, parent, label and image are read first because the deletion destroys the item that
    // holds them.
    OobNode* node = tree_.Node(item);
    const TreeItem parent = tree_.Parent(item);
    const std::string label = tree_.Label(item);
    const int image = tree_.Image(item);
    tree_.Delete(item);
    const TreeItem moved = tree_.InsertAfter(parent, after, label, image, node);
    AddChildItems(moved, *node);
    tree_.Select(moved);
}

void OobEditCommands::Raise() {
    if (!IsEnabled(ObedCommand::kRaise))
        return;
    const TreeItem selected = tree_.Selected();
    OobNode* node = SelectedNode();
    OobNodeList& siblings = SiblingList(*node);
    OobNodeList::Node* entry = EntryOf(siblings, node);
    OobNodeList::Node* previous = entry ? siblings.Previous(entry) : nullptr;
    if (!previous)
        return;
    siblings.MoveBefore(entry, previous);
    // The tree still has the old order here. Raising C in A, B, C finds B and then A, so C is
    // inserted after A. Raising B finds A and then null, which makes B the first child.
    const TreeItem previousItem = tree_.PreviousSibling(selected);
    MoveItem(selected, tree_.PreviousSibling(previousItem));
    Modified();
}

void OobEditCommands::Lower() {
    if (!IsEnabled(ObedCommand::kLower))
        return;
    const TreeItem selected = tree_.Selected();
    OobNode* node = SelectedNode();
    OobNodeList& siblings = SiblingList(*node);
    OobNodeList::Node* entry = EntryOf(siblings, node);
    if (!entry || !entry->next)
        return;
    // Moving the next entry up has the same effect as moving this one down: lowering A in A, B, C
    // gives B, A, C. The tree, not yet changed, then yields B as the item to insert A after.
    siblings.MoveBefore(entry->next, entry);
    MoveItem(selected, tree_.NextSibling(selected));
    Modified();
}

void OobEditCommands::Picture() {
    if (!IsEnabled(ObedCommand::kPicture))
        return;
    // With the root selected there is no node, and all top nodes are done instead. The default set
    // makes AssignPictures keep each unit's own set, so a new picture is drawn from within it.
    if (OobNode* node = SelectedNode()) {
        AssignPictures(*node, UnitPictureCatalog::kDefaultSet);
    } else {
        for (auto& top : oob_.TopNodes())
            AssignPictures(*top, UnitPictureCatalog::kDefaultSet);
    }
    Modified();
}

void OobEditCommands::AssignPictures(OobNode& node, char letter) {
    Repick(node, letter, letter == UnitPictureCatalog::kDefaultSet);
}

// Goes down through formations to the units and gives new pictures to leaders and squads; weapons
// and vehicles keep theirs. With keepSet the letter passed in is ignored and the set of the unit's
// present picture is used.
void OobEditCommands::Repick(OobNode& node, char letter, bool keepSet) {
    if (auto* formation = dynamic_cast<FormationNode*>(&node)) {
        for (auto& child : formation->Children())
            Repick(*child, letter, keepSet);
        return;
    }
    UnitNode* unit = node.AsUnit();
    if (!unit || (unit->Kind() != OobKind::kLeader && unit->Kind() != OobKind::kSquad))
        return;
    // A picture outside the catalogue has no set of its own: it takes the default set.
    const char set = keepSet ? catalog_.LetterOf(unit->Picture()) : letter;
    const int picture = catalog_.ChooseRandomPicture(unit->Nation(), set);
    // -1 means that no picture was found for this nation and set; the unit then keeps the one it
    // has.
    if (picture != -1)
        unit->SetPicture(picture);
}

void OobEditCommands::FixIndexing() {
    Prompts::Current().BeginBusy();
    const bool fixed = oob_.FixIndexing();
    // The busy state ends before the message is shown, so it does not last while the user reads.
    Prompts::Current().EndBusy();
    if (fixed)
        Modified();
    ShowMessage(fixed ? "All problems with OB indexing fixed"
                      : "No problems found with OB indexing",
                "Fix Order of Battle Indexing", MessageButtons::Ok, MessageIcon::Information);
}

void OobEditCommands::RebuildTree() {
    Prompts::Current().BeginBusy();
    // The reset discards all earlier items, so handles from before this call must not be used
    // again.
    const TreeItem root = tree_.ResetRoot(kRootLabel);
    for (auto& top : oob_.TopNodes()) {
        const TreeItem item = tree_.Append(root, ItemLabel(*top), ItemImage(*top), top.get());
        AddChildItems(item, *top);
        tree_.Expand(item);
    }
    tree_.Expand(root);
    // Selecting the root gives the commands a target at once: Add is enabled on it even when the
    // order of battle is empty.
    tree_.Select(root);
    Prompts::Current().EndBusy();
}

void OobEditCommands::DocumentReplaced() {
    // The clipboard outlasts the document, but its node may still point to a parent in the old
    // one. Clearing that pointer keeps it from dangling, and the content can still be pasted into
    // the new document.
    if (clipboard_)
        clipboard_->SetParent(nullptr);
}
