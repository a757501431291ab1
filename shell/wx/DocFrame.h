#pragma once
// The base of the main frame of the three programs: one document with a file name, a
// modified flag and a binary flag; the question before a changed document is dropped;
// New, Open, Save, Save As and Exit; and reading and writing the file as a stream. What
// the document is and which file types the dialogs offer are left to the derived frames.
//
// Frames are built in two steps: the constructor, then CreateFrame, which creates the
// toolkit's window and runs the OnCreate chain (each layer calling its base first).
// Message boxes go through Prompts and file dialogs through FileDialogs.

#include <wx/frame.h>

#include <istream>
#include <ostream>
#include <string>

#include "common/SafeFile.h"

struct FileTypeInfo;

class DocFrame : public wxFrame {
public:
    explicit DocFrame(const char* defaultFileName = nullptr);
    ~DocFrame() override;

    // Creates the window and runs OnCreate; false (the window destroyed) when a layer
    // refuses.
    bool CreateFrame(wxWindow* parent, const wxString& title, const wxPoint& pos,
                     const wxSize& size);

    // 1-8: the document's operations, with the base behaviour.
    virtual bool SaveModified();
    virtual void Save();
    virtual void SaveAs();
    // False when the user cancelled it before anything changed: the document then keeps
    // its file name and its modified flag.
    virtual bool NewDocument() { return true; }
    virtual bool ReadDocument(std::istream& /*in*/) { return true; }
    virtual bool WriteDocument(std::ostream& /*out*/) { return true; }
    virtual void GetOpenFileType(FileTypeInfo& /*type*/) {}
    virtual void GetSaveFileType(FileTypeInfo& /*type*/) {}
    // Why the last ReadDocument failed, where the reader knows (the line or the field, a
    // wrong password); empty otherwise. The read error's box shows it.
    virtual std::string ReadFailureReason() const { return {}; }
    // Why the last WriteDocument failed, where the writer knows; empty otherwise. The write
    // error's box shows it.
    virtual std::string WriteFailureReason() const { return {}; }
    // Reads back the whole text that WriteDocument wrote, with the program's own reader,
    // before it replaces the file: empty when it reads, else why not (the save is then
    // refused and the file kept as it was).
    virtual std::string CheckWritten(const std::string& /*text*/) { return {}; }
    // Why the document may not be saved to the path at all, asked before anything is
    // written (the path is a file the document is made from); empty when it may.
    virtual std::string RefuseSaveTo(const std::string& /*path*/) const { return {}; }
    // The question asked before a file is written in place with the copy of what it holds
    // on another file system (no folder of its own took it).
    static std::string InPlaceQuestion(const InPlaceWrite& write);
    // A box's text with the reason after it, when there is one.
    static std::string WithReason(const std::string& text, const std::string& reason);

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }
    bool IsBinary() const { return binary_; }

    // Reads the current file; false when it could not be opened (nothing was read).
    bool ReadFile();
    // Writes the current file; false when it was not replaced (refused, failed or
    // cancelled), after telling why.
    bool WriteFile();
    // Notes the file of the current name as it is on the disk now, after it was read or
    // written: a later Save asks before it overwrites what another program made of it
    // meanwhile.
    void NoteFileOnDisk();

    // Commands the derived frames bind or wrap.
    void OnFileNew();
    void OnFileOpen();
    void OnFileExit(); // asks the frame to close, after the current event

protected:
    // The creation chain: each layer calls its base first; -1 refuses the window.
    virtual int OnCreate() { return 0; }
    // A close was accepted (or cannot be refused): the layers' work before the window goes.
    virtual void OnCloseAccepted() {}

private:
    void OnClose(wxCloseEvent& e);

    // Overwrite or Cancel, when the file was changed or replaced since it was noted.
    bool MayOverwrite();

    bool modified_ = false;
    std::string fileName_;
    bool binary_ = false;
    // The file as it was when last read or written, and the name it was noted under.
    std::string notedName_;
    FileStamp noted_;
    int saves_ = 0; // successful writes, to tell whether the save question saved

    wxDECLARE_EVENT_TABLE();
};
