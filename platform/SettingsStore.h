#pragma once
// The user's settings: integers and texts by section and key, with the programs' own
// section and key names ("Options", "Install"). Keys are case-sensitive. A missing key
// reads as its default. The file store (FileSettings) keeps them in one file under the
// user's configuration folder; MemorySettings keeps them for the run only (tests).

#include <map>
#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The integer a stored text holds: blanks around an optional sign and decimal digits,
    // nothing else, within the range of int; `fallback` for any other text (a damaged or
    // hand-edited value is not taken in part, nor wrapped round into another number).
    static int ParseInt(const std::string& text, int fallback);

    virtual int GetInt(const std::string& section, const std::string& key, int fallback) = 0;
    virtual void SetInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string GetText(const std::string& section, const std::string& key,
                                const std::string& fallback) = 0;
    virtual void SetText(const std::string& section, const std::string& key,
                         const std::string& value) = 0;
    // Writes what changed to lasting storage; true when that worked (or nothing to do).
    virtual bool Flush() { return true; }
};

class MemorySettings : public SettingsStore {
public:
    int GetInt(const std::string& section, const std::string& key, int fallback) override;
    void SetInt(const std::string& section, const std::string& key, int value) override;
    std::string GetText(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
    void SetText(const std::string& section, const std::string& key,
                 const std::string& value) override;
    bool Has(const std::string& section, const std::string& key) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};
