/*
 * Adapts wx's file dialog to the caller's flags and '|'-separated filter. Style and Wildcard
 * translate these before the base is constructed, the byte-wise matching is then installed for the
 * finished wildcard, and ShowModal centres the dialog just before it runs.
 */
#include "shell/wx/CentredFileDialog.h"

#include <wx/filefn.h>

#include "platform/wx/WxFileNames.h"
#include "shell/wx/FileTypeInfo.h"

namespace {

long Style(bool save, std::uint32_t flags) {
    if (save)
        // Replacing a file is asked by SaveFileDialog once the name is complete.
        return wxFD_SAVE;
    long style = wxFD_OPEN;
    if (flags & FileTypeInfo::kFileMustExist)
        style |= wxFD_FILE_MUST_EXIST;
    return style;
}

} // namespace

CentredFileDialog::CentredFileDialog(bool save, const std::string& defaultExtension,
                                     const std::string& fileName, std::uint32_t flags,
                                     const std::string& filter, wxWindow* parent)
    : wxFileDialog(parent, save ? "Save As" : "Open", wxGetCwd(), FileNameToWx(fileName),
                   Wildcard(filter), Style(save, flags)),
      flags_(flags), defaultExtension_(defaultExtension) {
    // Every file of the filter, also one whose name is not UTF-8.
    MatchFiltersOnFileNameBytes(*this, GetWildcard());
}

std::string CentredFileDialog::ChosenPath() const {
    return ChosenFileName(*this);
}

wxString CentredFileDialog::Wildcard(const std::string& filter) {
    std::string f = filter;
    // Closing bars would leave wx an unpaired part: "Text|*.txt||" becomes "Text|*.txt".
    while (!f.empty() && f.back() == '|')
        f.pop_back();
    // Each pattern "*.*" on its own (between '|' or ';') becomes "*".
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const bool starts = i == 0 || f[i - 1] == '|' || f[i - 1] == ';';
        // The pattern must stand alone, so "a*.*" and "*.*x" stay as they are while "All|*.*"
        // becomes "All|*", which also matches names without a dot.
        const bool ends =
            i + 3 == f.size() || (i + 3 < f.size() && (f[i + 3] == '|' || f[i + 3] == ';'));
        if (starts && ends && f.compare(i, 3, "*.*") == 0) {
            out += '*';
            // Two here and one from the loop step over the three characters.
            i += 2;
        } else {
            out += f[i];
        }
    }
    return out.empty() ? wxString("*") : wxString::FromUTF8(out);
}

int CentredFileDialog::ShowModal() {
    // Without a parent the position is left to wx.
    if (GetParent())
        CentreOnParent();
    return wxFileDialog::ShowModal();
}
