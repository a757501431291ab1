/*
 * Finds the files a game mode can start from and reads what a selection list shows about them.
 * List picks files by the extension that belongs to the mode and sorts them; ReadHeader walks the
 * first lines of one file in their fixed order. A file that ends early gives a header with the
 * fields filled so far.
 */
#include "shell/FileSelection.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The cast matters because tolower is undefined for negative values other than EOF, which a plain
// char above 127 can be.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

// One line, of which at most the first kLineWidth characters are kept (the rest of a longer
// line is skipped); false at the end of the file.
constexpr std::size_t kLineWidth = 10239;

// An empty line gives true with empty text, and so does a last line without a line feed that holds
// text; only having nothing left to read gives false.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof())
        return false;
    for (; c != std::istream::traits_type::eof() && c != '\n'; c = in.get())
        if (line.size() < kLineWidth)
            line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

std::string FileSelection::Extension(bool newScenario, std::int32_t mode) {
    if (newScenario)
        return ".scn";
    switch (mode) {
    case 0:
        return ".btl";
    case 1:
        return ".btx";
    case 2:
        return "";
    case 3:
        return ".bte";
    case 5:
        return ".btt";
    default:
        return ".scn";
    }
}

bool FileSelection::Matches(const std::string& name, const std::string& extension) {
    // The name must be longer than the extension, so a file called just ".scn" does not match.
    if (extension.empty() || name.size() <= extension.size())
        return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::vector<FileSelection::Entry> FileSelection::List(const std::string& folder, bool newScenario,
                                                      std::int32_t mode, Order order) {
    std::vector<Entry> entries;
    if (mode == 2)
        return entries; // the caller plays what the host starts
    const std::string extension = Extension(newScenario, mode);
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the loop
    // with the entries found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        const std::string name = it->path().filename().string();
        if (!Matches(name, extension))
            continue;
        // If the time cannot be read, last_write_time gives the earliest possible time, which puts
        // the file last in date order.
        entries.push_back({name, it->last_write_time(fileError)});
    }
    if (order == Order::Date)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.written > b.written || (a.written == b.written && a.name < b.name);
        });
    else
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            // Names that differ only in case are ordered by their bytes, so the order does not
            // depend on how the folder lists them.
            return LessIgnoringCase(a.name, b.name) ||
                   (!LessIgnoringCase(b.name, a.name) && a.name < b.name);
        });
    return entries;
}

FileSelection::Header FileSelection::ReadHeader(std::istream& in, bool newScenario,
                                                std::int32_t mode) {
    Header header;
    std::string line;
    const bool oldBattle = !newScenario;
    const bool titleHidden = mode == 1 && oldBattle; // a network battle shows no header
    // These two modes put two extra lines before the common header: the marker line and one that
    // is skipped.
    if (oldBattle && (mode == 3 || mode == 5)) {
        if (!ReadLine(in, line))
            return header;
        header.enciphered = line == "----- PEMX Header -----";
        // An enciphered file says so however soon it ends.
        if (header.enciphered)
            header.title = "*** Encrypted ***";
        if (!ReadLine(in, line))
            return header;
    }
    std::string title;
    if (!ReadLine(in, line) || !ReadLine(in, title))
        return header;
    if (!titleHidden)
        header.title = header.enciphered ? "*** Encrypted ***" : title;
    if (!ReadLine(in, line))
        return header;
    if (!titleHidden && !header.enciphered) {
        // Only the last word counts: "5 of 12" gives "12".
        const std::size_t blank = line.rfind(' ');
        header.turns = blank == std::string::npos ? line : line.substr(blank + 1);
    }
    if (!newScenario)
        return header;
    for (int i = 0; i < 7; ++i)
        if (!ReadLine(in, line))
            return header;
    // Skips everything up to and including the first line that starts with '0'; the designer's
    // line follows it.
    while (ReadLine(in, line))
        if (!line.empty() && line[0] == '0')
            break;
    if (!ReadLine(in, header.designer))
        return header;
    std::string& text = header.description;
    while (text.size() < kMaxDescription && ReadLine(in, line)) {
        // Lines are joined with a blank unless a line break already separates them. "A" then "B"
        // gives "A B", while "A\" then "B" gives "A", CR LF, "B".
        if ((line.empty() || line[0] != '\\') && !text.empty() && text.back() != '\n')
            text += ' ';
        for (char c : line) {
            if (c == '\\')
                text += "\r\n";
            else
                text += c;
        }
    }
    // The limit is tested only before each line, so the last line can overshoot it and is cut
    // here.
    if (text.size() > kMaxDescription)
        text.resize(kMaxDescription);
    return header;
}

std::string FileSelection::SoundName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    // The search starts behind the last slash, so dots in folder names do not count, and it takes
    // the first dot: "old.d/a.b.btl" gives "old.d/a.wav".
    const std::size_t dot = fileName.find('.', slash == std::string::npos ? 0 : slash + 1);
    return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".wav";
}
