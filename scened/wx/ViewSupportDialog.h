#pragma once
// "View Support Dialog": the scenario's support entries sorted by their rows, with Delete
// (the entry's unit goes back to the palette at once), Increase and Decrease of an entry's
// number. The selection stays on the changed entry's row wherever the sort puts it.

#include <wx/dialog.h>

#include <functional>

#include "scened/SupportListModel.h"

class wxListBox;

class ViewSupportDialog : public wxDialog {
public:
    static constexpr int kList = 1010, kDelete = 1008, kIncrease = 1014, kDecrease = 1015;

    // `rebuildPalette` runs after each deletion.
    ViewSupportDialog(wxWindow* parent, SupportList& support, std::function<void()> rebuildPalette);

    wxListBox* List() const { return list_; }
    bool Changed() const { return model_.Changed(); }

private:
    void OnButton(wxCommandEvent& e);
    // The list box shows the model's rows and selection.
    void ShowRows();

    SupportListModel model_;
    std::function<void()> rebuildPalette_;
    wxListBox* list_ = nullptr;
};
