#pragma once
// Places in a text file's bytes by line, for tests that cut or damage a file at a line.

#include <cstddef>
#include <string>

// Where 1-based line `line` of the text begins; the text's size for a line past its last.
inline std::size_t LineStart(const std::string& text, int line) {
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return text.size();
        at = end + 1;
    }
    return at;
}
