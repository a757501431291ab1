#include "common/TextInput.h"

#include <cctype>
#include <string>

std::istream& ReadNameLine(std::istream& in, String& name) {
    name.ReadLine(in);
    // Every carriage return at the end goes, so a name never ends in one and a name that
    // is written and read again stays the same.
    const std::string& text = name.str();
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\r')
        --end;
    if (end != text.size())
        name.Assign(text.substr(0, end).c_str());
    return in;
}

std::istream& ReadNameTail(std::istream& in, String& name) {
    const int separator = in.get();
    if (in.fail()) {
        name.Assign("");
        return in;
    }
    // "12\r\n" ends a line of numbers in a file saved on another system: the name is then
    // on the next line, as it is after a bare newline.
    if (separator == '\r' && in.peek() == '\n')
        in.get();
    return ReadNameLine(in, name);
}

void SkipBlanks(std::istream& in) {
    while (in.peek() == ' ')
        in.get();
}

std::int64_t LineAtPosition(std::istream& in) {
    in.clear();
    const std::streampos at = in.tellg();
    if (at == std::streampos(-1))
        return 0;
    in.seekg(0);
    std::int64_t line = 1;
    char c = 0;
    for (std::streamoff left = at; left > 0 && in.get(c); --left)
        if (c == '\n')
            ++line;
    const bool readBack = !in.fail();
    in.clear();
    in.seekg(at);
    return readBack ? line : 0;
}

std::int64_t LeadingInteger(const std::string& text, std::int64_t limit) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            break;
    }
    return negative ? -value : value;
}
