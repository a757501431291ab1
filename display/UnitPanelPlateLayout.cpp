#include "display/UnitPanelPlateLayout.h"

#include <algorithm>

namespace {

// A plate's usual text: the first line 3 pixels down, the next 13 pixels lower.
constexpr int kFirstLine = 3;
constexpr int kLineStep = 13;

const std::string kEllipsis = "...";

// The longest start of the text, with an ellipsis, that fits the width (only the ellipsis
// when nothing of the text does).
std::string CutToFit(const std::string& text, int width, int type,
                     const UnitPanelPlateLayout::Measure& measure) {
    std::string cut = text;
    while (!cut.empty() && measure(cut + kEllipsis, type) > width)
        cut.pop_back();
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + kEllipsis;
}

// The text without its leading and trailing spaces.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<Rect> UnitPanelPlateLayout::FormationPlates(const Rect& namePlate, int count, int top) {
    std::vector<Rect> plates;
    const int room = namePlate.top - top;
    const int full = namePlate.Height();
    if (count <= 0 || room <= 0 || full <= 0)
        return plates;
    int shown = count;
    int height = full;
    if (shown * full > room) {
        // Shorter plates share the room; the farthest formations go when even the lowest
        // plates do not all fit.
        shown = std::min(count, room / std::min(kLowestPlate, full));
        if (shown <= 0)
            return plates;
        height = std::min(full, room / shown);
    }
    for (int k = 1; k <= shown; ++k)
        plates.push_back(Rect{namePlate.left, namePlate.top - k * height, namePlate.right,
                              namePlate.top - (k - 1) * height});
    return plates;
}

UnitPanelPlateLayout::Caption UnitPanelPlateLayout::FitCaption(const std::string& text, int width,
                                                               int height, int maxLines,
                                                               int extraLines, int largest,
                                                               const Measure& measure) {
    const int smallest = std::min(kSmallestType, largest);
    // Whether lines of a type, with the extra lines, fit the height.
    auto fitsHeight = [&](int lines, int type) {
        return (lines + extraLines) * type + 2 * kMargin <= height;
    };
    // 1. One line, in the largest type that fits.
    for (int type = largest; type >= smallest; --type)
        if (fitsHeight(1, type) && measure(text, type) <= width)
            return {{text}, type, false};
    // 2. Two lines broken at a space: the break whose wider line is narrowest.
    for (int type = largest; maxLines > 1 && type >= smallest; --type) {
        if (!fitsHeight(2, type))
            continue;
        int best = -1;
        std::string first, second;
        for (std::size_t at = text.find(' '); at != std::string::npos;
             at = text.find(' ', at + 1)) {
            const std::string a = Trimmed(text.substr(0, at));
            const std::string b = Trimmed(text.substr(at + 1));
            if (a.empty() || b.empty())
                continue;
            const int wider = std::max(measure(a, type), measure(b, type));
            if (wider <= width && (best < 0 || wider < best)) {
                best = wider;
                first = a;
                second = b;
            }
        }
        if (best >= 0)
            return {{first, second}, type, false};
    }
    // 3. Cut: on two lines when the height holds them (as many words as fit on the first,
    // the rest cut on the second), else on one line.
    int type = smallest;
    while (type > 1 && !fitsHeight(1, type))
        --type;
    if (maxLines > 1 && fitsHeight(2, type)) {
        std::string first;
        std::size_t rest = 0;
        for (std::size_t at = text.find(' '); at != std::string::npos;
             at = text.find(' ', at + 1)) {
            const std::string a = Trimmed(text.substr(0, at));
            if (a.empty())
                continue;
            if (measure(a, type) > width)
                break;
            first = a;
            rest = at + 1;
        }
        if (!first.empty())
            return {
                {first, CutToFit(Trimmed(text.substr(rest)), width, type, measure)}, type, true};
    }
    return {{CutToFit(text, width, type, measure)}, type, true};
}

std::vector<int> UnitPanelPlateLayout::LineTops(int plateHeight, int lines, int typeHeight) {
    std::vector<int> tops;
    if (lines <= 0)
        return tops;
    const bool usual =
        kFirstLine + (lines - 1) * kLineStep + typeHeight <= plateHeight && typeHeight <= kLineStep;
    if (usual) {
        for (int k = 0; k < lines; ++k)
            tops.push_back(kFirstLine + k * kLineStep);
        return tops;
    }
    const int first = std::max(0, (plateHeight - lines * typeHeight) / 2);
    for (int k = 0; k < lines; ++k)
        tops.push_back(first + k * typeHeight);
    return tops;
}
