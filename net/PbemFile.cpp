#include "net/PbemFile.h"

#include <sstream>
#include <string_view>

#include "net/TextCipher.h"

namespace {

// Takes the next line of the text from at (without its '\n', nor a '\r' an e-mail program
// put before it) and moves at past it; false at the end of the text.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size())
        return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        end = text.size();
    std::size_t stop = end;
    if (stop > at && text[stop - 1] == '\r')
        --stop;
    line = text.substr(at, stop - at);
    at = end + 1;
    return true;
}

// The state line: exactly two integers, the replay flag 0 or 1 and the side 0 or 1.
bool ParseStateLine(const std::string& line, std::int32_t& flag, std::int32_t& side) {
    std::istringstream in(line);
    long long f = -1, s = -1;
    if (!(in >> f >> s))
        return false;
    in >> std::ws;
    if (!in.eof())
        return false;
    if ((f != 0 && f != 1) || (s != 0 && s != 1))
        return false;
    flag = static_cast<std::int32_t>(f);
    side = static_cast<std::int32_t>(s);
    return true;
}

// The lines up to the marker, each ended by '\n', as stored; false when the text ends first.
bool TakeLinesUpTo(std::string_view text, std::size_t& at, const char* marker, std::string& out) {
    std::string_view line;
    while (NextLine(text, at, line)) {
        if (line == marker)
            return true;
        out.append(line);
        out += '\n';
    }
    return false;
}

// The text's lines, each ended by '\n'. Line ends take no shift, so the whole text is
// enciphered in one pass, as line by line.
void WriteLines(std::ostream& out, std::string& text, TextCipher& cipher) {
    if (text.empty())
        return;
    cipher.EncodeInPlace(text);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (text.back() != '\n')
        out << '\n';
}

} // namespace

bool PbemFile::ReadAll(std::istream& in, std::string& text) {
    text.clear();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        if (text.size() + static_cast<std::size_t>(got) > kMaxBytes)
            return false;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return in.eof() && !in.bad();
}

std::string PbemFile::Parse(const std::string& text, const std::string& key, bool allowEnciphered,
                            Content& out) {
    out = Content{};
    if (text.size() > kMaxBytes)
        return "file too large";
    std::size_t at = 0;
    std::string_view line;
    do {
        if (!NextLine(text, at, line))
            return "no header";
    } while (line != kHeader && line != kEncipheredHeader);
    TextCipher cipher;
    out.enciphered = line == kEncipheredHeader;
    if (out.enciphered) {
        if (!allowEnciphered)
            return "an enciphered file in hot-seat play";
        cipher.SetKey(key);
        for (std::string& password : out.passwords) {
            if (!NextLine(text, at, line))
                return "cut in the passwords";
            password = line;
            cipher.Decode(password);
        }
    }
    if (!NextLine(text, at, line))
        return "no state line";
    std::string state(line);
    cipher.Decode(state);
    if (!ParseStateLine(state, out.replayFlag, out.side))
        return "bad state line";
    // The battle and the log as stored, then deciphered each in one pass: line ends take no
    // shift, so the cipher's position runs on as it would line by line.
    if (const std::size_t middle = text.find(kMiddle, at); middle != std::string::npos)
        out.battle.reserve(middle - at);
    if (!TakeLinesUpTo(text, at, kMiddle, out.battle))
        return "no middle marker";
    if (!TakeLinesUpTo(text, at, kTrailer, out.log))
        return "no trailer";
    std::uint32_t sum = 0;
    for (char c : out.battle)
        if (c != '\n')
            sum +=
                static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    out.seed = static_cast<std::int32_t>(sum);
    cipher.Decode(out.battle);
    cipher.Decode(out.log);
    return {};
}

bool PbemFile::Write(std::ostream& out, Content content, const std::string& key) {
    TextCipher cipher;
    if (content.enciphered) {
        out << kEncipheredHeader << '\n';
        cipher.SetKey(key);
        for (std::string& password : content.passwords) {
            cipher.EncodeInPlace(password);
            out << password << '\n';
        }
    } else {
        out << kHeader << '\n';
    }
    out << cipher.Encode(std::to_string(content.replayFlag) + ' ' + std::to_string(content.side))
        << '\n';
    WriteLines(out, content.battle, cipher);
    out << kMiddle << '\n';
    WriteLines(out, content.log, cipher);
    out << kTrailer << '\n';
    return static_cast<bool>(out);
}
