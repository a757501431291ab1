#include "net/RemoteMessage.h"

#include <charconv>
#include <limits>

namespace {

// The layout of each opcode's fields:
//   i  a signed 32-bit number        u  a player id (unsigned 32-bit, not 0)
//   h  a hex (two numbers)           o  an optional number (the last field only)
//   s  a side (0 or 1)               n  an entry number, 0 or more
//   M  timer minutes, 0 to a day
//   R  a record: the rest of the line after one blank
//   N  a name: skip one character, then the rest of the line
//   T  the rest of the message as it stands
//   X  the rest of the message as a record (the tallies)
//   B  a line break, then the rest of the message (the battle text)
//   F  the fire list: a count and that many stack positions
//   O  the organisation list: a count, then that many ids, each after a line break
//   /  a line break
//   C  the chat fields: two digits and the text
struct Layout {
    char op;
    const char* fields;
};

constexpr Layout kLayouts[] = {
    {'A', "M"},   {'B', "hnii"},  {'C', "io"},  {'D', "h"},     {'E', "siin"}, {'F', "hN"},
    {'G', "R"},   {'J', "hi"},    {'S', "nR"},  {'a', "h"},     {'b', "hii"},  {'c', "C"},
    {'d', "suN"}, {'e', "usN"},   {'f', "Fhh"}, {'g', "hR"},    {'h', "hR"},   {'i', "n"},
    {'j', "u"},   {'k', "T"},     {'l', "h"},   {'m', "innhi"}, {'o', "hR"},   {'p', ""},
    {'q', ""},    {'r', "n"},     {'s', "sB"},  {'t', "suO"},   {'u', "suN"},  {'v', "X"},
    {'w', "n"},   {'x', "hR/hR"}, {'y', "ns"},  {'z', ""},
};

const Layout* LayoutOf(char op) {
    for (const Layout& l : kLayouts)
        if (l.op == op)
            return &l;
    return nullptr;
}

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool Number(std::int64_t min, std::int64_t max, std::int64_t& out) {
        // Blanks and line breaks before a number are skipped, as a stream does.
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r'))
            ++pos_;
        std::int64_t v = 0;
        const char* first = s_.data() + pos_;
        const char* last = s_.data() + s_.size();
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || v < min || v > max)
            return false;
        pos_ += static_cast<std::size_t>(end - first);
        out = v;
        return true;
    }
    // The rest of the line, the line break taken but not kept.
    std::string Line() {
        const std::size_t end = s_.find('\n', pos_);
        std::string out(s_.substr(pos_, end == std::string_view::npos ? end : end - pos_));
        pos_ = end == std::string_view::npos ? s_.size() : end + 1;
        return out;
    }
    bool Skip(char c) {
        if (pos_ >= s_.size() || s_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    void SkipOne() {
        if (pos_ < s_.size() && s_[pos_] != '\n')
            ++pos_;
    }
    std::string Rest() {
        std::string out(s_.substr(pos_));
        pos_ = s_.size();
        return out;
    }
    bool AtEnd() const { return pos_ >= s_.size(); }
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIdMax = std::numeric_limits<std::uint32_t>::max();

std::string ParseInto(std::string_view text, RemoteMessage& m) {
    if (text.empty())
        return "empty message";
    m.op = text[0];
    const Layout* layout = LayoutOf(m.op);
    if (!layout)
        return "unknown opcode";
    Reader r(text.substr(1));
    std::int64_t v = 0;
    auto number = [&](std::int64_t min, std::int64_t max) {
        if (!r.Number(min, max, v))
            return false;
        m.values.push_back(v);
        return true;
    };
    for (const char* f = layout->fields; *f; ++f) {
        switch (*f) {
        case 'i':
            if (!number(kIntMin, kIntMax))
                return "number unreadable or out of range";
            break;
        case 'u':
            // Id 0 addresses everyone and is nobody's.
            if (!number(1, kIdMax))
                return "player id unreadable or 0";
            break;
        case 's':
            if (!number(0, 1))
                return "side not 0 or 1";
            break;
        case 'n':
            if (!number(0, kIntMax))
                return "negative or unreadable number";
            break;
        case 'M':
            if (!number(0, RemoteMessage::kMaxTimerMinutes))
                return "timer minutes out of range";
            break;
        case 'h':
            if (!number(kIntMin, kIntMax) || !number(kIntMin, kIntMax))
                return "hex unreadable";
            break;
        case 'o':
            if (!r.AtEnd())
                number(kIntMin, kIntMax);
            break;
        case 'R':
            r.Skip(' ');
            m.records.push_back(r.Line());
            break;
        case 'N':
            r.SkipOne();
            m.text = r.Line();
            break;
        case 'T':
            m.text = r.Rest();
            break;
        case 'X':
            m.records.push_back(r.Rest());
            break;
        case 'B':
            if (!r.Skip('\n'))
                return "no line break before the battle";
            m.records.push_back(r.Rest());
            break;
        case '/':
            break; // the record before took the line break
        case 'F': {
            if (!number(0, RemoteMessage::kMaxFirePositions))
                return "fire count unreadable or over the limit";
            const std::int64_t n = v;
            for (std::int64_t i = 0; i < n; ++i)
                if (!number(0, kIntMax))
                    return "fire position unreadable";
            break;
        }
        case 'O': {
            if (!number(0, RemoteMessage::kMaxAssignedOrgs))
                return "organisation count unreadable or over the limit";
            const std::int64_t n = v;
            for (std::int64_t i = 0; i < n; ++i)
                if (!number(kIntMin, kIntMax))
                    return "short organisation list";
            break;
        }
        case 'C': {
            for (int i = 0; i < 2; ++i) {
                const char c = r.Peek();
                if (c != '0' && c != '1')
                    return "chat flags not 0 or 1";
                m.values.push_back(c - '0');
                r.SkipOne();
            }
            m.text = r.Rest();
            break;
        }
        }
    }
    return {};
}

} // namespace

bool RemoteMessage::IsKnown(char op) {
    return LayoutOf(op) != nullptr;
}

std::optional<RemoteMessage> RemoteMessage::Parse(std::string_view text) {
    RemoteMessage m;
    if (!ParseInto(text, m).empty())
        return std::nullopt;
    return m;
}

std::string RemoteMessage::Refusal(std::string_view text) {
    RemoteMessage m;
    return ParseInto(text, m);
}

std::string RemoteMessage::Text() const {
    const Layout* layout = LayoutOf(op);
    std::string out(1, op);
    if (!layout)
        return out;
    std::size_t value = 0, record = 0;
    bool first = true;
    auto number = [&] {
        if (!first)
            out += ' ';
        first = false;
        out += std::to_string(values.at(value++));
    };
    for (const char* f = layout->fields; *f; ++f) {
        switch (*f) {
        case 'i':
        case 'u':
        case 's':
        case 'n':
        case 'M':
            number();
            break;
        case 'h':
            number();
            number();
            break;
        case 'o':
            if (value < values.size())
                number();
            break;
        case 'R':
            if (!first)
                out += ' ';
            first = false;
            out += records.at(record++);
            break;
        case 'X':
            out += records.at(record++);
            break;
        case 'N':
            out += ' ';
            out += text;
            break;
        case 'T':
            out += text;
            break;
        case 'B':
            out += '\n';
            out += records.at(record++);
            break;
        case '/':
            out += '\n';
            first = true;
            break;
        case 'F': {
            const std::int64_t n = values.at(value);
            number();
            for (std::int64_t i = 0; i < n; ++i)
                number();
            break;
        }
        case 'O': {
            const std::int64_t n = values.at(value);
            number();
            for (std::int64_t i = 0; i < n; ++i) {
                out += '\n';
                out += std::to_string(values.at(value++));
            }
            break;
        }
        case 'C':
            out += static_cast<char>('0' + values.at(0));
            out += static_cast<char>('0' + values.at(1));
            out += text;
            break;
        }
    }
    return out;
}

std::string CleanText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '|')
            continue;
        out += c;
    }
    if (out.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // Back off over continuation bytes so no character is split.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}
