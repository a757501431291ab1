/*
 * Plays wave files through ring buffers on an audio device, topping each ring up from its file
 * while it sounds. A play call opens the file, sizes, fills and starts the ring, and only then
 * lists the stream. From there Service refills what the play cursor has passed and drops streams
 * that have stopped or failed. The list is shared under lock_, while stopLock_ and toldLock_ cover
 * only shutdown and the messages already shown. OnCreate has to come first, since without a device
 * nothing plays.
 */
#include "shell/SoundStreamer.h"

#include "platform/FileLookup.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

// Both values are in seconds and at least 1, so the refill thread does not spin. The period has to
// be shorter than the ring, or the play cursor overtakes the data written.
SoundStreamer::SoundStreamer(int bufferSeconds, int refillPeriod)
    : bufferSeconds_(std::max(bufferSeconds, 1)), refillPeriod_(std::max(refillPeriod, 1)) {}

SoundStreamer::~SoundStreamer() {
    {
        // Setting the flag under stopLock_ keeps the thread from missing the wake-up between
        // testing it and going to sleep.
        std::lock_guard<std::mutex> stop(stopLock_);
        stopping_ = true;
    }
    stopEvent_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Taken only after the join: Service needs lock_ to finish its round, so holding it earlier
    // would deadlock.
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& stream : streams_)
        stream->Finish();
    streams_.clear();
    device_.reset();
}

void SoundStreamer::OnCreate(std::unique_ptr<AudioDevice> device, Poster poster, bool startThread) {
    device_ = std::move(device);
    poster_ = std::move(poster);
    if (startThread && !thread_.joinable())
        thread_ = std::thread(&SoundStreamer::RefillThread, this);
}

void SoundStreamer::RefillThread() {
    std::unique_lock<std::mutex> stop(stopLock_);
    while (!stopping_) {
        if (stopEvent_.wait_for(stop, std::chrono::seconds(refillPeriod_),
                                [this] { return stopping_; }))
            break;
        // Released during the round, so the destructor can set the flag without waiting for file
        // reads.
        stop.unlock();
        Service();
        stop.lock();
    }
}

void SoundStreamer::Tell(const std::string& text) {
    {
        // A lock of its own, because Refill calls this while Service already holds lock_.
        std::lock_guard<std::mutex> told(toldLock_);
        if (!told_.insert(text).second)
            return;
    }
    auto show = [text] { ShowMessage(text, "", MessageButtons::Ok, MessageIcon::None); };
    if (poster_)
        poster_(show);
    else
        show();
}

int SoundStreamer::Play(const std::string& path, std::unique_ptr<SoundNotice> notice,
                        bool earlyNotice) {
    if (!device_)
        return 0;
    auto file = std::make_unique<WaveFile>();
    if (file->Open(FileLookup::Find(path).value_or(path)) != WaveFile::Ok)
        return 0;
    return PlayWave(std::move(file), std::move(notice), earlyNotice);
}

int SoundStreamer::PlayWave(std::unique_ptr<WaveFile> file, std::unique_ptr<SoundNotice> notice,
                            bool earlyNotice) {
    if (!device_ || !file || !file->IsOpen())
        return 0;
    auto stream = std::make_unique<SoundStream>();
    stream->file = std::move(file);
    // Only plain PCM plays; the rates come from the sample size, never from the file, so a
    // forged byte rate cannot size the ring.
    const AudioFormat& claimed = stream->file->Format();
    if (!claimed.IsPlayablePcm())
        return 0;
    const AudioFormat format = claimed.WithComputedRates();
    const std::uint64_t size = std::uint64_t{format.avgBytesPerSec} * bufferSeconds_;
    if (size > std::numeric_limits<std::uint32_t>::max())
        return 0;
    stream->size = static_cast<std::uint32_t>(size);
    stream->buffer = device_->CreateBuffer(format, stream->size);
    if (!stream->buffer)
        return 0;
    stream->buffer->SetPlayCursor(0);
    stream->notice = std::move(notice);
    stream->earlyNotice = earlyNotice;
    // Taken before Refill consumes data: a sound that fits the ring plays through once, a longer
    // one has to loop.
    const bool looping = stream->size < stream->file->DataLeft();
    if (!Refill(*stream) || !stream->buffer->Play(looping)) {
        stream->Finish();
        return 0;
    }
    std::lock_guard<std::mutex> lock(lock_);
    stream->number = nextNumber_++;
    const int number = stream->number;
    streams_.push_back(std::move(stream));
    return number;
}

bool SoundStreamer::Stop(int number) {
    std::lock_guard<std::mutex> lock(lock_);
    auto it = std::find_if(streams_.begin(), streams_.end(),
                           [number](const auto& s) { return s->number == number; });
    if (it == streams_.end())
        return false;
    (*it)->Finish();
    streams_.erase(it);
    return true;
}

std::size_t SoundStreamer::StreamCount() {
    std::lock_guard<std::mutex> lock(lock_);
    return streams_.size();
}

void SoundStreamer::Service() {
    // Notices are collected here and posted after lock_ is released, so one that runs at once may
    // call Play or Stop without deadlock.
    std::vector<std::unique_ptr<SoundNotice>> finished;
    {
        std::lock_guard<std::mutex> lock(lock_);
        for (auto it = streams_.begin(); it != streams_.end();) {
            SoundStream& stream = **it;
            bool playing = false;
            if (stream.buffer->GetStatus(playing) && playing && Refill(stream)) {
                ++it;
                continue;
            }
            stream.Finish();
            if (stream.notice)
                finished.push_back(std::move(stream.notice));
            it = streams_.erase(it);
        }
    }
    for (const auto& notice : finished)
        notice->Post();
}

bool SoundStreamer::ReadPart(SoundStream& stream, std::uint8_t* part, std::uint32_t bytes,
                             std::uint32_t& read) {
    read = 0;
    if (stream.file->Read(bytes, part, read) != WaveFile::Ok) {
        Tell("Error reading from wave file");
        return false;
    }
    // Whatever the read leaves unfilled must be silenced, or sound from the previous lap would be
    // heard again.
    std::memset(part + read, stream.file->Format().SilenceByte(), bytes - read);
    return true;
}

bool SoundStreamer::Refill(SoundStream& stream) {
    std::uint32_t play = 0;
    if (!stream.buffer->GetPlayCursor(play)) {
        Tell("Failure to get Direct Sound buffer position");
        return false;
    }
    const std::uint32_t size = stream.size;
    const std::uint32_t write = stream.writeOffset;
    // The span runs from the write offset round to the play cursor, and equal positions mean the
    // whole ring, as on the first fill. In a ring of 1000 with write 600 and play 200 it is 600
    // bytes: 400 up to the end and 200 from the start, leaving the offset at 200.
    const std::uint32_t bytes = write < play ? play - write : play + size - write;
    AudioBuffer::Region region;
    if (!stream.buffer->Lock(write, bytes, region)) {
        Tell("Failure to lock Direct Sound buffer");
        return false;
    }
    std::uint32_t read = 0;
    if (!ReadPart(stream, region.first, region.firstBytes, read))
        return false;
    // Resetting the notice keeps Service from posting it a second time. During a round lock_ is
    // held here, so the post must not call back into the streamer.
    if (read == 0 && stream.earlyNotice && stream.notice) {
        stream.notice->Post();
        stream.notice.reset();
    }
    if (region.second) {
        if (!ReadPart(stream, region.second, region.secondBytes, read))
            return false;
        // The sound ends inside this region: play on to the ring's end and stop there.
        if (read == 0)
            stream.buffer->Play(false);
    } else if (read == 0 && write + region.firstBytes == size) {
        // The region ends exactly at the ring's end (the cursor stands at 0): its empty
        // second part means the same, or a looping ring would play silence for ever.
        stream.buffer->Play(false);
    }
    if (!stream.buffer->Unlock(region)) {
        Tell("Error unlocking Direct Sound buffer");
        return false;
    }
    stream.writeOffset = static_cast<std::uint32_t>(
        (std::uint64_t{write} + region.firstBytes + region.secondBytes) % size);
    return true;
}
