#pragma once
// What the unit dialog shows and answers, as a function of its state: the lists it offers,
// which controls are enabled, the quality mapping, the picture-set cycle, the picture
// walk of the up-down control and the result. The window dialog (OrgUnitDialog) binds it
// to its controls; it adds a new formation or unit (Add) or edits a unit (Edit).

#include <cstdint>
#include <string>

#include "common/Random.h"
#include "common/String.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "obed/DialogList.h"
#include "obed/NationFolders.h"
#include "obed/OobDialogs.h"

class OobNode;
class UnitNode;
class UnitPictureCatalog;

class OrgUnitDialogState {
public:
    // The quality the unit dialogs share for the life of the program (4 at start): each
    // dialog shows it and leaves the chosen quality in it.
    static std::int32_t& SharedQuality();

    struct Enabling {
        bool nation = true;
        bool category = true;
        bool type = false;
        bool name = true;
        bool strength = false;
        bool quality = false;
        bool picture = false; // the up-down control
        bool weapon = false;
        bool vehicle = false;
        bool pictureSet = false;
        bool ok = false;
        friend bool operator==(const Enabling&, const Enabling&) = default;
    };

    // A new node under parent (null: the top level).
    static OrgUnitDialogState ForAdd(const OobNode* parent, const WeaponTable& weapons,
                                     const VehicleTable& vehicles, UnitPictureCatalog& catalog,
                                     const NationFolders& folders);
    // An existing unit.
    static OrgUnitDialogState ForEdit(const UnitNode& unit, const WeaponTable& weapons,
                                      const VehicleTable& vehicles, UnitPictureCatalog& catalog,
                                      const NationFolders& folders);

    bool Editing() const { return editing_; }

    // The lists and their selections (-1 none).
    const DialogList& Nations() const { return nations_; }
    int NationSelection() const { return FindData(nations_, nation_); }
    const DialogList& Categories() const { return categories_; }
    int CategorySelection() const { return FindData(categories_, category_); }
    DialogList Types() const;
    int TypeSelection() const;
    // Weapons without the on-vehicle flag ("*" after indirect-fire weapons); data is the
    // record's position in the table.
    const DialogList& Weapons() const { return weaponList_; }
    int WeaponSelection() const;
    const DialogList& Vehicles() const { return vehicleList_; }
    int VehicleSelection() const;
    // "A+" (leaders only), "A" .. "F"; the selection shows the shared quality.
    DialogList Qualities() const;
    int QualitySelection() const;

    Enabling Enabled() const;
    // "Default" for the default set, "Alt n" for the n-th letter.
    std::string PictureSetText() const;

    // A change of the nation, category or type list (their new data; -1 none chosen).
    void SelectionChanged(int nation, int category, int kind);
    void SetName(const std::string& name);
    // The typed strength (ParseNumber), held to 0..UnitNode::kMaxStrength.
    void SetStrengthText(const std::string& text);
    void SelectQuality(int index);
    void SelectWeapon(int index);
    void SelectVehicle(int index);
    // The picture-set button: steps to the next set that has a fitting picture.
    void StepPictureSet();
    // The up-down control moved to p: walks to the next fitting picture in its direction.
    int MovePicture(int p);

    // Whether the preview shows a portrait, and which (else it is grey).
    bool ShowsPortrait() const;
    int Picture() const { return picture_; }
    int PictureCount() const;
    char PictureLetter() const { return letter_; }
    std::int32_t Kind() const { return kind_; }
    std::int32_t Category() const { return category_; }
    std::int32_t Nation() const { return nation_; }
    const String& Name() const { return name_; }
    std::int32_t Strength() const { return strength_; }

    // The values as the dialog leaves them (on every way out): a weapon or vehicle unit
    // takes its record's name; the chosen quality goes to the shared quality.
    UnitChoice Collect();

    // The strength edit's number: leading blanks, a sign and digits; 0 for a non-number,
    // held at the 32-bit limits.
    static std::int32_t ParseNumber(const std::string& text);

private:
    OrgUnitDialogState(const OobNode* node, const WeaponTable& weapons,
                       const VehicleTable& vehicles, UnitPictureCatalog& catalog);
    bool PickRandomPicture();
    bool Fits(int index) const;
    int QualityMax() const { return kind_ == 2 ? 7 : 6; }
    bool IsPortraitKind() const { return category_ == 6 && (kind_ == 1 || kind_ == 2); }
    void BuildNations(std::int32_t reference, std::int32_t side, const NationFolders& folders);
    void ResetQuality();

    std::int32_t nation_ = -1;
    std::int32_t category_ = -1;
    std::int32_t parentLevel_ = -1;
    String name_;
    std::int32_t kind_ = 2;
    std::int32_t strength_ = 1;
    int picture_ = 0;
    char letter_ = '@';
    const WeaponRecord* weapon_ = nullptr;
    const VehicleRecord* vehicle_ = nullptr;
    bool givenRecord_ = false;
    bool editing_ = false;
    int qualityIndex_ = -1;
    const WeaponTable* weapons_;
    const VehicleTable* vehicles_;
    UnitPictureCatalog* catalog_;
    DialogList nations_, categories_, weaponList_, vehicleList_;
    RandomHolder random_;
};
