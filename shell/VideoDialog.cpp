/*
 * Plays a video by the clock rather than by counting timer ticks: each tick works out the frame
 * due now, and painting reads that frame from the video. OnCreate opens the video and starts sound
 * and timer, OnTimer moves the frame on, and Close ends the run once. After that closed_ keeps
 * ticks and paints from touching the video, while the sound stream is left to the destructor.
 */
#include "shell/VideoDialog.h"

#include "platform/Clock.h"
#include "platform/FileLookup.h"
#include "shell/CentredPicture.h"

#include <algorithm>
#include <sstream>

namespace {

// The sound track as the bytes of a wave file, for the streamer's reader.
std::unique_ptr<WaveFile> SoundTrackOf(AviFile& video) {
    if (!video.HasSound())
        return nullptr;
    const std::vector<std::uint8_t> data = video.ReadSound();
    const AudioFormat& f = video.SoundFormat();
    std::string bytes;
    // Writes the low n bytes of v, lowest first, as a wave header needs them: 16 in 4 bytes
    // becomes 16, 0, 0, 0.
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    bytes += "RIFF";
    // The size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk
    // head make 36, plus the samples.
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(f.formatTag, 2);
    put(f.channels, 2);
    put(f.samplesPerSec, 4);
    put(f.avgBytesPerSec, 4);
    put(f.blockAlign, 2);
    put(f.bitsPerSample, 2);
    bytes += "data";
    put(static_cast<std::uint32_t>(data.size()), 4);
    bytes.append(data.begin(), data.end());
    auto wave = std::make_unique<WaveFile>();
    if (wave->OpenStream(std::make_unique<std::istringstream>(std::move(bytes))) != WaveFile::Ok)
        return nullptr;
    return wave;
}

} // namespace

VideoDialog::VideoDialog(SoundStreamer& streamer, const std::string& file)
    : streamer_(streamer), file_(file) {}

VideoDialog::~VideoDialog() {
    if (stream_ != 0)
        streamer_.Stop(stream_);
}

int VideoDialog::OnCreate() {
    if (SurfaceWindow::OnCreate() < 0)
        return -1;
    const auto found = FileLookup::Find(file_);
    if (!found || !video_.Open(*found)) {
        Close();
        return 0;
    }
    start_ = Clock::Current().Milliseconds();
    frame_ = 0;
    stream_ = streamer_.PlayWave(SoundTrackOf(video_), nullptr, false);
    // A frame time under 1000 microseconds would divide to 0, hence the floor of 1 ms.
    StartTimer(FrameTimer, std::max<unsigned>(1, video_.MicrosPerFrame() / 1000));
    return 0;
}

void VideoDialog::OnTimer(int id) {
    SurfaceWindow::OnTimer(id);
    if (id != FrameTimer || closed_)
        return;
    const std::uint64_t elapsed = Clock::Current().Milliseconds() - start_;
    // At 40000 microseconds a frame, 100 ms gives 100000 / 40000, frame 2. Late ticks therefore
    // skip frames instead of slowing the video.
    const auto frame = static_cast<std::int64_t>(elapsed * 1000 / video_.MicrosPerFrame());
    if (frame >= video_.FrameCount()) {
        Close(); // the video stopped
        return;
    }
    if (frame != frame_) {
        frame_ = static_cast<int>(frame);
        InvalidateAll();
    }
}

void VideoDialog::OnPaint(const Rect& invalid) {
    SurfaceWindow::OnPaint(invalid);
    const bool shown = !closed_ && frame_ >= 0 && video_.ReadFrame(frame_, frameSurface_);
    PresentCentredOnBlack(*this, shown ? &frameSurface_ : nullptr);
}

void VideoDialog::Close() {
    if (closed_)
        return;
    // Set before onClose_ runs, so a Close from within that action returns at once.
    closed_ = true;
    StopTimer(FrameTimer);
    if (onClose_)
        onClose_();
}
