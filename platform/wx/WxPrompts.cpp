#include "platform/wx/WxPrompts.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

MessageResult WxPrompts::ShowMessage(const std::string& text, const std::string& caption,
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
        style = wxOK | wxCANCEL;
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
    wxMessageDialog box(parent_, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
    if (buttons == MessageButtons::RetryCancel)
        box.SetOKCancelLabels("&Retry", wxID_CANCEL);
    switch (box.ShowModal()) {
    case wxID_OK:
        return buttons == MessageButtons::RetryCancel ? MessageResult::Retry : MessageResult::Ok;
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
    if (busy_++ == 0)
        wxBeginBusyCursor();
}

void WxPrompts::EndBusy() {
    if (busy_ > 0 && --busy_ == 0)
        wxEndBusyCursor();
}
