#include "platform/sdl/SdlAudioBuffer.h"

#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

SdlAudioBuffer::SdlAudioBuffer(SdlAudioDevice& device, const AudioFormat& format,
                               std::uint32_t bytes, SDL_AudioStream* converter)
    : device_(device), format_(format), ring_(bytes, format.SilenceByte()), staging_(bytes),
      converter_(converter) {
    device_.Attach(this);
}

SdlAudioBuffer::~SdlAudioBuffer() {
    device_.Detach(this);
    SDL_FreeAudioStream(converter_);
}

bool SdlAudioBuffer::GetPlayCursor(std::uint32_t& cursor) {
    std::lock_guard<std::mutex> lock(mutex_);
    cursor = cursor_;
    return true;
}

bool SdlAudioBuffer::SetPlayCursor(std::uint32_t cursor) {
    if (cursor >= Size())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_ = cursor - cursor % format_.blockAlign;
    SDL_AudioStreamClear(converter_);
    return true;
}

bool SdlAudioBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, Region& region) {
    const std::uint32_t size = Size();
    if (offset >= size || bytes > size)
        return false;
    region = Region{};
    region.first = staging_.data() + offset;
    region.firstBytes = std::min(bytes, size - offset);
    if (region.firstBytes < bytes) {
        region.second = staging_.data();
        region.secondBytes = bytes - region.firstBytes;
    }
    return true;
}

bool SdlAudioBuffer::Unlock(const Region& region) {
    auto inStaging = [this](const std::uint8_t* p, std::uint32_t n) {
        return p >= staging_.data() && n <= staging_.size() &&
               static_cast<std::size_t>(p - staging_.data()) <= staging_.size() - n;
    };
    if ((region.firstBytes && !inStaging(region.first, region.firstBytes)) ||
        (region.secondBytes && !inStaging(region.second, region.secondBytes)))
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (region.firstBytes)
        std::memcpy(ring_.data() + (region.first - staging_.data()), region.first,
                    region.firstBytes);
    if (region.secondBytes)
        std::memcpy(ring_.data() + (region.second - staging_.data()), region.second,
                    region.secondBytes);
    return true;
}

bool SdlAudioBuffer::Play(bool looping) {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = true;
    looping_ = looping;
    return true;
}

bool SdlAudioBuffer::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    SDL_AudioStreamClear(converter_);
    return true;
}

bool SdlAudioBuffer::GetStatus(bool& playing) {
    std::lock_guard<std::mutex> lock(mutex_);
    playing = playing_;
    return true;
}

// Moves up to bytes bytes from the play cursor into the converter; at the ring's end the
// cursor wraps when looping, and otherwise the buffer stops there.
void SdlAudioBuffer::FeedConverter(std::uint32_t bytes) {
    while (bytes > 0 && playing_) {
        const std::uint32_t n = std::min(bytes, Size() - cursor_);
        SDL_AudioStreamPut(converter_, ring_.data() + cursor_, static_cast<int>(n));
        cursor_ += n;
        bytes -= n;
        if (cursor_ == Size()) {
            cursor_ = 0;
            if (!looping_) {
                playing_ = false;
                SDL_AudioStreamFlush(converter_);
            }
        }
    }
}

void SdlAudioBuffer::MixInto(std::uint8_t* out, int len, std::vector<std::uint8_t>& scratch) {
    std::lock_guard<std::mutex> lock(mutex_);
    const AudioFormat device = AudioFormat::DeviceFormat();
    // Source bytes for len device bytes, rounded up to whole sample frames.
    const std::uint64_t frames =
        (static_cast<std::uint64_t>(len) / device.blockAlign * format_.samplesPerSec +
         device.samplesPerSec - 1) /
        device.samplesPerSec;
    const auto chunk = static_cast<std::uint32_t>((frames + 1) * format_.blockAlign);
    // The resampler holds a few frames back: feed until enough is ready or the sound ends.
    for (int guard = 0; guard < 8 && playing_ && SDL_AudioStreamAvailable(converter_) < len;
         ++guard)
        FeedConverter(chunk);
    if (scratch.size() < static_cast<std::size_t>(len))
        scratch.resize(static_cast<std::size_t>(len));
    const int got = SDL_AudioStreamGet(converter_, scratch.data(), len);
    if (got > 0)
        SDL_MixAudioFormat(out, scratch.data(), AUDIO_S16SYS, static_cast<Uint32>(got),
                           SDL_MIX_MAXVOLUME);
}
