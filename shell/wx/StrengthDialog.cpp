/*
 * Builds a dialog with one column per side, each a label over a tree of strength lines. The
 * constructor counts the strength into counts_ and loads the pictures, then makes, fills and
 * measures each tree; Fill turns the report's nested items into tree items through the recursive
 * Insert. Both trees share the one image list that the dialog owns, so the destructor must detach
 * it from them before it goes.
 */
#include "shell/wx/StrengthDialog.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "common/GameTables.h"
#include "display/MemoryBitmap.h"
#include "shell/StrengthReport.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ListWidth.h"

namespace {

constexpr int kImageWidth = 18, kImageHeight = 12;

// The echelon pictures of "Orgs", masked on white; none when the file is missing.
std::unique_ptr<wxImageList> OrgImages() {
    auto list = std::make_unique<wxImageList>(kImageWidth, kImageHeight, true, 7);
    const MemoryBitmap orgs("res/Orgs.bmp");
    const Surface& s = orgs.Bitmap();
    // Only whole pictures are cut: a sheet 130 pixels wide gives seven, starting at 0 to 108, and
    // its last 4 pixels are left over.
    for (int left = 0; left + kImageWidth <= s.Width() && s.Height() >= kImageHeight;
         left += kImageWidth) {
        wxImage image(kImageWidth, kImageHeight);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x) {
                const Colour p = s.Pixel(left + x, y);
                image.SetRGB(x, y, RedOf(p), GreenOf(p), BlueOf(p));
            }
        image.SetMaskColour(255, 255, 255);
        list->Add(wxBitmap(image));
    }
    return list;
}

void Insert(wxTreeCtrl& tree, const wxTreeItemId& parent, const StrengthReport::Item& item,
            int images) {
    // The level is also the picture's index; one outside the list gives -1, which wx shows as no
    // picture. With seven pictures, level 6 has one and level 7 none.
    const int image = item.level >= 0 && item.level < images ? item.level : -1;
    const wxTreeItemId id =
        tree.AppendItem(parent, wxString::FromUTF8(item.text.c_str()), image, image);
    for (const StrengthReport::Item& child : item.children)
        Insert(tree, id, child, images);
}

std::string SideLabel(int side) {
    String name;
    SideName(name, side);
    return name.str() + " Strength";
}

constexpr int kTreeWidth = 330, kTreeHeight = 320;

} // namespace

StrengthDialog::StrengthDialog(wxWindow* parent, const ScenarioState& battle)
    : wxDialog(parent, wxID_ANY, "Strength Dialog", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      battle_(battle) {
    battle_.CountStrengthByNode(counts_);
    images_ = OrgImages();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    const int treeIds[2] = {kSide0Tree, kSide1Tree};
    const int labelIds[2] = {kSide0Label, kSide1Label};
    for (int side = 0; side < 2; ++side) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, labelIds[side], wxString::FromUTF8(SideLabel(side))), 0,
                    wxBOTTOM, 4);
        trees_[side] =
            new wxTreeCtrl(this, treeIds[side], wxDefaultPosition, wxSize(kTreeWidth, kTreeHeight),
                           wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
        // SetImageList, unlike AssignImageList, leaves the list with its owner, so both trees can
        // use the same one.
        trees_[side]->SetImageList(images_.get());
        column->Add(trees_[side], 1, wxEXPAND);
        columns->Add(column, 1, wxEXPAND | wxALL, 8);
        // The lines must be in the tree before its width is fitted to the longest of them.
        Fill(side);
        // Wide enough for the longest line, side by side within the screen; a longer line
        // scrolls.
        trees_[side]->SetMinSize(wxSize(
            ListWidth(*trees_[side], kTreeWidth, ScreenClientWidth(*this) / 2 + 32), kTreeHeight));
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    // Esc acts as OK, there being no Cancel button for it to press.
    SetEscapeId(wxID_OK);
    CentreOnParent();
    // Skipping the event of any other button lets wxDialog's own handling close the dialog on OK.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == kHelp)
            HelpBook::ShowKeyword("Strength Dialog");
        else
            e.Skip();
    });
}

StrengthDialog::~StrengthDialog() {
    // images_ is destroyed right after this body, the trees only later with the base class's
    // children; once detached, they hold no pointer to a freed list.
    for (wxTreeCtrl* tree : trees_)
        if (tree)
            tree->SetImageList(nullptr);
}

void StrengthDialog::Fill(int side) {
    wxTreeCtrl& tree = *trees_[side];
    const wxTreeItemId root = tree.AddRoot("");
    const int images = images_ ? images_->GetImageCount() : 0;
    for (const StrengthReport::Item& item : StrengthReport::Tree(battle_, side, counts_))
        Insert(tree, root, item, images);
    // Each root item opened, the first one in view.
    wxTreeItemIdValue cookie;
    wxTreeItemId first = tree.GetFirstChild(root, cookie);
    for (wxTreeItemId child = first; child.IsOk(); child = tree.GetNextChild(root, cookie))
        tree.Expand(child);
    // A side without formations has no first child to scroll to.
    if (first.IsOk())
        tree.EnsureVisible(first);
}
