#pragma once
// The base of the dialog objects that the frame keeps for its lists (scheduled and arrived
// reinforcements, releases, withdrawals, locations, objectives): the object lives as long
// as the frame window and keeps its state and callback across runs; each run (DoModal)
// builds the window and its rows again from the current battle and runs it modally, and
// builds the rows again when the battle is read while it runs.

#include <memory>
#include <string>
#include <vector>

#include <wx/weakref.h>

#include "common/MemberCallback.h"
#include "shell/wx/ListDialogWindow.h"

class ListDialog {
public:
    ListDialog(wxWindow* parent, std::string caption, std::unique_ptr<MemberCallback> callback);
    virtual ~ListDialog();
    ListDialog(const ListDialog&) = delete;
    ListDialog& operator=(const ListDialog&) = delete;

    // wxID_OK or wxID_CANCEL.
    int DoModal();
    // The window while a run is on, else null.
    ListDialogWindow* Window() const { return window_.get(); }
    const std::string& Caption() const { return caption_; }
    // Ends a running dialog with OK (the OK command sent from outside); nothing otherwise.
    void EndWithOk();

protected:
    // The rows of this run, from the battle as it is now.
    virtual std::vector<std::string> BuildRows() = 0;
    virtual void OnRowSelected(int /*row*/) {}
    virtual void OnRowDoubleClicked(int /*row*/) {}
    // Runs when the user ends the dialog (OK, Cancel, Esc, the close box).
    virtual void OnClosing() {}
    virtual bool DoubleClickIsOk() const { return true; }
    virtual bool AtThreeQuarters() const { return true; }
    // The selection callback, when there is one.
    void Notify();
    void Refill();
    wxWindow* Parent() const { return parent_; }

private:
    wxWindow* parent_;
    std::string caption_;
    std::unique_ptr<MemberCallback> callback_;
    wxWeakRef<ListDialogWindow> window_;
};
