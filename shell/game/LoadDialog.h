#pragma once
// "Select Weapon Load": one row per load of a weapon, marked by the side's remaining smoke
// and illumination; the current load selected. A double click acts as OK. The frame stores
// Chosen() as the weapon's load after OK.

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

#include "common/LoadRecord.h"

class wxListBox;

class LoadDialog : public wxDialog {
public:
    static constexpr int kList = 101;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Select Weapon Load Dialog";

    LoadDialog(wxWindow* parent, const LoadRecordList& loads, std::int32_t currentLoad,
               std::int32_t smokeAvailable, std::int32_t illuminationAvailable);

    // The list's selected row; -1 when none.
    std::int32_t ChosenRow() const;
    // The load to store: the chosen row, or the current load when no row is chosen.
    std::int32_t Chosen() const;
    wxListBox* List() const { return list_; }

private:
    void OnButton(wxCommandEvent& e);

    std::vector<LoadRecord> loads_;
    std::int32_t currentLoad_;
    wxListBox* list_ = nullptr;
};
