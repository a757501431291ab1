#pragma once
// The base of the editor's list dialogs that the frame keeps from window creation to
// destruction and runs modally: a caption (also the Help button's keyword), list box 101,
// OK, the dialog's own buttons and Help. Each run fills the list afresh and clears the
// changed flag. These dialogs have no Cancel button: Esc and the close box still mean
// Cancel (wx would take them as OK), and Cancel runs OnCancel first.

#include <wx/dialog.h>

#include <string>
#include <utility>
#include <vector>

class wxListBox;

class EditorListDialog : public wxDialog {
public:
    static constexpr int kList = 101;

    // `buttons`: the ids and texts between OK and Help.
    EditorListDialog(wxWindow* parent, const std::string& caption,
                     const std::vector<std::pair<int, std::string>>& buttons);

    int ShowModal() override;

    wxListBox* List() const { return list_; }
    // The selected row, -1 for none.
    int Selection() const;
    bool Changed() const { return changed_; }

protected:
    // The rows of a new run.
    virtual std::vector<std::string> Rows() = 0;
    // Where the dialog stands: centred over its parent unless this moves it.
    virtual void Place();
    virtual void OnRowSelected(int) {}
    virtual void OnRowDoubleClicked(int) {}
    virtual void OnButton(int) {}
    virtual void OnCancel() {}

    void SetChanged() { changed_ = true; }
    // Replaces a row's text, keeping it selected when it was.
    void SetRowText(int row, const std::string& text);
    // Deletes a row and selects the row at its index, the new last row when it was the
    // last, none when the list is empty; returns the row now selected (-1 for none).
    int DeleteRow(int row);

private:
    void Cancel();

    std::string caption_;
    wxListBox* list_ = nullptr;
    bool changed_ = false;
};
