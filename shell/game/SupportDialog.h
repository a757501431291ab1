#pragma once
// "Air/Artillery Support": the off-board support of the side to move, one row per entry.
// The button calls a mission (its arrival turn is rolled), cancels a call, or targets an
// arrived mission, which spends it and ends the dialog with OK and the entry's unit type
// and count; a double click on a row presses it.

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

#include "shell/wx/ShowsBattle.h"

class ScenarioState;
class UnitNode;
class wxButton;
class wxListBox;
struct SupportEntry;

class SupportDialog : public wxDialog, public ShowsBattle {
public:
    static constexpr int kList = 101;
    static constexpr int kButton = 102;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Air/Artillery Support Dialog";

    SupportDialog(wxWindow* parent, ScenarioState& battle);

    // The unit type of the targeted mission (null unless one was targeted) and its count.
    const UnitNode* SupportUnit() const { return unit_; }
    std::int32_t Count() const { return count_; }

    wxListBox* List() const { return list_; }
    wxButton* Button() const { return button_; }
    // The rows are the support of the battle read, none selected.
    void BattleReplaced() override;

private:
    void FillList();
    void UpdateButton();
    void Press();
    SupportEntry* Selected() const;

    ScenarioState& battle_;
    std::vector<SupportEntry*> entries_; // of the rows, in order
    const UnitNode* unit_ = nullptr;
    std::int32_t count_ = 0;
    wxListBox* list_ = nullptr;
    wxButton* button_ = nullptr;
};
