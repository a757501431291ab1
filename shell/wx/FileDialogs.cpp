/*
 * Chooses between the toolkit's dialogs and an installed set at every call of Current, so a change
 * by Install takes effect with the next request. The scripted set sends open and save requests
 * through Answer, which serves them from one queue in the order they come.
 */
#include "shell/wx/FileDialogs.h"

#include "shell/wx/OpenFileDialog.h"
#include "shell/wx/SaveFileDialog.h"

namespace {

// The toolkit's dialogs.
class WxFileDialogs : public FileDialogs {
public:
    bool RunOpen(wxWindow* parent, const FileTypeInfo& type, std::string& path) override {
        OpenFileDialog dialog(type.defaultExtension, type.defaultName, type.flags, type.filter,
                              parent);
        return dialog.Run(path);
    }
    bool RunSave(wxWindow* parent, const FileTypeInfo& type, std::string& path) override {
        SaveFileDialog dialog(type.defaultExtension, type.defaultName, type.flags, type.filter,
                              parent);
        return dialog.Run(path);
    }
};

// Not owned: an installed set must be uninstalled before it is destroyed.
FileDialogs* installed = nullptr;

} // namespace

FileDialogs& FileDialogs::Current() {
    static WxFileDialogs toolkit;
    return installed ? *installed : toolkit;
}

void FileDialogs::Install(FileDialogs* dialogs) {
    installed = dialogs;
}

bool ScriptedFileDialogs::RunOpen(wxWindow*, const FileTypeInfo& type, std::string& path) {
    return Answer(false, type, path);
}

bool ScriptedFileDialogs::RunSave(wxWindow*, const FileTypeInfo& type, std::string& path) {
    return Answer(true, type, path);
}

bool ScriptedFileDialogs::Answer(bool save, const FileTypeInfo& type, std::string& path) {
    // Recorded before the queue is looked at, so an unexpected dialog is listed too.
    asked_.push_back({save, type});
    if (answers_.empty()) {
        ++unexpected_;
        return false;
    }
    const std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    // A scripted Cancel uses up its entry, leaves path untouched and does not count as unexpected.
    if (!answer)
        return false;
    path = *answer;
    return true;
}
