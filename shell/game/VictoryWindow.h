#pragma once
// The end-of-battle picture in its own window: modeless, over the whole screen, above the
// game frame. The picture hides the window when it ends (its song ended, its display time
// passed, Esc or a click; at once without a picture file); the window stays, hidden, until
// this object goes, which stops the song first. The turn layer keeps one while the battle's
// end is shown and lets it go on the next load, the next end or the song option's
// switch-off.

#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/weakref.h>

#include "shell/VictoryPicture.h"

class GameFrame;
class WxWindowHost;

class VictoryWindow {
public:
    static constexpr unsigned kDisplayMs = 2000;

    // songPath: the song's wave file (GameEffects::SoundPath of its name), empty for none,
    // when the picture stays for the display time. The picture file is named relative to
    // the working folder.
    VictoryWindow(GameFrame& frame, const std::string& songPath, const std::string& pictureFile,
                  unsigned displayMs = kDisplayMs);
    ~VictoryWindow();
    VictoryWindow(const VictoryWindow&) = delete;
    VictoryWindow& operator=(const VictoryWindow&) = delete;

    VictoryPicture& Picture() const { return *picture_; }
    // False once the picture has ended and hidden its window.
    bool IsShown() const;
    wxFrame* Window() const { return window_.get(); }
    // The picture's host in the window (owned by the window).
    WxWindowHost* Host() const { return host_; }

private:
    std::unique_ptr<VictoryPicture> picture_;
    wxWeakRef<wxFrame> window_;
    WxWindowHost* host_ = nullptr;
};
