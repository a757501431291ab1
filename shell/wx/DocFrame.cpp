#include "shell/wx/DocFrame.h"

#include <fstream>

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
    fileName_ = path;
    ReadFile();
}

void DocFrame::OnFileExit() {
    CallAfter([this] { Close(); });
}

void DocFrame::ReadFile() {
    // Opened for reading only: a missing file is never created.
    std::ifstream in(fileName_, binary_ ? std::ios::in | std::ios::binary : std::ios::in);
    if (!in) {
        ShowMessage("Unable to open file", "File Read Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return;
    }
    if (!ReadDocument(in)) {
        ShowMessage("Error reading file", "File Read Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return;
    }
    modified_ = false;
}

void DocFrame::WriteFile() {
    // A failed write keeps the old file: the document goes to a temporary file that
    // replaces it only when everything was written.
    const SaveFileResult r =
        SaveFileReplacingStep(fileName_, [this](std::ostream& out) { return WriteDocument(out); });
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
    ShowMessage(text, "File Write Error", MessageButtons::Ok, MessageIcon::Warning);
}

void DocFrame::OnClose(wxCloseEvent& e) {
    if (e.CanVeto() && !SaveModified()) {
        e.Veto();
        return;
    }
    OnCloseAccepted();
    Destroy();
}
