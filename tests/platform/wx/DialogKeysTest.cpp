// Enter and Esc in a dialog by real key presses: Enter presses OK from any control that
// does not take Enter itself (a list box activates its row, which here means nothing, so
// its OK, the dialog's default, is pressed), Esc cancels, also in a dialog without buttons. The
// test program installs DialogKeys as the programs do (WxTestMain).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "WxTestSupport.h"

namespace {

enum Control { kEdit, kMultiLine, kCheck, kRadio, kChoice, kList, kOk, kCancel, kOther };

class KeysDialog : public wxDialog {
public:
    KeysDialog() : wxDialog(nullptr, wxID_ANY, "Keys Dialog") {
        auto* top = new wxBoxSizer(wxVERTICAL);
        controls[kEdit] = new wxTextCtrl(this, wxID_ANY, "value");
        controls[kMultiLine] =
            new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(200, 60), wxTE_MULTILINE);
        controls[kCheck] = new wxCheckBox(this, wxID_ANY, "Check");
        controls[kRadio] = new wxRadioButton(this, wxID_ANY, "Radio", wxDefaultPosition,
                                             wxDefaultSize, wxRB_GROUP);
        const wxString rows[] = {"one", "two"};
        controls[kChoice] = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, rows);
        controls[kList] =
            new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 60), 2, rows);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        controls[kOk] = new wxButton(this, wxID_OK, "OK");
        controls[kCancel] = new wxButton(this, wxID_CANCEL, "Cancel");
        controls[kOther] = new wxButton(this, 9, "Help");
        for (const Control c : {kEdit, kMultiLine, kCheck, kRadio, kChoice, kList})
            top->Add(controls[c], 0, wxALL | wxEXPAND, 4);
        for (const Control c : {kOk, kCancel, kOther})
            buttons->Add(controls[c], 0, wxALL, 4);
        top->Add(buttons);
        SetSizerAndFit(top);
        Move(80, 80);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == 9)
                ++helps;
            else
                e.Skip();
        });
    }
    bool TransferDataFromWindow() override {
        ++transfers;
        return wxDialog::TransferDataFromWindow();
    }
    wxWindow* controls[kOther + 1] = {};
    int transfers = 0;
    int helps = 0;
};

// Runs the dialog modally, focuses the control, presses the key and gives the dialog a
// while to end; returns how it ended (wxID_NONE: it stayed open and was ended here).
int PressIn(wxDialog& dialog, wxWindow* focus, int key) {
    int result = wxID_NONE;
    dialog.CallAfter([&] {
        wxUIActionSimulator sim;
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        dialog.Raise();
        const wxPoint inside = dialog.GetScreenPosition() + wxPoint(20, 20);
        sim.MouseMove(inside);
        RunEventsUntil([&] { return wxGetMousePosition() == inside; });
        if (focus) {
            focus->SetFocus();
            RunEventsUntil([&] { return wxWindow::FindFocus() == focus; });
        }
        sim.Char(key);
        if (!RunEventsUntil([&] { return !dialog.IsModal(); }, 1500))
            dialog.EndModal(wxID_NONE);
    });
    result = dialog.ShowModal();
    return result;
}

TEST(DialogKeys, EnterPressesOkFromEveryControlThatDoesNotTakeIt) {
    struct Case {
        Control focus;
        int key;
        int result;
    };
    const Case cases[] = {
        {kEdit, WXK_RETURN, wxID_OK},        {kCheck, WXK_RETURN, wxID_OK},
        {kRadio, WXK_RETURN, wxID_OK},       {kChoice, WXK_RETURN, wxID_OK},
        {kList, WXK_RETURN, wxID_OK},        {kEdit, WXK_NUMPAD_ENTER, wxID_OK},
        {kCancel, WXK_RETURN, wxID_CANCEL},  // a focused button presses itself
        {kMultiLine, WXK_RETURN, wxID_NONE}, // a new line
        {kEdit, WXK_ESCAPE, wxID_CANCEL},    {kList, WXK_ESCAPE, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.focus << " key " << c.key);
        KeysDialog dialog;
        EXPECT_EQ(PressIn(dialog, dialog.controls[c.focus], c.key), c.result);
        // OK takes the values as its click does.
        EXPECT_EQ(dialog.transfers, c.result == wxID_OK ? 1 : 0);
        if (c.focus == kMultiLine) {
            EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.controls[kMultiLine])->GetValue(), "\n");
        }
    }
}

TEST(DialogKeys, ADisabledOkIsNotPressedAndAFocusedButtonPressesItself) {
    KeysDialog disabled;
    disabled.controls[kOk]->Disable();
    EXPECT_EQ(PressIn(disabled, disabled.controls[kEdit], WXK_RETURN), wxID_NONE);
    EXPECT_EQ(disabled.transfers, 0);
    KeysDialog help;
    EXPECT_EQ(PressIn(help, help.controls[kOther], WXK_RETURN), wxID_NONE);
    EXPECT_EQ(help.helps, 1);
}

TEST(DialogKeys, EscClosesADialogWithoutButtons) {
    wxDialog bare(nullptr, wxID_ANY, "Bare Dialog");
    auto* edit = new wxTextCtrl(&bare, wxID_ANY, "");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(edit, 0, wxALL, 20);
    bare.SetSizerAndFit(top);
    bare.Move(80, 80);
    EXPECT_EQ(PressIn(bare, edit, WXK_ESCAPE), wxID_CANCEL);
    wxDialog again(nullptr, wxID_ANY, "Bare Dialog");
    auto* other = new wxTextCtrl(&again, wxID_ANY, "");
    again.SetSize(200, 100);
    again.Move(80, 80);
    EXPECT_EQ(PressIn(again, other, WXK_RETURN), wxID_NONE); // no button to press
}

} // namespace
