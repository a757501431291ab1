#pragma once
// The text of an e-mail or hot-seat battle file. Line by line: the header (lines before it
// are skipped, so the file may sit in an e-mail); in an enciphered file side 0's and side
// 1's password lines; the state line (replay flag and side); the battle text; the middle
// marker; the lines of the turn's log; the trailer (nothing after it is read). In an
// enciphered file every line but the markers goes through one TextCipher position.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class PbemFile {
public:
    static constexpr const char* kHeader = "----- PEM Header -----";
    static constexpr const char* kEncipheredHeader = "----- PEMX Header -----";
    static constexpr const char* kMiddle = "----- PEM Middle -----";
    static constexpr const char* kTrailer = "----- PEM Trailer -----";
    // The largest file read, in bytes.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    struct Content {
        bool enciphered = false;
        std::string passwords[2]; // as stored (hash strings, or plain in older files)
        std::int32_t replayFlag = 0;
        std::int32_t side = 0;
        std::string battle; // the battle text, each line ended by '\n'
        std::string log;    // the log's lines, each ended by '\n'
        // The sum of the battle lines' stored characters as signed 8-bit values (wrapping
        // in 32 bits): the same file gives the same random draws on every machine.
        std::int32_t seed = 0;
    };

    // Takes the whole stream; false when it fails or holds more than kMaxBytes.
    static bool ReadAll(std::istream& in, std::string& text);
    // Parses and checks a whole file; the key word deciphers an enciphered one, which is
    // refused unless allowed. Empty on success, else why the file was refused.
    static std::string Parse(const std::string& text, const std::string& key, bool allowEnciphered,
                             Content& out);
    // Writes the file of the content (enciphered in place: pass it moved when it is not
    // needed afterwards); whether the stream is good.
    static bool Write(std::ostream& out, Content content, const std::string& key);
};
