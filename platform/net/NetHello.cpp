#include "platform/net/NetHello.h"

#include "platform/net/WireBytes.h"

std::string EncodeHello(const NetHello& hello) {
    const std::string name = hello.name.substr(0, kMaxHelloName);
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(kHelloFixedBytes + name.size()));
    out.append(reinterpret_cast<const char*>(hello.application.data()), hello.application.size());
    PutU32(out, hello.version);
    PutU32(out, hello.id);
    out.push_back(static_cast<char>(name.size()));
    out += name;
    return out;
}
