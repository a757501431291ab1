#pragma once
// One function per family of sheets; each adds its sheets and pictures to the set.

#include "tools/artgen/ArtSet.h"

namespace artgen {

void AddGroundSheets(ArtSet& set);  // Map/2DNormal, 2DSoft, 2DMud, 2DSnow
void AddTerrainSheet(ArtSet& set);  // Map/2DTerrain
void AddOpeningTiles(ArtSet& set);  // Map/2DTrees, 2DJungle, 2DVillages
void AddLinearSheets(ArtSet& set);  // Map/2DTrails ... 2DTrench
void AddSideSheet(ArtSet& set);     // Map/2DSides
void AddSymbolSheet(ArtSet& set);   // Map/2DSymbols
void AddExplosions(ArtSet& set);    // Map/2DExplosions, 3DExplosions
void AddMapUnitSheets(ArtSet& set); // Map/2DUnits ... 2DMisc
void AddPanelPictures(ArtSet& set); // Info/ unit, weapon, gun and vehicle pictures
void AddPanelFrames(ArtSet& set);   // Info/ boxes, plates, shift buttons, backdrops
void AddNationFolders(ArtSet& set); // <nation>/ flag, counters, card boxes
void AddScreens(ArtSet& set);       // cover, victory pictures, turn box
void AddResources(ArtSet& set);     // res/ toolbars, icons, cursors, tree images
void AddObedToolbar(ArtSet& set);   // res/obedToolbar.bmp
void AddScenedToolbars(ArtSet& set); // res/scenedToolbar1.bmp .. 3

// The 3D map.
void AddGroundSheets3D(ArtSet& set);  // Map/3DNormal, 3DSoft, 3DMud, 3DSnow
void AddTerrainSheets3D(ArtSet& set); // Map/3DWater, 3DTerrain, 3DTrees, 3DSnowTrees, 3DBridges
void AddLinearSheets3D(ArtSet& set);  // Map/3DTrails ... 3DTrench
void AddEdgeSheets3D(ArtSet& set);    // Map/3DEdges, 3DHexSides, 3DSides
void AddSymbolSheets3D(ArtSet& set);  // Map/3DSymbols
void AddVehicles3D(ArtSet& set);      // Map/3DVehicles
void AddNationFigures3D(ArtSet& set); // <nation>/3DBases, 3DInfantry<letter>

// Everything above, in a fixed order.
ArtSet MakeArtSet();

} // namespace artgen
