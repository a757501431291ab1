// The text source of a map: see data/demo-map.txt for the layout.
#include <sstream>

#include "tools/datagen/MapSource.h"

namespace {

// Reads a hex written as "3,5". The output is set only on success, so a caller never sees half a
// hex.
bool ParseHexText(const std::string& text, HexPos& out) {
    std::stringstream in(text);
    int x = 0, y = 0;
    char comma = 0;
    if (!(in >> x >> comma >> y) || comma != ',')
        return false;
    in >> std::ws;
    // Anything but white space after the second number is refused, so "3,5x" is not read as 3,5.
    if (!in.eof())
        return false;
    out = HexPos(x, y);
    return true;
}

// Turns names joined by '+' into a mask with N as bit 0 and the others clockwise: "N+SE" is 1 + 4
// = 5. Zero means an error, since a valid text names at least one side.
std::int32_t ParseSideNames(const std::string& text) {
    static const char* const names[6] = {"N", "NE", "SE", "S", "SW", "NW"};
    if (text == "ALL")
        return 63;
    std::int32_t sides = 0;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        std::int32_t bit = 0;
        for (int i = 0; i < 6; ++i)
            if (part == names[i])
                bit = 1 << i;
        // One unknown or empty name spoils the whole text, so a misspelt side is reported and not
        // silently dropped.
        if (bit == 0)
            return 0;
        sides |= bit;
    }
    return sides;
}

bool IsTerrainLetter(char c) {
    // The source writes Clear as '.', which Parse turns into the space that the cells and the map
    // file use.
    return c == '.' || (c >= 'a' && c <= 'v');
}

} // namespace

// Works through the source line by line, with the first word choosing what the line does. Lines
// take effect in order and the first error ends the reading, leaving the object partly filled, so
// the map is usable only after a true return.
bool MapSource::Parse(std::istream& in, std::string& error) {
    int lineNumber = 0;
    std::string line;
    // Returns false, so that each error can be reported and returned in one statement.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    // Reads the rows of a terrain or level block up to its "end" line.
    auto readBlock = [&](bool terrain) {
        // The loop runs one pass beyond the last row: with a height of 100, passes 0 to 99 read
        // rows and pass 100 must find "end". It shares the line and the line number with the main
        // loop, so later messages still count correctly.
        for (std::int32_t y = 0; y <= height_; ++y) {
            if (!std::getline(in, line))
                return fail("the block ends early");
            ++lineNumber;
            if (y == height_)
                return line == "end" ? true : fail("expected \"end\"");
            // The length must match exactly, so a trailing space or a carriage return left in the
            // line is an error too.
            if (static_cast<std::int32_t>(line.size()) != width_)
                return fail("a row must hold " + std::to_string(width_) + " characters");
            for (std::int32_t x = 0; x < width_; ++x) {
                const char c = line[x];
                if (terrain) {
                    if (!IsTerrainLetter(c))
                        return fail(std::string("unknown terrain '") + c + "'");
                    SetTerrain(x, y, c == '.' ? ' ' : c);
                } else {
                    // Digits give 0 to 9 and 'a' to 'd' give 10 to 13, the last of the 14 levels.
                    // Any other character leaves -1 and fails.
                    std::int32_t level = -1;
                    if (c >= '0' && c <= '9')
                        level = c - '0';
                    if (c >= 'a' && c <= 'd')
                        level = c - 'a' + 10;
                    if (level < 0)
                        return fail(std::string("unknown level '") + c + "'");
                    SetLevel(x, y, level);
                }
            }
        }
        return true;
    };

    while (std::getline(in, line)) {
        ++lineNumber;
        std::stringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#')
            continue;
        if (keyword == "size") {
            // Sets up a fresh map, so a second size line would discard everything read before it.
            std::int32_t w = 0, h = 0;
            if (!(words >> w >> h) || w < 2 || w % 2 != 0 || h < 1)
                return fail("size needs an even width and a height");
            *this = MapSource(w, h);
        } else if (width_ == 0) {
            // Everything below needs the cells and their size, so no other keyword is accepted
            // before the size.
            return fail("the source must start with its size");
        } else if (keyword == "heights") {
            std::int32_t metres = 0;
            // Levels without a value keep their default: "heights 0 20 40" sets levels 0 to 2 and
            // leaves level 3 at 150. Reading stops at the first word that is not a number.
            for (int level = 0; words >> metres; ++level) {
                if (level >= kLevels)
                    return fail("at most 14 level heights");
                levelHeights_[level] = metres;
            }
        } else if (keyword == "compass") {
            if (!(words >> compass_))
                return fail("compass needs a number");
        } else if (keyword == "climate") {
            if (!(words >> climate_) || climate_ < 0 || climate_ > 5)
                return fail("climate needs a number from 0 to 5");
        } else if (keyword == "terrain" || keyword == "levels") {
            if (!readBlock(keyword == "terrain"))
                return false;
        } else if (keyword == "label") {
            double x = 0, y = 0;
            int font = 0, alignment = 0, colour = 0;
            if (!(words >> x >> y >> font >> alignment >> colour))
                return fail("label needs x y font alignment colour text");
            // The text is the rest of the line, inner spaces included, without the spaces in front
            // of it.
            std::string text;
            std::getline(words >> std::ws, text);
            if (text.empty())
                return fail("label without text");
            AddLabel(x, y, font, alignment, colour, text);
        } else {
            // Any other keyword must be the name of a hexside feature, followed by "path" or
            // "sides".
            const int layer = LayerOfName(keyword);
            if (layer < 0)
                return fail("unknown keyword \"" + keyword + "\"");
            std::string op, item;
            words >> op;
            if (op == "path") {
                std::vector<HexPos> points;
                while (words >> item) {
                    HexPos p;
                    if (!ParseHexText(item, p))
                        return fail("bad hex \"" + item + "\"");
                    points.push_back(p);
                }
                if (points.size() < 2)
                    return fail("a path needs two points");
                // The message gets its own string, so that fail can put the line number in front
                // of it. Existing features are not kept here: crossing a hexside held by another
                // layer of the group is an error.
                std::string message;
                if (!AddPath(layer, points, message))
                    return fail(message);
            } else if (op == "sides") {
                while (words >> item) {
                    // An item reads like "3,4:N+SE", with the hex before the colon and its sides
                    // after it.
                    const std::size_t colon = item.find(':');
                    HexPos p;
                    if (colon == std::string::npos || !ParseHexText(item.substr(0, colon), p))
                        return fail("bad hexside \"" + item + "\"");
                    const std::int32_t sides = ParseSideNames(item.substr(colon + 1));
                    if (sides == 0)
                        return fail("bad directions in \"" + item + "\"");
                    std::string message;
                    if (!AddSides(layer, p.x, p.y, sides, message))
                        return fail(message);
                }
            } else {
                return fail("expected \"path\" or \"sides\" after " + keyword);
            }
        }
    }
    // Reached without a size when the source is empty or holds only blank lines and comments; no
    // single line is to blame, so the message names none.
    if (width_ == 0) {
        error = "the source has no size";
        return false;
    }
    return true;
}
