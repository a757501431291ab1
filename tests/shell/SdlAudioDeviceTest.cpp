/*
 * Runs SdlAudioDevice on SDL's disk and dummy drivers, so no sound hardware is needed. The first
 * test plays two buffers together and reads the mixed samples back from the raw file that the disk
 * driver writes. The second puts the device under a SoundStreamer and counts the end notices of
 * its streams. Both wait in real time through WaitFor, whose limit turns a stalled driver into a
 * failed test.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "shell/SoundStreamer.h"
#include "tests/support/WaveBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Asks done every 10 ms and gives up once the limit has passed. The condition is tested before the
// time, so it is asked at least once, and the steady clock is not disturbed by changes of the
// system time.
template <typename Predicate>
bool WaitFor(Predicate done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string TempName(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("kv_sdl_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// Fills a whole buffer with one sample value and plays it once.
void PlayConstant(AudioBuffer& buffer, std::uint8_t low, std::uint8_t high, int bytesPer) {
    // The lock starts at 0 and spans the whole buffer, so nothing wraps round and filling the
    // first part is enough.
    AudioBuffer::Region r;
    ASSERT_TRUE(buffer.Lock(0, buffer.Size(), r));
    // 16-bit samples are stored low byte first, so even offsets take low and odd ones high. With
    // one byte per sample high is not used.
    for (std::uint32_t i = 0; i < r.firstBytes; ++i)
        r.first[i] = bytesPer == 1 ? low : (i % 2 ? high : low);
    ASSERT_TRUE(buffer.Unlock(r));
    ASSERT_TRUE(buffer.Play(false));
}

} // namespace

TEST(SdlAudioDeviceTest, TheDiskDriverRecordsTwoSoundsMixed) {
    // The name has to be in the environment before the disk driver is opened, since SDL takes its
    // output file from there.
    const std::string out = TempName("disk.raw");
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        auto device = SdlAudioDevice::OpenDriver("disk");
        ASSERT_TRUE(device);
        AudioFormat stereo16 = AudioFormat::DeviceFormat();
        AudioFormat mono8{AudioFormat::Pcm, 1, 22050, 22050, 1, 8};
        // Both buffers last a fifth of a second, 17640 bytes at 88200 a second and 4410 bytes at
        // 22050 a second, so they overlap for most of their length.
        auto a = device->CreateBuffer(stereo16, 88200 / 5);
        auto b = device->CreateBuffer(mono8, 22050 / 5);
        ASSERT_TRUE(a && b);
        PlayConstant(*a, 1000 & 0xFF, 1000 >> 8, 2); // +1000
        PlayConstant(*b, 0x80 + 10, 0, 1);           // +10 << 8 = 2560 in 16 bits
        ASSERT_TRUE(WaitFor(
            [&] {
                bool pa = false, pb = false;
                a->GetStatus(pa);
                b->GetStatus(pb);
                return !pa && !pb;
            },
            std::chrono::seconds(10)));
    }
    // Read only after the block above has destroyed the device, so that the recording is finished.
    std::ifstream in(out, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(out);
    ASSERT_GE(raw.size(), 4u);
    int mixed = 0, odd = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        // Going through unsigned bytes keeps the low byte from being sign-extended over the high
        // one: E8 and 0D give 0x0DE8 = 3560.
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                 static_cast<std::uint8_t>(raw[i + 1]) << 8);
        // The 8-bit converter may round its samples one step down.
        auto near = [v](int x) { return std::abs(v - x) <= 1; };
        // 3560 is 1000 + 2560, both sounds at once. Silence and either sound alone are also
        // accepted, as the two need not start and stop on the same sample; other values count as
        // odd.
        if (near(3560))
            ++mixed;
        else if (!near(0) && !near(1000) && !near(2560))
            ++odd;
    }
    // The longer buffer holds 8820 16-bit samples, so this asks for a clear overlap without
    // depending on exact timing.
    EXPECT_GT(mixed, 1000);
    EXPECT_EQ(odd, 0);
}

TEST(SdlAudioDeviceTest, StreamsOnTheDummyDriverEndAndNeverHang) {
    const std::string shortWave = TempName("short.wav");
    const std::string longWave = TempName("long.wav");
    // 5512 samples at 11025 a second last half a second, while the long wave below has six seconds
    // of data. The short one therefore ends while the long ones still play.
    wavebytes::Write(shortWave,
                     wavebytes::Wave(1, 11025, 8, std::vector<std::uint8_t>(5512, 0x90)));
    wavebytes::Write(longWave,
                     wavebytes::Wave(2, 22050, 16, std::vector<std::uint8_t>(88200 * 6, 3)));
    // Atomic because the count rises while this thread only polls it in WaitFor.
    std::atomic<int> notices = 0;
    {
        SoundStreamer streamer(4, 1);
        streamer.OnCreate(SdlAudioDevice::OpenDriver("dummy"));
        ASSERT_TRUE(streamer.HasDevice());
        ASSERT_NE(
            streamer.Play(shortWave, std::make_unique<SoundNotice>([&] { ++notices; }), false), 0);
        // A notice from this stream would add 100, so it could not be mistaken for the short
        // wave's single one.
        const int stopped =
            streamer.Play(longWave, std::make_unique<SoundNotice>([&] { notices += 100; }), false);
        streamer.Play(longWave, nullptr, false);
        EXPECT_TRUE(WaitFor([&] { return notices.load() > 0; }, std::chrono::seconds(10)));
        EXPECT_TRUE(streamer.Stop(stopped));
        // Stopping a stream by its number raises no end notice.
        EXPECT_EQ(notices.load(), 1);
        // Destroyed with a stream playing.
    }
    // Destroying the streamer must return although a stream is playing, and it adds no notice
    // either.
    EXPECT_EQ(notices.load(), 1);
    std::filesystem::remove(shortWave);
    std::filesystem::remove(longWave);
}
