#include "net/PbemFile.h"

#include <sstream>
#include <vector>

#include "net/TextCipher.h"

namespace {

// The file's lines without their '\n' (and without a '\r' an e-mail program put before it).
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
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

// The text's lines, each ended by '\n'. Line ends take no shift, so the whole text is
// enciphered in one pass, as line by line.
void WriteLines(std::ostream& out, const std::string& text, TextCipher& cipher) {
    if (text.empty())
        return;
    out << cipher.Encode(text);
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
    const std::vector<std::string> lines = SplitLines(text);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != kHeader && lines[i] != kEncipheredHeader)
        ++i;
    if (i == lines.size())
        return "no header";
    TextCipher cipher;
    out.enciphered = lines[i] == kEncipheredHeader;
    ++i;
    if (out.enciphered) {
        if (!allowEnciphered)
            return "an enciphered file in hot-seat play";
        cipher.SetKey(key);
        for (std::string& password : out.passwords) {
            if (i == lines.size())
                return "cut in the passwords";
            password = lines[i++];
            cipher.Decode(password);
        }
    }
    if (i == lines.size())
        return "no state line";
    std::string state = lines[i++];
    cipher.Decode(state);
    if (!ParseStateLine(state, out.replayFlag, out.side))
        return "bad state line";
    std::uint32_t sum = 0;
    for (;; ++i) {
        if (i == lines.size())
            return "no middle marker";
        std::string line = lines[i];
        if (line == kMiddle)
            break;
        for (char c : line)
            sum +=
                static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        cipher.Decode(line);
        out.battle += line;
        out.battle += '\n';
    }
    out.seed = static_cast<std::int32_t>(sum);
    for (++i;; ++i) {
        if (i == lines.size())
            return "no trailer";
        std::string line = lines[i];
        if (line == kTrailer)
            break;
        cipher.Decode(line);
        out.log += line;
        out.log += '\n';
    }
    return {};
}

bool PbemFile::Write(std::ostream& out, const Content& content, const std::string& key) {
    TextCipher cipher;
    if (content.enciphered) {
        out << kEncipheredHeader << '\n';
        cipher.SetKey(key);
        for (const std::string& password : content.passwords)
            out << cipher.Encode(password) << '\n';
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
