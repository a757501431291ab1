#pragma once
// The cover picture's sound player: one wave file opened by name, played through the sound
// streamer with a completion notice.

#include "shell/SoundStreamer.h"

#include <memory>
#include <string>

class MciWavePlayer {
public:
    // A file name opens it at once.
    MciWavePlayer(SoundStreamer& streamer, const std::string& file = "");
    ~MciWavePlayer() { Close(); }
    MciWavePlayer(const MciWavePlayer&) = delete;
    MciWavePlayer& operator=(const MciWavePlayer&) = delete;

    // Closes first; true when the file is a wave file that can be opened.
    bool Open(const std::string& file);
    bool IsOpen() const { return open_; }
    // Starts the sound; the notice (may be null) comes when it ends. False when closed or
    // when it cannot play.
    bool Play(std::unique_ptr<SoundNotice> notice);
    void Stop();
    void Close();

private:
    SoundStreamer& streamer_;
    std::string file_;
    bool open_ = false;
    int stream_ = 0;
};
