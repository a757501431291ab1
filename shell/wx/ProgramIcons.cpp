/*
 * Turns bitmap files into masked icons and gathers those that decode into one bundle, in the order
 * of the paths.
 */
#include "shell/wx/ProgramIcons.h"

#include <filesystem>

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

#include "platform/wx/WxFileNames.h"

wxIconBundle ProgramIcons::Load(const std::vector<std::string>& paths) {
    wxIconBundle icons;
    for (const std::string& path : paths)
        if (const wxIcon icon = LoadIcon(path); icon.IsOk())
            icons.AddIcon(icon);
    return icons;
}

wxIcon ProgramIcons::LoadIcon(const std::string& path) {
    std::error_code error;
    // With an error code, a path that cannot be examined gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return wxIcon();
    // A damaged picture only leaves its icon out: no error box.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(FileNameToWx(path), wxBITMAP_TYPE_BMP) || !image.IsOk())
        return wxIcon();
    // The mask is set before the wxBitmap is built, which takes its transparency from the image.
    image.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}
