#pragma once
// "Find Unit": type part of a name, Search lists every node of the order of battle whose
// name contains it, and the dialog returns one node. Selecting a row copies its text into
// the edit; a double click acts as OK. The result is read after the dialog ends.

#include <wx/dialog.h>

#include <vector>

#include "shell/wx/ShowsBattle.h"

class OobNode;
class ScenarioState;
class wxListBox;
class wxTextCtrl;

class FindDialog : public wxDialog, public ShowsBattle {
public:
    static constexpr int kList = 1201;
    static constexpr int kEdit = 1202;
    static constexpr int kSearch = 1203;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Find Unit Dialog";

    FindDialog(wxWindow* parent, ScenarioState& battle);

    // The node chosen when the dialog closed (by any button); null when none.
    OobNode* Result() const { return result_; }

    wxListBox* List() const { return list_; }
    wxTextCtrl* Edit() const { return edit_; }
    void Search();
    // The rows found are gone: the list empties and the edit's text is searched again by OK.
    void BattleReplaced() override;

private:
    void OnButton(wxCommandEvent& e);
    void OnClose(wxCloseEvent& e);
    void TakeResult();

    ScenarioState& battle_;
    std::vector<OobNode*> rows_;
    OobNode* result_ = nullptr;
    wxListBox* list_ = nullptr;
    wxTextCtrl* edit_ = nullptr;
};
