/*
 * Defines the family functions with empty bodies, so a call links but leaves the set unchanged.
 */
#include "tools/artgen/Families.h"
namespace artgen {
void AddSymbolSheet(ArtSet&) {}
void AddExplosions(ArtSet&) {}
void AddMapUnitSheets(ArtSet&) {}
void AddPanelPictures(ArtSet&) {}
void AddPanelFrames(ArtSet&) {}
void AddNationFolders(ArtSet&) {}
void AddScreens(ArtSet&) {}
void AddResources(ArtSet&) {}
} // namespace artgen
