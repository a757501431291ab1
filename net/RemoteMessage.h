#pragma once
// A command message between machines: one opcode letter directly followed by its fields.
// Numbers are decimal and separated by one blank; a hex is its column and row; records
// embedded by the battle (hex states, units, tallies, the whole battle) are kept as text
// for the battle to read; free text (names, result texts, chat, the key) comes last.
//
// Parse reads every field of the opcode's layout and checks what it can without a battle:
// sides, counts, entry numbers, minutes and indexes. A message that fails any field is
// refused whole, so a receiver never applies half of one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RemoteMessage {
    // Limits of what a message may carry.
    static constexpr std::int64_t kMaxFirePositions = 128;
    static constexpr std::int64_t kMaxAssignedOrgs = 4096;
    static constexpr std::int64_t kMaxTimerMinutes = 1440;
    static constexpr std::int64_t kMaxIlluminationRadius = 100;

    char op = 0;
    // The numeric fields in order: a hex as column then row, a list as its count then its
    // items, a player id as its unsigned value.
    std::vector<std::int64_t> values;
    // Embedded records in order: a hex state, a unit, the tallies, the battle text.
    std::vector<std::string> records;
    // The trailing free text: a name, a result text, the chat line or the key.
    std::string text;

    // The message of a text, or none when any field is missing or out of its range, or the
    // opcode is unknown.
    static std::optional<RemoteMessage> Parse(std::string_view text);
    // Why Parse refused a text; empty for a text it takes.
    static std::string Refusal(std::string_view text);
    // The text of the message, as Parse reads it.
    std::string Text() const;

    // Whether the opcode is one this program sends.
    static bool IsKnown(char op);

    std::int32_t Int(std::size_t i) const { return static_cast<std::int32_t>(values.at(i)); }
    std::uint32_t Id(std::size_t i) const { return static_cast<std::uint32_t>(values.at(i)); }

    friend bool operator==(const RemoteMessage&, const RemoteMessage&) = default;
};

// Text made safe to show and to store: control characters dropped (a line break too) and
// the text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CleanText(std::string_view text, std::size_t maxBytes);
