#pragma once
// The programs' open dialog.

#include "shell/wx/CentredFileDialog.h"

class OpenFileDialog : public CentredFileDialog {
public:
    OpenFileDialog(const std::string& defaultExtension, const std::string& fileName,
                   std::uint32_t flags, const std::string& filter, wxWindow* parent)
        : CentredFileDialog(false, defaultExtension, fileName, flags, filter, parent) {}

    // Runs the dialog modally; true with the chosen full path.
    bool Run(std::string& path);
};
