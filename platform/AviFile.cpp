/*
 * Reads AVI movies with uncompressed 24-bit video and optional PCM sound. Opening walks the RIFF
 * chunks once and records where each frame and piece of sound lies; ReadFrame and ReadSound fetch
 * the bytes later by those offsets, so the stream stays open. The hdrl list has to come before
 * movi, because ReadMovie sorts the chunks by the stream numbers and frame size found there. A
 * failed open leaves the object as newly constructed.
 */
#include "platform/AviFile.h"

#include <algorithm>
#include <fstream>

namespace {

// The stream number of a movie chunk id ("00db" is stream 0), or -1.
int StreamOf(std::uint32_t id) {
    // Ids are read little-endian, so the low byte is the first character. "01wb" gives 0 * 10 + 1
    // = 1; in "LIST" the L gives 28, which is no digit, hence -1.
    const int a = static_cast<int>(id & 0xFF) - '0';
    const int b = static_cast<int>((id >> 8) & 0xFF) - '0';
    return a >= 0 && a <= 9 && b >= 0 && b <= 9 ? a * 10 + b : -1;
}

} // namespace

bool AviFile::Open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        return false;
    return OpenStream(std::move(file));
}

// Starts from a fresh object, so a second open does not add to the frames of the first.
bool AviFile::OpenStream(std::unique_ptr<std::istream> stream) {
    *this = AviFile();
    if (!file_.Open(std::move(stream)))
        return false;
    std::uint8_t h[12];
    bool ok = file_.ReadAt(0, h, sizeof h) && LittleU32(h) == FourCc("RIFF") &&
              LittleU32(h + 8) == FourCc("AVI ");
    // The RIFF size counts from byte 8: a size of 1000 ends at 1008. The file's real size caps it,
    // so a file cut short is still read as far as it goes.
    const std::uint64_t riffEnd =
        std::min<std::uint64_t>(NextChunk(8, LittleU32(h + 4)), file_.Size());
    bool movie = false;
    // A list header takes 12 bytes: id, size and list type. Chunks other than the two lists are
    // stepped over.
    for (std::uint64_t at = 12; ok && at + 12 <= riffEnd;) {
        std::uint8_t c[12];
        if (!file_.ReadAt(at, c, sizeof c))
            break;
        const std::uint32_t size = LittleU32(c + 4);
        const std::uint64_t end = std::min(NextChunk(at + 8, size), riffEnd);
        if (LittleU32(c) == FourCc("LIST") && LittleU32(c + 8) == FourCc("hdrl"))
            ok = ReadHeaders(at + 12, end);
        else if (LittleU32(c) == FourCc("LIST") && LittleU32(c + 8) == FourCc("movi")) {
            ReadMovie(at + 12, end);
            movie = true;
        }
        at = NextChunk(at + 8, size);
    }
    ok = ok && movie && videoStream_ >= 0 && !frames_.empty();
    if (!ok)
        *this = AviFile();
    return ok;
}

// Numbers the strl lists in file order, counting those of other types too, because that position
// is the stream number in the movie's chunk ids.
bool AviFile::ReadHeaders(std::uint64_t begin, std::uint64_t end) {
    int streams = 0;
    for (std::uint64_t at = begin; at + 8 <= end;) {
        // Only eight bytes are read at first; the last four receive the list type when the chunk
        // is a LIST.
        std::uint8_t c[12];
        if (!file_.ReadAt(at, c, 8))
            return false;
        const std::uint32_t size = LittleU32(c + 4);
        const std::uint64_t next = NextChunk(at + 8, size);
        if (LittleU32(c) == FourCc("avih")) {
            std::uint8_t a[40];
            if (size < 40 || !file_.ReadAt(at + 8, a, sizeof a))
                return false;
            microsPerFrame_ = std::max<std::uint32_t>(LittleU32(a), 1);
        } else if (LittleU32(c) == FourCc("LIST") && file_.ReadAt(at + 8, c + 8, 4) &&
                   LittleU32(c + 8) == FourCc("strl")) {
            if (!ReadStreamList(at + 12, std::min(next, end), streams++))
                return false;
        }
        at = next;
    }
    return videoStream_ >= 0 && microsPerFrame_ > 0;
}

// The strh chunk must precede strf, as its type decides how the format is read. A second video or
// sound format makes the file refused.
bool AviFile::ReadStreamList(std::uint64_t begin, std::uint64_t end, int index) {
    std::uint32_t type = 0;
    for (std::uint64_t at = begin; at + 8 <= end;) {
        std::uint8_t c[8];
        if (!file_.ReadAt(at, c, 8))
            return false;
        const std::uint32_t size = LittleU32(c + 4);
        if (LittleU32(c) == FourCc("strh")) {
            std::uint8_t h[8];
            if (size < 8 || !file_.ReadAt(at + 8, h, sizeof h))
                return false;
            type = LittleU32(h);
            // Video must be uncompressed: no handler, or "DIB ".
            if (type == FourCc("vids") && LittleU32(h + 4) != 0 &&
                LittleU32(h + 4) != FourCc("DIB "))
                return false;
        } else if (LittleU32(c) == FourCc("strf") && type == FourCc("vids")) {
            std::uint8_t b[40];
            if (size < 40 || !file_.ReadAt(at + 8, b, sizeof b) || videoStream_ >= 0)
                return false;
            // Read as signed, because a negative height marks a top-down bitmap; it is refused
            // here, as ReadFrame relies on bottom-up rows.
            const auto width = static_cast<std::int32_t>(LittleU32(b + 4));
            const auto height = static_cast<std::int32_t>(LittleU32(b + 8));
            if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
                LittleU16(b + 12) != 1 || LittleU16(b + 14) != 24 || LittleU32(b + 16) != 0)
                return false;
            width_ = width;
            height_ = height;
            videoStream_ = index;
        } else if (LittleU32(c) == FourCc("strf") && type == FourCc("auds")) {
            std::uint8_t f[16];
            if (size < 16 || !file_.ReadAt(at + 8, f, sizeof f) || soundStream_ >= 0)
                return false;
            AudioFormat a;
            a.formatTag = LittleU16(f);
            a.channels = LittleU16(f + 2);
            a.samplesPerSec = LittleU32(f + 4);
            a.bitsPerSample = LittleU16(f + 14);
            if (!a.IsPlayablePcm())
                return false;
            // Block alignment and byte rate are computed, not taken from the file: 16-bit stereo
            // at 22050 gives 4 and 88200.
            soundFormat_ = a.WithComputedRates();
            soundStream_ = index;
            hasSound_ = true;
        }
        at = NextChunk(at + 8, size);
    }
    return true;
}

void AviFile::ReadMovie(std::uint64_t begin, std::uint64_t end) {
    // Rows are padded to a multiple of 4 bytes: a width of 10 needs 30 bytes and takes (30 + 3) /
    // 4 * 4 = 32.
    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>((width_ * 3 + 3) / 4 * 4) * static_cast<std::uint64_t>(height_);
    for (std::uint64_t at = begin; at + 8 <= end;) {
        std::uint8_t c[8];
        if (!file_.ReadAt(at, c, 8))
            return;
        const std::uint32_t size = LittleU32(c + 4);
        // What was recorded so far is kept, so a truncated movie opens with its whole chunks.
        if (at + 8 + size > end)
            return; // a chunk that runs past its list
        // A video chunk too small for a full frame is left out, so ReadFrame can count on all rows
        // being there. soundStream_ is negative without sound, as is the number of a foreign id,
        // hence the extra test for sound.
        const int stream = StreamOf(LittleU32(c));
        if (stream == videoStream_ && size >= frameBytes)
            frames_.push_back({at + 8, size});
        else if (stream >= 0 && stream == soundStream_)
            sound_.push_back({at + 8, size});
        at = NextChunk(at + 8, size);
    }
}

// The surface is replaced only when its size differs. After a failed read it may hold some rows of
// the new frame.
bool AviFile::ReadFrame(int index, Surface& into) {
    if (index < 0 || index >= FrameCount())
        return false;
    const std::size_t stride = static_cast<std::size_t>((width_ * 3 + 3) / 4 * 4);
    std::vector<std::uint8_t> row(stride);
    if (into.Width() != width_ || into.Height() != height_)
        into = Surface(width_, height_);
    // Row 0 of the surface is the last one stored: with a height of 240 it is read from row 239.
    for (int y = 0; y < height_; ++y) {
        // Rows are stored bottom-up.
        const std::uint64_t at = frames_[index].offset + stride * (height_ - 1 - y);
        if (!file_.ReadAt(at, row.data(), stride))
            return false;
        Colour* out = into.Row(y);
        // The file stores each pixel as blue, green, red.
        for (int x = 0; x < width_; ++x)
            out[x] = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return true;
}

std::vector<std::uint8_t> AviFile::ReadSound() {
    std::vector<std::uint8_t> bytes;
    for (const Piece& p : sound_) {
        const std::size_t at = bytes.size();
        bytes.resize(at + p.size);
        if (!file_.ReadAt(p.offset, bytes.data() + at, p.size)) {
            // Drops the space made for the piece that failed, so the result ends with the last
            // piece read whole.
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}
