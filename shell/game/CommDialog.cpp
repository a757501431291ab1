/*
 * Keeps a chat window open beside the game and passes typed lines to a callback. Compose builds a
 * line from the input, shows it through AddLine and then sends it; received lines enter at AddLine
 * directly. A one-shot timer restores the caption that AddLine changes.
 */
#include "shell/game/CommDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "shell/game/MoveToThreeQuarters.h"

CommDialog::CommDialog(wxWindow* parent, std::string localName, SendFn send)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      localName_(std::move(localName)), send_(std::move(send)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    log_ = new wxTextCtrl(this, kLog, "", wxDefaultPosition, wxSize(360, 180),
                          wxTE_MULTILINE | wxTE_READONLY);
    top->Add(log_, 1, wxEXPAND | wxALL, 6);
    input_ = new wxTextCtrl(this, kInput, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    input_->SetMaxLength(kMaxInput);
    top->Add(input_, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sideOnly_ = new wxCheckBox(this, kSideOnly, "Send to my side only");
    top->Add(sideOnly_, 0, wxALL, 6);
    SetSizerAndFit(top);
    // Enter is the dialog's OK: the line goes, the dialog stays.
    input_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Compose(); });
    // Closing only hides the window, so the log survives and AddLine can show it again.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    flash_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SetTitle(kCaption); });
    if (parent)
        MoveToThreeQuarters(*this, *parent);
}

wxString CommDialog::AppendToLog(const wxString& log, const wxString& line) {
    // Trimming the old log first keeps the joined text small. With 1023 characters kept and a line
    // of 10, the text is 1034 long and the cut below drops the oldest 11.
    wxString text = log.length() > kMaxLog ? log.Right(kMaxLog) : log;
    if (!text.empty())
        text += "\n";
    text += line;
    // wxString counts whole characters: the cut never splits one.
    if (text.length() > kMaxLog)
        text = text.Right(kMaxLog);
    return text;
}

void CommDialog::AddLine(const std::string& line) {
    if (!IsShown())
        Show();
    // ChangeValue replaces the text without sending a text event.
    log_->ChangeValue(AppendToLog(log_->GetValue(), wxString::FromUTF8(line)));
    log_->SetInsertionPointEnd();
    log_->ShowPosition(log_->GetLastPosition());
    // The caption flashes: changed now, back when the timer fires.
    SetTitle(kFlashCaption);
    // Another line within the interval restarts the timer, so the flash lasts until 100 ms after
    // the last one.
    flash_.StartOnce(kFlashMs);
}

void CommDialog::Compose() {
    wxString typed = input_->GetValue();
    if (typed.length() > kMaxInput)
        typed.Truncate(kMaxInput);
    const bool sideOnly = sideOnly_->GetValue();
    const std::string text(typed.utf8_str());
    // Name N and text hi give "N: hi", or "(N): hi" for the own side.
    lastLine_ = sideOnly ? "(" + localName_ + "): " + text : localName_ + ": " + text;
    input_->Clear();
    AddLine(lastLine_);
    // Without a callback the line stays local.
    if (send_)
        send_(sideOnly, lastLine_);
}
