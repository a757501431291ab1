#pragma once
// Plays the introduction's video: the frames of "intro.avi" centred on black, paced by the
// installed clock, its sound track through the sound streamer. A missing video or one
// outside the readable subset closes the screen at once; so does its end.

#include "platform/AviFile.h"
#include "platform/SurfaceWindow.h"
#include "shell/SoundStreamer.h"

#include <cstdint>
#include <functional>
#include <string>

class VideoDialog : public SurfaceWindow {
public:
    static constexpr int FrameTimer = 1;

    VideoDialog(SoundStreamer& streamer, const std::string& file);
    ~VideoDialog() override;

    // The action that closes the screen (the modal run ends); once.
    void SetOnClose(std::function<void()> close) { onClose_ = std::move(close); }
    // The size the owner gives the window, centred on the screen; empty without a video.
    Size VideoSize() const { return {video_.Width(), video_.Height()}; }
    bool IsClosed() const { return closed_; }
    int CurrentFrame() const { return frame_; }

    int OnCreate() override;
    void OnPaint(const Rect& invalid) override;
    void OnTimer(int id) override;
    void Close();

private:
    SoundStreamer& streamer_;
    std::string file_;
    AviFile video_;
    Surface frameSurface_;
    std::uint32_t start_ = 0;
    int frame_ = -1;
    int stream_ = 0;
    bool closed_ = false;
    std::function<void()> onClose_;
};
