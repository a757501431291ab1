/*
 * Sizes a list from its content, counting a tree's rows through TreeContentWidth, then limits the
 * result to the screen.
 */
#include "shell/wx/ListWidth.h"

#include <wx/display.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "shell/wx/TreeContentWidth.h"

int ScreenClientWidth(const wxWindow& window) {
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index))
        .GetClientArea()
        .width;
}

int ListWidth(const wxWindow& list, int least, int besides) {
    int content = list.GetBestSize().x;
    // Checked before it converts: the list may be of any window class.
    if (const auto* tree = dynamic_cast<const wxTreeCtrl*>(&list))
        content = std::max(content, TreeContentWidth(*tree));
    // Never below least, because std::clamp needs ordered bounds: a 300-pixel screen with besides
    // 48 leaves 252, so least 320 wins.
    const int most = std::max(least, ScreenClientWidth(list) - besides);
    return std::clamp(content, least, most);
}
