#include "platform/ReadableText.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none:
// no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b = byte(at);
    if (b < 0x80)
        return 1;
    std::size_t n;
    std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0; // overlong below U+0800
        else if (b == 0xED)
            high = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90; // overlong below U+10000
        else if (b == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (at + n > s.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return n;
}

void AppendEscaped(std::string& out, std::uint8_t b) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

std::string Readable(std::string_view bytes, bool escapeControls) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t b = static_cast<std::uint8_t>(bytes[i]);
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0 || (escapeControls && (b < 0x20 || b == 0x7F))) {
            AppendEscaped(out, b);
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace

std::string ReadableText(std::string_view bytes) {
    return Readable(bytes, false);
}

std::string ReadableFileName(std::string_view bytes) {
    return Readable(bytes, true);
}
