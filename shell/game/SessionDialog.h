#pragma once
// "Session Dialog": the sessions found, one row each, the first selected. The chosen row
// is read on every way out: the selected row, or the last when none is selected (none for
// an empty list).

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxListBox;

class SessionDialog : public wxDialog {
public:
    static constexpr int kList = 101;
    static constexpr const char* kCaption = "Session Dialog";

    SessionDialog(wxWindow* parent, std::vector<std::string> sessions);

    // The chosen row; -1 for an empty list.
    int Chosen() const { return chosen_; }
    wxListBox* List() const { return list_; }

private:
    void TakeChoice();

    std::vector<std::string> sessions_;
    int chosen_ = -1;
    wxListBox* list_ = nullptr;
};
