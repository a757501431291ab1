/*
 * Parses a line-based text into a map from command id to status help and tooltip, and answers
 * lookups from it. A line enters the map only when its id and both quoted texts can be read.
 */
#include "shell/CommandPrompts.h"

#include <sstream>

#include "res/ResourceTexts.h"

namespace {

// The next quoted text of the line from `at` on; false when there is none.
bool NextQuoted(const std::string& line, std::size_t& at, std::string& out) {
    const auto open = line.find('"', at);
    if (open == std::string::npos)
        return false;
    const auto close = line.find('"', open + 1);
    if (close == std::string::npos)
        return false;
    out = line.substr(open + 1, close - open - 1);
    // Moving behind the closing quote lets the next call find the following text; a failed call
    // leaves `at` alone.
    at = close + 1;
    return true;
}

} // namespace

CommandPrompts CommandPrompts::Load(const char* name) {
    const char* text = ResourceText(name);
    return text ? Parse(text) : CommandPrompts();
}

CommandPrompts CommandPrompts::Parse(const std::string& text) {
    CommandPrompts r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int id = 0;
        if (line.empty() || line[0] == '#' || !(words >> id))
            continue;
        Halves h;
        // The search starts behind the number. If the number ends the line, tellg gives -1, which
        // becomes npos, so no quote is found and the line is skipped.
        std::size_t at = static_cast<std::size_t>(words.tellg());
        if (!NextQuoted(line, at, h.status) || !NextQuoted(line, at, h.tooltip))
            continue;
        // A later line with the same id replaces the earlier one.
        r.prompts_[id] = std::move(h);
    }
    return r;
}

std::string CommandPrompts::Prompt(int id) const {
    const auto it = prompts_.find(id);
    return it == prompts_.end() ? std::string() : it->second.status + "\n" + it->second.tooltip;
}

std::string CommandPrompts::StatusHelp(int id) const {
    const auto it = prompts_.find(id);
    return it == prompts_.end() ? std::string() : it->second.status;
}

std::string CommandPrompts::Tooltip(int id) const {
    const auto it = prompts_.find(id);
    return it == prompts_.end() ? std::string() : it->second.tooltip;
}
