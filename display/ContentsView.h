#pragma once
// The map view's contents layer: the hex contents of the 3D views (units standing on their
// hexside anchors with base plates, vehicles seen from their facing, and the 3D marks of
// features, smoke and light, in the painter's order of the 3D terrain) and the switch
// between view modes. In the 2D modes the counters of the layer below are drawn. Three
// small lists of the data folder tell which figure sheet shows a weapon.

#include "display/CounterView.h"
#include "display/WeaponArtLists.h"

class ContentsView : public CounterView {
public:
    static constexpr int kInfantryLetters = 13;

    explicit ContentsView(FireCheck& battle);

    int OnCreate() override;
    void DrawHexRange(int firstX, int firstY, int columns, int rows) override;
    // The View menu's switch; with keepCentre the view stays centred where it was.
    void SetViewMode(ViewMode mode, bool keepCentre);
    // The 3D figure, base, symbol and vehicle sheets, once, in a created window.
    void Load3DUnitSheets();
    // Reads "Info/Misc.dat", "Info/HvyWeapons.dat" and "Info/Guns.dat" of the data folder.
    void ReadWeaponArtLists();
    const WeaponArtLists& ArtLists() const { return artLists; }

protected:
    void DrawHexContents3D(int x, int y);
    void DrawUnits3D(int x, int y);
    bool HasRaisedSouthNeighbour(int x, int y) const;
    void DrawSymbol3D(int cell, Point at);

    SpriteSheetPair infantrySheets[kNationCount][kInfantryLetters];
    SpriteSheetPair baseSheets[kNationCount];
    SpriteSheetPair symbols3D, vehicles3D;
    WeaponArtLists artLists;
    bool loaded3DUnits = false;
};
