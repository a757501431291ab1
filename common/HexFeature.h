#pragma once
// The bits of a hex's feature word: fortifications, obstacles, mines and the marks that
// fire and illumination leave on a hex.

#include <cstdint>

namespace HexFeature {
inline constexpr std::uint32_t kImpassible = 0x1;
inline constexpr std::uint32_t kObstacles = 0x2;
inline constexpr std::uint32_t kBoobyTrap = 0x4;
inline constexpr std::uint32_t kApMine = 0x8;
inline constexpr std::uint32_t kTankMine = 0x10;
inline constexpr std::uint32_t kImproved = 0x20;
inline constexpr std::uint32_t kTrench = 0x40;
inline constexpr std::uint32_t kBunker = 0x80;
inline constexpr std::uint32_t kPillbox = 0x100;
// The terrain is destroyed and drawn with its alternate pictures.
inline constexpr std::uint32_t kDestroyed = 0x200;
// Set along area fire and drawn as an overlay.
inline constexpr std::uint32_t kCratered = 0x400;
inline constexpr std::uint32_t kBarriers = 0x800;
inline constexpr std::uint32_t kCave = 0x1000;
inline constexpr std::uint32_t kGrappling = 0x2000;
inline constexpr std::uint32_t kIlluminated = 0x4000;
inline constexpr std::uint32_t kTellerMine = 0x8000;
inline constexpr std::uint32_t kSewer = 0x10000;
inline constexpr std::uint32_t kTunnel = 0x20000;
inline constexpr std::uint32_t kFlameMine = 0x40000;

// The names of the feature bits as the editor and the hex report show them; null for the
// marks that have no name of their own (destroyed, cratered, illuminated).
inline const char* Name(std::uint32_t bit) {
    switch (bit) {
    case kImpassible:
        return "IMPASSIBLE";
    case kObstacles:
        return "OBSTACLES";
    case kBoobyTrap:
        return "BOOBY TRAP";
    case kApMine:
        return "AP MINE";
    case kTankMine:
        return "TANK MINE";
    case kImproved:
        return "IMPROVED";
    case kTrench:
        return "TRENCH";
    case kBunker:
        return "BUNKER";
    case kPillbox:
        return "PILLBOX";
    case kBarriers:
        return "BARRIERS";
    case kCave:
        return "CAVE";
    case kGrappling:
        return "GRAPPLING";
    case kTellerMine:
        return "TELLER MINE";
    case kSewer:
        return "SEWER";
    case kTunnel:
        return "TUNNEL";
    case kFlameMine:
        return "FLAME MINE";
    default:
        return nullptr;
    }
}
} // namespace HexFeature
