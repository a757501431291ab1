#pragma once
// "Select Weapon Load": the rows of a weapon's loads (made by the caller, marked by the
// side's remaining smoke and illumination), the current load selected. A double click acts
// as OK. The game's and the editor's frames run it through Ask.

#include <wx/dialog.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class wxListBox;

class LoadDialog : public wxDialog {
public:
    static constexpr int kList = 101;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Select Weapon Load Dialog";

    LoadDialog(wxWindow* parent, const std::vector<std::string>& rows, std::int32_t currentLoad);

    // Runs the dialog modally: the chosen row on OK (-1 when none), nothing on Cancel.
    static std::optional<std::int32_t> Ask(wxWindow* parent, const std::vector<std::string>& rows,
                                           std::int32_t currentLoad);

    // The list's selected row; -1 when none.
    std::int32_t ChosenRow() const;
    wxListBox* List() const { return list_; }

private:
    void OnButton(wxCommandEvent& e);

    wxListBox* list_ = nullptr;
};
