#pragma once
// "Comm Dialog": the chat of a network session, modeless. One input line; Enter composes
// the line with the local player's name (in brackets when it goes to the own side only),
// adds it to the log and hands it to the send callback. Received lines are added the same
// way. The log keeps its last 1023 characters, whole characters only; a new line makes the
// window show itself and flash its caption for a moment.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstddef>
#include <functional>
#include <string>

class wxCheckBox;
class wxTextCtrl;

class CommDialog : public wxDialog {
public:
    static constexpr int kInput = 101;
    static constexpr int kLog = 102;
    static constexpr int kSideOnly = 103;
    static constexpr std::size_t kMaxLog = 1023;   // characters
    static constexpr std::size_t kMaxInput = 1023; // characters
    static constexpr const char* kCaption = "Comm Dialog";
    // The caption while it flashes, and for how long.
    static constexpr const char* kFlashCaption = "* Comm Dialog *";
    static constexpr int kFlashMs = 100;

    // The line sent (UTF-8) and whether it is for the own side only.
    using SendFn = std::function<void(bool sideOnly, const std::string& line)>;

    CommDialog(wxWindow* parent, std::string localName, SendFn send);

    void SetLocalName(std::string name) { localName_ = std::move(name); }
    // Adds a line (own or received) to the log and shows the window.
    void AddLine(const std::string& line);
    // Composes the line from the input (which is emptied), adds it and sends it.
    void Compose();

    // The log with a line appended: a line break between the two unless the log is empty,
    // then only the last kMaxLog characters.
    static wxString AppendToLog(const wxString& log, const wxString& line);

    wxTextCtrl* Input() const { return input_; }
    wxTextCtrl* Log() const { return log_; }
    wxCheckBox* SideOnlyBox() const { return sideOnly_; }
    const std::string& LastLine() const { return lastLine_; }

private:
    std::string localName_;
    std::string lastLine_;
    SendFn send_;
    wxTextCtrl* input_ = nullptr;
    wxTextCtrl* log_ = nullptr;
    wxCheckBox* sideOnly_ = nullptr;
    wxTimer flash_;
};
