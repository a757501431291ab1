/*
 * The first paint settles what ends the picture: a song that starts leaves it to the sound's end
 * notice, while no song, or a stream number of 0, starts the display timer instead.
 */
#include "shell/VictoryPicture.h"

VictoryPicture::VictoryPicture(const std::string& songPath, const std::string& pictureFile,
                               SoundStreamer& streamer, unsigned displayMs, NoticeMaker notices)
    : PictureScreen(pictureFile, displayMs), songPath_(songPath), streamer_(streamer),
      notices_(std::move(notices)) {}

VictoryPicture::~VictoryPicture() {
    if (!songPath_.empty() && stream_ != 0)
        streamer_.Stop(stream_);
    StopTimer(DisplayTimer);
}

void VictoryPicture::OnFirstPaint() {
    if (!songPath_.empty()) {
        stream_ = streamer_.Play(songPath_, MakeScreenNotice(notices_, SoundEndedHandler()), false);
        if (stream_ != 0)
            return;
    }
    StartDisplayTimer();
}
