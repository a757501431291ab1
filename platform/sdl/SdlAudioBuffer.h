#pragma once
// A ring of one sound's bytes that SdlAudioDevice mixes. Written regions go to a staging
// copy and reach the ring at Unlock, under the buffer's own short lock, which is all the
// mixing callback takes: the mix never waits for a file read.

#include "platform/AudioBuffer.h"
#include "platform/AudioFormat.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct _SDL_AudioStream;
class SdlAudioDevice;

class SdlAudioBuffer : public AudioBuffer {
public:
    SdlAudioBuffer(SdlAudioDevice& device, const AudioFormat& format, std::uint32_t bytes,
                   _SDL_AudioStream* converter);
    ~SdlAudioBuffer() override;
    SdlAudioBuffer(const SdlAudioBuffer&) = delete;
    SdlAudioBuffer& operator=(const SdlAudioBuffer&) = delete;

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(ring_.size()); }
    bool GetPlayCursor(std::uint32_t& cursor) override;
    bool SetPlayCursor(std::uint32_t cursor) override;
    bool Lock(std::uint32_t offset, std::uint32_t bytes, Region& region) override;
    bool Unlock(const Region& region) override;
    bool Play(bool looping) override;
    bool Stop() override;
    bool GetStatus(bool& playing) override;

    // Called by the device's callback: adds the next samples samples of this sound,
    // converted to the device's format (16-bit stereo), onto out with saturation.
    void MixInto(std::uint8_t* out, int samples, std::vector<std::uint8_t>& scratch);

private:
    void FeedConverter(std::uint32_t bytes);
    // The device's own format: samples go straight from the ring, without the converter.
    void AddFromRing(std::uint8_t* out, int samples);

    SdlAudioDevice& device_;
    AudioFormat format_;
    std::vector<std::uint8_t> ring_;
    std::vector<std::uint8_t> staging_;
    _SDL_AudioStream* converter_;
    std::mutex mutex_; // guards ring_, cursor_, playing_, looping_ and the converter
    std::uint32_t cursor_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    bool deviceFormat_ = false;
};
