#pragma once
// What a finished sound tells its window: the window's side posts it to the user-interface
// thread (the game posts the multimedia completion message with code 1 to a window that may
// be gone by then). Posted from the refill thread, so Post must be safe to call there.

#include <functional>
#include <utility>

class SoundNotice {
public:
    explicit SoundNotice(std::function<void()> post) : post_(std::move(post)) {}
    void Post() const {
        if (post_)
            post_();
    }

private:
    std::function<void()> post_;
};
