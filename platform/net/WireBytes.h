/*
 * Packs and unpacks numbers by shifts, so the bytes come out alike whatever the machine's byte
 * order.
 */
#pragma once
// Big-endian 32-bit numbers of the wire format.

#include <cstdint>
#include <string>

inline void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The caller makes sure that four bytes can be read at p.
inline std::uint32_t GetU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
