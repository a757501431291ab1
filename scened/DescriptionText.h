#pragma once
// The scenario description as the description dialog edits it: the stored lines shown as
// one text with a blank between lines, and a typed text cut back into lines of at least 60
// characters, each ended at the first blank after its 60th character (the blank belongs to
// no line), so that no word is split. Typed line breaks count as blanks; an empty last
// piece makes no line.

#include <string>
#include <vector>

#include "common/String.h"

struct DescriptionText {
    static constexpr std::size_t kLineLength = 60;
    // The most characters the dialog's edits hand over.
    static constexpr std::size_t kMaxText = 10239;

    static std::string Join(const std::vector<String>& lines);
    static std::vector<String> Cut(const std::string& text);
};
