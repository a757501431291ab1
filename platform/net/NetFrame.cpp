/*
 * Serialises a frame into its length-prefixed wire bytes and decides which frames a caller may
 * send.
 */
#include "platform/net/NetFrame.h"

#include "platform/net/WireBytes.h"

std::string EncodeFrame(const NetFrame& frame) {
    std::string out;
    out.reserve(4 + kFrameHeaderBytes + frame.text.size());
    // The length leaves out its own four bytes: a 5-byte text gives 13 + 5 = 18.
    PutU32(out, static_cast<std::uint32_t>(kFrameHeaderBytes + frame.text.size()));
    out.push_back(static_cast<char>(frame.kind));
    PutU32(out, frame.sequence);
    PutU32(out, frame.from);
    PutU32(out, frame.to);
    out += frame.text;
    return out;
}

const char* CallerFrameRefusal(const NetFrame& frame) {
    if (frame.to != kAllPlayers && frame.to != kHostPlayer)
        return "frame addressed to another caller";
    if (frame.kind == FrameKind::Joined || frame.kind == FrameKind::Left)
        return "session notice from a caller";
    return nullptr;
}
