/*
 * Builds the hello packet, cutting the name first so that both length fields count the bytes
 * really sent.
 */
#include "platform/net/NetHello.h"

#include "platform/net/WireBytes.h"

std::string CutHelloName(const std::string& name) {
    if (name.size() <= kMaxHelloName)
        return name;
    // name[cut] is the first byte dropped: if a two-byte character fills bytes 78 and 79, the cut
    // moves back to 78.
    std::size_t cut = kMaxHelloName;
    // Back off over UTF-8 continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

std::string EncodeHello(const NetHello& hello) {
    const std::string name = CutHelloName(hello.name);
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(kHelloFixedBytes + name.size()));
    out.append(reinterpret_cast<const char*>(hello.application.data()), hello.application.size());
    PutU32(out, hello.version);
    PutU32(out, hello.id);
    out.push_back(static_cast<char>(name.size()));
    out += name;
    return out;
}
