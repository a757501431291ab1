/*
 * Checks FrameDecoder on packets built by EncodeHello and EncodeFrame. Bytes go in through Feed in
 * pieces of any size, and Next hands out one packet per call, the hello first and then frames,
 * until it reports NeedMore or Error. Malformed input comes from patching encoded bytes or writing
 * a bare length with PutU32.
 */
#include "platform/net/FrameDecoder.h"

#include <gtest/gtest.h>

#include "platform/net/WireBytes.h"

namespace {

const ApplicationId kApp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void FeedText(FrameDecoder& d, const std::string& bytes) {
    d.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Hello() {
    return EncodeHello({kApp, 3, 9, "Caller"});
}

TEST(FrameDecoderTest, HelloThenFramesByteByByte) {
    const NetFrame a{FrameKind::Message, 7, 2, 0, "x12 5 0 0 0 0 0 0"};
    const NetFrame b{FrameKind::Checksum, 8, 3, 1, ""};
    const std::string bytes = Hello() + EncodeFrame(a) + EncodeFrame(b);
    FrameDecoder d;
    NetHello hello;
    NetFrame frame;
    std::vector<NetFrame> frames;
    int hellos = 0;
    // One byte per Feed puts a break at every position, even inside the length prefix, so partial
    // packets must survive between calls.
    for (char c : bytes) {
        FeedText(d, std::string(1, c));
        for (;;) {
            const auto r = d.Next(hello, frame);
            ASSERT_NE(r, FrameDecoder::Result::Error);
            if (r == FrameDecoder::Result::NeedMore)
                break;
            if (r == FrameDecoder::Result::Hello)
                ++hellos;
            else
                frames.push_back(frame);
        }
    }
    EXPECT_EQ(hellos, 1);
    // The hello was filled before both frames came, so handing out a frame must leave it
    // untouched.
    EXPECT_EQ(hello.application, kApp);
    EXPECT_EQ(hello.version, 3u);
    EXPECT_EQ(hello.id, 9u);
    EXPECT_EQ(hello.name, "Caller");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, a.kind);
    EXPECT_EQ(frames[0].sequence, 7u);
    EXPECT_EQ(frames[0].from, 2u);
    EXPECT_EQ(frames[0].to, 0u);
    EXPECT_EQ(frames[0].text, a.text);
    EXPECT_EQ(frames[1].kind, FrameKind::Checksum);
    EXPECT_EQ(frames[1].to, 1u);
    EXPECT_EQ(frames[1].text, "");
    EXPECT_EQ(d.Pending(), 0u);
}

// Both packets arrive in one Feed, so the first Next must stop after the hello. The text is
// exactly at the limit; the next test refuses one byte more.
TEST(FrameDecoderTest, LongestTextPasses) {
    FrameDecoder d;
    FeedText(d,
             Hello() + EncodeFrame({FrameKind::Message, 0, 0, 0, std::string(kMaxFrameText, 'a')}));
    NetHello hello;
    NetFrame frame;
    EXPECT_EQ(d.Next(hello, frame), FrameDecoder::Result::Hello);
    EXPECT_EQ(d.Next(hello, frame), FrameDecoder::Result::Frame);
    EXPECT_EQ(frame.text.size(), kMaxFrameText);
}

// Each input is refused, and a refused decoder hands out nothing more.
TEST(FrameDecoderTest, RefusesMalformedPackets) {
    // Gives the length prefix alone: a decoder that waited for the body would answer NeedMore, not
    // Error. Adding the 4 prefix bytes to 0xFFFFFFFF in 32 bits would wrap to 3.
    auto frameWithLength = [](std::uint32_t length) {
        std::string s;
        PutU32(s, length);
        return s;
    };
    std::string helloNameMismatch = Hello();
    // Past the 4-byte length come 16 bytes of application, 4 of version and 4 of id, then the name
    // size.
    helloNameMismatch[4 + 24] = 5; // says 5 name bytes, carries 6
    std::string badKind = EncodeFrame({FrameKind::Message, 0, 0, 0, "a"});
    badKind[4] = 5; // one past the last kind
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"oversized frame, refused on its length alone",
         Hello() + frameWithLength(kFrameHeaderBytes + kMaxFrameText + 1)},
        {"largest length", Hello() + frameWithLength(0xFFFFFFFFu)},
        {"frame shorter than its header", Hello() + frameWithLength(12) + std::string(12, 'a')},
        {"NUL in the text",
         Hello() + EncodeFrame({FrameKind::Message, 0, 0, 0, std::string("a\0b", 3)})},
        {"unknown kind", Hello() + badKind},
        {"hello too long", frameWithLength(kHelloFixedBytes + kMaxHelloName + 1)},
        {"hello too short", frameWithLength(kHelloFixedBytes - 1) + std::string(24, 'a')},
        {"hello name size mismatch", helloNameMismatch},
        {"frame where the hello belongs", EncodeFrame({FrameKind::Message, 0, 0, 0, "abc"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDecoder d;
        FeedText(d, c.bytes);
        NetHello hello;
        NetFrame frame;
        auto r = d.Next(hello, frame);
        // Cases with a bad first packet fail on the first call; the others need a second to reach
        // the bad frame.
        if (r == FrameDecoder::Result::Hello)
            r = d.Next(hello, frame);
        EXPECT_EQ(r, FrameDecoder::Result::Error);
        EXPECT_TRUE(d.Failed());
        EXPECT_FALSE(d.Error().empty());
        EXPECT_EQ(d.Pending(), 0u); // nothing kept, nothing allocated for the packet
        FeedText(d, Hello());
        EXPECT_EQ(d.Next(hello, frame), FrameDecoder::Result::Error);
    }
}

// The encoder shortens the name, as the decoder refuses a longer one. In the last check 78 letters
// and a two-byte character make 80 bytes; 78 remain, not 79 ending in a lone 0xc3.
TEST(FrameDecoderTest, LongHelloNameIsCutWhenEncoded) {
    FrameDecoder d;
    FeedText(d, EncodeHello({kApp, 1, 0, std::string(200, 'n')}));
    NetHello hello;
    NetFrame frame;
    ASSERT_EQ(d.Next(hello, frame), FrameDecoder::Result::Hello);
    EXPECT_EQ(hello.name.size(), kMaxHelloName);
    // A two-byte character across the limit is dropped whole.
    EXPECT_EQ(CutHelloName(std::string(78, 'n') + "\xc3\xa9"), std::string(78, 'n'));
}

} // namespace
