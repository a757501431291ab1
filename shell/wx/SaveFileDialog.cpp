/*
 * Repeats a modal file dialog until it is cancelled or a name may be written: each chosen path
 * gets the default extension if it has none, then is checked against existing files, and a refusal
 * opens the dialog again.
 */
#include "shell/wx/SaveFileDialog.h"

#include <filesystem>

#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "shell/wx/FileTypeInfo.h"

std::string SaveFileDialog::CompletePath(const std::string& path, const std::string& extension) {
    const std::filesystem::path p(path);
    // With "txt", "a/map" becomes "a/map.txt"; "a/map.v2" (".v2" counts as an extension) and "a/"
    // (no file name) stay as they are.
    if (extension.empty() || p.filename().empty() || p.has_extension())
        return path;
    return path + "." + extension;
}

bool SaveFileDialog::ConfirmReplace(const std::string& path, std::uint32_t flags) {
    std::error_code ec;
    // An error while looking counts as no such file, so nothing is asked.
    if (!(flags & FileTypeInfo::kOverwritePrompt) || !std::filesystem::exists(path, ec))
        return true;
    const std::string name = ReadableFileName(std::filesystem::path(path).filename().string());
    return ShowMessage(name + " already exists.\nDo you want to replace it?", "Save As",
                       MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes;
}

bool SaveFileDialog::Run(std::string& path) {
    while (ShowModal() == wxID_OK) {
        const std::string chosen = CompletePath(ChosenPath(), defaultExtension_);
        if (ConfirmReplace(chosen, flags_)) {
            path = chosen;
            return true;
        }
    }
    return false;
}
