#include "scened/EditorCommandLine.h"

#include <algorithm>

std::string EditorCommandLine::Parse(const std::string& text) {
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    while (i < text.size() && text[i] == '-') {
        while (i < text.size() && text[i] != ' ')
            ++i;
        skipBlanks();
    }
    // A newline is part of the name: the words come from separate arguments, and a file
    // name may hold one.
    return text.substr(i, std::min(text.size() - i, kMaxFileName));
}
