#pragma once
// What the organisation dialog shows and answers for an existing formation: the nations
// of its side, the echelons that fit between its parent and its children, the quality and
// picture-set lists, and the result.

#include <cstdint>
#include <string>

#include "common/String.h"
#include "obed/DialogList.h"
#include "obed/NationFolders.h"
#include "obed/OobDialogs.h"

class FormationNode;
class UnitPictureCatalog;

class EditOrgDialogState {
public:
    EditOrgDialogState(const FormationNode& formation, const UnitPictureCatalog& catalog,
                       const NationFolders& folders);

    const DialogList& Nations() const { return nations_; }
    int NationSelection() const { return FindData(nations_, nation_); }
    const DialogList& Categories() const { return categories_; }
    int CategorySelection() const { return FindData(categories_, level_); }
    // A blank item, then "A" .. "F".
    DialogList Qualities() const;
    // A blank item (-1), "Default" (0), then "Alt n" (n) for each set with a fitting
    // picture for the chosen nation.
    const DialogList& PictureSets() const { return pictureSets_; }
    bool OkEnabled() const { return NationSelection() >= 0; }

    // A change of the nation rebuilds the picture-set list.
    void SelectNation(int index);
    void SelectCategory(int index);
    void SetName(const std::string& name);
    void SelectQuality(int index) { qualityIndex_ = index; }
    void SelectPictureSet(int index) { pictureSetIndex_ = index; }
    int QualityIndex() const { return qualityIndex_; }
    int PictureSetIndex() const { return pictureSetIndex_; }

    std::int32_t Nation() const { return nation_; }
    std::int32_t LowestChildLevel() const { return lowestChild_; }
    OrgChoice Collect() const;

private:
    void BuildPictureSets();

    const UnitPictureCatalog& catalog_;
    std::int32_t nation_;
    std::int32_t level_;
    std::int32_t parentLevel_ = -1;
    std::int32_t lowestChild_ = 6;
    String name_;
    int qualityIndex_ = 0;
    int pictureSetIndex_ = 0;
    DialogList nations_, categories_, pictureSets_;
};
