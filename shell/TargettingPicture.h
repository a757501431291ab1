#pragma once
// The picture of the targetting dialog, composed without windows: a backdrop cell (sky,
// water or the side's fire base) with the support unit's picture, and for aircraft and
// boats the symbol of the scatter direction. Rectangles are given in dialog units and
// turned into pixels by the dialog's scale; pictures are stretched into them, the sheets
// drawn without their key colour.

#include <memory>
#include <string>

#include "platform/Rect.h"

class BitmapSurface;
class Surface;
class UnitNode;

// Dialog units to pixels: x * baseX / 4, y * baseY / 8, as dialog templates measure.
struct DialogScale {
    int baseX = 4;
    int baseY = 8;
    Rect ToPixels(const Rect& units) const;
};

class TargettingPicture {
public:
    // Loads the sheets and backdrops; what is missing draws nothing (a missing water
    // backdrop changes which backdrop is used).
    TargettingPicture();
    ~TargettingPicture();

    // Draws the picture for a support unit of `side` called from the hex (x, y); the
    // symbol cell is the scatter direction's index plus 18.
    void Compose(Surface& out, const DialogScale& scale, const UnitNode& unit, int side, int hexX,
                 int hexY, int scatterDirectionIndex) const;

    // The part of the picture area (in dialog units, from its top-left corner, with a margin)
    // that the unit's picture covers: a heavy weapon's figure stands out below and right of
    // the backdrop; aircraft and boats have the direction symbol below its corner.
    Size UsedArea(const UnitNode& unit) const;

    bool HasWater() const { return water_ != nullptr; }

private:
    enum class Kind { Aloft, Ground, HeavyWeapon };
    Kind KindOf(const UnitNode& unit) const;

    std::unique_ptr<BitmapSurface> guns_, heavyWeapons_, aircraft_, vehicles_, symbols_;
    std::unique_ptr<BitmapSurface> clouds_, water_, firebase_[2];
};
