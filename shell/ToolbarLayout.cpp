/*
 * Chooses a toolbar's buttons for the screen width and breaks them into rows. The layouts are
 * parsed from a text resource on first use and kept; ForScreen copies one out, WrapToolBar marks
 * the separators at which a row ends, and ToolBarRows turns those marks into rows. An id of 0 is a
 * separator throughout.
 */
#include "shell/ToolbarLayout.h"

#include <sstream>
#include <string>

#include "res/ResourceTexts.h"

namespace {

// The layouts of the resource, complete one first.
struct StoredLayout {
    int bitmap = 0;
    int minWidth = 0;
    std::vector<int> entries;
};

std::vector<StoredLayout> ReadLayouts() {
    std::vector<StoredLayout> layouts;
    std::istringstream in(ResourceText("ToolbarLayouts"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "layout") {
            StoredLayout l;
            words >> l.bitmap >> l.minWidth;
            layouts.push_back(l);
            continue;
        }
        if (layouts.empty())
            continue;
        // Reads the whole line again, since its first word is already gone from the other stream.
        std::istringstream ids(line);
        int id = 0;
        while (ids >> id)
            layouts.back().entries.push_back(id);
    }
    return layouts;
}

const std::vector<StoredLayout>& Layouts() {
    static const std::vector<StoredLayout> layouts = ReadLayouts();
    return layouts;
}

int EntryWidth(int id) {
    return id == 0 ? kToolSeparatorWidth : kToolButtonWidth;
}

} // namespace

ToolbarLayout ToolbarLayout::ForScreen(int screenWidth, bool complete) {
    const auto& layouts = Layouts();
    // The first layout that fits wins, so the resource has to list them from wide to narrow; the
    // last one serves any screen narrower still.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if ((i == 0 && complete) || screenWidth >= layouts[i].minWidth || i + 1 == layouts.size())
            return {layouts[i].bitmap, layouts[i].entries};
    return {};
}

std::vector<bool> WrapToolBar(const std::vector<int>& entries, int width) {
    std::vector<bool> wraps(entries.size(), false);
    int x = 0;              // right edge of the row so far
    int lastSeparator = -1; // on this row, never the bar's first entry
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int w = EntryWidth(entries[i]);
        x += w;
        if (entries[i] == 0) {
            if (i != 0)
                lastSeparator = static_cast<int>(i);
            continue;
        }
        // With buttons of 24, separators of 8 and a width of 100, two buttons, a separator and two
        // more reach 104; 104 + 12 passes 100, so the separator is marked and the new row starts
        // at 48. A row without a separator runs on unbroken.
        if (x + w / 2 >= width && lastSeparator >= 0) {
            wraps[lastSeparator] = true;
            // The new row holds what followed the marked separator.
            x = 0;
            for (std::size_t j = lastSeparator + 1; j <= i; ++j)
                x += EntryWidth(entries[j]);
            lastSeparator = -1;
        }
    }
    return wraps;
}

std::vector<std::vector<int>> ToolBarRows(const std::vector<int>& entries,
                                          const std::vector<bool>& wraps) {
    std::vector<std::vector<int>> rows(1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i < wraps.size() && wraps[i]) {
            rows.emplace_back();
            continue;
        }
        // Rows hold positions in entries, not ids; a marked separator belongs to no row.
        rows.back().push_back(static_cast<int>(i));
    }
    return rows;
}
