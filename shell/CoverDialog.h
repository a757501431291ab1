#pragma once
// The cover picture of the introduction: shown until its sound ends, or for the display
// time when there is no sound or it cannot play.

#include "shell/MciWavePlayer.h"
#include "shell/PictureScreen.h"
#include "shell/ScreenNotices.h"

class CoverDialog : public PictureScreen {
public:
    // An empty sound file: no sound player.
    CoverDialog(SoundStreamer& streamer, const std::string& soundFile,
                const std::string& pictureFile, unsigned displayMs, NoticeMaker notices = {});
    ~CoverDialog() override;

protected:
    void OnFirstPaint() override;

private:
    std::unique_ptr<MciWavePlayer> player_;
    NoticeMaker notices_;
};
