/*
 * Holds the choices of the dialog that adds or edits a node, apart from any window. ForAdd and
 * ForEdit fill the lists and starting values, the selection and picture methods change them as the
 * user acts, Enabled tells which controls apply, and Collect turns the result into a UnitChoice.
 * Weapons and vehicles are held as pointers into the tables and pictures as catalog indexes, so
 * tables and catalog must outlive the state. Quality is the exception: its value is shared by all
 * states, which keep only the selected row.
 */
#include "obed/OrgUnitDialogState.h"

#include <algorithm>
#include <limits>

#include "common/GameTables.h"
#include "common/SaturateToInt32.h"
#include "common/TextInput.h"
#include "common/UnitNode.h"
#include "obed/OobLabels.h"
#include "obed/UnitPictureCatalog.h"

namespace {
constexpr std::uint32_t kWeaponOnVehicle = 0x4;
constexpr std::uint32_t kWeaponIndirect = 0x1;
constexpr std::size_t kMaxName = 255;
} // namespace

// One value for the whole program: ForEdit loads the unit's quality into it and Collect stores the
// chosen one, so the next dialog for adding starts from the last quality used.
std::int32_t& OrgUnitDialogState::SharedQuality() {
    static std::int32_t quality = 4;
    return quality;
}

OrgUnitDialogState::OrgUnitDialogState(const OobNode* node, const WeaponTable& weapons,
                                       const VehicleTable& vehicles, UnitPictureCatalog& catalog)
    : weapons_(&weapons), vehicles_(&vehicles), catalog_(&catalog) {
    if (node) {
        nation_ = node->Nation();
        category_ = node->Level();
        if (node->Parent())
            parentLevel_ = node->Parent()->Level();
    }
    // Counts table positions, including the skipped weapons, because each row carries its record's
    // position as data. With three weapons, the second one mounted on a vehicle, rows 0 and 1
    // carry 0 and 2.
    int i = 0;
    for (const WeaponRecord& w : weapons) {
        if (!w.HasFlag(kWeaponOnVehicle))
            weaponList_.push_back({w.name.str() + (w.HasFlag(kWeaponIndirect) ? "*" : ""), i});
        ++i;
    }
    i = 0;
    for (const VehicleRecord& v : vehicles)
        vehicleList_.push_back({v.name.str(), i++});
    PickRandomPicture();
}

void OrgUnitDialogState::BuildNations(std::int32_t reference, std::int32_t side,
                                      const NationFolders& folders) {
    nations_.clear();
    for (std::int32_t n = 0; n < kNationCount; ++n) {
        // The node's own nation is always offered, even when its folder is missing.
        const bool offered =
            n == reference || (folders.Has(n) && (side < 0 || NationSide(n) == side));
        if (offered)
            nations_.push_back({NationName(n), n});
    }
}

OrgUnitDialogState OrgUnitDialogState::ForAdd(const OobNode* parent, const WeaponTable& weapons,
                                              const VehicleTable& vehicles,
                                              UnitPictureCatalog& catalog,
                                              const NationFolders& folders) {
    OrgUnitDialogState s(parent, weapons, vehicles, catalog);
    // The constructor set the parent's own level; the new node starts one below it and stops at 6,
    // the unit level. Under a parent of level 2 the list runs from 3 to 6, so levels may be
    // skipped.
    s.category_ = parent ? std::min(parent->Level() + 1, 6) : 0;
    s.BuildNations(parent ? parent->Nation() : -1, parent ? NationSide(parent->Nation()) : -1,
                   folders);
    if (s.NationSelection() < 0)
        s.nation_ = s.nations_.empty() ? -1 : s.nations_.front().data;
    for (std::int32_t level = s.category_; level <= 6; ++level)
        s.categories_.push_back({OrgLevelName(level), level});
    s.ResetQuality();
    return s;
}

OrgUnitDialogState OrgUnitDialogState::ForEdit(const UnitNode& unit, const WeaponTable& weapons,
                                               const VehicleTable& vehicles,
                                               UnitPictureCatalog& catalog,
                                               const NationFolders& folders) {
    OrgUnitDialogState s(&unit, weapons, vehicles, catalog);
    s.name_ = unit.Name();
    s.strength_ = unit.Strength();
    // Replaces the random picture the constructor picked, so opening the dialog does not change
    // the unit's picture.
    s.picture_ = unit.Picture();
    s.kind_ = unit.Kind();
    s.letter_ = (s.kind_ == 1 || s.kind_ == 2) ? catalog.LetterOf(unit.Picture())
                                               : UnitPictureCatalog::kDefaultSet;
    // Must come before ResetQuality, which works out the selected row from the shared value.
    SharedQuality() = unit.Quality();
    s.weapon_ = unit.WeaponRecord();
    s.vehicle_ = unit.VehicleRecord();
    // A unit that came with a record does not get the picture set control; see Enabled.
    s.givenRecord_ = s.weapon_ || s.vehicle_;
    s.editing_ = true;
    s.BuildNations(unit.Nation(), NationSide(unit.Nation()), folders);
    s.categories_.push_back({OrgLevelName(unit.Level()), unit.Level()});
    s.ResetQuality();
    return s;
}

DialogList OrgUnitDialogState::Types() const {
    DialogList list;
    for (int k = 0; k < 4; ++k)
        list.push_back({UnitTypeName(k), k});
    return list;
}

int OrgUnitDialogState::TypeSelection() const {
    return kind_ >= 0 && kind_ < 4 ? kind_ : 0;
}

// Finds the record by address, then turns its table position into a list row, since the two differ
// once weapons are skipped. With no weapon chosen the first row counts as selected, which Collect
// relies on.
int OrgUnitDialogState::WeaponSelection() const {
    int i = 0;
    for (const WeaponRecord& w : *weapons_) {
        if (&w == weapon_)
            return FindData(weaponList_, i);
        ++i;
    }
    return weaponList_.empty() ? -1 : 0;
}

int OrgUnitDialogState::VehicleSelection() const {
    int i = 0;
    for (const VehicleRecord& v : *vehicles_) {
        if (&v == vehicle_)
            return FindData(vehicleList_, i);
        ++i;
    }
    return vehicleList_.empty() ? -1 : 0;
}

DialogList OrgUnitDialogState::Qualities() const {
    DialogList list;
    // Best value first, so row and quality convert by subtracting from QualityMax: with a maximum
    // of 5, quality 4 is row 1.
    for (int q = QualityMax(); q >= 1; --q)
        list.push_back({QualityLetter(q), q});
    return list;
}

void OrgUnitDialogState::ResetQuality() {
    std::int32_t& shared = SharedQuality();
    // Lowers the shared value itself, not just the row, when it exceeds the current maximum.
    shared = std::min(shared, QualityMax());
    const int index = QualityMax() - shared;
    // A quality outside the list (0, the default of leaders and vehicles) selects nothing.
    qualityIndex_ = index >= 0 && index < QualityMax() ? index : -1;
}

int OrgUnitDialogState::QualitySelection() const {
    return qualityIndex_;
}

void OrgUnitDialogState::SelectQuality(int index) {
    qualityIndex_ = index >= 0 && index < QualityMax() ? index : -1;
}

OrgUnitDialogState::Enabling OrgUnitDialogState::Enabled() const {
    Enabling e;
    e.category = !editing_;
    const bool unit = category_ == 6;
    if (unit) {
        e.type = !editing_;
        e.strength = kind_ == 1 || kind_ == 3;
        // Strength belongs to squads and weapons, quality to all kinds but weapons. The name is
        // closed for weapons and vehicles because Collect takes it from their record.
        e.quality = kind_ != 3;
        e.picture = IsPortraitKind() && !catalog_->IsEmpty();
        e.weapon = kind_ == 3;
        e.vehicle = kind_ == 0;
        e.name = kind_ != 3 && kind_ != 0;
    }
    if (IsPortraitKind() && !givenRecord_) {
        // One picture of a lettered set that matches the nation is enough, and the loop ends
        // there.
        for (int i = 0; i < catalog_->Size() && !e.pictureSet; ++i) {
            const UnitPictureEntry entry = *catalog_->Entry(i);
            e.pictureSet = entry.letter != UnitPictureCatalog::kDefaultSet &&
                           catalog_->Matches(entry.nation, nation_, entry.letter);
        }
    }
    // OK only with a nation, and for a weapon or vehicle with its record.
    e.ok = NationSelection() >= 0 && CategorySelection() >= 0;
    if (unit && kind_ == 3)
        e.ok = e.ok && WeaponSelection() >= 0;
    if (unit && kind_ == 0)
        e.ok = e.ok && VehicleSelection() >= 0;
    return e;
}

std::string OrgUnitDialogState::PictureSetText() const {
    if (letter_ < 'a' || letter_ > 'z')
        return "Default";
    return "Alt " + std::to_string(letter_ - 'a' + 1);
}

// A kind outside 0 to 3 leaves the previous one. Nation and set must be stored before the pick,
// since Fits reads both; if nothing fits, the picture stays 0.
void OrgUnitDialogState::SelectionChanged(int nation, int category, int kind) {
    nation_ = nation;
    category_ = category;
    if (kind >= 0 && kind < 4)
        kind_ = kind;
    picture_ = 0;
    letter_ = UnitPictureCatalog::kDefaultSet;
    PickRandomPicture();
    ResetQuality();
}

void OrgUnitDialogState::SetName(const std::string& name) {
    name_ = String(name.substr(0, kMaxName));
}

void OrgUnitDialogState::SetStrengthText(const std::string& text) {
    // Held to what an order-of-battle file may hold, so that the file written reads back.
    strength_ = std::clamp(ParseNumber(text), 0, UnitNode::kMaxStrength);
}

// A row outside the list keeps the earlier choice; the row's data, not the row, indexes the table.
void OrgUnitDialogState::SelectWeapon(int index) {
    if (index < 0 || index >= int(weaponList_.size()))
        return;
    const auto* entry = weapons_->At(std::size_t(weaponList_[index].data));
    weapon_ = entry ? &entry->value : nullptr;
}

void OrgUnitDialogState::SelectVehicle(int index) {
    if (index < 0 || index >= int(vehicleList_.size()))
        return;
    const auto* entry = vehicles_->At(std::size_t(vehicleList_[index].data));
    vehicle_ = entry ? &entry->value : nullptr;
}

bool OrgUnitDialogState::Fits(int index) const {
    return catalog_->Fits(index, nation_, letter_);
}

// Walks the whole catalog and asks Choose only about fitting entries; the last one accepted wins.
// On false the picture is untouched.
bool OrgUnitDialogState::PickRandomPicture() {
    random_.Restart();
    int chosen = -1;
    for (int i = 0; i < catalog_->Size(); ++i)
        if (Fits(i) && random_.Choose())
            chosen = i;
    if (chosen < 0)
        return false;
    picture_ = chosen;
    return true;
}

// Goes from the default set through a to z and back to the default, stopping at the first set with
// a fitting picture. From b it tries c to z, the default, a and finally b again, so with no other
// set fitting it may pick anew within b.
void OrgUnitDialogState::StepPictureSet() {
    const char start = letter_;
    do {
        letter_ = letter_ == UnitPictureCatalog::kDefaultSet ? 'a'
                  : letter_ >= 'z' || letter_ < 'a'          ? UnitPictureCatalog::kDefaultSet
                                                             : char(letter_ + 1);
        if (PickRandomPicture())
            return;
    } while (letter_ != start);
}

int OrgUnitDialogState::MovePicture(int p) {
    const int size = catalog_->Size();
    if (size == 0)
        return picture_;
    // The direction is read from p before wrapping. With 10 pictures, going from 9 to 10 searches
    // 0, 1, 2 and so on; going from 0 to -1 searches 9, 8, 7.
    const int step = (p == picture_ + 1 || p == 0) ? 1 : -1;
    if (p < 0)
        p = size - 1;
    if (p >= size)
        p = 0;
    // Each entry is visited at most once; with none fitting the position stays at p.
    for (int i = 0; i < size; ++i) {
        // The remainder of a negative number is negative in C++, hence the added size: p 1, step
        // -1, i 3 and size 10 give -2, then 8.
        const int q = ((p + step * i) % size + size) % size;
        if (Fits(q)) {
            picture_ = q;
            return q;
        }
    }
    picture_ = p;
    return p;
}

int OrgUnitDialogState::PictureCount() const {
    return catalog_->Size();
}

bool OrgUnitDialogState::ShowsPortrait() const {
    return IsPortraitKind() && picture_ >= 0 && picture_ < catalog_->Size();
}

// Fills both weapon and vehicle whatever the kind, so the caller has to go by category and kind.
// The records must be settled before the name, which a weapon or vehicle takes from its record in
// place of any typed text.
UnitChoice OrgUnitDialogState::Collect() {
    UnitChoice c;
    c.nation = nation_;
    c.category = category_;
    c.kind = kind_;
    c.strength = strength_;
    c.picture = picture_;
    // The lists show their first record when none was chosen: that one is taken.
    if (!weapon_)
        SelectWeapon(WeaponSelection());
    if (!vehicle_)
        SelectVehicle(VehicleSelection());
    c.weapon = weapon_;
    c.vehicle = vehicle_;
    if (category_ == 6 && kind_ == 3 && weapon_)
        name_ = weapon_->name;
    if (category_ == 6 && kind_ == 0 && vehicle_)
        name_ = vehicle_->name;
    c.name = name_;
    // With nothing selected the quality stays as it was.
    if (qualityIndex_ >= 0)
        SharedQuality() = QualityMax() - qualityIndex_;
    c.quality = SharedQuality();
    return c;
}

// The limit is one above the largest 32-bit value, so the cast to 64 bits has to come before the
// addition, which would otherwise overflow.
std::int32_t OrgUnitDialogState::ParseNumber(const std::string& text) {
    return SaturateToInt32(
        LeadingInteger(text, std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1));
}
