// The unit panel's cards: box, picture, name plate, value lines and status words of one
// unit, in the normal and the detail view.

#include <algorithm>
#include <cstdio>

#include "common/GameTables.h"
#include "common/MapTables.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "display/UnitPanel.h"
#include "display/UnitPanelPictures.h"
#include "display/UnitPanelPlateLayout.h"
#include "rules/FireCheck.h"

namespace {

// How a weapon's card is laid out, from its record's flags.
enum class WeaponClass {
    None,        // not a weapon
    CrewedFixed, // towed or fixed with 0x20: unit box, heavy-weapon picture
    Misc,        // 0x20 alone: leader box, misc picture
    Gun,         // towed or fixed without 0x20: vehicle box, gun picture
    Crewed,      // a crew above 1, not on a vehicle: unit box, heavy-weapon picture
    Plain,       // weapon box, weapon or vehicle-weapon picture
};

// One of the two bits is enough: ClassOf tests the pair with a plain &, so towed and fixed guns
// are classed alike and only DrawCrewedWeaponLines tells them apart.
constexpr std::uint32_t kTowedOrFixed = WeaponFlags::kTowedGun | WeaponFlags::kFixedGun;
constexpr std::uint32_t kInCrewedDisplay = 0x10000; // the strength is shown in brackets

// The order of the tests decides the class. The mount flags and 0x20 are weighed before the crew,
// so a towed gun with a crew of 5 is Gun (or CrewedFixed with 0x20) and never Crewed. Box,
// picture, name plate and value lines all follow from this result, so a new class needs a case in
// each of them.
WeaponClass ClassOf(const UnitNode* type) {
    if (!type || type->Kind() != OobKind::kWeapon)
        return WeaponClass::None;
    const WeaponRecord* r = type->WeaponRecord();
    // A weapon without a record still gets a card, the plain one, so code that handles Plain has
    // to test the record again before reading it.
    if (!r)
        return WeaponClass::Plain;
    const std::uint32_t f = r->flags;
    const bool notCrewed = (f & WeaponFlags::kNotCrewedGun) != 0;
    if ((f & kTowedOrFixed) && notCrewed)
        return WeaponClass::CrewedFixed;
    if (notCrewed)
        return WeaponClass::Misc;
    if (f & kTowedOrFixed)
        return WeaponClass::Gun;
    // A weapon on a vehicle stays Plain whatever its crew: with a crew of 3 it is Crewed off a
    // vehicle and Plain on one.
    if (r->crew > 1 && !(f & WeaponFlags::kOnVehicle))
        return WeaponClass::Crewed;
    return WeaponClass::Plain;
}

// The crewed weapons' layout of value lines also serves the guns.
bool HasCrewLines(WeaponClass c) {
    return c == WeaponClass::CrewedFixed || c == WeaponClass::Crewed || c == WeaponClass::Gun;
}

// Graded against a full value: a third or less poor, two thirds or less fair, below full
// good, full white.
Colour Graded(std::int32_t value, std::int32_t full) {
    // Integer division sets the limits. Of a full 10, 0 to 3 are orange, 4 to 6 yellow, 7 to 9
    // green and 10 or more white. With a full value of 0, a value of 0 is orange.
    if (value <= full / 3)
        return UnitPanel::kPoorOrange;
    // Doubled before the division, so the rounding is done once: for a full 5 the limit is 10 / 3
    // = 3, where 2 * (5 / 3) would give 2.
    if (value <= 2 * full / 3)
        return UnitPanel::kFairYellow;
    if (value < full)
        return UnitPanel::kGoodGreen;
    return UnitPanel::kWhite;
}

// For percentages, with fixed limits instead of Graded's thirds: 50 is still orange, 75 still
// yellow, 76 to 99 green, and 100 or more white.
Colour ConditionGraded(std::int32_t percent) {
    if (percent <= 50)
        return UnitPanel::kPoorOrange;
    if (percent <= 75)
        return UnitPanel::kFairYellow;
    if (percent < 100)
        return UnitPanel::kGoodGreen;
    return UnitPanel::kWhite;
}

// The movement left of an allowance and its colour: over-spent shows 0 in poor orange.
Colour MoveShown(std::int32_t allowance, std::int32_t used, std::int32_t& left) {
    // The caller prints `left`, so it is set on each path and never leaves here below 0.
    left = allowance - used;
    if (left < 0) {
        left = 0;
        return UnitPanel::kPoorOrange;
    }
    // The test for equality is needed for small allowances: with 2 of 2 used, `left` is 0 and 2 /
    // 3 is 0 too, so the comparison alone would miss it. Of 12, 0 to 3 left are orange, 4 to 7
    // yellow, 8 to 11 green and 12 white; unlike in Graded, exactly a third already counts as the
    // better grade.
    if (used == allowance || left < allowance / 3)
        return UnitPanel::kPoorOrange;
    if (left < 2 * allowance / 3)
        return UnitPanel::kFairYellow;
    return used > 0 ? UnitPanel::kGoodGreen : UnitPanel::kWhite;
}

// The arguments go through C varargs, so each must fit its conversion: a string is handed over as
// a char pointer, never as a std::string.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    // Text beyond 255 characters is cut and still terminated, so an overlong name is shortened
    // instead of running past the buffer.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A card's picture cell of a sheet with `perRow` cells of `cell` size; false for a
// negative picture number.
bool Cell(std::int32_t picture, int perRow, Size cell, Point& source) {
    // `source` is left as it was when the number is negative, so callers draw only on true.
    if (picture < 0)
        return false;
    // The remainder gives the column and the quotient the row: picture 7 on a sheet of five 108 by
    // 94 cells a row is column 2, row 1, at (216, 94).
    source = {picture % perRow * cell.width, picture / perRow * cell.height};
    return true;
}

} // namespace

// The result picks both the nation's picture and the entry of boxSize. The weapon cases must agree
// with DrawCardPicture, which centres each class's picture on the width of the box named here. A
// missing unit or type counts as a weapon box.
UnitPanel::BoxKind UnitPanel::CardBoxKind(const Node* unit) const {
    const UnitNode* type = unit ? unit->value.type : nullptr;
    if (!type)
        return kWeaponBox;
    switch (type->Kind()) {
    case OobKind::kVehicle:
        return kVehicleBox;
    case OobKind::kSquad:
        return kUnitBox;
    case OobKind::kLeader:
        return kLeaderBox;
    default:
        break;
    }
    switch (ClassOf(type)) {
    case WeaponClass::CrewedFixed:
    case WeaponClass::Crewed:
        return kUnitBox;
    case WeaponClass::Misc:
        return kLeaderBox;
    case WeaponClass::Gun:
        return kVehicleBox;
    default:
        return kWeaponBox;
    }
}

// Fog is asked about a side, not about a single unit: the side is looked up for the unit's type in
// the hex now shown. The unit must not be null; DrawCard has turned that case away before its
// helpers get here.
bool UnitPanel::IsHiddenSide(const Node* unit) const {
    return battle_.IsHiddenByFog(battle_.SideAt(unit->value.type, hexX_, hexY_));
}

bool UnitPanel::IsDetailKnown(const Node* unit) const {
    // This makes known detail imply a side that is not hidden, so code that has tested for known
    // detail need not test the side as well.
    if (IsHiddenSide(unit))
        return false;
    const std::int32_t side = battle_.SideAt(unit->value.type, hexX_, hexY_);
    // A side in view can still have its detail withheld: that happens when the opposing side is
    // under fog and HexHasCombatUnits is false for the hex.
    return !(battle_.IsHiddenByFog(OtherSide(side)) && !battle_.HexHasCombatUnits(hexX_, hexY_));
}

void UnitPanel::ValueLine(Canvas& dc, const std::string& text, Rect r, unsigned format,
                          Colour colour) {
    // The callers give rectangles in card coordinates, so DrawCard must have set cardOrigin_
    // first. A line at left 106 on a card starting at x 200 is drawn at 306.
    r = r.Offset(cardOrigin_.x, cardOrigin_.y);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kBlack);
    // The shadow goes first so that the coloured text lies over it, and the transparent background
    // keeps the second drawing from wiping out the first. The font is whatever the caller has
    // selected.
    dc.DrawText(text, r.Offset(1, 1), format);
    dc.SetTextColour(colour);
    dc.DrawText(text, r, format);
    dc.SetTextColour(kWhite);
}

// Draws from the back to the front: box, picture, name plate, value lines, status words. Each
// later step may cover an earlier one, so the order matters.
void UnitPanel::DrawCard(Canvas& dc, const Node* unit, bool selected) {
    if (!unit || !unit->value.type)
        return;
    // ValueLine and DrawStatusWords place their text from this copy, while the picture and the
    // name plate read cursor_ itself.
    cardOrigin_ = cursor_;
    const Pictures& p = *pictures_;
    const PlacedUnit& u = unit->value;
    // 1. Box: the left half unselected, the right half selected.
    const BitmapSurface* box = nullptr;
    Size size{};
    // A destroyed unit of whatever kind lies in the wreck box, which has the vehicle box's size
    // and depends on no nation.
    if (u.HasStatus(UnitStatus::kDestroyed)) {
        box = p.wreckBox.get();
        size = p.boxSize[kVehicleBox];
    } else {
        const BoxKind kind = CardBoxKind(unit);
        box = NationBox(kind, u.type->Nation());
        size = p.boxSize[kind];
        // Only weapons have this second choice. The size has to change together with the box,
        // because the selected half is found at one box width from the left.
        if (!box && u.type->Kind() == OobKind::kWeapon) {
            box = NationBox(kWeaponBox, u.type->Nation());
            size = p.boxSize[kWeaponBox];
        }
        // Without its nation's box nothing of the card is drawn; the row keeps its place.
        if (!box)
            return;
    }
    DrawPicture(box, cursor_, size, {selected ? size.width : 0, 0});
    DrawCardPicture(unit);
    DrawNamePlate(dc, unit);
    // Set after the name plate, not before, since DrawPlateLines leaves the card name font
    // selected and ValueLine selects none.
    dc.SetFont(valueFont_);
    switch (u.type->Kind()) {
    case OobKind::kVehicle:
    case OobKind::kSquad:
        DrawMenLines(dc, unit);
        break;
    case OobKind::kLeader:
        DrawLeaderLines(dc, unit);
        break;
    default:
        // The two weapon layouts guard knowledge differently. DrawCrewedWeaponLines runs for units
        // of unknown detail too and masks its values line by line; DrawOtherWeaponLines masks
        // nothing and so is called only when the detail is known.
        if (HasCrewLines(ClassOf(u.type)))
            DrawCrewedWeaponLines(dc, unit);
        else if (IsDetailKnown(unit))
            DrawOtherWeaponLines(dc, unit);
        break;
    }
    // The status words tell the unit's present state, which has no place among book values.
    if (!detailView_)
        DrawStatusWords(dc, unit);
}

// Men and vehicles return from the first switch; weapons go on to the second. Each sheet has its
// own cell size and cells per row, and a unit with a negative picture number simply gets no
// picture.
void UnitPanel::DrawCardPicture(const Node* unit) {
    const Pictures& p = *pictures_;
    const PlacedUnit& u = unit->value;
    const Point at = cursor_;
    Point src;
    switch (u.type->Kind()) {
    case OobKind::kSquad:
    case OobKind::kLeader: {
        // Both sheets are read at the same cell number. When the gas mask sheet is not loaded the
        // ordinary picture is used, and DrawStatusWords writes the mask as a word instead.
        const BitmapSurface* sheet =
            u.HasStatus(UnitStatus::kGasMask) && p.unitsAlt ? p.unitsAlt.get() : p.units.get();
        if (Cell(u.type->Picture(), 5, {108, 94}, src))
            DrawPicture(sheet, at, {108, 94}, src);
        return;
    }
    case OobKind::kVehicle: {
        if (Cell(u.type->Picture(), 4, {260, 120}, src))
            DrawPicture(p.vehicles.get(), {at.x, at.y + 4}, {260, 120}, src);
        // A vehicle facing no single direction gets no facing symbol.
        const int facing = u.facing.IndexOf();
        // Facings 0 to 5 take cells 18 to 23, the right half of the sheet's second row: facing 2
        // is cell 20, column 8 of row 1, at (512, 64). A wreck gets no symbol.
        if (!u.HasStatus(UnitStatus::kDestroyed) && facing < 6 &&
            Cell(facing + 18, 12, {64, 64}, src))
            DrawPicture(symbolSheet_, {at.x + 140, at.y + 67}, {64, 64}, src);
        return;
    }
    default:
        break;
    }
    const std::int32_t picture = u.type->Picture();
    switch (ClassOf(u.type)) {
    case WeaponClass::Misc:
        // Half the cell's width, 54, is taken from the middle of the box, which centres the
        // picture whatever the loaded box measures. The other classes do the same with 130, 89 and
        // 19, so a change of cell width needs both numbers changed.
        if (Cell(picture, 5, {108, 110}, src))
            DrawPicture(p.misc.get(), {at.x + p.boxSize[kLeaderBox].width / 2 - 54, at.y + 4},
                        {108, 110}, src);
        break;
    case WeaponClass::Gun:
        if (Cell(picture, 2, {260, 120}, src))
            DrawPicture(p.guns.get(), {at.x + p.boxSize[kVehicleBox].width / 2 - 130, at.y + 4},
                        {260, 120}, src);
        break;
    case WeaponClass::CrewedFixed:
    case WeaponClass::Crewed:
        if (Cell(picture, 3, {179, 110}, src))
            DrawPicture(p.heavyWeapons.get(), {at.x + p.boxSize[kUnitBox].width / 2 - 89, at.y + 6},
                        {179, 110}, src);
        break;
    default: {
        // Without a record the weapon counts as not on a vehicle and its cell is taken from the
        // weapons sheet.
        const WeaponRecord* r = u.type->WeaponRecord();
        const bool onVehicle = r && r->HasFlag(WeaponFlags::kOnVehicle);
        if (Cell(picture, 10, {38, 130}, src))
            DrawPicture(onVehicle ? p.vehicleWeapons.get() : p.weapons.get(),
                        {at.x + p.boxSize[kWeaponBox].width / 2 - 19, at.y - 4}, {38, 130}, src);
        break;
    }
    }
}

void UnitPanel::DrawPlate(const BitmapSurface* plate, const Rect& r) {
    if (!plate || !plate->Exists())
        return;
    const Size full{plate->Width(), plate->Height()};
    const int h = r.Height();
    // A rectangle at least as high as the picture gets it whole and unstretched at its top; the
    // rectangle's width is not used in either case.
    if (h >= full.height) {
        DrawPicture(plate, {r.left, r.top}, full, {0, 0});
        return;
    }
    // A lower plate keeps the picture's top and bottom edges and leaves out its middle.
    const int bottom = h / 2;
    // The upper piece takes the odd row, so the two pieces meet without a gap. For a height of 21
    // and a picture 34 high, 11 rows come from the top and 10 from row 24 on.
    DrawPicture(plate, {r.left, r.top}, {full.width, h - bottom}, {0, 0});
    DrawPicture(plate, {r.left, r.bottom - bottom}, {full.width, bottom},
                {0, full.height - bottom});
}

const UnitPanelPlateLayout::Caption& UnitPanel::PlateCaption(Canvas& dc, const std::string& text,
                                                             Size plate, int maxLines,
                                                             int extraLines, int largest) {
    // The key holds each argument that can change the fit. The face and style of cardNameFont_ are
    // not in it, so cached captions hold only while those stay the same.
    CaptionKey key{text, plate.width, plate.height, maxLines, extraLines, largest};
    auto at = captions_.find(key);
    if (at == captions_.end()) {
        // Measuring is the slow part of drawing a card, and the names repeat.
        const auto measure = [&](const std::string& s, int type) {
            Font font = cardNameFont_;
            font.height = type;
            // Measuring changes the canvas font, and only when the caption was not cached, so
            // callers must select their own font before they draw.
            dc.SetFont(font);
            return dc.TextExtent(s).width;
        };
        // The text keeps 2 pixels off each side of the plate.
        at = captions_
                 .emplace(std::move(key),
                          UnitPanelPlateLayout::FitCaption(text, plate.width - 4, plate.height,
                                                           maxLines, extraLines, largest, measure))
                 .first;
    }
    // The reference stays good while more captions are added, since a std::map does not move its
    // entries. DrawNamePlate relies on that: it still reads the first caption after asking for a
    // second.
    return at->second;
}

void UnitPanel::DrawPlateLines(Canvas& dc, const Rect& plate, const std::vector<PlateLine>& lines) {
    int tallest = 0;
    for (const PlateLine& l : lines)
        tallest = std::max(tallest, l.type);
    // The spacing is worked out once from the tallest type, so lines in a smaller type keep the
    // same distance as the others.
    const std::vector<int> tops =
        UnitPanelPlateLayout::LineTops(plate.Height(), static_cast<int>(lines.size()), tallest);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Font font = cardNameFont_;
        font.height = lines[k].type;
        dc.SetFont(font);
        dc.SetTextColour(lines[k].colour);
        // The rectangle has the plate's full height from each line's own top; with top alignment
        // only its top and width place the text.
        dc.DrawText(lines[k].text,
                    Rect::FromSize(plate.left, plate.top + tops[k], plate.Width(), plate.Height()),
                    TextFormat::Centre | TextFormat::Top);
    }
    dc.SetTextColour(kWhite);
    dc.SetFont(cardNameFont_);
}

// Puts together the plate's lines and draws them at once, then in the detail view adds the
// formation plates above. What the player may not know is replaced or dropped here, before any
// text is measured.
void UnitPanel::DrawNamePlate(Canvas& dc, const Node* unit) {
    const Pictures& p = *pictures_;
    const PlacedUnit& u = unit->value;
    const UnitNode* type = u.type;
    const WeaponClass wc = ClassOf(type);
    const bool isWeapon = type->Kind() == OobKind::kWeapon;
    const BitmapSurface* plate =
        wc == WeaponClass::Plain ? p.weaponNamePlate.get() : p.namePlate.get();
    const Size plateSize =
        Pictures::SizeOf(wc == WeaponClass::Plain ? p.weaponNamePlate : p.namePlate);
    // On the wide boxes the plate is centred on a third of the box's width: with a box of 300 and
    // a plate of 100 it starts at 50. Other cards start it at 6. DrawStatusWords repeats this sum
    // so that its words line up with the plate; change both together.
    const bool wide = type->Kind() == OobKind::kVehicle || wc == WeaponClass::Gun;
    const int plateX = wide ? p.boxSize[kVehicleBox].width / 3 - plateSize.width / 2 : 6;
    const Rect nameRect =
        Rect::FromSize(cursor_.x + plateX, cursor_.y + 88, plateSize.width, plateSize.height);
    DrawPicture(plate, {nameRect.left, nameRect.top}, plateSize, {0, 0});
    const bool hidden = IsHiddenSide(unit);
    const bool open = IsDetailKnown(unit);
    const int full = cardNameFont_.height;

    // The plate's own lines: a caption that may take two lines, then a second text.
    std::vector<PlateLine> lines;
    auto addCaption = [&](const UnitPanelPlateLayout::Caption& c, Colour colour) {
        for (const std::string& line : c.lines)
            lines.push_back({line, colour, c.typeHeight});
    };
    if (type->Kind() == OobKind::kLeader) {
        const OobNode* formation = type->Parent();
        // A leader's plate names the formation first and the leader below it. With no parent, or
        // on a hidden side, the first text is "Unknown".
        const bool named = formation && !hidden;
        const auto& first = PlateCaption(dc, named ? formation->Name().str() : "Unknown", plateSize,
                                         2, hidden ? 0 : 1, full);
        // The highlight compares nodes, not names, so two formations of the same name are not
        // confused.
        addCaption(first, named && detailView_ && formation == highlighted_ ? kGold : kWhite);
        if (!hidden) {
            // Once the formation's name has been broken, the leader's name may be no larger than
            // that type, and the number of lines already taken is passed on so that its fit allows
            // for them.
            const bool broken = first.lines.size() > 1;
            addCaption(PlateCaption(
                           dc,
                           Format("%s (%s)", type->Name().c_str(), QualityLetter(type->Quality())),
                           plateSize, 1, static_cast<int>(first.lines.size()),
                           broken ? first.typeHeight : full),
                       u.HasStatus(UnitStatus::kOutOfCommand) ? kFeatureYellow : kWhite);
        }
    } else {
        const LoadRecord* load = isWeapon ? RuleParams::CurrentLoad(unit) : nullptr;
        std::string name = type->Name().str();
        if (detailView_ && isWeapon && open && load)
            name = load->name.str();
        // Only a squad loses its name here; vehicles and weapons of a hidden side keep theirs.
        if (type->Kind() == OobKind::kSquad && hidden)
            name = "Unknown";
        std::string second;
        const WeaponRecord* r = type->WeaponRecord();
        if (isWeapon && open && r) {
            const bool onVehicle = r->HasFlag(WeaponFlags::kOnVehicle);
            const std::int32_t loads = static_cast<std::int32_t>(r->loads.Count());
            if (detailView_) {
                // Counts the loads besides the one named on the plate: with three loads it reads
                // "+2", with one nothing.
                if (loads > 1)
                    second = Format("+%d", loads - 1);
            } else if ((r->crew < 2 || onVehicle) &&
                       (!onVehicle || r->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide) ||
                        u.strength > 1)) {
                // Off a vehicle the count is shown even when it is 1, as "x1". On a vehicle a
                // count of 1 is left out unless the single-use and suicide flag test lets it
                // through. A weapon with a crew of 2 or more off a vehicle gets no count on its
                // plate.
                second = Format(r->HasFlag(kInCrewedDisplay) ? "(x%d)" : "x%d", u.strength);
            }
        }
        // Room for one more line is asked for only when there is a second text, so a name standing
        // alone can use the whole plate.
        const auto& caption = PlateCaption(dc, name, plateSize, 2, second.empty() ? 0 : 1, full);
        addCaption(caption, kWhite);
        if (!second.empty())
            lines.push_back({second, kWhite, caption.lines.size() > 1 ? caption.typeHeight : full});
    }
    DrawPlateLines(dc, nameRect, lines);

    // The detail view stacks the formations above a non-weapon's name plate, nearest first.
    if (!detailView_ || isWeapon || hidden)
        return;
    std::vector<const OobNode*> above;
    const OobNode* f = type->Parent();
    // The leader's own formation is already on the name plate, so the stack starts one level
    // higher.
    if (type->Kind() == OobKind::kLeader && f)
        f = f->Parent();
    for (; f; f = f->Parent())
        above.push_back(f);
    // A non-weapon's name plate is the unit plate the formations' plates repeat.
    const std::vector<Rect> plates =
        UnitPanelPlateLayout::FormationPlates(nameRect, static_cast<int>(above.size()), cursor_.y);
    // Goes by the rectangles the layout returned, so formations without one are left out. There
    // must never be more rectangles than formations, as above[k] is read without a test.
    for (std::size_t k = 0; k < plates.size(); ++k) {
        DrawPlate(p.namePlate.get(), plates[k]);
        // addCaption appends to this same list, so the lines of the plate drawn before have to go
        // first.
        lines.clear();
        addCaption(PlateCaption(dc, above[k]->Name().str(), {plates[k].Width(), plates[k].Height()},
                                2, 0, full),
                   above[k] == highlighted_ ? kGold : kWhite);
        DrawPlateLines(dc, plates[k], lines);
    }
}

// Each value has its fixed row, 14 pixels below the one before and 18 high, whether or not the
// others are drawn. A row shows the present value, the book value in the detail view, or a
// question mark or rough label when the player may not know it.
void UnitPanel::DrawMenLines(Canvas& dc, const Node* unit) {
    const PlacedUnit& u = unit->value;
    const UnitNode* type = u.type;
    const bool vehicle = type->Kind() == OobKind::kVehicle;
    const VehicleRecord* vr = type->VehicleRecord();
    const bool hidden = IsHiddenSide(unit);
    const bool open = IsDetailKnown(unit);
    const bool destroyed = u.HasStatus(UnitStatus::kDestroyed);
    const int x = vehicle ? 140 : 106;
    auto line = [&](int top, int bottom) { return Rect{x, top, x + 100, bottom}; };
    const unsigned left = TextFormat::Left | TextFormat::Top;

    // Men.
    const std::int32_t n = detailView_ ? type->Strength() : u.strength;
    // Squads of a hidden side still show their exact number where the terrain does not conceal
    // them; a hidden vehicle never does and gets the size label.
    if (!hidden || (!vehicle && !battle_.IsConcealingTerrain(hexX_, hexY_))) {
        if (!detailView_ || !vehicle)
            ValueLine(dc, Format("%d %s", n, n == 1 ? "Man" : "Men"), line(14, 32), left,
                      Graded(n, type->Strength()));
        else
            ValueLine(dc, Format("%s %d", "Armor", vr ? vr->armor : 0), line(14, 32), left, kWhite);
    } else {
        ValueLine(dc, Format("%s Men", SizeLabel(n).c_str()), line(14, 32), left, kWhite);
    }
    // Morale.
    if (hidden) {
        ValueLine(dc, "Morale ?", line(28, 46), left, kWhite);
    } else {
        const std::int32_t q = type->Quality();
        const std::int32_t g = detailView_ ? q : battle_.EffectiveMorale(unit);
        // Measured in steps below the type's own quality: for a quality of 5, a morale of 4 is
        // yellow, 3 or less orange, and 5 or more white.
        const Colour c = g == q - 1 ? kFairYellow : g < q - 1 ? kPoorOrange : kWhite;
        // With no men left or a morale of 0 or less there is no letter to show, so QualityLetter
        // is asked only for values above 0.
        ValueLine(dc, n > 0 && g > 0 ? Format("%s %s", "Morale", QualityLetter(g)) : "No Morale",
                  line(28, 46), left, c);
    }
    // Status.
    if (detailView_ && open && vr) {
        ValueLine(dc, Format("%s %c", "Reliability", ReliabilityLetter(vr->reliability)),
                  line(42, 60), left, kWhite);
    } else if (!open && !destroyed) {
        ValueLine(dc, "Status ?", line(42, 60), left, kWhite);
    } else {
        // A destroyed unit reads 0% even when its detail is not known, because the branch above
        // leaves it out. Squads in the detail view, having no vehicle record, come here and read
        // 100%.
        const std::int32_t c = destroyed ? 0 : detailView_ ? 100 : u.condition;
        ValueLine(dc, Format("%s %d%%", "Status", c), line(42, 60), left,
                  destroyed ? kPoorOrange : ConditionGraded(c));
    }
    // Move.
    if (hidden) {
        ValueLine(dc, "Move ?", line(56, 74), left, kWhite);
    } else {
        const std::int32_t a = battle_.MoveAllowance(unit);
        const std::int32_t used = detailView_ ? 0 : u.movementUsed;
        std::int32_t m = 0;
        const Colour c = MoveShown(a, used, m);
        // Each of the formats must take one text and one number. A vehicle with both flags shows
        // only the diving sign, as that is tested first.
        const char* format = vr && vr->HasFlag(VehicleFlags::kDiving)       ? "%s %d^"
                             : vr && vr->HasFlag(VehicleFlags::kAmphibious) ? "%s %d~"
                                                                            : "%s %d";
        ValueLine(dc, Format(format, "Move", m), line(56, 74), left, c);
    }
    // Capacity and riders, or going to ground.
    if (vehicle && !destroyed) {
        // A transport of a hidden side fails this test and can at most read "Has Riders", without
        // a number.
        if (vr && vr->capacity > 0 && !hidden) {
            // Less room than the record's capacity turns the line yellow: 6 left of 10 is yellow,
            // 10 of 10 white.
            const std::int32_t c = detailView_ ? vr->capacity : battle_.SpareCapacity(unit);
            ValueLine(dc, Format("%s %d", "Capacity", c), line(70, 88), left,
                      c < vr->capacity ? kFeatureYellow : kWhite);
        } else if (battle_.IsLoadedTransport(unit)) {
            ValueLine(dc, "Has Riders", line(70, 88), left, kFeatureYellow);
        }
    } else if (!vehicle && u.HasStatus(UnitStatus::kOnGround)) {
        // Squads use the row that vehicles use for cargo. A vehicle on the ground is named by
        // DrawStatusWords instead.
        ValueLine(dc, "On Ground", line(70, 88), left, kFeatureYellow);
    }
}

void UnitPanel::DrawLeaderLines(Canvas& dc, const Node* unit) {
    if (detailView_)
        return;
    const PlacedUnit& u = unit->value;
    const unsigned centred = TextFormat::Centre | TextFormat::Top;
    // Shown for a hidden side as well; only the movement below is masked. Both lines have fixed
    // places, so Move does not shift when this one is missing.
    if (u.HasStatus(UnitStatus::kOnGround))
        ValueLine(dc, "On Ground", {3, 60, 103, 78}, centred, kFeatureYellow);
    if (IsHiddenSide(unit)) {
        ValueLine(dc, "Move ?", {3, 74, 103, 92}, centred, kWhite);
        return;
    }
    const std::int32_t a = battle_.MoveAllowance(unit);
    const std::int32_t used = u.movementUsed;
    std::int32_t m = 0;
    const Colour c = MoveShown(a, used, m);
    ValueLine(dc, Format("%s %d", "Move", m), {3, 74, 103, 92}, centred, c);
}

// For a weapon the allowance and the amount used count shots. Nothing is masked here, so the
// callers must have made sure that the unit's detail is known. Both outputs are always set.
void UnitPanel::FireLine(const Node* unit, std::string& text, Colour& colour) const {
    const PlacedUnit& u = unit->value;
    const WeaponRecord* r = u.type->WeaponRecord();
    const LoadRecord* load = RuleParams::CurrentLoad(unit);
    const bool destroyed = u.HasStatus(UnitStatus::kDestroyed);
    const bool holding = u.HasStatus(UnitStatus::kHoldFire);
    const std::int32_t a = battle_.MoveAllowance(unit);
    const std::int32_t used = u.movementUsed;
    // More shots spent than allowed show none left.
    const std::int32_t left = destroyed ? 0 : std::max(0, a - used);
    colour = kWhite;
    // The first match wins. With 3 shots allowed, none used is white, one used green, two used
    // yellow and three orange. A weapon allowed a single shot stays white while it has it, since
    // having one left is then no warning.
    if (destroyed || left == 0 || holding)
        colour = kPoorOrange;
    else if (a != 1 && left == 1)
        colour = kFairYellow;
    else if (used > 0)
        colour = kGoodGreen;
    // Up to three signs follow the number: "*" for indirect fire, one from the first chain, one
    // from the second. An indirect, single-use sniper weapon with one shot left reads "Fire 1*+-".
    std::string suffix;
    if (battle_.IsIndirectFire(unit))
        suffix += "*";
    const std::uint32_t f = r ? r->flags : 0;
    if (f & WeaponFlags::kSniper)
        suffix += "+";
    else if (f & WeaponFlags::kGuidedMissile)
        suffix += "@";
    else if (f & WeaponFlags::kInLine)
        suffix += "^";
    else if (f & WeaponFlags::kAirTargetsOnly)
        suffix += "!";
    else if (f & WeaponFlags::kDetection)
        suffix += "#";
    else if (load && load->HasFlag(LoadFlags::kVersusVehicles))
        suffix += "&";
    if (f & WeaponFlags::kSingleUse)
        suffix += "-";
    else if (f & WeaponFlags::kSuicide)
        suffix += "X";
    text = Format("%s %d%s", holding ? "Hold" : "Fire", left, suffix.c_str());
}

// The rows are counted as they are written, so the lines close up when one is left out. What each
// line may reveal is decided line by line.
void UnitPanel::DrawCrewedWeaponLines(Canvas& dc, const Node* unit) {
    const PlacedUnit& u = unit->value;
    const WeaponRecord* r = u.type->WeaponRecord();
    if (!r)
        return;
    const bool open = IsDetailKnown(unit);
    const bool destroyed = u.HasStatus(UnitStatus::kDestroyed);
    const int x = ClassOf(u.type) == WeaponClass::Gun ? 140 : 106;
    int row = 0;
    const unsigned left = TextFormat::Left | TextFormat::Top;
    auto next = [&](const std::string& s, Colour c) {
        // Rows are 18 high but only 14 apart: the third runs from 42 to 60 and the fourth starts
        // at 56. ValueLine's transparent background keeps a row from blanking the foot of the one
        // above.
        ValueLine(dc, s, {x, 14 + 14 * row, x + 100, 32 + 14 * row}, left, c);
        ++row;
    };
    // 1. Crew or weapons.
    if (detailView_ && open)
        next(Format("%s %d (%d)", "Crew", r->crew, r->crew * u.strength), kWhite);
    else if (IsHiddenSide(unit) && battle_.IsConcealingTerrain(hexX_, hexY_))
        next(Format("X %s", "Weapons"), kWhite);
    else
        next(Format("%d %s", u.strength, u.strength == 1 ? "Weapon" : "Weapons"),
             u.strength == 0 || destroyed ? kPoorOrange : kWhite);
    // 2. Reliability or status.
    if (detailView_ && open) {
        next(Format("%s %c", "Reliability", ReliabilityLetter(r->reliability)), kWhite);
    } else if (open || destroyed) {
        // The wreck's 0% is shown to a player who does not know the unit's detail, as in
        // DrawMenLines.
        const std::int32_t c = destroyed ? 0 : u.condition;
        next(Format("%s %d%%", "Status", c), destroyed ? kPoorOrange : ConditionGraded(c));
    } else {
        next("Status ?", kWhite);
    }
    // 3. The current load.
    const LoadRecord* load = RuleParams::CurrentLoad(unit);
    if (!load) {
        if (detailView_ && open && r->assault > 0)
            next(Format("%s %d", "Aslt", r->assault), kWhite);
        // Every path of the detail view returns within this load section, so how the gun stands is
        // told only in the normal view.
        if (detailView_)
            return;
    } else if (open) {
        if (detailView_) {
            next(Format("%s %d", "Range", load->effectiveRange), kWhite);
            // A minimum range or an explosion radius of 0 gets no line, and the rows after it move
            // up.
            if (load->minimumRange > 0)
                next(Format("%s %d", "Minimum", load->minimumRange), kWhite);
            next(Format("%s %d", "Leth", load->lethality), kWhite);
            next(Format("%s %d", "Pen", load->penetration), kWhite);
            if (load->explosionRadius > 0)
                next(Format("%s %d", "Radius", load->explosionRadius), kWhite);
            return;
        }
        std::string text;
        Colour c;
        FireLine(unit, text, c);
        next(text, c);
    } else if (detailView_) {
        return;
    }
    // 4. How the gun stands.
    if (r->HasFlag(WeaponFlags::kTowedGun))
        next("Towed Gun", kWhite);
    if (r->HasFlag(WeaponFlags::kFixedGun))
        next("Fixed Gun", kWhite);
}

// Relies on DrawCard having checked that the detail is known. Rows are counted as for the crewed
// weapons, but the text is centred across the box and there is no masked form of a line.
void UnitPanel::DrawOtherWeaponLines(Canvas& dc, const Node* unit) {
    const PlacedUnit& u = unit->value;
    const WeaponRecord* r = u.type->WeaponRecord();
    if (!r)
        return;
    // Must be the width of the box that CardBoxKind picks for the class, or the centred lines
    // would sit off the middle of the card.
    const int width = ClassOf(u.type) == WeaponClass::Misc ? pictures_->boxSize[kLeaderBox].width
                                                           : pictures_->boxSize[kWeaponBox].width;
    int row = 0;
    const unsigned centred = TextFormat::Centre | TextFormat::Top;
    auto next = [&](const std::string& s, Colour c) {
        ValueLine(dc, s, {0, 14 + 14 * row, width, 32 + 14 * row}, centred, c);
        ++row;
    };
    if (detailView_)
        next(Format("%s %c", "Rel", ReliabilityLetter(r->reliability)), kWhite);
    else
        next(Format("%d%%", u.condition), ConditionGraded(u.condition));
    const LoadRecord* load = RuleParams::CurrentLoad(unit);
    if (load) {
        if (detailView_) {
            next(Format("%s %d", "Rng", load->effectiveRange), kWhite);
            if (load->minimumRange > 0)
                next(Format("%s %d", "Min", load->minimumRange), kWhite);
            next(Format("%s %d", "Leth", load->lethality), kWhite);
            next(Format("%s %d", "Pen", load->penetration), kWhite);
        } else {
            std::string text;
            Colour c;
            FireLine(unit, text, c);
            next(text, c);
        }
    }
    if (!detailView_ && r->HasFlag(WeaponFlags::kMotivator))
        next("+++", kWhite);
    // The assault value takes the place of the load's figures, so it appears only for a weapon
    // that has no current load.
    if (!load && detailView_ && r->assault > 0)
        next(Format("%s %d", "Aslt", r->assault), kWhite);
}

// Collects the words first and places them afterwards. The order of the tests is the order of
// rank, because only the first four words find a slot.
void UnitPanel::DrawStatusWords(Canvas& dc, const Node* unit) {
    const Pictures& p = *pictures_;
    const PlacedUnit& u = unit->value;
    const UnitNode* type = u.type;
    const bool hidden = IsHiddenSide(unit);
    const bool destroyed = u.HasStatus(UnitStatus::kDestroyed);
    const WeaponClass wc = ClassOf(type);
    struct Word {
        std::string text;
        Colour colour;
    };
    std::vector<Word> words;
    if (u.HasStatus(UnitStatus::kBerserk))
        words.push_back({specialChargeWord_.str(), kRed});
    // The counterpart of the choice in DrawCardPicture: the word is needed only when no masked
    // picture could be shown.
    if (u.HasStatus(UnitStatus::kGasMask) && !p.unitsAlt)
        words.push_back({" Gas Mask On ", kRed});
    if (u.HasStatus(UnitStatus::kSetup) && !hidden)
        words.push_back({" SETUP ", kBlack});
    // At most one of these three is shown, the first that holds, which leaves slots for other
    // words.
    if (u.HasStatus(UnitStatus::kDisrupted))
        words.push_back({" DISRUPTED ", kRed});
    else if (u.HasStatus(UnitStatus::kPinned))
        words.push_back({" PINNED ", kRed});
    else if (u.HasStatus(UnitStatus::kDemoralized))
        words.push_back({" DEMORALIZED ", kRed});
    // The side is part of this first test, so a fixed unit of a hidden side goes on to the next
    // two tests instead of ending the chain here.
    if (u.HasStatus(UnitStatus::kFixed) && !hidden)
        words.push_back({" FIXED ", kAmber});
    else if (u.HasStatus(UnitStatus::kVulnerable) && !destroyed)
        words.push_back({" VULNERABLE ", kRed});
    else if (u.HasStatus(UnitStatus::kImmobile))
        words.push_back({" IMMOBILE ", kAmber});
    // Needs HasCrewLines and not just a weapon: plain and misc weapons go to the other branch,
    // where a destroyed one is called a wreck.
    if (HasCrewLines(wc)) {
        // The record gives the crew needed for all the pieces together: 3 guns with a crew of 4
        // need 12 points, so an owner with 11 makes them undercrewed.
        const WeaponRecord* r = type->WeaponRecord();
        if (destroyed)
            words.push_back({" DESTROYED ", kBrightRed});
        else if (!battle_.IsWeaponManned(unit))
            words.push_back({" UNCREWED ", kRed});
        else if (!hidden && r && battle_.OwnerCrewPoints(unit) < u.strength * r->crew)
            words.push_back({" Undercrewed ", kAmber});
    } else {
        const VehicleRecord* vr = type->VehicleRecord();
        if (destroyed)
            words.push_back({" WRECK ", kBrightRed});
        else if (type->Kind() == OobKind::kVehicle && u.HasStatus(UnitStatus::kOnGround))
            words.push_back({" On Ground ", kAmber});
        else if (vr && vr->HasFlag(VehicleFlags::kDiving) &&
                 battle_.map.TerrainUnderConditions(hexX_, hexY_, battle_.groundConditions) ==
                     kTerrainWater)
            words.push_back({" DIVING ", kBlack});
    }
    if (battle_.IsHovering(unit))
        words.push_back({" Hovering ", kAmber});
    if (!hidden && battle_.CanFireIntoOwnHex(unit, hexX_, hexY_))
        words.push_back({" ARMED ", kRed});

    const int plateWidth = Pictures::SizeOf(p.namePlate).width;
    const bool wide = type->Kind() == OobKind::kVehicle || wc == WeaponClass::Gun;
    const int x = wide ? p.boxSize[kVehicleBox].width / 3 - plateWidth / 2 : 6;
    // Raises a leader's words so that the first runs from 41 to 61 instead of 62 to 82, where it
    // would cover the Move line at 74.
    const int lift = type->Kind() == OobKind::kLeader ? 21 : 0;
    // Filled from the bottom up: the first word lies just above the name plate at 88, each further
    // one 16 pixels higher.
    static constexpr int kSlotTop[4] = {62, 46, 30, 14};
    dc.SetFont(valueFont_);
    // The words lie over the value lines, so their background has to cover the text beneath to
    // keep them readable.
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    for (std::size_t k = 0; k < words.size() && k < 4; ++k) {
        const Rect r =
            Rect::FromSize(cardOrigin_.x + x, cardOrigin_.y + kSlotTop[k] - lift, plateWidth, 20);
        dc.SetTextColour(words[k].colour);
        dc.DrawText(words[k].text, r, TextFormat::Centre | TextFormat::VCentre);
    }
    // Put back so that text drawn after this card does not inherit the opaque background.
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kWhite);
}
