#pragma once
// The base of the editor's small modal dialogs: a caption that is also the help keyword of
// the Help button (id wxID_HELP), a grid of labelled controls whose window ids are the
// dialog's control numbers, and the OK, Cancel and Help row. The values are read back in
// TransferDataFromWindow, which runs only on OK.

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxChoice;
class wxFlexGridSizer;
class wxTextCtrl;

class EditorDialog : public wxDialog {
public:
    EditorDialog(wxWindow* parent, const std::string& caption);

    wxTextCtrl* Edit(int id) const;
    wxChoice* Choice(int id) const;
    // The selected entry, or `fallback` when none is.
    int Selection(int id, int fallback) const;
    std::string Text(int id) const;

protected:
    // Two columns of labels and controls.
    wxFlexGridSizer* Grid(int columns = 2);
    wxTextCtrl* AddEdit(wxFlexGridSizer* grid, int id, const std::string& label,
                        const std::string& value, long style = 0);
    wxChoice* AddChoice(wxFlexGridSizer* grid, int id, const std::string& label,
                        const std::vector<std::string>& entries, int selection);
    // Lays out the body above the button row and centres the dialog over its parent.
    void Finish(wxSizer* body);

private:
    std::string caption_;
};
