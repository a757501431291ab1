#pragma once
// Plays any number of wave files at once, each through its own looping ring of a few
// seconds on the audio device that a refill thread keeps filled from the file. A finished
// stream posts its notice; a stopped one never does.
//
// Two threads use it: the user-interface thread (Play, Stop, destruction) and the refill
// thread (Service every refill period). The stream list and every buffer call happen under
// one lock. The refill thread never shows anything itself: its messages reach the user
// through the poster (the user-interface thread), each text once.

#include "platform/AudioDevice.h"
#include "shell/SoundNotice.h"
#include "shell/SoundStream.h"

#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class SoundStreamer {
public:
    // Runs a task on the user-interface thread (the game's CallAfter). Empty: at once.
    using Poster = std::function<void(std::function<void()>)>;

    SoundStreamer(int bufferSeconds, int refillPeriod);
    ~SoundStreamer();
    SoundStreamer(const SoundStreamer&) = delete;
    SoundStreamer& operator=(const SoundStreamer&) = delete;

    // Takes the device (null: nothing ever plays) and, with startThread, starts the refill
    // thread. Tests that drive Service themselves leave the thread out.
    void OnCreate(std::unique_ptr<AudioDevice> device, Poster poster = {}, bool startThread = true);

    // Starts the wave file; the stream's number, or 0 when nothing plays (the notice is then
    // dropped unposted).
    int Play(const std::string& path, std::unique_ptr<SoundNotice> notice, bool earlyNotice);
    // The same for a wave file already open (a video's sound track).
    int PlayWave(std::unique_ptr<WaveFile> file, std::unique_ptr<SoundNotice> notice,
                 bool earlyNotice);
    // Stops and forgets the stream without posting its notice; false for an unknown number.
    bool Stop(int number);
    // One round of the refill thread: refills every playing stream, finishes the others.
    void Service();

    bool HasDevice() const { return device_ != nullptr; }
    std::size_t StreamCount();
    AudioDevice* Device() const { return device_.get(); }

private:
    bool Refill(SoundStream& stream);
    bool ReadPart(SoundStream& stream, std::uint8_t* part, std::uint32_t bytes,
                  std::uint32_t& read);
    void RefillThread();
    void Tell(const std::string& text);

    std::list<std::unique_ptr<SoundStream>> streams_;
    std::unique_ptr<AudioDevice> device_;
    int bufferSeconds_;
    int refillPeriod_;
    int nextNumber_ = 1;

    std::mutex lock_; // guards streams_ and every buffer call on them
    std::mutex stopLock_;
    std::condition_variable stopEvent_;
    bool stopping_ = false;
    std::thread thread_;

    Poster poster_;
    std::mutex toldLock_;
    std::set<std::string> told_;
};
