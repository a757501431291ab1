/*
 * Builds a short AVI film in memory, with uncompressed 24-bit pictures and 16-bit mono sound.
 * MakeIntroVideo makes the whole soundtrack first, writes the headers for both streams, then
 * alternates one picture from Frame with that picture's share of the sound. Riff collects the
 * bytes: each Open returns a position that must be handed to the matching Close, inner chunks
 * before the lists around them. Each frame depends on its number alone, so frames can be drawn in
 * any order.
 */
#include "tools/mediagen/IntroVideo.h"

#include "platform/Canvas.h"
#include "platform/Surface.h"
#include "tools/mediagen/Synth.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mediagen {

namespace {

constexpr int SoundRate = 22050;

// A growing byte buffer with the nested chunks of a RIFF file. Numbers are written byte by byte,
// lowest first, so the result does not depend on the machine's byte order.
class Riff {
public:
    void Id(const char* s) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(s[i]));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U16(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Opens a chunk (or a list with its type); Close fills in its size.
    std::size_t Open(const char* id, const char* listType = nullptr) {
        Id(id);
        const std::size_t at = bytes.size();
        // Holds the place of the size, which is not known until the content has been written.
        U32(0);
        if (listType)
            Id(listType);
        return at;
    }
    void Close(std::size_t at) {
        // The size leaves out the identifier and the size field itself, but includes a list's
        // type. The avih chunk below, with 14 numbers of 4 bytes, gets 56.
        const auto size = static_cast<std::uint32_t>(bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
        // Chunks start at even positions, so odd content gets a padding byte. It is not counted in
        // the chunk's own size, but the enclosing list, closed later, includes it.
        if (size & 1)
            bytes.push_back(0);
    }
    std::vector<std::uint8_t> bytes;
};

// Rate divided by scale gives the units per second, and length counts the same units: frames for
// the video, samples for the sound.
void StreamHeader(Riff& r, const char* type, const char* handler, std::uint32_t scale,
                  std::uint32_t rate, std::uint32_t length, std::uint32_t sampleSize) {
    const std::size_t strh = r.Open("strh");
    r.Id(type);
    if (handler)
        r.Id(handler);
    else
        r.U32(0);
    r.U32(0); // flags
    r.U32(0); // priority, language
    r.U32(0); // initial frames
    r.U32(scale);
    r.U32(rate);
    r.U32(0); // start
    r.U32(length);
    r.U32(0); // suggested buffer size
    // All bits set is -1, which asks for the default quality.
    r.U32(0xFFFFFFFF);
    r.U32(sampleSize);
    // Two zero numbers fill the 8 bytes of the rectangle, which is four 16-bit values.
    r.U32(0);
    r.U32(0); // frame rectangle
    r.Close(strh);
}

// Frame f: dusk sky, a field of hex outlines, vehicles moving right, the title at the end.
Surface Frame(int f) {
    Surface s(IntroWidth, IntroHeight, Rgb(0, 0, 0));
    const int horizon = IntroHeight / 2;
    for (int y = 0; y < horizon; ++y)
        s.Fill({0, y, IntroWidth, y + 1}, Rgb(40 + y, 30 + y / 2, 70 + y / 3));
    s.Fill({0, horizon, IntroWidth, IntroHeight}, Rgb(60, 80, 40));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 12; ++col) {
            // Odd rows are shifted by half a column. The shift to the left wraps after 24, exactly
            // the column spacing, so the field scrolls on without a jump from frame 23 to 24.
            const int x = col * 24 + (row % 2) * 12 - (f % 24);
            const int y = horizon + 8 + row * 18;
            s.Fill({x, y, x + 14, y + 1}, Rgb(90, 110, 60));
        }
    for (int v = 0; v < 3; ++v) {
        // Vehicles start beyond the left edge, 50 apart, and move 5 a frame: the first reaches x =
        // 0 at frame 8 (-40 + 40), the third at frame 28 (-40 + 140 - 100).
        const int x = -40 + f * 5 - v * 50;
        const int y = horizon + 30 + v * 12;
        s.Fill({x, y, x + 30, y + 10}, Rgb(50, 55, 45));
        s.Fill({x + 8, y - 6, x + 20, y}, Rgb(45, 50, 40));
        s.Fill({x + 20, y - 4, x + 36, y - 2}, Rgb(35, 35, 30));
    }
    // Shows in frames 11, 27, 43 and so on, for one frame each.
    if (f % 16 == 11) // a distant flash
        s.Fill({200, horizon - 12, 212, horizon}, Rgb(255, 220, 120));
    if (f >= IntroFrames - 20) {
        // The canvas ends with this block, so the title is in the surface before it is returned.
        Canvas canvas(s);
        Font title;
        title.height = 40;
        title.weight = Font::kBold;
        canvas.SetFont(title);
        canvas.SetBackgroundMode(BackgroundMode::Transparent);
        canvas.SetTextColour(Rgb(255, 240, 200));
        canvas.DrawText("kv", {0, 20, IntroWidth, 70}, TextFormat::Centre | TextFormat::VCentre);
    }
    return s;
}

Samples Soundtrack() {
    const double seconds = static_cast<double>(IntroFrames) / IntroFramesPerSecond;
    // The engine sound is set to a low level first, so that the melody, mixed in half a second
    // later, stands out over it.
    Samples s = Engine(SoundRate, seconds, 70, 3, 4000);
    Normalise(s, 0.3);
    MixInto(s, Melody(SoundRate, {196, 262, 294, 330, 392, 330, 392, 523}, 0.8), SoundRate / 2,
            0.7);
    // Cuts or fills the sound to the exact length of the film, whatever length the mixing left;
    // the last Normalise then sets the level of the whole.
    s.resize(static_cast<std::size_t>(seconds * SoundRate), 0.0f);
    Normalise(s, 0.8);
    return s;
}

} // namespace

std::vector<std::uint8_t> MakeIntroVideo() {
    // Rows of a bitmap are padded to a multiple of 4 bytes: 10 pixels take 30 bytes and are stored
    // as 32.
    const std::uint32_t stride = (IntroWidth * 3 + 3) / 4 * 4;
    const std::uint32_t frameBytes = stride * IntroHeight;
    const Samples sound = Soundtrack();
    // Rounded down; the last frame takes the samples left over.
    const std::size_t perFrame = sound.size() / IntroFrames;

    Riff r;
    const std::size_t riff = r.Open("RIFF", "AVI ");
    const std::size_t hdrl = r.Open("LIST", "hdrl");
    const std::size_t avih = r.Open("avih");
    // The time of one frame in microseconds, followed by the bytes per second of pictures and
    // sound together.
    r.U32(1000000 / IntroFramesPerSecond);
    r.U32(frameBytes * IntroFramesPerSecond + SoundRate * 2);
    r.U32(0);
    r.U32(0); // flags
    r.U32(IntroFrames);
    r.U32(0);
    r.U32(2); // streams
    r.U32(frameBytes);
    r.U32(IntroWidth);
    r.U32(IntroHeight);
    for (int i = 0; i < 4; ++i)
        r.U32(0);
    r.Close(avih);

    const std::size_t video = r.Open("LIST", "strl");
    StreamHeader(r, "vids", "DIB ", 1, IntroFramesPerSecond, IntroFrames, 0);
    const std::size_t vf = r.Open("strf");
    // The 40-byte bitmap header. A positive height means that rows are stored from the bottom up,
    // which is why the pixel loop below starts at the last row.
    r.U32(40);
    r.U32(IntroWidth);
    r.U32(IntroHeight);
    r.U16(1);
    r.U16(24);
    r.U32(0); // uncompressed
    r.U32(frameBytes);
    for (int i = 0; i < 4; ++i)
        r.U32(0);
    r.Close(vf);
    r.Close(video);

    const std::size_t audio = r.Open("LIST", "strl");
    // The scale of 2 bytes a sample against SoundRate * 2 bytes a second gives SoundRate samples a
    // second.
    StreamHeader(r, "auds", nullptr, 2, SoundRate * 2, static_cast<std::uint32_t>(sound.size()), 2);
    const std::size_t af = r.Open("strf");
    // Format 1 is plain PCM, with one channel; then come the sample rate, the bytes per second,
    // the bytes per sample and the bits per sample.
    r.U16(1);
    r.U16(1);
    r.U32(SoundRate);
    r.U32(SoundRate * 2);
    r.U16(2);
    r.U16(16);
    r.Close(af);
    r.Close(audio);
    r.Close(hdrl);

    const std::size_t movi = r.Open("LIST", "movi");
    for (int f = 0; f < IntroFrames; ++f) {
        const Surface s = Frame(f);
        // The digits are the stream's number, in the order of the stream lists above: 00 is the
        // video, 01 the sound.
        const std::size_t chunk = r.Open("00db");
        for (int y = IntroHeight - 1; y >= 0; --y) {
            for (int x = 0; x < IntroWidth; ++x) {
                const Colour c = s.Pixel(x, y);
                r.bytes.push_back(static_cast<std::uint8_t>(BlueOf(c)));
                r.bytes.push_back(static_cast<std::uint8_t>(GreenOf(c)));
                r.bytes.push_back(static_cast<std::uint8_t>(RedOf(c)));
            }
            for (std::uint32_t pad = IntroWidth * 3; pad < stride; ++pad)
                r.bytes.push_back(0);
        }
        r.Close(chunk);
        const std::size_t wb = r.Open("01wb");
        // With 100 samples and 3 frames the shares are 33, 33 and 34, so no sample is lost.
        const std::size_t end = f + 1 == IntroFrames ? sound.size() : (f + 1) * perFrame;
        // Clamping keeps a sample beyond 1.0 from wrapping round to the opposite sign: 1.2 becomes
        // 32767. The cast through a signed 16-bit value keeps the bits of negative samples for
        // U16.
        for (std::size_t i = f * perFrame; i < end; ++i)
            r.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
                std::lround(32767 * std::clamp(static_cast<double>(sound[i]), -1.0, 1.0)))));
        r.Close(wb);
    }
    r.Close(movi);
    r.Close(riff);
    return r.bytes;
}

} // namespace mediagen
