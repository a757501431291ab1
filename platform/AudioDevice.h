#pragma once
// The audio device: it mixes every buffer it created into its output. A device outlives
// the buffers it created.

#include "platform/AudioBuffer.h"
#include "platform/AudioFormat.h"

#include <cstdint>
#include <memory>

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A stopped buffer of bytes bytes of the format, cursor at 0; null on failure.
    virtual std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format,
                                                      std::uint32_t bytes) = 0;
    // A silent stand-in opened because no real device could be: the program tells the
    // user once.
    virtual bool IsStandIn() const { return false; }
};
