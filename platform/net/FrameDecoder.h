#pragma once
// Takes the bytes of one connection as they arrive, in pieces of any size, and hands out
// the whole packets: first the hello, then frames. A length over the limits is refused as
// soon as its four bytes are in, before anything is allocated for the packet; a malformed
// packet is refused too, and after a refusal the decoder hands out nothing more.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/NetFrame.h"
#include "platform/net/NetHello.h"

class FrameDecoder {
public:
    enum class Result { NeedMore, Hello, Frame, Error };

    // The longest frame text taken; kMaxFrameText at most.
    void SetMaxText(std::size_t bytes) { maxText_ = bytes < kMaxFrameText ? bytes : kMaxFrameText; }
    // Appends received bytes.
    void Feed(const std::uint8_t* data, std::size_t size);
    // The next whole packet: Hello (into hello) for the first one, Frame (into frame) for
    // the others; NeedMore when no whole packet is in; Error when the input is refused.
    Result Next(NetHello& hello, NetFrame& frame);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Bytes received but not handed out yet.
    std::size_t Pending() const { return buffer_.size() - start_; }

private:
    Result Fail(std::string why);

    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    std::size_t maxText_ = kMaxFrameText;
    bool helloDone_ = false;
    std::string error_;
};
