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
    return set;
}

} // namespace artgen
