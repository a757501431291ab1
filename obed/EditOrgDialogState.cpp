/*
 * Builds the choices offered for one formation and turns the selections back into an OrgChoice.
 * The constructor copies what it needs from the formation, the Select methods change this copy,
 * and Collect reads it at the end, so the formation itself is not altered here. Nation and level
 * are kept as values, quality and picture set as list positions.
 */
#include "obed/EditOrgDialogState.h"

#include <algorithm>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "obed/OobLabels.h"
#include "obed/UnitPictureCatalog.h"

EditOrgDialogState::EditOrgDialogState(const FormationNode& formation,
                                       const UnitPictureCatalog& catalog,
                                       const NationFolders& folders)
    : catalog_(catalog), nation_(formation.Nation()), level_(formation.Level()),
      name_(formation.Name()) {
    if (formation.Parent())
        parentLevel_ = formation.Parent()->Level();
    // A parent at level 1 and a highest child at level 4 leave levels 2 and 3. Without parent and
    // children the limits -1 and 6 admit all six.
    for (const auto& child : formation.Children())
        lowestChild_ = std::min(lowestChild_, child->Level());
    const std::int32_t side = NationSide(nation_);
    for (std::int32_t n = 0; n < kNationCount; ++n)
        if (n == nation_ || (folders.Has(n) && NationSide(n) == side))
            nations_.push_back({NationName(n), n});
    // The formation's own level is always offered: a file may nest levels out of order.
    for (std::int32_t level = 0; level < 6; ++level)
        if ((level > parentLevel_ && level < lowestChild_) || level == level_)
            categories_.push_back({OrgLevelName(level), level});
    BuildPictureSets();
}

DialogList EditOrgDialogState::Qualities() const {
    DialogList list{{"", -1}};
    for (int q = 6; q >= 1; --q)
        list.push_back({QualityLetter(q), q});
    return list;
}

void EditOrgDialogState::BuildPictureSets() {
    pictureSets_ = {{"", -1}, {"Default", 0}};
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        bool found = false;
        for (int i = 0; i < catalog_.Size() && !found; ++i)
            found = catalog_.Fits(i, nation_, letter);
        // Letters without a fitting picture are skipped: if 'c' alone fits, "Alt 3" with data 3
        // stands at position 2.
        if (found)
            pictureSets_.push_back({"Alt " + std::to_string(letter - 'a' + 1), letter - 'a' + 1});
    }
    // The old position may mean another set in the new list, so the selection returns to the blank
    // item.
    pictureSetIndex_ = 0;
}

void EditOrgDialogState::SelectNation(int index) {
    if (index < 0 || index >= int(nations_.size()))
        return;
    nation_ = nations_[index].data;
    BuildPictureSets();
}

void EditOrgDialogState::SelectCategory(int index) {
    if (index >= 0 && index < int(categories_.size()))
        level_ = categories_[index].data;
}

void EditOrgDialogState::SetName(const std::string& name) {
    name_ = String(name.substr(0, 255));
}

OrgChoice EditOrgDialogState::Collect() const {
    OrgChoice c;
    c.nation = nation_;
    c.level = level_;
    c.name = name_;
    // Item 1 is "A" (6) ... item 6 "F" (1); the blank item changes nothing.
    if (qualityIndex_ > 0 && qualityIndex_ <= 6)
        c.quality = 7 - qualityIndex_;
    if (pictureSetIndex_ > 0 && pictureSetIndex_ < int(pictureSets_.size())) {
        // The letter comes from the data, not the position: data 3 gives 'c'.
        const int data = pictureSets_[pictureSetIndex_].data;
        c.pictureSet = data == 0 ? '@' : char('a' - 1 + data);
    }
    return c;
}
