#pragma once
// The top-level windows the X server shows, for window tests and the screenshot program's
// pictures of boxes the toolkit makes itself (message boxes have no window of ours to ask):
// where one of a title is, and an answer given to it from a timer, which runs inside the
// box's own modal loop.

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <functional>
#include <optional>
#include <string>

// The screen rectangle of the shown top-level X window with that title, if any (the
// display has no window manager: top-level windows are the root's children).
std::optional<wxRect> ShownWindowTitled(const std::string& title);

// Once a window of that title is on the screen, calls `answer` with where it is (once);
// `seen` then holds that place.
class ShownWindowAnswer : public wxTimer {
public:
    ShownWindowAnswer(std::string title, std::function<void(const wxRect&)> answer)
        : title_(std::move(title)), answer_(std::move(answer)) {
        Start(30);
    }
    void Notify() override {
        const std::optional<wxRect> box = ShownWindowTitled(title_);
        if (!box || seen)
            return;
        seen = box;
        Stop();
        answer_(*box);
    }
    std::optional<wxRect> seen;

private:
    std::string title_;
    std::function<void(const wxRect&)> answer_;
};
