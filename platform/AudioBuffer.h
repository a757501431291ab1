#pragma once
// One sound's ring of sample bytes on the audio device: the program writes regions of it
// while the device plays it from the play cursor, once to its end or looping.

#include <cstdint>

class AudioBuffer {
public:
    // A locked region of the ring: it may wrap, the second part starting at byte 0.
    struct Region {
        std::uint8_t* first = nullptr;
        std::uint32_t firstBytes = 0;
        std::uint8_t* second = nullptr;
        std::uint32_t secondBytes = 0;
    };

    virtual ~AudioBuffer() = default;
    virtual std::uint32_t Size() const = 0;
    // The next byte the device plays. False on failure.
    virtual bool GetPlayCursor(std::uint32_t& cursor) = 0;
    virtual bool SetPlayCursor(std::uint32_t cursor) = 0;
    // Hands out bytes bytes from offset for writing; they reach the ring at Unlock.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, Region& region) = 0;
    virtual bool Unlock(const Region& region) = 0;
    // Starts or goes on playing; without looping the buffer stops at its end.
    virtual bool Play(bool looping) = 0;
    virtual bool Stop() = 0;
    virtual bool GetStatus(bool& playing) = 0;
};
