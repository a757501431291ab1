#pragma once
// The window of the game's list dialogs (reinforcements, releases, withdrawals, locations,
// objectives), built in code for each run: a caption, list box 101, OK and Cancel, and a
// Help button (9) that opens the help at the caption. Selecting a row and double-clicking
// one reach the owner through the given functions; where the owner wants it, a double
// click acts as OK. When the frame's battle is read again while it runs, the owner's
// function builds the rows again from the battle read.

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/wx/ShowsBattle.h"

class wxListBox;

class ListDialogWindow : public wxDialog, public ShowsBattle {
public:
    static constexpr int kList = 101;
    static constexpr int kHelp = 9;

    ListDialogWindow(wxWindow* parent, const std::string& caption,
                     const std::vector<std::string>& rows, bool withCancel = true);

    wxListBox* List() const { return list_; }
    void SetRows(const std::vector<std::string>& rows);
    // The selected row, -1 for none.
    int Selection() const;

    void OnSelect(std::function<void(int)> select) { select_ = std::move(select); }
    void OnDoubleClick(std::function<void(int)> doubleClick) {
        doubleClick_ = std::move(doubleClick);
    }
    // A double click on a row ends the dialog as its OK button does.
    void DoubleClickIsOk();
    // Runs before the dialog ends by OK, Cancel, Esc or the close box (not by EndWithOk).
    void OnClosing(std::function<void()> closing) { closing_ = std::move(closing); }
    void OnBattleReplaced(std::function<void()> replaced) { replaced_ = std::move(replaced); }
    void BattleReplaced() override;

    // Centred over the parent, or with its centre at three quarters of the parent.
    void PlaceOverParent(bool threeQuarters);
    // Ends a running dialog with OK from outside its buttons: once, and only while modal.
    void EndWithOk();

private:
    void OnButton(wxCommandEvent& e);
    void OnCloseWindow(wxCloseEvent& e);

    std::string caption_;
    wxListBox* list_ = nullptr;
    std::function<void(int)> select_;
    std::function<void(int)> doubleClick_;
    std::function<void()> closing_;
    std::function<void()> replaced_;
    bool ending_ = false;
};
