/*
 * Plays the sound on the first paint and falls back to the display timer when there is no player
 * or Play fails. The destructor stops the player if it is open, otherwise the timer.
 */
#include "shell/CoverDialog.h"

CoverDialog::CoverDialog(SoundStreamer& streamer, const std::string& soundFile,
                         const std::string& pictureFile, unsigned displayMs, NoticeMaker notices)
    : PictureScreen(pictureFile, displayMs), notices_(std::move(notices)) {
    if (!soundFile.empty())
        player_ = std::make_unique<MciWavePlayer>(streamer, soundFile);
}

CoverDialog::~CoverDialog() {
    if (player_ && player_->IsOpen())
        player_->Stop();
    else
        StopTimer(DisplayTimer);
}

void CoverDialog::OnFirstPaint() {
    if (!player_ || !player_->Play(MakeScreenNotice(notices_, SoundEndedHandler())))
        StartDisplayTimer();
}
