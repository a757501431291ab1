#pragma once
// The end-of-battle picture with its song: hidden when the song ends, or after the display
// time without a song. A song that cannot start also falls back on the display time, so the
// picture never stays up for ever.

#include "shell/PictureScreen.h"
#include "shell/ScreenNotices.h"
#include "shell/SoundStreamer.h"

class VictoryPicture : public PictureScreen {
public:
    // An empty song path: no song.
    VictoryPicture(const std::string& songPath, const std::string& pictureFile,
                   SoundStreamer& streamer, unsigned displayMs, NoticeMaker notices = {});
    ~VictoryPicture() override;

    int StreamNumber() const { return stream_; }

protected:
    void OnFirstPaint() override;

private:
    std::string songPath_;
    SoundStreamer& streamer_;
    int stream_ = 0;
    NoticeMaker notices_;
};
