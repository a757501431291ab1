/*
 * Carries out the View menu's actions on a map view and a unit panel, asking the battle about fog,
 * sides and positions. The functions that take a selection share one pattern: pass over units of
 * the wrong kind, act on the first that fits and stop there, even when the fog hides it.
 * FollowSelection answers a changed selection and HighlightOrganization the menu command, and both
 * can lead to HighlightSelectionOrg. Highlights are set through SetHighlightedOrg, which keeps map
 * and panel in step.
 */
#include "shell/ViewCommands.h"

#include "common/GameTables.h"
#include "common/OobNode.h"
#include "common/RuleParams.h"
#include "display/MapShading.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"

namespace ViewCommands {

int ZoomInMode(int mode) {
    // Indexed by the present mode. From mode 1, repeated steps give 0, 3, 2 and then 2 again,
    // since the last mode leads to itself.
    static constexpr int kIn[4] = {3, 0, 2, 2};
    return mode >= 0 && mode <= 3 ? kIn[mode] : mode;
}

int ZoomOutMode(int mode) {
    static constexpr int kOut[4] = {1, 1, 3, 0};
    return mode >= 0 && mode <= 3 ? kOut[mode] : mode;
}

// Each case sets the reverse of what the map reports, so the map holds the only state. A new
// switch needs a case here and one in MapSwitchChecked.
bool FlipMapSwitch(MapView& map, int command) {
    switch (command) {
    case 701:
        map.ShowUnits(!map.UnitsShown());
        return true;
    case 702:
        map.ShowObjectives(!map.ObjectivesShown());
        return true;
    case 704:
        map.ShowMapContours(!map.MapContoursShown());
        return true;
    case 708:
        map.ShowCompanyMarkings(!map.CompanyMarkings());
        return true;
    case 709:
        map.SetSpecialMarkersOnTop(!map.SpecialMarkersOnTop());
        return true;
    default:
        return false;
    }
}

bool MapSwitchChecked(const MapView& map, int command, bool& on) {
    switch (command) {
    case 701:
        on = !map.UnitsShown();
        return true;
    case 702:
        on = map.ObjectivesShown();
        return true;
    case 704:
        on = map.MapContoursShown();
        return true;
    case 708:
        on = map.CompanyMarkings();
        return true;
    case 709:
        on = map.SpecialMarkersOnTop();
        return true;
    default:
        return false;
    }
}

void SetHighlightedOrg(MapView& map, UnitPanel& panel, const OobNode* org) {
    map.HighlightOrganization(org);
    panel.SetHighlightedOrganisation(org);
}

// The side is asked at the panel's hex, so the unit must come from the stack the panel shows. The
// callers here pass over units without a type first.
bool PanelSideHidden(const RuleParams& battle, const UnitPanel& panel,
                     const UnitStack::Node* unit) {
    return battle.IsHiddenByFog(battle.SideAt(unit->value.type, panel.HexX(), panel.HexY()));
}

void HighlightSelectionOrg(const RuleParams& battle, MapView& map, UnitPanel& panel,
                           const PtrList<const UnitStack::Node>& selected) {
    for (const UnitStack::Node* unit : selected) {
        if (!unit->value.type || unit->value.type->Kind() == OobKind::kWeapon)
            continue;
        // An organisation the fog hides is not given away; the highlight stays as it is.
        if (!PanelSideHidden(battle, panel, unit))
            SetHighlightedOrg(map, panel, unit->value.type->Parent());
        return;
    }
}

void HighlightOrganization(const RuleParams& battle, MapView& map, UnitPanel& panel, bool alt) {
    const OobNode* org = map.HighlightedOrg();
    if (org && map.HighlightKind() == kHighlightOrganization) {
        // Null stands for no highlight, so Alt on an organisation without a parent turns it off as
        // well.
        SetHighlightedOrg(map, panel, alt ? org->Parent() : nullptr);
        return;
    }
    PtrList<const UnitStack::Node> selected;
    panel.GetSelectedUnits(selected);
    HighlightSelectionOrg(battle, map, panel, selected);
}

void ShadeFromFirst(const RuleParams& battle, MapView& map, UnitPanel& panel,
                    const PtrList<const UnitStack::Node>& selected, int kind) {
    for (const UnitStack::Node* unit : selected) {
        if (!unit->value.type || unit->value.type->Kind() != kind)
            continue;
        if (PanelSideHidden(battle, panel, unit))
            map.SetShadeMode(MapShading::kOff);
        else
            map.SetRangeSource(unit->value, panel.HexX(), panel.HexY());
        // Skips the redraw below, which is meant for a selection with no unit of the wanted kind.
        return;
    }
    map.Redraw(false);
}

void FollowSelection(const RuleParams& battle, MapView& map, UnitPanel& panel,
                     const PtrList<const UnitStack::Node>& selected) {
    // A changed selection moves an organisation highlight that is on, but does not start one.
    if (map.HighlightKind() == kHighlightOrganization)
        HighlightSelectionOrg(battle, map, panel, selected);
    ShadeFromSelection(battle, map, panel, selected);
}

void ShadeFromSelection(const RuleParams& battle, MapView& map, UnitPanel& panel,
                        const PtrList<const UnitStack::Node>& selected) {
    switch (map.Shading().ShadeMode()) {
    case MapShading::kHexesInRange:
        ShadeFromFirst(battle, map, panel, selected, OobKind::kWeapon);
        break;
    case MapShading::kCommandRadius:
        ShadeFromFirst(battle, map, panel, selected, OobKind::kLeader);
        break;
    // Other shade modes do not follow the selection, so nothing is changed or redrawn for them.
    default:
        break;
    }
}

void ShowFoundUnit(const RuleParams& battle, MapView& map, UnitPanel& panel, const OobNode* found) {
    if (!found) {
        SetHighlightedOrg(map, panel, nullptr);
        ShowMessage("Unable to find string in order-of-battle", "Find Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return;
    }
    // Tested before the search, so a hidden side gets the same answer whether or not its unit is
    // on the map.
    if (battle.IsHiddenByFog(NationSide(found->Nation()))) {
        SetHighlightedOrg(map, panel, nullptr);
        ShowMessage("Cannot attempt to find units under Extreme FOW", "Find FOW",
                    MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // A node of kind kNone is taken as an organisation: it is highlighted and no hex is looked up
    // for it.
    if (found->Kind() == OobKind::kNone) {
        SetHighlightedOrg(map, panel, found);
        return;
    }
    std::int32_t x = -1, y = -1;
    // The position counts from 1, with 0 or less taken as not found, while the panel's entries
    // count from 0: position 3 selects entry 2.
    const std::int32_t position = battle.FindUnitOfType(found, x, y);
    if (!battle.OnMap(x, y) || position <= 0) {
        ShowMessage("Unable to find selected unit on map", "Find Error", MessageButtons::Ok,
                    MessageIcon::Warning);
        return;
    }
    if (!battle.HexShowsUnits(x, y)) {
        ShowMessage("Unit is not visible at this time", "Find FOW", MessageButtons::Ok,
                    MessageIcon::None);
        return;
    }
    map.MoveHotSpot(x, y);
    map.ScrollToHex(x, y, false);
    // The panel must show the hex before the entry is selected, because the entry number refers to
    // that hex's units.
    panel.ShowHex(x, y);
    panel.SelectEntry(position - 1);
}

} // namespace ViewCommands
