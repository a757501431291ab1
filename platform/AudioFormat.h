#pragma once
// The format of a stream of PCM samples, as a wave file's format chunk records it.

#include <cstdint>

struct AudioFormat {
    static constexpr std::uint16_t Pcm = 1;

    std::uint16_t formatTag = Pcm;
    std::uint16_t channels = 2;
    std::uint32_t samplesPerSec = 22050;
    std::uint32_t avgBytesPerSec = 88200;
    std::uint16_t blockAlign = 4;
    std::uint16_t bitsPerSample = 16;

    // PCM of 8 or 16 bits, 1 or 2 channels and 4,000 to 96,000 samples per second: the
    // formats the mixer plays.
    bool IsPlayablePcm() const {
        return formatTag == Pcm && (bitsPerSample == 8 || bitsPerSample == 16) &&
               (channels == 1 || channels == 2) && samplesPerSec >= 4000 && samplesPerSec <= 96000;
    }

    // The same sound with block alignment and byte rate computed from its sample size,
    // channels and rate, whatever the file claimed.
    AudioFormat WithComputedRates() const {
        AudioFormat f = *this;
        f.blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
        f.avgBytesPerSec = samplesPerSec * f.blockAlign;
        return f;
    }

    // The byte of silence: 0x80 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    std::uint8_t SilenceByte() const { return bitsPerSample == 8 ? 0x80 : 0; }

    // The device's own format: 22,050 Hz, 16-bit stereo.
    static AudioFormat DeviceFormat() { return AudioFormat{}; }
};
