#include "shell/wx/ShowsBattle.h"

#include <wx/toplevel.h>

#include <vector>

void TellBattleReplaced(const wxWindow& frame) {
    // Copied first: a window told may end its modal run, which changes the list's order.
    const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* w : windows) {
        if (w == &frame || w->IsBeingDeleted())
            continue;
        bool over = false;
        for (const wxWindow* p = w->GetParent(); p && !over; p = p->GetParent())
            over = p == &frame;
        if (auto* shows = dynamic_cast<ShowsBattle*>(w); over && shows)
            shows->BattleReplaced();
    }
}
