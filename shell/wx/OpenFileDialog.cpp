/*
 * Runs the file dialog modally, leaving the caller's path untouched on cancel.
 */
#include "shell/wx/OpenFileDialog.h"

bool OpenFileDialog::Run(std::string& path) {
    if (ShowModal() != wxID_OK)
        return false;
    path = ChosenPath();
    return true;
}
