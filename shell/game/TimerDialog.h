#pragma once
// "Timer Dialog": the minutes of the multi-player turn timer, typed as a whole number.
// The text is read on every way out; callers check it (TurnTimer::ParseMinutes) after OK.

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxTextCtrl;

class TimerDialog : public wxDialog {
public:
    static constexpr int kEdit = 101;
    static constexpr const char* kCaption = "Timer Dialog";

    TimerDialog(wxWindow* parent, std::int32_t minutes);

    const std::string& Typed() const { return typed_; }
    wxTextCtrl* Edit() const { return edit_; }

private:
    std::string typed_;
    wxTextCtrl* edit_ = nullptr;
};
