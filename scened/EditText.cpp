/*
 * Parses numbers from typed text and tidies one-line texts. The number readers share one scanner
 * that moves a position along the text, so a pair is simply two scans in a row. ToInt relies on a
 * failed scan leaving its initial 0 in place.
 */
#include "scened/EditText.h"

#include <cctype>

#include "common/SaturateToInt32.h"

namespace {

// Reads one number from `i` on, leaving `i` after it; false (nothing stored) when no digit
// follows the blanks and the sign.
bool ScanIntAt(const std::string& text, std::size_t& i, std::int32_t& value) {
    std::size_t at = i;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    std::int64_t v = 0;
    // Digits past the bound are still consumed but no longer added, so v cannot overflow 64 bits,
    // yet is already large enough to saturate.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (v <= (std::int64_t{1} << 40))
            v = v * 10 + (text[at] - '0');
    value = SaturateToInt32(negative ? -v : v);
    i = at;
    return true;
}

} // namespace

bool EditText::ScanInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    return ScanIntAt(text, i, value);
}

bool EditText::ScanIntPair(const std::string& text, std::int32_t& first, std::int32_t& second) {
    std::size_t i = 0;
    // A failed first scan skips the second; "12-5" gives 12 and -5.
    return ScanIntAt(text, i, first) && ScanIntAt(text, i, second);
}

std::int32_t EditText::ToInt(const std::string& text) {
    std::int32_t v = 0;
    ScanInt(text, v);
    return v;
}

std::string EditText::OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string EditText::Cut(const std::string& text, std::size_t limit) {
    return text.size() <= limit ? text : text.substr(0, limit);
}
