/*
 * Builds the whole default art set by handing one initially empty ArtSet to each family's Add
 * function in turn, so the order of the calls is the order in which the families add their art.
 */
#include "tools/artgen/Families.h"

namespace artgen {

ArtSet MakeArtSet() {
    ArtSet set;
    AddGroundSheets(set);
    AddTerrainSheet(set);
    AddOpeningTiles(set);
    AddLinearSheets(set);
    AddSideSheet(set);
    AddSymbolSheet(set);
    AddExplosions(set);
    AddMapUnitSheets(set);
    AddPanelPictures(set);
    AddPanelFrames(set);
    AddNationFolders(set);
    AddScreens(set);
    AddResources(set);
    AddObedToolbar(set);
    AddScenedToolbars(set);
    AddGroundSheets3D(set);
    AddTerrainSheets3D(set);
    AddLinearSheets3D(set);
    AddEdgeSheets3D(set);
    AddSymbolSheets3D(set);
    AddVehicles3D(set);
    AddNationFigures3D(set);
    return set;
}

} // namespace artgen
