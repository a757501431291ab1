/*
 * Opens SDL's audio output and mixes the attached buffers into it. SDL calls Callback on its own
 * thread, Callback hands over to Mix, and Mix has each buffer in turn add its samples. Buffers
 * attach and detach themselves under the device lock, which SDL also holds around the callback, so
 * the list cannot change during such a mix. A device must outlive its buffers, because their
 * destructors call Detach on it.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/sdl/SdlAudioBuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Counted in sample frames: at 22,050 Hz about 46 ms of sound for each callback.
constexpr int DeviceSamples = 1024;

SDL_AudioFormat SdlFormatOf(const AudioFormat& f) {
    return f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
}

} // namespace

SdlAudioDevice::SdlAudioDevice(std::uint32_t id) : id_(id) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenCurrentDriver() {
    // The program handles its own signals: SDL must not turn SIGINT and SIGTERM into events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    const AudioFormat f = AudioFormat::DeviceFormat();
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(f.samplesPerSec);
    want.format = SdlFormatOf(f);
    want.channels = static_cast<Uint8>(f.channels);
    want.samples = DeviceSamples;
    want.callback = &SdlAudioDevice::Callback;
    // Made before the device is opened, because SDL needs its address for the callback; the id is
    // filled in afterwards.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(0));
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // With no changes allowed, SDL itself converts for the hardware, so the callback works in the
    // format asked for.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    // SDL opens a device paused; mixing starts here.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenDriver(const char* driver) {
    // Override priority puts this name before the SDL_AUDIODRIVER environment variable; the reset
    // below keeps it from ruling later opens.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    auto device = OpenCurrentDriver();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (auto device = OpenCurrentDriver())
        return device;
    auto device = OpenDriver("dummy");
    if (device)
        device->standIn_ = true;
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::unique_ptr<AudioBuffer> SdlAudioDevice::CreateBuffer(const AudioFormat& format,
                                                          std::uint32_t bytes) {
    // An empty ring would keep FeedConverter running forever on a looping sound, and part of a
    // frame at the end would put the samples out of step at the wrap.
    if (!format.IsPlayablePcm() || bytes == 0 || bytes % format.blockAlign != 0)
        return nullptr;
    const AudioFormat out = AudioFormat::DeviceFormat();
    SDL_AudioStream* converter =
        SDL_NewAudioStream(SdlFormatOf(format), static_cast<Uint8>(format.channels),
                           static_cast<int>(format.samplesPerSec), SdlFormatOf(out),
                           static_cast<Uint8>(out.channels), static_cast<int>(out.samplesPerSec));
    if (!converter)
        return nullptr;
    return std::make_unique<SdlAudioBuffer>(*this, format, bytes, converter);
}

void SdlAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

void SdlAudioDevice::Attach(SdlAudioBuffer* buffer) {
    SDL_LockAudioDevice(id_);
    buffers_.push_back(buffer);
    SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Detach(SdlAudioBuffer* buffer) {
    SDL_LockAudioDevice(id_);
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
    SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* out, int len) {
    static_cast<SdlAudioDevice*>(self)->Mix(out, len);
}

void SdlAudioDevice::Mix(std::uint8_t* out, int len) {
    // Every sound is added at full volume, clipped at each addition.
    std::memset(out, 0, static_cast<std::size_t>(len));
    // Clipping at each step makes the order count: 30000, 10000 and -10000 give 22767, not 30000.
    for (SdlAudioBuffer* buffer : buffers_)
        buffer->MixInto(out, len / 2, scratch_);
}
