#pragma once
// The window icons of a program: the art set's large (32-pixel) and small (16-pixel)
// pictures ("res/kvIcon_lg.bmp" and "res/kvIcon_sm.bmp" for the game) as one icon bundle,
// so that the window manager picks the size it shows. The pictures are keyed: the colour of
// the top left pixel is transparent.

#include <string>
#include <vector>

#include <wx/iconbndl.h>

class ProgramIcons {
public:
    // The icons of the picture files that load; the missing or unreadable are left out, so
    // the bundle may be empty.
    static wxIconBundle Load(const std::vector<std::string>& paths);
    // One keyed picture as an icon; an invalid icon when the file is missing or unreadable.
    static wxIcon LoadIcon(const std::string& path);
};
