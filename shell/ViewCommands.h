#pragma once
// The View menu's logic that the game's and the scenario editor's frames share, each over
// its own map view, unit panel and battle object: the zoom steps between the view modes,
// the organisation highlight (from the selection, climbing with Alt, off), the range and
// command-radius shading from the selection, and showing what Find Unit found. Message
// boxes go through the platform's prompts.

#include "common/IntrusiveList.h"
#include "common/PlacedUnit.h"

class MapView;
class OobNode;
class RuleParams;
class UnitPanel;

namespace ViewCommands {

// The map view's highlight kind of an organisation, and none.
constexpr int kHighlightOrganization = 2;
constexpr int kNoHighlight = -1;

// The view mode a zoom step leads to: in 1 -> 0 -> 3 -> 2, out 2 -> 3 -> 0 -> 1; a mode
// at the end of its way (or out of range) stays as it is.
int ZoomInMode(int mode);
int ZoomOutMode(int mode);

// The View menu's switches of the map view, by command: 701 Units Off (checked while the
// units are hidden), 702 Objectives, 704 Map Contours, 708 Company Markings, 709 Special
// Markers On Top. Flipping one gives false for any other command; so does reading one,
// which then leaves `on` alone.
bool FlipMapSwitch(MapView& map, int command);
bool MapSwitchChecked(const MapView& map, int command, bool& on);

// Highlights the organisation on the map and remembers it in the panel; null for none.
void SetHighlightedOrg(MapView& map, UnitPanel& panel, const OobNode* org);

// Whether the fog hides the side of a unit listed in the panel's hex.
bool PanelSideHidden(const RuleParams& battle, const UnitPanel& panel, const UnitStack::Node* unit);

// The organisation of the first selected unit that is not a weapon, unless the fog hides
// its side (the highlight then stays as it is); nothing when every unit is a weapon.
void HighlightSelectionOrg(const RuleParams& battle, MapView& map, UnitPanel& panel,
                           const PtrList<const UnitStack::Node>& selected);

// Highlight > Organization: while an organisation is highlighted, Alt moves the highlight
// to its parent formation and no Alt turns it off; otherwise the selection's organisation.
void HighlightOrganization(const RuleParams& battle, MapView& map, UnitPanel& panel, bool alt);

// The range (kind a weapon) or command-radius (a leader) shading from the first selected
// unit of that kind: its range from the panel's hex; shading off when the fog hides its
// side; a redraw only when none of that kind is selected.
void ShadeFromFirst(const RuleParams& battle, MapView& map, UnitPanel& panel,
                    const PtrList<const UnitStack::Node>& selected, int kind);

// The range or command-radius shading, as the shade mode asks, from the selection.
void ShadeFromSelection(const RuleParams& battle, MapView& map, UnitPanel& panel,
                        const PtrList<const UnitStack::Node>& selected);

// The panel's selection changed: the organisation highlight and the range and
// command-radius shading follow it, as their modes ask.
void FollowSelection(const RuleParams& battle, MapView& map, UnitPanel& panel,
                     const PtrList<const UnitStack::Node>& selected);

// Find Unit's answer: an organisation is highlighted; a unit's hex gets the hot spot, is
// scrolled into view (not forced) and shown in the panel with that unit selected. Nothing
// found, a side the fog hides, a unit not on the map or not shown: a message box, and the
// organisation highlight off for the first two.
void ShowFoundUnit(const RuleParams& battle, MapView& map, UnitPanel& panel, const OobNode* found);

} // namespace ViewCommands
