#pragma once
// "Multi-Player Dialog", modeless: the players of both sides (the commander first, in
// bold; a ready player in red; each with its number icon) and the organisations of both
// sides with the icon of the player holding each. The buttons report to their callbacks:
// Assign and Deassign (a side's commander), Promote and Switch (the host).

#include <wx/dialog.h>

#include <cstdint>
#include <functional>

#include "common/OobNode.h"

class AssignmentTreeCtrl;
class PlayerListBox;
class ScenarioState;
class SidePlayerLists;
class wxButton;
class wxStaticText;

class MultiDialog : public wxDialog {
public:
    static constexpr int kList0 = 101, kList1 = 102, kTree0 = 103, kTree1 = 104;
    static constexpr int kAssign = 105, kDeassign = 110, kPromote = 111, kSwitch = 112;
    static constexpr int kPlayers0 = 106, kPlayers1 = 107, kAssignments0 = 108, kAssignments1 = 109;
    static constexpr const char* kCaption = "Multi-Player Dialog";

    struct Callbacks {
        std::function<void()> selectionChanged, assign, deassign, promote, sw;
    };

    // The battle and the roster (not owned) must outlive the dialog.
    MultiDialog(wxWindow* parent, const ScenarioState& battle, const SidePlayerLists& roster,
                Callbacks callbacks);

    // The selection: the player row (-1 none) and its side (-1 none), the organisation (as
    // the battle holds it now; none when the battle no longer has it).
    std::int32_t SelectedRow() const { return row_; }
    std::int32_t SelectedSide() const { return side_; }
    const OobNode* SelectedOrg() const;

    void EnableHostButtons(bool on);
    void EnableCommanderButtons(bool on);
    // Both lists and both trees follow the roster again; the trees are refilled from the
    // battle (a side the computer plays under fog of war shows no organisations), and the
    // selected organisation is let go.
    void RefreshRoster();
    void RefreshTrees();

    PlayerListBox* List(std::int32_t side) const { return lists_[side & 1]; }
    AssignmentTreeCtrl* Tree(std::int32_t side) const { return trees_[side & 1]; }

private:
    void OnTreeSelection(std::int32_t side);
    // Widens the trees to show their names whole (each within half the screen), and the
    // dialog with them; never narrows what the player has widened.
    void FitTreesToContents();

    const ScenarioState& battle_;
    const SidePlayerLists& roster_;
    Callbacks callbacks_;
    PlayerListBox* lists_[2] = {};
    AssignmentTreeCtrl* trees_[2] = {};
    wxButton* assign_ = nullptr;
    wxButton* deassign_ = nullptr;
    wxButton* promote_ = nullptr;
    wxButton* switch_ = nullptr;
    std::int32_t row_ = -1, side_ = -1;
    // The selected organisation by id: a battle loaded since frees the nodes the trees held.
    std::int32_t orgId_ = kNoOrg;
    static constexpr std::int32_t kNoOrg = -1;
};
