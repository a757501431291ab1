/*
 * Turns a stream of received bytes into one hello followed by frames. Feed appends to buffer_, and
 * Next reads at start_, moving it past each packet it takes; call Next until it gives NeedMore,
 * since one Feed may bring several packets. The first refusal goes through Fail, and from then on
 * Feed ignores input and Next returns Error.
 */
#include "platform/net/FrameDecoder.h"

#include <algorithm>
#include <cstring>

#include "platform/net/WireBytes.h"

void FrameDecoder::Feed(const std::uint8_t* data, std::size_t size) {
    if (Failed() || size == 0)
        return;
    // Drop what was handed out before growing, so the buffer holds at most one packet
    // and the piece just received.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

// The reason must not be empty, since Failed() tests error_ for text.
FrameDecoder::Result FrameDecoder::Fail(std::string why) {
    error_ = std::move(why);
    buffer_.clear();
    buffer_.shrink_to_fit();
    start_ = 0;
    return Result::Error;
}

FrameDecoder::Result FrameDecoder::Next(NetHello& hello, NetFrame& frame) {
    if (Failed())
        return Result::Error;
    if (Pending() < 4)
        return Result::NeedMore;
    const std::uint8_t* p = buffer_.data() + start_;
    const std::uint32_t length = GetU32(p);
    // A hello's length runs from 25, with no name, to 104. For frames the short test comes first,
    // so the subtraction cannot wrap.
    if (!helloDone_) {
        if (length < kHelloFixedBytes || length > kHelloFixedBytes + kMaxHelloName)
            return Fail("hello of the wrong size");
    } else if (length < kFrameHeaderBytes || length - kFrameHeaderBytes > maxText_) {
        return Fail(length < kFrameHeaderBytes ? "frame too short" : "frame too long");
    }
    // start_ has not moved, so the next call reads the same length again.
    if (Pending() - 4 < length)
        return Result::NeedMore;
    const std::uint8_t* body = p + 4;
    start_ += 4 + length;

    if (!helloDone_) {
        std::copy(body, body + 16, hello.application.begin());
        hello.version = GetU32(body + 16);
        hello.id = GetU32(body + 20);
        // The name's own length byte must agree with the packet's: a length of 30 requires 5.
        const std::size_t nameLength = body[24];
        if (nameLength != length - kHelloFixedBytes)
            return Fail("hello name of the wrong size");
        hello.name.assign(reinterpret_cast<const char*>(body + kHelloFixedBytes), nameLength);
        if (hello.name.find('\0') != std::string::npos)
            return Fail("NUL in the hello name");
        helloDone_ = true;
        return Result::Hello;
    }

    // OrderEnd is the highest kind, so undefined values are rejected before the cast.
    if (body[0] > static_cast<std::uint8_t>(FrameKind::OrderEnd))
        return Fail("unknown frame kind");
    const char* text = reinterpret_cast<const char*>(body + kFrameHeaderBytes);
    const std::size_t textLength = length - kFrameHeaderBytes;
    if (std::memchr(text, '\0', textLength) != nullptr)
        return Fail("NUL in the frame text");
    // Written only after the checks, so a refused packet leaves frame untouched.
    frame.kind = static_cast<FrameKind>(body[0]);
    frame.sequence = GetU32(body + 1);
    frame.from = GetU32(body + 5);
    frame.to = GetU32(body + 9);
    frame.text.assign(text, textLength);
    return Result::Frame;
}
