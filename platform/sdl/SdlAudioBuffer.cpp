/*
 * Holds one sound's bytes, lets a caller rewrite them while they play, and adds them to the
 * device's mix. Data goes from the region Lock hands out through Unlock into the ring; MixInto, on
 * the audio callback, takes it from there to the output, by way of the converter where the formats
 * differ. No method holds mutex_ while it asks for the device lock, because the callback takes the
 * two in the opposite order.
 */
#include "platform/sdl/SdlAudioBuffer.h"

#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

SdlAudioBuffer::SdlAudioBuffer(SdlAudioDevice& device, const AudioFormat& format,
                               std::uint32_t bytes, SDL_AudioStream* converter)
    : device_(device), format_(format), ring_(bytes, format.SilenceByte()), staging_(bytes),
      converter_(converter) {
    const AudioFormat d = AudioFormat::DeviceFormat();
    deviceFormat_ = format.channels == d.channels && format.bitsPerSample == d.bitsPerSample &&
                    format.samplesPerSec == d.samplesPerSec;
    // Comes last, since the callback may call MixInto as soon as the buffer is attached.
    device_.Attach(this);
}

SdlAudioBuffer::~SdlAudioBuffer() {
    // Detach waits out a running mix, so the converter is freed only when the callback can no
    // longer reach it.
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
    // Rounded down to a whole sample frame, so that channels stay in step: with 4-byte frames 10
    // becomes 8. The converter is then emptied, or sound from the old place would be heard first.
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
    // A region that passes the ring's end goes on at its start: with a size of 1000, offset 900
    // and 300 bytes give 100 bytes at 900 and 200 at 0.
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
    // Both parts are checked before either is copied, so a refused region leaves the ring as it
    // was.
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
    // The cursor is left alone: play goes on from where Stop left it, or from 0 after a sound ran
    // to its end.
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
    // The caller holds mutex_.
    while (bytes > 0 && playing_) {
        const std::uint32_t n = std::min(bytes, Size() - cursor_);
        SDL_AudioStreamPut(converter_, ring_.data() + cursor_, static_cast<int>(n));
        cursor_ += n;
        bytes -= n;
        if (cursor_ == Size()) {
            cursor_ = 0;
            if (!looping_) {
                // The flush releases the tail that the resampler still holds; MixInto goes on
                // taking it in later calls though playing_ is already false.
                playing_ = false;
                SDL_AudioStreamFlush(converter_);
            }
        }
    }
}

namespace {

// Adds samples 16-bit samples onto out with saturation, as the device's mix does.
void AddSamples(std::uint8_t* out, const std::uint8_t* bytes, int samples) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 8 <= samples; i += 8) {
        auto* o = reinterpret_cast<__m128i*>(out + 2 * i);
        const __m128i a = _mm_loadu_si128(o);
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
        _mm_storeu_si128(o, _mm_adds_epi16(a, b));
    }
#endif
    // Takes what is left after the blocks of eight, or everything without SSE2. The sum is made in
    // int before it is clamped: 30000 + 10000 gives 32767.
    for (; i < samples; ++i) {
        std::int16_t a, b;
        std::memcpy(&a, out + 2 * i, 2);
        std::memcpy(&b, bytes + 2 * i, 2);
        const auto sum = static_cast<std::int16_t>(std::clamp(a + b, -32768, 32767));
        std::memcpy(out + 2 * i, &sum, 2);
    }
}

} // namespace

void SdlAudioBuffer::AddFromRing(std::uint8_t* out, int samples) {
    // The caller holds mutex_. When a sound that does not loop ends here, the rest of out keeps
    // what other sounds added.
    while (samples > 0 && playing_) {
        const int n = std::min<int>(samples, static_cast<int>((Size() - cursor_) / 2));
        AddSamples(out, ring_.data() + cursor_, n);
        out += 2 * n;
        samples -= n;
        cursor_ += static_cast<std::uint32_t>(2 * n);
        if (cursor_ >= Size()) {
            cursor_ = 0;
            playing_ = looping_;
        }
    }
}

void SdlAudioBuffer::MixInto(std::uint8_t* out, int samples, std::vector<std::uint8_t>& scratch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (deviceFormat_) {
        AddFromRing(out, samples);
        return;
    }
    const int len = 2 * samples;
    const AudioFormat device = AudioFormat::DeviceFormat();
    // Source bytes for len device bytes, rounded up to whole sample frames.
    const std::uint64_t frames =
        (static_cast<std::uint64_t>(len) / device.blockAlign * format_.samplesPerSec +
         device.samplesPerSec - 1) /
        device.samplesPerSec;
    // One frame more than the request needs: for 4096 device bytes at 22,050 Hz, a sound of 11,025
    // Hz needs 512 frames and each feed offers 513.
    const auto chunk = static_cast<std::uint32_t>((frames + 1) * format_.blockAlign);
    // The resampler holds a few frames back: feed until enough is ready or the sound ends.
    for (int guard = 0; guard < 8 && playing_ && SDL_AudioStreamAvailable(converter_) < len;
         ++guard)
        FeedConverter(chunk);
    if (scratch.size() < static_cast<std::size_t>(len))
        scratch.resize(static_cast<std::size_t>(len));
    const int got = SDL_AudioStreamGet(converter_, scratch.data(), len);
    if (got > 0)
        AddSamples(out, scratch.data(), got / 2);
}
