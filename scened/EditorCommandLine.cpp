#include "scened/EditorCommandLine.h"

#include <sstream>

#include "common/String.h"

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
    std::istringstream rest(text.substr(i));
    String name;
    name.ReadLine(rest);
    return name.str();
}
