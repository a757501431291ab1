#pragma once
// What the file selection dialog shows, without its window: the files of a folder that
// match the chosen status and mode (names matched without regard to letter case), in name
// or date order, and the header of a file (title, turns, designer, description) read from
// its first lines, and the name of its companion sound.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

class FileSelection {
public:
    // The longest description read: a file's text beyond it is not shown.
    static constexpr std::size_t kMaxDescription = 64 * 1024;

    enum class Order { Name, Date };

    struct Entry {
        std::string name;
        std::filesystem::file_time_type written;
    };

    struct Header {
        std::string title;
        std::string turns;
        std::string designer;
        std::string description;
        bool enciphered = false;
    };

    // The extension the list shows (".scn", ".btl", ...), by status and mode; mode 2 (the
    // caller) lists nothing, shown as the empty text.
    static std::string Extension(bool newScenario, std::int32_t mode);
    // Whether the name ends in the extension, in any letter case.
    static bool Matches(const std::string& name, const std::string& extension);
    // The matching files of the folder: by name (ignoring letter case) or newest first.
    static std::vector<Entry> List(const std::string& folder, bool newScenario, std::int32_t mode,
                                   Order order);
    // The header of a file of that status and mode.
    static Header ReadHeader(std::istream& in, bool newScenario, std::int32_t mode);
    // The companion sound: the name from its first '.' on replaced by ".wav".
    static std::string SoundName(const std::string& fileName);
};
