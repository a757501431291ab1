#pragma once
// One run of the screenshot program: the folder the pictures go to, the windows' picture
// sets (each source file registers its own), and the helpers they share: a frame of a
// given client size, waiting on a condition, and saving what the screen shows of a window
// (its client area or the whole frame) or the pixels of a surface as a PNG file.

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"

class MovePath;

class ScreenshotRun {
public:
    // A set of pictures; false when one of them could not be made.
    using PictureSet = bool (*)(ScreenshotRun& run);

    explicit ScreenshotRun(std::string folder);

    // Registers a set; the sources do it with a static Registration.
    static void Register(const char* name, PictureSet set);
    struct Registration {
        Registration(const char* name, PictureSet set) { Register(name, set); }
    };

    // Runs every registered set; false when one failed.
    bool RunAll();

    // A top-level frame at the screen's top-left corner, not yet shown: the caller adds its
    // children, then shows it with a client area of width x height (false when the display
    // does not give that size in time).
    wxFrame* NewFrame(const std::string& title, int width, int height);
    bool ShowFrame(wxFrame* frame, int width, int height);
    // The demo battle of the run folder (the working folder); null, with a note, when it
    // cannot be started.
    static std::unique_ptr<MovePath> LoadDemoBattle();
    // Runs the event loop until the condition holds or the deadline passes.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Runs the event loop until what the screen shows of the whole top-level window stays
    // the same over a few grabs in a row (nothing draws into it any more), or the deadline
    // passes.
    static bool WaitForSteadyPicture(wxWindow* frame, int timeoutMs = 5000);
    // Whether two pictures have the same size and pixels.
    static bool SamePixels(const Surface& a, const Surface& b);
    // Saves the window's client area as the X server shows it (a screen grab).
    bool SaveWindow(wxWindow* window, const std::string& fileName);
    // Saves the whole top-level window as the X server shows it: a frame with its menu bar,
    // toolbar and status bar; with `over`, the union with that window (a dialog over the
    // frame that may reach beyond its edges).
    bool SaveFrame(wxWindow* frame, const std::string& fileName, wxWindow* over = nullptr);
    // Saves the pixels of a surface.
    bool SaveSurface(const Surface& surface, const std::string& fileName);
    // What the screen shows of the window's client area.
    static Surface GrabWindow(wxWindow* window);
    // What the screen shows of the whole top-level window, and of `over` when given.
    static Surface GrabFrame(wxWindow* frame, wxWindow* over = nullptr);

    const std::vector<std::string>& Written() const { return written_; }

private:
    struct Entry {
        const char* name;
        PictureSet set;
    };
    static std::vector<Entry>& Sets();

    std::string folder_;
    std::vector<std::string> written_;
};
