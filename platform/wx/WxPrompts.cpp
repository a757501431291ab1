/*
 * Shows modal message boxes, postponing plain OK boxes while the parent window is hidden, and
 * counts nested busy requests. ShowMessage either queues a box or passes it to ShowBox, which maps
 * buttons and icon to toolkit styles and the answer back to a MessageResult. Queued boxes are
 * released by the parent's show event or by a change of parent, both through ShowWaiting.
 */
#include "platform/wx/WxPrompts.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "platform/ReadableText.h"

WxPrompts::WxPrompts() = default;

// The parent may outlive this object, so its handler is unbound and callbacks already queued on it
// are told not to run.
WxPrompts::~WxPrompts() {
    *alive_ = false;
    if (wxWindow* parent = parent_.get())
        parent->Unbind(wxEVT_SHOW, &WxPrompts::OnParentShown, this);
}

void WxPrompts::SetParent(wxWindow* parent) {
    // Setting the same parent again must not bind the handler a second time.
    if (parent == parent_.get())
        return;
    if (wxWindow* old = parent_.get())
        old->Unbind(wxEVT_SHOW, &WxPrompts::OnParentShown, this);
    parent_ = parent;
    if (parent)
        parent->Bind(wxEVT_SHOW, &WxPrompts::OnParentShown, this);
    ShowWaiting();
}

void WxPrompts::OnParentShown(wxShowEvent& e) {
    // Skipping lets the parent's other show handlers run too.
    e.Skip();
    wxWindow* parent = parent_.get();
    if (!e.IsShown() || waiting_.empty() || !parent)
        return;
    // Once the window is up and drawn, before what its first show starts.
    parent->CallAfter([this, alive = std::weak_ptr<bool>(alive_)] {
        // The weak pointer is tested before this object is touched, since it may be gone by the
        // time the queued call runs.
        if (const auto a = alive.lock(); a && *a)
            ShowWaiting();
    });
}

void WxPrompts::ShowWaiting() {
    std::vector<Waiting> boxes;
    // The queue is emptied before the first box opens. A box runs its own event loop, and a nested
    // call must not show the same boxes again or change the vector being walked.
    boxes.swap(waiting_);
    for (const Waiting& w : boxes)
        ShowBox(w.text, w.caption, MessageButtons::Ok, w.icon);
}

MessageResult WxPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) {
    wxWindow* parent = parent_.get();
    // Only an OK box can wait, because its answer is known in advance; the other kinds need the
    // user's choice now.
    if (buttons == MessageButtons::Ok && parent && !parent->IsShown() &&
        !parent->IsBeingDeleted()) {
        waiting_.push_back({text, caption, icon});
        return MessageResult::Ok;
    }
    return ShowBox(text, caption, buttons, icon);
}

MessageResult WxPrompts::ShowBox(const std::string& text, const std::string& caption,
                                 MessageButtons buttons, MessageIcon icon) {
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok:
        style = wxOK;
        break;
    case MessageButtons::OkCancel:
        style = wxOK | wxCANCEL;
        break;
    case MessageButtons::YesNo:
        style = wxYES_NO;
        break;
    case MessageButtons::YesNoCancel:
        style = wxYES_NO | wxCANCEL;
        break;
    case MessageButtons::RetryCancel:
        // There is no retry style here, so Retry is an OK button with another label, translated
        // back after the box closes.
        style = wxOK | wxCANCEL;
        break;
    case MessageButtons::OverwriteCancel:
        // Cancel is the default button, so pressing Enter straight away does not overwrite.
        style = wxOK | wxCANCEL | wxCANCEL_DEFAULT;
        break;
    }
    switch (icon) {
    case MessageIcon::Information:
        style |= wxICON_INFORMATION;
        break;
    case MessageIcon::Warning:
        style |= wxICON_WARNING;
        break;
    case MessageIcon::Error:
        style |= wxICON_ERROR;
        break;
    case MessageIcon::Question:
        style |= wxICON_QUESTION;
        break;
    case MessageIcon::None:
        style |= wxICON_NONE;
        break;
    }
    // A parent that is not on the screen cannot place the box; the toolkit then takes the
    // program's window that is.
    wxWindow* parent = parent_.get();
    if (parent && !parent->IsShownOnScreen())
        parent = nullptr;
    // A text that names a file may hold bytes that are not UTF-8: escaped, never an empty
    // box.
    wxMessageDialog box(parent, wxString::FromUTF8(ReadableText(text)),
                        wxString::FromUTF8(ReadableText(caption)), style);
    if (buttons == MessageButtons::RetryCancel)
        box.SetOKCancelLabels("&Retry", wxID_CANCEL);
    else if (buttons == MessageButtons::OverwriteCancel)
        box.SetOKCancelLabels("&Overwrite", wxID_CANCEL);
    switch (box.ShowModal()) {
    case wxID_OK:
        if (buttons == MessageButtons::RetryCancel)
            return MessageResult::Retry;
        return buttons == MessageButtons::OverwriteCancel ? MessageResult::Overwrite
                                                          : MessageResult::Ok;
    case wxID_YES:
        return MessageResult::Yes;
    case wxID_NO:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

void WxPrompts::Beep() {
    wxBell();
}

void WxPrompts::BeginBusy() {
    // Only the first of nested calls changes the cursor: after two BeginBusy calls, the second
    // EndBusy restores it.
    if (busy_++ == 0)
        wxBeginBusyCursor();
}

void WxPrompts::EndBusy() {
    // An EndBusy without a matching BeginBusy does nothing, and the count never falls below zero.
    if (busy_ > 0 && --busy_ == 0)
        wxEndBusyCursor();
}
