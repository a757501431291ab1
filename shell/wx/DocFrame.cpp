#include "shell/wx/DocFrame.h"

#include <fstream>

#include "common/RegularFile.h"
#include "common/SafeFile.h"
#include "platform/Prompts.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/FileTypeInfo.h"

wxBEGIN_EVENT_TABLE(DocFrame, wxFrame) EVT_CLOSE(DocFrame::OnClose) wxEND_EVENT_TABLE()

    DocFrame::DocFrame(const char* defaultFileName)
    : fileName_(defaultFileName ? defaultFileName : "") {}

DocFrame::~DocFrame() = default;

bool DocFrame::CreateFrame(wxWindow* parent, const wxString& title, const wxPoint& pos,
                           const wxSize& size) {
    if (!wxFrame::Create(parent, wxID_ANY, title, pos, size))
        return false;
    if (OnCreate() < 0) {
        Destroy();
        return false;
    }
    return true;
}

bool DocFrame::SaveModified() {
    if (!modified_)
        return true;
    const MessageResult r = ShowMessage("Do you want to save the current file?", "File Has Changed",
                                        MessageButtons::YesNoCancel, MessageIcon::Question);
    Update();
    switch (r) {
    case MessageResult::Yes:
        Save();
        return !modified_;
    case MessageResult::No:
        modified_ = false;
        return true;
    default:
        return false;
    }
}

void DocFrame::Save() {
    if (fileName_.empty()) {
        SaveAs();
        return;
    }
    FileTypeInfo type;
    GetSaveFileType(type);
    binary_ = type.binary;
    WriteFile();
}

void DocFrame::SaveAs() {
    FileTypeInfo type;
    GetSaveFileType(type);
    binary_ = type.binary;
    Update();
    std::string path;
    if (!FileDialogs::Current().RunSave(this, type, path))
        return;
    Update();
    fileName_ = path;
    WriteFile();
}

void DocFrame::OnFileNew() {
    if (!SaveModified())
        return;
    fileName_.clear();
    modified_ = false;
    NewDocument();
}

void DocFrame::OnFileOpen() {
    if (!SaveModified())
        return;
    FileTypeInfo type;
    GetOpenFileType(type);
    binary_ = type.binary;
    Update();
    std::string path;
    if (!FileDialogs::Current().RunOpen(this, type, path))
        return;
    Update();
    // A file that cannot be opened leaves the document with the name it had, so that the
    // next Save writes it where it came from and never over the file that failed.
    const std::string previous = fileName_;
    fileName_ = path;
    if (!ReadFile())
        fileName_ = previous;
}

void DocFrame::OnFileExit() {
    CallAfter([this] { Close(); });
}

bool DocFrame::ReadFile() {
    // Opened for reading only, and only a regular file: a missing file is never created, and
    // a pipe, a device or a folder is refused at once instead of blocking or never ending.
    std::ifstream in = OpenRegularFile(fileName_, binary_ ? std::ios::binary : std::ios::in);
    if (!in) {
        ShowMessage("Unable to open file", "File Read Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return false;
    }
    if (!ReadDocument(in)) {
        ShowMessage(WithReason("Error reading file", ReadFailureReason()), "File Read Error",
                    MessageButtons::Ok, MessageIcon::Warning);
        return true;
    }
    modified_ = false;
    return true;
}

std::string DocFrame::WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + ": " + reason;
}

void DocFrame::WriteFile() {
    // A failed write keeps the old file: the document goes to a temporary file that
    // replaces it only when everything was written. A file the user may not write is
    // refused and its mode, a link to it and its owner are kept (SaveFileReplacingStep).
    std::string note;
    const SaveFileResult r = SaveFileReplacingStep(
        fileName_, [this](std::ostream& out) { return WriteDocument(out); }, &note);
    const char* text = nullptr;
    switch (r) {
    case SaveFileResult::Replaced:
        modified_ = false;
        return;
    case SaveFileResult::OpenFailed:
        text = "Unable to open file";
        break;
    case SaveFileResult::WriteFailed:
        text = "Error writing file";
        break;
    case SaveFileResult::CloseFailed:
        text = "Error closing file";
        break;
    }
    // The writer's own reason for a failed write comes first; else what the save found.
    std::string reason = r == SaveFileResult::WriteFailed ? WriteFailureReason() : std::string();
    if (reason.empty())
        reason = note;
    ShowMessage(WithReason(text, reason), "File Write Error", MessageButtons::Ok,
                MessageIcon::Warning);
}

void DocFrame::OnClose(wxCloseEvent& e) {
    if (e.CanVeto() && !SaveModified()) {
        e.Veto();
        return;
    }
    OnCloseAccepted();
    Destroy();
}
