#pragma once
// The sound device on SDL2's audio: one output of 22,050 Hz, 16-bit stereo, whose
// callback mixes every playing buffer, each converted from its own format by an SDL audio
// stream. Without a usable sound device the same device runs on SDL's dummy driver: silent
// and at real-time pace, so that sounds end and their notices arrive as they would.

#include "platform/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class SdlAudioBuffer;

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default device; when that fails, the dummy driver as a stand-in (the
    // caller tells the user when it suits it). Null only when even that fails.
    static std::unique_ptr<SdlAudioDevice> Open();
    // Opens the named SDL driver only ("dummy", "disk"); null on failure, nothing shown.
    static std::unique_ptr<SdlAudioDevice> OpenDriver(const char* driver);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format,
                                              std::uint32_t bytes) override;

    // The name of the SDL driver in use.
    const char* DriverName() const;
    bool IsStandIn() const override { return standIn_; }

    // Stops or resumes the device's callback (measurements mix by hand while it rests).
    void SetPaused(bool paused);
    // The callback's work: every playing buffer mixed onto len bytes of device format.
    void Mix(std::uint8_t* out, int len);

private:
    friend class SdlAudioBuffer;
    explicit SdlAudioDevice(std::uint32_t id);
    static std::unique_ptr<SdlAudioDevice> OpenCurrentDriver();
    static void Callback(void* self, std::uint8_t* out, int len);
    void Attach(SdlAudioBuffer* buffer);
    void Detach(SdlAudioBuffer* buffer);

    std::uint32_t id_;
    bool standIn_ = false;
    std::vector<SdlAudioBuffer*> buffers_; // guarded by the SDL device lock
    std::vector<std::uint8_t> scratch_;    // used by the callback only
};
