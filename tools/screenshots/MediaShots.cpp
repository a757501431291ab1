// The introduction's screens: the cover picture ("cover.png") and a frame of the video
// ("intro.png"), drawn on a headless host of a small screen's size from the run folder's
// "cover.bmp" and "Media/intro.avi". No sound device: the screens stay silent.

#include "platform/Clock.h"
#include "platform/HeadlessHost.h"
#include "shell/CoverDialog.h"
#include "shell/VideoDialog.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

constexpr int Width = 800, Height = 600;

bool MediaPictures(ScreenshotRun& run) {
    SoundStreamer streamer(4, 1);
    streamer.OnCreate(nullptr, {}, false);
    bool ok = true;
    {
        HeadlessHost host(Width, Height);
        CoverDialog cover(streamer, "", "cover.bmp", 2000);
        ok = cover.Create(host) && cover.HasPicture();
        cover.InvalidateAll();
        cover.Update();
        ok = ok && run.SaveSurface(host.Screen(), "cover.png");
    }
    {
        ManualClock clock;
        Clock::Install(&clock);
        HeadlessHost host(Width, Height);
        VideoDialog video(streamer, "Media/intro.avi");
        bool shown = video.Create(host) && !video.IsClosed();
        clock.Advance(6500); // the column of vehicles on its way
        host.FireTimer(VideoDialog::FrameTimer);
        video.InvalidateAll();
        video.Update();
        shown = shown && !video.IsClosed();
        ok = shown && run.SaveSurface(host.Screen(), "intro.png") && ok;
        Clock::Install(nullptr);
    }
    return ok;
}

const ScreenshotRun::Registration registration("introduction", &MediaPictures);

} // namespace
