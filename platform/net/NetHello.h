#pragma once
// The hello that opens a connection each way: the application id (16 bytes), the protocol
// version and the player id (32-bit big-endian each), the name's length (1 byte) and the
// name. A caller sends id 0; the host answers with the id it gave the caller.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using ApplicationId = std::array<std::uint8_t, 16>;

inline constexpr std::size_t kMaxHelloName = 79;
inline constexpr std::size_t kHelloFixedBytes = 16 + 4 + 4 + 1;

struct NetHello {
    ApplicationId application{};
    std::uint32_t version = 0;
    std::uint32_t id = 0;
    std::string name; // at most kMaxHelloName bytes
};

// A name cut to kMaxHelloName bytes without splitting a UTF-8 character.
std::string CutHelloName(const std::string& name);
// The hello as it goes on the wire, length included; a longer name is cut.
std::string EncodeHello(const NetHello& hello);
