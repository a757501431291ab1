/*
 * Shows a list of order-of-battle nodes as a tree, with pictures taken from one image list. Fill
 * rebuilds the whole tree, and Insert adds a node with its descendants, subject to the public
 * filter flags, so a changed flag shows after the next Fill. Items point to nodes they do not own,
 * so the nodes must outlive them or the tree must be refilled. An optional index from node to item
 * is kept in step by Fill, Insert and DeleteItem and spares FindItem a walk through the tree.
 */
#include "shell/wx/OrgTreeCtrl.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <filesystem>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "display/TerrainView.h"

namespace {

// The node an item shows; the tree does not own it.
class NodeData : public wxTreeItemData {
public:
    explicit NodeData(const OobNode* node) : node_(node) {}
    const OobNode* Node() const { return node_; }

private:
    const OobNode* node_;
};

wxBitmap LoadBitmap(const std::string& path) {
    wxImage img;
    // The file is tested before loading, and each failure gives an invalid bitmap that callers
    // detect with IsOk.
    if (path.empty() || !std::filesystem::exists(path) || !img.LoadFile(path, wxBITMAP_TYPE_BMP))
        return wxBitmap();
    return wxBitmap(img);
}

// A bitmap of the art folders, or an invalid one.
wxBitmap LoadArtBitmap(const std::string& name) {
    const std::optional<std::string> found = TerrainView::FindArtFile(name);
    return found ? LoadBitmap(*found) : wxBitmap();
}

} // namespace

OrgTreeCtrl::OrgTreeCtrl(wxWindow* parent, wxWindowID id, const char* title, const OobNodeList* top)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_DEFAULT_STYLE | wxTR_SINGLE | wxBORDER_SUNKEN),
      title_(title ? title : ""), top_(top) {}

// The filling count is raised and not lowered again, so handlers that ask Filling() ignore
// selection events caused by the deletion.
OrgTreeCtrl::~OrgTreeCtrl() {
    // The items go before the image list they point into.
    ++filling_;
    DeleteAllItems();
    // SetImageList leaves ownership with images_, so the control lets go of the list before that
    // member is destroyed.
    SetImageList(nullptr);
}

// Builds the list in a fixed order that ImageFor relies on: the first picture, the echelons, one
// flag per nation, then the other unit kinds. `cx` and `cy` are the size of one picture, and a
// wider strip is split into several by the image list.
void OrgTreeCtrl::LoadImages(int cx, int cy, const char* first, const char* second, Colour mask) {
    auto images = std::make_unique<wxImageList>(cx, cy, true, 48);
    const wxColour maskColour(RedOf(mask), GreenOf(mask), BlueOf(mask));
    wxBitmap firstPicture;
    if (first) {
        const wxBitmap b = LoadArtBitmap(std::string("res/") + first + ".bmp");
        if (b.IsOk()) {
            images->Add(b, maskColour);
            // One picture's width is kept to fill in for missing flags.
            firstPicture = b.GetWidth() > cx ? b.GetSubBitmap(wxRect(0, 0, cx, b.GetHeight())) : b;
        }
    }
    wxBitmap kinds;
    if (second) {
        const wxBitmap b = LoadArtBitmap(std::string("res/") + second + ".bmp");
        // The echelon strip holds more pictures than the seven echelon slots: only those
        // seven go in here, so that the flags start at their slot; the other unit kinds'
        // pictures go after the flags.
        if (b.IsOk()) {
            const int width = std::min(b.GetWidth(), cx * kEchelonImages);
            images->Add(b.GetSubBitmap(wxRect(0, 0, width, b.GetHeight())), maskColour);
            // Only whole pictures are taken. With `cx` 18, a strip 200 wide gives 126 to the seven
            // echelons and leaves 74; if the kinds limit allows it, 72 of that is used, which is
            // four pictures.
            const int rest = std::min(b.GetWidth() - width, cx * (kUnitKinds - 1));
            if (rest >= cx)
                kinds = b.GetSubBitmap(wxRect(width, 0, rest - rest % cx, b.GetHeight()));
        }
    }
    // A missing flag is replaced by the first picture, so that the nations after it keep their
    // slots.
    for (int nation = 0; nation < kNationCount; ++nation) {
        const wxBitmap flag = LoadArtBitmap(std::string(NationKeyword(nation)) + "/Flag.bmp");
        if (flag.IsOk())
            images->Add(flag, maskColour);
        else if (firstPicture.IsOk())
            images->Add(firstPicture, maskColour);
    }
    firstKindImage_ = -1;
    // Kind pictures are added only if the flags ended exactly where expected. Otherwise
    // firstKindImage_ stays -1 and ImageFor uses the level's picture.
    if (kinds.IsOk() && images->GetImageCount() == kFirstFlag + kNationCount) {
        firstKindImage_ = images->GetImageCount();
        images->Add(kinds, maskColour);
    }
    images_ = std::move(images);
    SetImageList(images_.get());
}

// Having an index is optional. Once this has been called, Fill renews the index each time; without
// it, FindItem searches the tree.
void OrgTreeCtrl::CreateItemIndex() {
    index_ = std::make_unique<std::unordered_map<const OobNode*, wxTreeItemId>>();
}

void OrgTreeCtrl::Fill() {
    const RefillScope refill(*this);
    // A fresh index replaces the old one here because the item ids in the old one die with the
    // items below.
    if (index_)
        CreateItemIndex();
    DeleteAllItems();
    const wxTreeItemId root = AddRoot(wxString::FromUTF8(title_), 0, 0);
    wxTreeItemId nations[kNationCount];
    // Every nation gets an item up front, which fixes their order whatever the order of the nodes.
    // Those left empty are removed after the nodes are in.
    if (groupByNation) {
        for (int n = 0; n < kNationCount; ++n)
            nations[n] = AppendItem(root, wxString::FromUTF8(NationName(n)),
                                    images_ ? kFirstFlag + n : -1, images_ ? kFirstFlag + n : -1);
    }
    if (top_) {
        for (const std::unique_ptr<OobNode>& node : *top_) {
            const int nation = node->Nation();
            // A node whose nation is out of range goes directly under the root, which also keeps
            // the array index valid.
            const bool grouped = groupByNation && nation >= 0 && nation < kNationCount;
            Insert(grouped ? nations[nation] : root, *node);
        }
    }
    if (groupByNation) {
        for (int n = 0; n < kNationCount; ++n) {
            if (ItemHasChildren(nations[n]))
                Expand(nations[n]);
            else
                DeleteItem(nations[n]);
        }
    }
    Expand(root);
}

void OrgTreeCtrl::Insert(const wxTreeItemId& parent, const OobNode& node) {
    // Returning here leaves out the node's whole subtree. The test for 0 or 1 also guards the
    // index into hideSide, so a nation with any other side cannot be hidden.
    const std::int32_t side = NationSide(node.Nation());
    if ((side == 0 || side == 1) && hideSide[side])
        return;
    const bool unit = node.Kind() != OobKind::kNone;
    if (unit && !unitsCarryDataOnly && !includeUnits)
        return;
    // With unitsCarryDataOnly, units are inserted and formations become plain headings without a
    // node. Without it, each inserted item carries its node, and units appear only if includeUnits
    // is set.
    const bool carries = !unitsCarryDataOnly || unit;
    const wxTreeItemId item = AppendItem(parent, wxString::FromUTF8(node.Name().c_str()), -1, -1,
                                         carries ? new NodeData(&node) : nullptr);
    if (carries && index_)
        index_->emplace(&node, item); // a node already present keeps its first item
    if (images_) {
        const int image = ImageFor(node);
        if (image >= 0) {
            SetItemImage(item, image, wxTreeItemIcon_Normal);
            SetItemImage(item, image, wxTreeItemIcon_Selected);
        }
    }
    // Only formations have children to descend into, and each child passes the same filters again.
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node)) {
        for (const std::unique_ptr<OobNode>& child : formation->Children())
            Insert(item, *child);
    }
}

const OobNode* OrgTreeCtrl::NodeOf(const wxTreeItemId& item) const {
    if (!item.IsOk())
        return nullptr;
    // The cast holds because NodeData is the only item data this control attaches. The root,
    // nation items and headings have none and give null.
    const auto* data = static_cast<const NodeData*>(GetItemData(item));
    return data ? data->Node() : nullptr;
}

const OobNode* OrgTreeCtrl::GetSelectedData() const {
    return NodeOf(GetSelection());
}

wxTreeItemId OrgTreeCtrl::FindItem(const OobNode* node) const {
    // Null has to be turned away before the search: NodeOf gives null for the root, so Walk would
    // report the root as a match.
    if (!node)
        return wxTreeItemId();
    if (index_) {
        const auto it = index_->find(node);
        return it == index_->end() ? wxTreeItemId() : it->second;
    }
    const wxTreeItemId root = GetRootItem();
    return root.IsOk() ? Walk(root, node) : wxTreeItemId();
}

// Searches depth first, testing an item before its children, and returns an invalid id when the
// branch does not hold the node.
wxTreeItemId OrgTreeCtrl::Walk(const wxTreeItemId& from, const OobNode* node) const {
    if (NodeOf(from) == node)
        return from;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(from, cookie); child.IsOk();
         child = GetNextChild(from, cookie)) {
        const wxTreeItemId found = Walk(child, node);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

void OrgTreeCtrl::DeleteItem(const wxTreeItemId& item) {
    if (!item.IsOk())
        return;
    if (index_) {
        if (const OobNode* node = NodeOf(item)) {
            const auto it = index_->find(node);
            // The same node may have been inserted twice while the index holds its first item, so
            // the entry is cleared only when it refers to the item being deleted.
            if (it != index_->end() && it->second == item)
                it->second = wxTreeItemId(); // the node stays, its item is gone
        }
    }
    Delete(item);
}

int OrgTreeCtrl::ImageFor(const OobNode& node) const {
    const OobNode* parent = node.Parent();
    // A node whose nation differs from its parent's shows its flag, since the surroundings no
    // longer tell whose it is.
    if (parent && parent->Nation() != node.Nation())
        return kFirstFlag + node.Nation();
    if (groupByNation || parent) {
        // Units all have the level after the formations' and share its picture, the
        // vehicle's; the other kinds have theirs after the flags.
        const std::int32_t kind = node.Kind();
        // Kind 1 would map to the first kind picture, so with firstKindImage_ at 20, kind 3 shows
        // 22 when it lies above kVehicle. The count check covers a strip with too few pictures.
        if (kind > OobKind::kVehicle && kind < kUnitKinds && firstKindImage_ >= 0 && images_ &&
            firstKindImage_ + kind - 1 < images_->GetImageCount())
            return firstKindImage_ + kind - 1;
        // Slot 0 belongs to the first picture, so a node of level 2 shows image 3.
        return node.Level() + 1;
    }
    return kFirstFlag + node.Nation();
}

// Deletes an item, or the selected one if none is given, together with the ancestors this leaves
// empty. The returned item is where a caller can go on: the next sibling, else the one after a
// removed ancestor, else the nearest ancestor still there.
wxTreeItemId OrgTreeCtrl::RemoveItem(wxTreeItemId item) {
    if (!item.IsOk())
        item = GetSelection();
    if (!item.IsOk())
        return wxTreeItemId();
    // Both neighbours are read first, because the item's id is of no use after the deletion.
    const wxTreeItemId next = GetNextSibling(item);
    wxTreeItemId parent = GetItemParent(item);
    DeleteItem(item);
    if (next.IsOk())
        return next;
    wxTreeItemId candidate;
    // Say x is the only child of B, B the only child of A, and C follows A under the root.
    // Removing x deletes B and then A, with C noted as the candidate before A goes. The root still
    // has C, so the loop ends and C is returned. A candidate cannot be deleted later, since it
    // keeps its own parent from being empty.
    while (parent.IsOk() && GetChildrenCount(parent, false) == 0) {
        const wxTreeItemId up = GetItemParent(parent);
        if (!up.IsOk())
            break; // the root stays
        if (!candidate.IsOk())
            candidate = GetNextSibling(parent);
        DeleteItem(parent);
        parent = up;
    }
    return candidate.IsOk() ? candidate : parent;
}

// Follows first children down to an item that has none; an item without children is selected
// itself. SelectItem raises the usual selection event, so bound handlers run as if the player had
// clicked.
void OrgTreeCtrl::SelectFirstLeaf(wxTreeItemId item) {
    if (!item.IsOk())
        return;
    for (;;) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId child = GetFirstChild(item, cookie);
        if (!child.IsOk())
            break;
        item = child;
    }
    SelectItem(item);
    EnsureVisible(item);
}
