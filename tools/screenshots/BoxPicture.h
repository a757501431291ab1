#pragma once
// A picture of a message box over its frame, taken from inside the box's modal loop: once
// the box of that title is on the screen and what the screen shows of the frame and the
// box stays the same over a few grabs, the picture is saved and the box answered with Esc
// (Cancel, or OK where it has only that).
#include <wx/timer.h>

#include <string>

#include "platform/Surface.h"

class ScreenshotRun;
class wxWindow;

class BoxPicture : public wxTimer {
public:
    BoxPicture(ScreenshotRun& run, wxWindow* frame, std::string title, std::string fileName);
    void Notify() override;

    bool saved = false;
    bool answered = false;

private:
    ScreenshotRun& run_;
    wxWindow* frame_;
    std::string title_;
    std::string fileName_;
    Surface last_;
    int same_ = 0;
    int grabs_ = 0;
};
