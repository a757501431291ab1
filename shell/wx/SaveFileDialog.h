#pragma once
// The programs' save dialog. A name typed without an extension gets the default one; when
// the flags ask for it, replacing an existing file is asked with the name that will
// actually be written.

#include "shell/wx/CentredFileDialog.h"

class SaveFileDialog : public CentredFileDialog {
public:
    SaveFileDialog(const std::string& defaultExtension, const std::string& fileName,
                   std::uint32_t flags, const std::string& filter, wxWindow* parent)
        : CentredFileDialog(true, defaultExtension, fileName, flags, filter, parent) {}

    // Runs the dialog modally until a name is accepted; true with its full path.
    bool Run(std::string& path);

    // path with ".extension" added when its file name has no extension of its own.
    static std::string CompletePath(const std::string& path, const std::string& extension);
    // Asks whether to replace path when it exists and flags ask for it; true to go on.
    static bool ConfirmReplace(const std::string& path, std::uint32_t flags);
};
