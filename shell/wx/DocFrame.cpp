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
    // A Save As that writes nothing leaves the document under the name it had: the next
    // Save writes where the document came from, never to a file that was not made.
    const std::string previousName = fileName_;
    const std::string previousNoted = notedName_;
    const FileStamp previousStamp = noted_;
    fileName_ = path;
    // The dialog asked before it let an existing file be chosen.
    notedName_.clear();
    if (!WriteFile()) {
        fileName_ = previousName;
        notedName_ = previousNoted;
        noted_ = previousStamp;
    }
}

void DocFrame::OnFileNew() {
    const bool changed = modified_;
    const int saves = saves_;
    if (!SaveModified())
        return;
    const std::string name = fileName_;
    fileName_.clear();
    modified_ = false;
    if (!NewDocument()) {
        // Cancelled: the document stays as it was. Unless the question saved it, it still
        // holds what was not saved.
        fileName_ = name;
        modified_ = changed && saves_ == saves;
    }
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
    std::string why;
    std::ifstream in = OpenRegularFile(fileName_, binary_ ? std::ios::binary : std::ios::in, &why);
    if (!in) {
        ShowMessage(WithReason("Unable to open file", why), "File Read Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return false;
    }
    const bool read = ReadDocument(in);
    NoteFileOnDisk();
    if (!read) {
        ShowMessage(WithReason("Error reading file", ReadFailureReason()), "File Read Error",
                    MessageButtons::Ok, MessageIcon::Warning);
        return true;
    }
    modified_ = false;
    return true;
}

void DocFrame::NoteFileOnDisk() {
    notedName_ = fileName_;
    noted_ = StampOf(fileName_);
}

bool DocFrame::MayOverwrite() {
    if (notedName_.empty() || notedName_ != fileName_ || !noted_.exists)
        return true;
    const FileStamp now = StampOf(fileName_);
    if (!now.exists || now == noted_)
        return true;
    return ShowMessage("\"" + fileName_ +
                           "\" was changed or replaced by another program since it was opened "
                           "or last saved.\n\nOverwrite it with this document?",
                       "File Changed", MessageButtons::OverwriteCancel,
                       MessageIcon::Warning) == MessageResult::Overwrite;
}

std::string DocFrame::InPlaceQuestion(const InPlaceWrite& write) {
    return "\"" + write.file + "\" is saved in place (" + write.why +
           "), and no folder on its file system takes a copy of what it holds. The copy is "
           "kept in \"" +
           write.copy +
           "\", on another file system, while the file is written: should the program or the "
           "machine stop in the middle, the file may be left half written, and that copy may be "
           "gone after a restart.\n\nOverwrite it in place?";
}

std::string DocFrame::WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + ": " + reason;
}

bool DocFrame::WriteFile() {
    // A file the document is made from is never written over: refused before anything is
    // written or asked.
    if (const std::string refusal = RefuseSaveTo(fileName_); !refusal.empty()) {
        ShowMessage(WithReason("Error writing file", refusal), "File Write Error",
                    MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // A file another program wrote since this one read or saved it is not overwritten
    // without asking.
    if (!MayOverwrite())
        return false;
    const bool existed = StampOf(fileName_).exists;
    // A failed write keeps the old file: the document goes to a temporary file that
    // replaces it only when everything was written and the program's own reader has read
    // it back. A file the user may not write is refused and its mode, attributes, a link
    // to it, its other names and its owner are kept (SaveFile).
    SaveFileOptions options;
    options.check = [this](const std::string& text) { return CheckWritten(text); };
    options.confirmInPlace = [](const InPlaceWrite& write) {
        return write.copyOnFileSystem ||
               ShowMessage(InPlaceQuestion(write), "Save in Place", MessageButtons::OverwriteCancel,
                           MessageIcon::Warning) == MessageResult::Overwrite;
    };
    SaveFileReport report;
    const SaveFileResult r = SaveFile(
        fileName_, [this](std::ostream& out) { return WriteDocument(out); }, options, &report);
    // A failed write in place put back what the file held, and with it the file this
    // program noted: its own restore is no change by another program.
    if (report.restored && notedName_ == fileName_)
        noted_ = StampOf(fileName_);
    std::string text;
    std::string reason = report.note;
    switch (r) {
    case SaveFileResult::Replaced:
        modified_ = false;
        ++saves_;
        NoteFileOnDisk();
        return true;
    case SaveFileResult::Cancelled:
        return false;
    case SaveFileResult::OpenFailed:
        text = "Unable to open file";
        break;
    case SaveFileResult::WriteFailed:
        // The writer's own reason, where it knows one.
        text = "Error writing file";
        reason = WriteFailureReason();
        break;
    case SaveFileResult::Refused:
        text = "Error writing file";
        reason = "the written file would not open again (" + report.note + "), so " +
                 (existed ? "the file was left as it was" : "no file was made");
        break;
    case SaveFileResult::DiskWriteFailed:
        text = "Error writing file";
        break;
    case SaveFileResult::CloseFailed:
        text = "Error closing file";
        break;
    }
    ShowMessage(WithReason(text, reason), "File Write Error", MessageButtons::Ok,
                MessageIcon::Warning);
    return false;
}

void DocFrame::OnClose(wxCloseEvent& e) {
    if (e.CanVeto() && !SaveModified()) {
        e.Veto();
        return;
    }
    OnCloseAccepted();
    Destroy();
}
