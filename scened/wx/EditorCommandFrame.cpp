#include "scened/wx/EditorCommandFrame.h"

#include "display/MapView.h"
#include "rules/PhaseControl.h"

void EditorCommandFrame::MoveSelected(int x, int y) {
    std::vector<int> positions = SelectedPositions();
    const HexPos from = Map().HotSpot();
    if (positions.empty() || !HexOnMap(from.x, from.y) || !HexOnMap(x, y) || from == HexPos(x, y))
        return;
    Scenario().MoveUnits(from.x, from.y, x, y, positions.data(),
                         static_cast<std::int32_t>(positions.size()), false);
    SetModified(true);
    Map().RedrawHex(from.x, from.y);
    std::vector<int> indexes;
    for (const int p : positions)
        indexes.push_back(p - 1);
    SelectHexUnits(x, y, indexes.data(), static_cast<int>(indexes.size()));
}
