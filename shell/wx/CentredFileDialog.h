#pragma once
// The toolkit's file dialog as the programs use it: it opens in the current folder of the
// moment (not the folder the program started in), offers the descriptor's filter and is
// centred over its parent. Names go in and out as the file system's bytes: the filter lists
// every file it matches, also one whose name is not UTF-8, and the chosen path is that
// file's. OpenFileDialog and SaveFileDialog build on it.

#include <wx/filedlg.h>

#include <cstdint>
#include <string>

class CentredFileDialog : public wxFileDialog {
public:
    // flags are the common file dialog's (FileTypeInfo); save picks the save dialog.
    CentredFileDialog(bool save, const std::string& defaultExtension, const std::string& fileName,
                      std::uint32_t flags, const std::string& filter, wxWindow* parent);

    // The toolkit's wildcard for a filter of '|'-separated pairs ended by "||"; "*.*"
    // (every file on the system the filters were written for) becomes "*".
    static wxString Wildcard(const std::string& filter);

    int ShowModal() override;
    // The chosen file's path, as the file system's bytes.
    std::string ChosenPath() const;

protected:
    std::uint32_t flags_;
    std::string defaultExtension_;
};
