/*
 * Holds one wave file and at most one stream of it: Open checks the file and keeps the path it was
 * found under, and Play hands that path to the streamer and keeps the stream's number, 0 for none.
 */
#include "shell/MciWavePlayer.h"

#include "platform/FileLookup.h"

MciWavePlayer::MciWavePlayer(SoundStreamer& streamer, const std::string& file)
    : streamer_(streamer) {
    if (!file.empty())
        Open(file);
}

bool MciWavePlayer::Open(const std::string& file) {
    Close();
    WaveFile probe;
    const auto found = FileLookup::Find(file);
    if (!found || probe.Open(*found) != WaveFile::Ok)
        return false;
    file_ = *found;
    open_ = true;
    return true;
}

bool MciWavePlayer::Play(std::unique_ptr<SoundNotice> notice) {
    if (!open_)
        return false;
    Stop();
    stream_ = streamer_.Play(file_, std::move(notice), false);
    return stream_ != 0;
}

void MciWavePlayer::Stop() {
    if (open_ && stream_ != 0)
        streamer_.Stop(stream_);
    stream_ = 0;
}

void MciWavePlayer::Close() {
    // Must come before open_ is cleared, because Stop reaches the streamer only while open_ is
    // set.
    Stop();
    open_ = false;
    file_.clear();
}
