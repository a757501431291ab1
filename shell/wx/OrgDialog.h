#pragma once
// The battle's organisations as a tree (View > Show Organization): selecting an
// organisation reports it through the selection callback, which highlights its units on
// the map. The frame keeps one dialog object and runs it modally each time; under fog of
// war against the computer that side's organisations are left out.

#include <wx/dialog.h>

#include <memory>

#include "common/MemberCallback.h"
#include "shell/wx/ShowsBattle.h"

class OobNode;
class OrgTreeCtrl;
class ScenarioState;
class wxTreeEvent;

class OrgDialog : public wxDialog, public ShowsBattle {
public:
    static constexpr int kTree = 101;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Organization Dialog";

    OrgDialog(wxWindow* parent, ScenarioState& battle);
    ~OrgDialog() override;

    // Called whenever the player selects an item (owned; may be null).
    void SetSelectionCallback(std::unique_ptr<MemberCallback> callback) {
        callback_ = std::move(callback);
    }
    // Refills the tree for the battle as it is now, places the dialog and runs it.
    int Run();

    // The node of the last selected item; null when it carries none.
    const OobNode* Selected() const { return selected_; }
    OrgTreeCtrl* Tree() const { return tree_; }
    // The tree is filled again from the battle read, nothing selected.
    void BattleReplaced() override;

private:
    void OnSelection(wxTreeEvent& e);
    void FillTree();
    void PlaceOverParent();

    ScenarioState& battle_;
    OrgTreeCtrl* tree_ = nullptr;
    std::unique_ptr<MemberCallback> callback_;
    const OobNode* selected_ = nullptr;
};
