#pragma once
// One playing sound of the streamer: its ring on the device, its file and how far the ring
// has been written.

#include "platform/AudioBuffer.h"
#include "shell/SoundNotice.h"
#include "shell/WaveFile.h"

#include <cstdint>
#include <memory>

struct SoundStream {
    std::unique_ptr<AudioBuffer> buffer;
    std::unique_ptr<WaveFile> file;
    std::uint32_t writeOffset = 0; // the next byte of the ring to fill
    std::uint32_t size = 0;        // the ring's size in bytes
    int number = 0;
    std::unique_ptr<SoundNotice> notice;
    bool earlyNotice = false; // post the notice when the file's data runs out

    // Stops the ring and closes the file.
    void Finish() {
        if (buffer)
            buffer->Stop();
        buffer.reset();
        if (file)
            file->Close();
    }
};
