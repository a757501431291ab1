#pragma once
// The objective of one hex: its victory points, its kind and the nation that holds it.

#include <cstdint>
#include <istream>
#include <ostream>

namespace ObjectiveKind {
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kNormal = 0;  // "Normal"
constexpr std::int32_t kExit = 1;    // "Exit"
constexpr std::int32_t kCapture = 2; // "Capture"
} // namespace ObjectiveKind

struct ObjectiveCell {
    std::int32_t value = 0; // victory points
    std::int32_t kind = ObjectiveKind::kNone;
    std::int32_t owner = -1; // nation, -1 none

    void Clear() { *this = ObjectiveCell(); }
    // The value, the kind only when withKind (else 0), and the owner's nation keyword (-1
    // when no keyword matches). A negative value of kind 0 is an exit objective of older
    // files: the kind becomes 1 and the value its complement (-v - 1). Changes only when
    // the record is whole.
    bool Read(std::istream& in, bool withKind);
    // The value, the kind and the owner's keyword ("X" for none).
    bool Write(std::ostream& out) const;

    friend bool operator==(const ObjectiveCell&, const ObjectiveCell&) = default;
};
