#include "scened/EditText.h"

#include <cctype>

#include "common/SaturateToInt32.h"

bool EditText::ScanInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    std::int64_t v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (v <= (std::int64_t{1} << 40))
            v = v * 10 + (text[i] - '0');
    value = SaturateToInt32(negative ? -v : v);
    return true;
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
