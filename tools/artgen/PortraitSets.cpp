/*
 * Maps a picture number to its portrait set and writes that mapping out as text, one line per
 * portrait.
 */
#include "tools/artgen/PortraitSets.h"

#include "tools/artgen/Nations.h"

namespace artgen {

PortraitSet PortraitOf(int picture) {
    constexpr int kKalvaroCong = 3; // its place in kNations
    if (picture >= kDefaultPortraits)
        return {kKalvaroCong, 5, kNations[kKalvaroCong].id, 'a'};
    // Tens choose the nation: picture 37 gives place 3. Numbers from 50 up have already returned.
    const int n = (picture / 10) % 5;
    return {n, n, kNations[n].id, '@'};
}

std::string UnitsCatalogText() {
    std::string text;
    for (int p = 0; p < kPortraits; ++p) {
        const PortraitSet s = PortraitOf(p);
        text += std::to_string(s.nation);
        if (s.letter != '@')
            text += s.letter;
        text += '\n';
    }
    return text;
}

} // namespace artgen
