#pragma once
// The Add and Edit commands' questions as the real dialogs: each runs modally over the
// frame, and its values are collected on every way out.

#include <wx/bitmap.h>

#include "obed/NationFolders.h"
#include "obed/OobDialogs.h"

class OrderOfBattle;
class UnitPictureCatalog;
class wxWindow;

class WxOobDialogs : public OobDialogs {
public:
    WxOobDialogs(wxWindow* parent, const OrderOfBattle& oob, UnitPictureCatalog& catalog,
                 const NationFolders& folders, const wxBitmap& sheet)
        : parent_(parent), oob_(oob), catalog_(catalog), folders_(folders), sheet_(sheet) {}

    bool RunAdd(OobNode* parent, UnitChoice& choice) override;
    bool RunEditUnit(UnitNode& unit, UnitChoice& choice) override;
    bool RunEditOrg(FormationNode& formation, OrgChoice& choice) override;

private:
    wxWindow* parent_;
    const OrderOfBattle& oob_;
    UnitPictureCatalog& catalog_;
    const NationFolders& folders_;
    const wxBitmap& sheet_;
};
