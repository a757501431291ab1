#pragma once
// The unit panel's pictures: the unit sheets, the hex pane and background, the nations'
// card boxes with the size of each kind, the name plates, the wreck box and the six shift
// buttons. A missing file leaves its picture null or empty.

#include <array>
#include <memory>

#include "common/GameTables.h"
#include "display/BitmapSurface.h"
#include "display/UnitPanel.h"

struct UnitPanel::Pictures {
    using Picture = std::unique_ptr<BitmapSurface>;

    Picture units, unitsAlt, weapons, misc, guns, heavyWeapons, vehicleWeapons, vehicles;
    Picture hexPane, blankBox;
    // Indexed by BoxKind, then nation.
    std::array<std::array<Picture, kNationCount>, 4> boxes;
    // The size of one half of each kind's box.
    std::array<Size, 4> boxSize{};
    Picture namePlate, weaponNamePlate, wreckBox;
    // Left up, pressed, unavailable; then the same for the right button.
    std::array<Picture, 6> shift;

    static Size SizeOf(const Picture& p) {
        return p && p->Exists() ? Size{p->Width(), p->Height()} : Size{};
    }
    Size ShiftSize(int i) const { return SizeOf(shift[i]); }
};
