#pragma once
// The open and save dialogs of the programs, behind one small interface so that frames
// that ask for a file run in tests with scripted answers. The window build uses the
// toolkit's dialogs (OpenFileDialog, SaveFileDialog) until another set is installed.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/wx/FileTypeInfo.h"

class wxWindow;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Runs the dialog over parent; true with the chosen full path, false when cancelled.
    virtual bool RunOpen(wxWindow* parent, const FileTypeInfo& type, std::string& path) = 0;
    virtual bool RunSave(wxWindow* parent, const FileTypeInfo& type, std::string& path) = 0;

    // The dialogs in use; Install (not owned) replaces them, null restores the toolkit's.
    static FileDialogs& Current();
    static void Install(FileDialogs* dialogs);
};

// Answers from a script, for tests: each dialog records its descriptor and takes the next
// answer (a path, or nothing for Cancel). A dialog with no answer left fails the test
// loudly: it answers Cancel and counts as unexpected.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Asked {
        bool save;
        FileTypeInfo type;
    };
    void Script(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<Asked>& Dialogs() const { return asked_; }
    int Unexpected() const { return unexpected_; }

    bool RunOpen(wxWindow* parent, const FileTypeInfo& type, std::string& path) override;
    bool RunSave(wxWindow* parent, const FileTypeInfo& type, std::string& path) override;

private:
    bool Answer(bool save, const FileTypeInfo& type, std::string& path);
    std::deque<std::optional<std::string>> answers_;
    std::vector<Asked> asked_;
    int unexpected_ = 0;
};
