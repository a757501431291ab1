// Feeds arbitrary bytes to the network frame decoder, in pieces whose sizes the input's
// first byte chooses: the hello and the frames must come out whole or be refused, never
// read out of bounds, and a refused decoder must hand out nothing more.

#include <cstddef>
#include <cstdint>

#include "platform/net/FrameDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = (data[0] % 64) + 1;
    FrameDecoder d;
    NetHello hello;
    NetFrame frame;
    bool failed = false;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = size - at < piece ? size - at : piece;
        d.Feed(data + at, n);
        for (;;) {
            const auto r = d.Next(hello, frame);
            if (r == FrameDecoder::Result::NeedMore)
                break;
            if (r == FrameDecoder::Result::Error) {
                failed = true;
                break;
            }
            if (failed)
                __builtin_trap(); // nothing after a refusal
            if (r == FrameDecoder::Result::Hello && hello.name.size() > kMaxHelloName)
                __builtin_trap();
            if (r == FrameDecoder::Result::Frame &&
                (frame.text.size() > kMaxFrameText || frame.text.find('\0') != std::string::npos))
                __builtin_trap();
        }
        // The decoder never holds more than one packet's bytes and the piece just fed.
        if (d.Pending() > 4 + kFrameHeaderBytes + kMaxFrameText + piece)
            __builtin_trap();
    }
    return 0;
}
