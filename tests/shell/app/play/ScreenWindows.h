#pragma once
// What the X server shows, as a player sees it: the top-level windows by title (the
// toolkit's own message boxes and file chooser included, which the program does not hold
// as windows of its own), a close request as a window manager sends it when the close box
// is clicked, and pictures of the whole screen saved as PNG files.

#include <wx/gdicmn.h>

#include <optional>
#include <string>

struct _XDisplay;

class ScreenWindows {
public:
    ScreenWindows();
    ~ScreenWindows();
    ScreenWindows(const ScreenWindows&) = delete;
    ScreenWindows& operator=(const ScreenWindows&) = delete;

    // The screen rectangle of a viewable top-level window of that title, if there is one.
    std::optional<wxRect> Find(const std::string& title) const;
    // Sends the window of that title the window manager's close request; false when none.
    bool RequestClose(const std::string& title) const;
    // The viewable top-level windows, topmost first, and the one with the keyboard focus:
    // one line each, for a failure's report.
    std::string Describe() const;
    // Saves the whole screen as a PNG file; false when it could not be written.
    static bool SaveScreen(const std::string& path);

private:
    unsigned long FindWindow(const std::string& title) const;
    std::string TitleOf(unsigned long window) const;

    _XDisplay* display_ = nullptr;
};
