#pragma once
// Which nations have a folder of their own in the data folder: the dialogs offer only
// those (and always the nation of the node they edit).

#include <bitset>
#include <cstdint>
#include <string>

class NationFolders {
public:
    NationFolders() = default;
    // Looks for each nation's keyword folder in the data folder.
    static NationFolders Scan(const std::string& dataFolder);
    // Every nation, for tests.
    static NationFolders All();

    bool Has(std::int32_t nation) const { return nation >= 0 && nation < 40 && present_[nation]; }
    void Set(std::int32_t nation, bool on = true) {
        if (nation >= 0 && nation < 40)
            present_[nation] = on;
    }

private:
    std::bitset<40> present_;
};
