/*
 * Draws a support unit's picture by stretching cells of picture sheets onto a surface, back to
 * front. The constructor loads the sheets once, and KindOf sorts the unit into one of three kinds.
 * Compose goes by the kind to choose backdrop, sheet and rectangle, and UsedArea to report the
 * size, so a change to one has to be matched in the other. A sheet that failed to load stays null
 * and Stretch skips it.
 */
#include "shell/TargettingPicture.h"

#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "display/BitmapSurface.h"
#include "display/TerrainView.h"
#include "shell/UnitCommandRows.h"

namespace {

// A picture of the art folders; null when the file is not there.
std::unique_ptr<BitmapSurface> LoadArt(const std::string& name, bool keyed) {
    const std::optional<std::string> found = TerrainView::FindArtFile(name);
    if (!found)
        return nullptr;
    auto picture = std::make_unique<BitmapSurface>();
    if (!picture->Load(*found))
        return nullptr;
    if (keyed)
        picture->SetColourKeyFromFirstPixel();
    return picture;
}

// Stretches the cell of a picture into the rectangle; nothing without the picture.
void Stretch(Surface& out, const Rect& dst, const BitmapSurface* from, const Rect& cell) {
    if (!from || !from->Pixels())
        return;
    out.StretchBlit(dst, *from->Pixels(), cell, from->SourceOptions(BlitFlags::SourceColourKey));
}

// The cell `index` of a sheet of `perRow` cells of w x h, of which the upper `used` rows.
Rect Cell(int index, int perRow, int w, int h, int used) {
    if (index < 0)
        index = 0;
    // With 4 cells of 260 x 120 per row, index 5 starts at (260, 120). A used height below h cuts
    // off the bottom of the cell.
    return Rect::FromSize(index % perRow * w, index / perRow * h, w, used);
}

} // namespace

Rect DialogScale::ToPixels(const Rect& u) const {
    // Multiplying first keeps the precision of the integer division: with a base of 8 x 16, the
    // units (4, 14, 192, 100) become the pixels (8, 28, 384, 200).
    return {u.left * baseX / 4, u.top * baseY / 8, u.right * baseX / 4, u.bottom * baseY / 8};
}

TargettingPicture::TargettingPicture()
    : guns_(LoadArt("Info/Guns.bmp", true)), heavyWeapons_(LoadArt("Info/HvyWeapons.bmp", true)),
      aircraft_(LoadArt("Info/Aircraft.bmp", true)), vehicles_(LoadArt("Info/Vehicles.bmp", true)),
      symbols_(LoadArt("Map/2DSymbols100.bmp", true)), clouds_(LoadArt("Info/Clouds.bmp", false)),
      water_(LoadArt("Info/Water.bmp", false)), firebase_{LoadArt("Info/Firebase0.bmp", false),
                                                          LoadArt("Info/Firebase1.bmp", false)} {}

TargettingPicture::~TargettingPicture() = default;

TargettingPicture::Kind TargettingPicture::KindOf(const UnitNode& unit) const {
    const VehicleRecord* vehicle =
        unit.Kind() == OobKind::kVehicle ? unit.VehicleRecord() : nullptr;
    const std::uint32_t vehicleFlags = vehicle ? vehicle->flags : 0;
    // A naval vehicle needs the water picture to count as aloft; without it the vehicle falls
    // through to Ground and is drawn on the fire base. The flags are 0 without a vehicle record,
    // so Aloft implies one, and Compose relies on that.
    if ((vehicleFlags & (VehicleFlags::kHelicopter | VehicleFlags::kAircraft)) ||
        ((vehicleFlags & VehicleFlags::kNaval) && water_))
        return Kind::Aloft;
    const WeaponRecord* weapon = unit.WeaponRecord();
    if (!vehicle && weapon && !weapon->HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun))
        return Kind::HeavyWeapon;
    return Kind::Ground;
}

Size TargettingPicture::UsedArea(const UnitNode& unit) const {
    switch (KindOf(unit)) {
    case Kind::Aloft:
        return {196, 112};
    case Kind::HeavyWeapon:
        // The far corner of Compose's heavy weapon rectangle, 232 x 155, plus a few units of
        // margin.
        return {236, 160};
    case Kind::Ground:
        break;
    }
    return {196, 104};
}

void TargettingPicture::Compose(Surface& out, const DialogScale& scale, const UnitNode& unit,
                                int side, int hexX, int hexY, int scatterDirectionIndex) const {
    const VehicleRecord* vehicle =
        unit.Kind() == OobKind::kVehicle ? unit.VehicleRecord() : nullptr;
    const std::uint32_t vehicleFlags = vehicle ? vehicle->flags : 0;
    const Rect backdropRect = scale.ToPixels({4, 14, 192, 100});
    const Rect backdropCell = Cell(BackdropCell(unit, hexX, hexY), 2, 260, 120, 120);
    const bool flies = (vehicleFlags & (VehicleFlags::kHelicopter | VehicleFlags::kAircraft)) != 0;
    if (KindOf(unit) == Kind::Aloft) {
        Stretch(out, backdropRect, flies ? clouds_.get() : water_.get(), backdropCell);
        const bool aircraft = (vehicleFlags & VehicleFlags::kAircraft) != 0;
        // Aircraft have their own sheet with 2 cells per row; helicopters and boats share the
        // vehicle sheet with 4.
        const int perRow = aircraft ? 2 : 4;
        Stretch(out, backdropRect, aircraft ? aircraft_.get() : vehicles_.get(),
                Cell(vehicle->picture, perRow, 260, 120, 120));
        // The symbol is a fixed 64 x 64 pixels whatever the scale, and hangs 16 pixels below the
        // backdrop.
        const Rect symbol{backdropRect.right - 64, backdropRect.bottom - 48, backdropRect.right,
                          backdropRect.bottom + 16};
        // Index 0 is cell 18, the seventh of the second row, at (384, 64).
        Stretch(out, symbol, symbols_.get(), Cell(scatterDirectionIndex + 18, 12, 64, 64, 64));
        return;
    }
    const WeaponRecord* weapon = unit.WeaponRecord();
    const bool onWater = weapon && (weapon->flags & 0x8000) && water_;
    const BitmapSurface* base = onWater ? water_.get() : firebase_[side == 1 ? 1 : 0].get();
    Stretch(out, backdropRect, base, backdropCell);
    const Rect gunRect = scale.ToPixels({4, 38, 192, 98});
    // Tested before the weapon, so a vehicle that also has a weapon record is still drawn as a
    // vehicle. Only the upper 85 of the cell's 120 rows are used here.
    if (vehicle) {
        Stretch(out, gunRect, vehicles_.get(), Cell(vehicle->picture, 4, 260, 120, 85));
    } else if (KindOf(unit) == Kind::Ground && weapon) {
        Stretch(out, gunRect, guns_.get(), Cell(weapon->picture, 2, 260, 85, 85));
    } else if (weapon) {
        Stretch(out, scale.ToPixels({44, 40, 232, 155}), heavyWeapons_.get(),
                Cell(weapon->picture, 3, 179, 110, 110));
    }
}
