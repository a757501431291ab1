/*
 * Shows one list in a dialog and hands its events to functions that the owner sets, each of which
 * may be left empty. OK, Cancel and the close box run closing_ first, while the list and its
 * selection still stand, and then end the modal loop; EndWithOk ends it directly. These paths
 * share ending_, which lets the loop be ended only once; it is never reset, so a window serves a
 * single modal run.
 */
#include "shell/wx/ListDialogWindow.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "shell/DialogPlacement.h"
#include "shell/wx/DoubleClickMeansOk.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ListWidth.h"

namespace {

// What a dialog with one list takes across beside it: the list's margins and the frame.
constexpr int kBesides = 48;

} // namespace

ListDialogWindow::ListDialogWindow(wxWindow* parent, const std::string& caption,
                                   const std::vector<std::string>& rows, bool withCancel)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption.c_str())), caption_(caption) {
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(460, 220), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    // The rows go in before the list's width is worked out from them below.
    SetRows(rows);
    // As wide as the longest row, within the screen; a longer one scrolls.
    list_->SetMinSize(wxSize(ListWidth(*list_, 460, kBesides), 220));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    if (withCancel)
        buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    // With no Cancel button Esc acts as OK, and OnCloseWindow reads the same id to give wxID_OK
    // for the close box.
    if (!withCancel)
        SetEscapeId(wxID_OK);
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        if (select_ && e.GetInt() >= 0)
            select_(e.GetInt());
    });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        if (doubleClick_ && e.GetInt() >= 0)
            doubleClick_(e.GetInt());
        else
            e.Skip();
    });
    Bind(wxEVT_BUTTON, &ListDialogWindow::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &ListDialogWindow::OnCloseWindow, this);
}

void ListDialogWindow::SetRows(const std::vector<std::string>& rows) {
    wxArrayString items;
    for (const std::string& r : rows)
        items.Add(wxString::FromUTF8(r.c_str()));
    // Set replaces the whole list, so the old selection is lost and Selection returns -1 until a
    // row is chosen again.
    list_->Set(items);
}

void ListDialogWindow::BattleReplaced() {
    if (replaced_)
        replaced_();
}

int ListDialogWindow::Selection() const {
    const int s = list_->GetSelection();
    return s == wxNOT_FOUND ? -1 : s;
}

void ListDialogWindow::DoubleClickIsOk() {
    DoubleClickMeansOk(*this, *list_);
}

void ListDialogWindow::PlaceOverParent(bool threeQuarters) {
    wxWindow* parent = GetParent();
    if (!threeQuarters || !parent) {
        CentreOnParent();
        return;
    }
    // Screen coordinates, as Move takes them for a top-level window.
    const wxRect p = parent->GetScreenRect();
    const wxSize own = GetSize();
    const Point at =
        PlaceAtThreeQuarters(Rect::FromSize(p.x, p.y, p.width, p.height), Size{own.x, own.y});
    Move(at.x, at.y);
}

void ListDialogWindow::EndWithOk() {
    if (ending_ || !IsModal())
        return;
    ending_ = true;
    EndModal(wxID_OK);
}

void ListDialogWindow::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kHelp) {
        HelpBook::ShowKeyword(caption_);
        return;
    }
    if ((e.GetId() == wxID_OK || e.GetId() == wxID_CANCEL) && !ending_) {
        if (closing_)
            closing_();
        // When the window is not modal, ending_ stays false and the event is skipped on to
        // wxDialog's own handling.
        if (IsModal()) {
            ending_ = true;
            EndModal(e.GetId());
            return;
        }
    }
    e.Skip();
}

void ListDialogWindow::OnCloseWindow(wxCloseEvent& e) {
    if (closing_ && !ending_)
        closing_();
    if (IsModal() && !ending_) {
        ending_ = true;
        EndModal(GetEscapeId() == wxID_OK ? wxID_OK : wxID_CANCEL);
        return;
    }
    e.Skip();
}
