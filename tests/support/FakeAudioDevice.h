#pragma once
// An audio device for tests: its buffers play only when the test moves their cursors, and
// record what was written and how they were played.

#include "platform/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class FakeAudioBuffer : public AudioBuffer {
public:
    FakeAudioBuffer(const AudioFormat& format, std::uint32_t bytes)
        : format(format), ring(bytes, 0xEE) {}

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(ring.size()); }
    bool GetPlayCursor(std::uint32_t& c) override {
        c = cursor;
        return !failCursor;
    }
    bool SetPlayCursor(std::uint32_t c) override {
        cursor = c;
        return true;
    }
    bool Lock(std::uint32_t offset, std::uint32_t bytes, Region& r) override {
        locks.push_back({offset, bytes});
        r = Region{};
        r.first = ring.data() + offset;
        r.firstBytes = std::min<std::uint32_t>(bytes, Size() - offset);
        if (r.firstBytes < bytes) {
            r.second = ring.data();
            r.secondBytes = bytes - r.firstBytes;
        }
        return true;
    }
    bool Unlock(const Region&) override { return true; }
    bool Play(bool loop) override {
        playing = true;
        looping = loop;
        plays.push_back(loop);
        return true;
    }
    bool Stop() override {
        playing = false;
        ++stops;
        return true;
    }
    bool GetStatus(bool& p) override {
        p = playing;
        return true;
    }

    // Moves the play cursor on by bytes; a buffer that does not loop stops at its end.
    void Advance(std::uint32_t bytes) {
        const std::uint64_t to = std::uint64_t{cursor} + bytes;
        if (!looping && to >= Size()) {
            cursor = 0;
            playing = false;
            return;
        }
        cursor = static_cast<std::uint32_t>(to % Size());
    }

    struct Locked {
        std::uint32_t offset, bytes;
    };
    AudioFormat format;
    std::vector<std::uint8_t> ring;
    std::vector<Locked> locks;
    std::vector<bool> plays;
    std::uint32_t cursor = 0;
    bool playing = false;
    bool looping = false;
    bool failCursor = false;
    int stops = 0;
    bool released = false;
};

class FakeAudioDevice : public AudioDevice {
public:
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format,
                                              std::uint32_t bytes) override {
        owned_.push_back(std::make_unique<FakeAudioBuffer>(format, bytes));
        buffers.push_back(owned_.back().get());
        return std::make_unique<Handle>(*owned_.back());
    }
    bool IsStandIn() const override { return standIn; }
    // Every buffer created, in order; they outlive the streams that used them.
    std::vector<FakeAudioBuffer*> buffers;
    // Stands in for a device that could not be opened.
    bool standIn = false;

private:
    // What the streamer owns: the buffer's calls reach the recorded buffer, which stays.
    class Handle : public AudioBuffer {
    public:
        explicit Handle(FakeAudioBuffer& b) : b_(b) {}
        ~Handle() override { b_.released = true; }
        std::uint32_t Size() const override { return b_.Size(); }
        bool GetPlayCursor(std::uint32_t& c) override { return b_.GetPlayCursor(c); }
        bool SetPlayCursor(std::uint32_t c) override { return b_.SetPlayCursor(c); }
        bool Lock(std::uint32_t o, std::uint32_t n, Region& r) override { return b_.Lock(o, n, r); }
        bool Unlock(const Region& r) override { return b_.Unlock(r); }
        bool Play(bool loop) override { return b_.Play(loop); }
        bool Stop() override { return b_.Stop(); }
        bool GetStatus(bool& p) override { return b_.GetStatus(p); }

    private:
        FakeAudioBuffer& b_;
    };
    std::vector<std::unique_ptr<FakeAudioBuffer>> owned_;
};
