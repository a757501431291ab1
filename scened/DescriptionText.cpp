/*
 * Turns stored description lines into one editable text and back. Cut limits the length first,
 * then gathers characters into lines.
 */
#include "scened/DescriptionText.h"

#include "scened/EditText.h"

std::string DescriptionText::Join(const std::vector<String>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += ' ';
        text += lines[i].str();
    }
    return text;
}

std::vector<String> DescriptionText::Cut(const std::string& typed) {
    const std::string text = EditText::OneLine(EditText::Cut(typed, kMaxText));
    std::vector<String> lines;
    std::string line;
    for (const char c : text) {
        // With 58 characters gathered, a blank is kept as the 59th; at 60 or more it ends the
        // line.
        if (c == ' ' && line.size() >= kLineLength) {
            lines.emplace_back(line);
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty())
        lines.emplace_back(line);
    return lines;
}
