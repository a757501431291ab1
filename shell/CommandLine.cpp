#include "shell/CommandLine.h"

#include <algorithm>

namespace {

void SkipBlanks(const std::string& text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

} // namespace

CommandLine CommandLine::Parse(const std::string& text) {
    CommandLine line;
    std::size_t i = 0;
    SkipBlanks(text, i);
    while (i < text.size() && text[i] == '-') {
        for (++i; i < text.size() && text[i] != ' '; ++i) {
            switch (text[i]) {
            case 'h':
                line.startMode = kStartHost;
                break;
            case 'c':
                line.startMode = kStartCaller;
                break;
            case 'e':
                line.startMode = kStartEmail;
                break;
            case 't':
                line.startMode = kStartHotSeat;
                break;
            case 'l':
                line.startMode = kStartLobby;
                break;
            case 'o':
                line.openBattle = true;
                break;
            default:
                break; // unknown letters, upper case among them, are ignored
            }
        }
        SkipBlanks(text, i);
    }
    // A newline is part of the name: the words come from separate arguments, and a file
    // name may hold one.
    line.fileName = text.substr(i, std::min(text.size() - i, kMaxFileName));
    return line;
}

std::string CommandLine::Join(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        text += (i ? " " : "") + arguments[i];
    return text;
}
