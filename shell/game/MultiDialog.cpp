/*
 * Shows the two sides next to each other, each with its player list above its assignment tree, and
 * a row of buttons below. The dialog changes neither roster nor battle itself: the buttons run the
 * owner's callbacks, and the owner then asks for a refresh. RefreshRoster suffices when only
 * players changed, while RefreshTrees rebuilds the trees and drops the selected organisation. Both
 * trees share one selection, kept as an id, and the owner is told whenever it changes.
 */
#include "shell/game/MultiDialog.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>

#include "common/GameTables.h"
#include "common/ScenarioState.h"
#include "common/String.h"
#include "display/TerrainView.h"
#include "net/SidePlayerLists.h"
#include "shell/game/AssignmentTreeCtrl.h"
#include "shell/game/MoveToThreeQuarters.h"
#include "shell/game/PlayerListBox.h"
#include "shell/wx/ListWidth.h"

namespace {

// The players' number icons of the art folders: "res/Players.bmp".
wxBitmap PlayerIcons() {
    // A missing or unreadable picture gives an empty bitmap rather than an error.
    const std::optional<std::string> found = TerrainView::FindArtFile("res/Players.bmp");
    wxImage image;
    if (!found || !std::filesystem::exists(*found) || !image.LoadFile(*found, wxBITMAP_TYPE_BMP))
        return wxBitmap();
    // Masked from the picture's top-left pixel.
    image.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    return wxBitmap(image);
}

constexpr int kMinTreeWidth = 220, kMinTreeHeight = 220;

// The second part brings its own leading space: a side named "Blue" with " Players" gives "Blue
// Players".
wxString SideText(std::int32_t side, const char* what) {
    String name;
    SideName(name, side);
    return wxString::FromUTF8(std::string(name.c_str()) + what);
}

} // namespace

MultiDialog::MultiDialog(wxWindow* parent, const ScenarioState& battle,
                         const SidePlayerLists& roster, Callbacks callbacks)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      battle_(battle), roster_(roster), callbacks_(std::move(callbacks)) {
    const wxBitmap icons = PlayerIcons();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    for (std::int32_t side = 0; side < 2; ++side) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(
            new wxStaticText(this, side ? kPlayers1 : kPlayers0, SideText(side, " Players")), 0,
            wxBOTTOM, 2);
        lists_[side] = new PlayerListBox(this, side ? kList1 : kList0, roster.Side(side), icons);
        column->Add(lists_[side], 0, wxEXPAND | wxBOTTOM, 6);
        column->Add(new wxStaticText(this, side ? kAssignments1 : kAssignments0,
                                     SideText(side, " Assignments")),
                    0, wxBOTTOM, 2);
        trees_[side] = new AssignmentTreeCtrl(this, side ? kTree1 : kTree0, &battle.oob.TopNodes(),
                                              roster, side, icons);
        trees_[side]->SetMinSize(wxSize(kMinTreeWidth, kMinTreeHeight));
        column->Add(trees_[side], 1, wxEXPAND);
        columns->Add(column, 1, wxEXPAND | wxALL, 6);
        // Row and side are kept as a pair, and the list used last wins: the third row of side 1
        // gives row_ 2 and side_ 1. Losing the selection sets both to -1.
        lists_[side]->Bind(wxEVT_LISTBOX, [this, side](wxCommandEvent& e) {
            row_ = e.GetSelection();
            side_ = row_ < 0 ? -1 : side;
        });
        trees_[side]->Bind(wxEVT_TREE_SEL_CHANGED,
                           [this, side](wxTreeEvent&) { OnTreeSelection(side); });
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    assign_ = new wxButton(this, kAssign, "Assign");
    deassign_ = new wxButton(this, kDeassign, "Deassign");
    promote_ = new wxButton(this, kPromote, "Promote");
    switch_ = new wxButton(this, kSwitch, "Switch");
    for (wxButton* b : {assign_, deassign_, promote_, switch_}) {
        // Disabled until the owner grants the rights through EnableHostButtons and
        // EnableCommanderButtons.
        b->Disable();
        buttons->Add(b, 0, wxALL, 4);
    }
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(columns, 1, wxEXPAND);
    whole->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(whole);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        const std::function<void()>* run = nullptr;
        switch (e.GetId()) {
        case kAssign:
            run = &callbacks_.assign;
            break;
        case kDeassign:
            run = &callbacks_.deassign;
            break;
        case kPromote:
            run = &callbacks_.promote;
            break;
        case kSwitch:
            run = &callbacks_.sw;
            break;
        default:
            // Other button ids pass on to the default handling of wxDialog.
            e.Skip();
            return;
        }
        // An empty callback is allowed; calling an empty std::function would throw.
        if (*run)
            (*run)();
    });
    // Closing keeps the object; the selection is gone with the window's contents.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // Cleared before the callback, so that an owner asking SelectedOrg() from it gets null.
        orgId_ = kNoOrg;
        if (callbacks_.selectionChanged)
            callbacks_.selectionChanged();
        Hide();
    });
    RefreshTrees();
    // Comes after the trees are filled and fitted, because the placement depends on the dialog's
    // final size.
    if (parent)
        MoveToThreeQuarters(*this, *parent);
}

void MultiDialog::OnTreeSelection(std::int32_t side) {
    AssignmentTreeCtrl* tree = trees_[side];
    // Selection events raised while the tree is being filled are not the player's choice and must
    // not reach the owner.
    if (tree->Filling())
        return;
    const OobNode* org = tree->GetSelectedData();
    const std::int32_t id = org ? org->Id() : kNoOrg;
    // The owner hears of real changes only; selecting the same organisation again is silent.
    if (id == orgId_)
        return;
    orgId_ = id;
    if (callbacks_.selectionChanged)
        callbacks_.selectionChanged();
}

void MultiDialog::EnableHostButtons(bool on) {
    promote_->Enable(on);
    switch_->Enable(on);
}

void MultiDialog::EnableCommanderButtons(bool on) {
    assign_->Enable(on);
    deassign_->Enable(on);
}

void MultiDialog::RefreshRoster() {
    for (std::int32_t side = 0; side < 2; ++side) {
        lists_[side]->RefreshRows();
        trees_[side]->RefreshIcons();
    }
    // With row_ 2, a roster that shrinks to two players has rows 0 and 1 left, so the pair is
    // cleared. A row that still exists is kept by its number.
    if (side_ >= 0 && row_ >= static_cast<std::int32_t>(roster_.Side(side_).size())) {
        row_ = -1;
        side_ = -1;
    }
}

const OobNode* MultiDialog::SelectedOrg() const {
    if (orgId_ == kNoOrg)
        return nullptr;
    // Looked up by id on each call, so no node pointer is held across changes of the battle. An id
    // that is gone, or that belongs to a unit, gives null.
    const OobNode* node = battle_.oob.FindNode(orgId_);
    return node && !node->IsUnit() ? node : nullptr;
}

void MultiDialog::RefreshTrees() {
    for (std::int32_t side = 0; side < 2; ++side) {
        // Must be set before the refill, which builds the rows anew.
        trees_[side]->hideSide[side] = battle_.IsHiddenByFog(side);
        trees_[side]->Refill();
    }
    // The refilled trees select nothing; nor does the dialog.
    if (orgId_ != kNoOrg) {
        orgId_ = kNoOrg;
        if (callbacks_.selectionChanged)
            callbacks_.selectionChanged();
    }
    // Icons and fitting come last, since both work on the refilled rows.
    RefreshRoster();
    FitTreesToContents();
}

void MultiDialog::FitTreesToContents() {
    for (AssignmentTreeCtrl* tree : trees_) {
        // Side by side, each within half the screen.
        const int width = ListWidth(*tree, kMinTreeWidth, ScreenClientWidth(*this) / 2 + 32);
        // A tree's minimum width never shrinks: one at 300 whose rows now need 250 stays at 300.
        tree->SetMinSize(wxSize(std::max(width, tree->GetMinSize().x), kMinTreeHeight));
    }
    const wxSize best = GetSizer()->ComputeFittingWindowSize(this), now = GetSize();
    // The dialog only grows, so a size the player dragged is not lost: a best size of 700x400
    // against a present 640x480 gives 700x480.
    if (best.x > now.x || best.y > now.y)
        SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
    // Needed even when the size stays the same, because the new minimum widths can still shift the
    // columns.
    Layout();
}
