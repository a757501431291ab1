/*
 * Carries out the View menu's commands on the map. Shade and highlight ids become mode numbers by
 * subtracting a base, and the update handlers tick the item whose number the map reports. Modes
 * that depend on the selected units are completed by running the panel's selection handler, so
 * they show without a new click. The next-stack walk asks the battle for one hex after another
 * until the user may command one or none is left, then moves the view there.
 */
#include "shell/game/ViewFrame.h"

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "display/MapShading.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "shell/ViewCommands.h"
#include "shell/game/GameMapView.h"

namespace {
// Search a little while on the hourglass.
struct Busy {
    // Tied to a scope, so the hourglass is gone before the "All units" message waits for the user.
    Busy() { Prompts::Current().BeginBusy(); }
    ~Busy() { Prompts::Current().EndBusy(); }
};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ViewFrame, AssaultFrame)
    EVT_MENU_RANGE(ViewFrame::kUnitsOff, ViewFrame::kLastViewMode, ViewFrame::OnViewCommand)
    EVT_UPDATE_UI_RANGE(ViewFrame::kUnitsOff, ViewFrame::kLastViewMode,
                        ViewFrame::OnUpdateViewCommand)
    EVT_MENU_RANGE(ViewFrame::kFirstShade, ViewFrame::kLastShade, ViewFrame::OnShade)
    EVT_UPDATE_UI_RANGE(ViewFrame::kFirstShade, ViewFrame::kLastShade, ViewFrame::OnUpdateShade)
    EVT_MENU_RANGE(ViewFrame::kFirstHighlight, ViewFrame::kLastHighlight, ViewFrame::OnHighlight)
    EVT_UPDATE_UI_RANGE(ViewFrame::kFirstHighlight, ViewFrame::kLastHighlight,
                        ViewFrame::OnUpdateHighlight)
    EVT_MENU_RANGE(ViewFrame::kZoomIn, ViewFrame::kZoomOut, ViewFrame::OnZoom)
    EVT_MENU(ViewFrame::kNextStack, ViewFrame::OnNextStack)
    // The toolbar's zoom steps and Next Stack run whenever their keys do.
    EVT_UPDATE_UI_RANGE(ViewFrame::kZoomIn, ViewFrame::kZoomOut, ViewFrame::OnOfferedCommand)
    EVT_UPDATE_UI(ViewFrame::kNextStack, ViewFrame::OnOfferedCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    ViewFrame::ViewFrame(SettingsStore& settings)
    : AssaultFrame(settings) {}

ViewFrame::~ViewFrame() = default;

// The base layers are created before the view mode is set; their failure is passed on as -1 and no
// mode is set.
int ViewFrame::OnCreate() {
    if (AssaultFrame::OnCreate() < 0)
        return -1;
    SetViewMode(RootOptions().initial);
    return 0;
}

// ---- Zoom, shading and highlighting --------------------------------------------------------

void ViewFrame::OnZoom(wxCommandEvent& e) {
    // The event table sends just the two zoom ids here, so an id other than kZoomIn is a step out.
    StepZoom(e.GetId() == kZoomIn);
}

void ViewFrame::OnShade(wxCommandEvent& e) {
    // Choosing the current mode again turns shading off.
    Map().SetShadeMode(e.GetId() - 800);
    // The mode is read back from the map because the call above may have turned shading off, and
    // then nothing is to be shaded from the selection.
    switch (Map().Shading().ShadeMode()) {
    case MapShading::kHexesInRange:
    case MapShading::kCommandRadius:
    case MapShading::kReachableHexes:
        OnPanelSelectionChanged(); // shades from the selection at once
        break;
    default:
        break;
    }
}

// The base is 800, not kFirstShade, because shade modes count from 1: id 801 is mode 1. Highlight
// kinds count from 0 and so subtract kFirstHighlight itself.
void ViewFrame::OnUpdateShade(wxUpdateUIEvent& e) {
    e.Check(Map().Shading().ShadeMode() == e.GetId() - 800);
}

void ViewFrame::OnHighlight(wxCommandEvent& e) {
    const int id = e.GetId();
    // This highlight starts from the panel and the Alt key as well as the map, so it goes to
    // ViewCommands instead of being set by number.
    if (id == kHighlightOrganizationItem) {
        ViewCommands::HighlightOrganization(Battle(), Map(), Panel(), AltHeld());
        return;
    }
    // Choosing the item while its kind (907 - 901 = 6) is on clears the highlight; otherwise
    // UpdateCommandedOrgs does the work.
    if (id == kHighlightCommandedItem) {
        if (Map().HighlightKind() == id - kFirstHighlight)
            Map().SetUnitHighlight(ViewCommands::kNoHighlight);
        else
            UpdateCommandedOrgs();
        return;
    }
    Map().SetUnitHighlight(id - kFirstHighlight);
    // The kind is checked after the call because no highlight may be left on, and then there are
    // no targets to bring up.
    if (id == kHighlightTargetsItem && Map().HighlightKind() != ViewCommands::kNoHighlight)
        OnPanelSelectionChanged(); // the targets of the selection at once
}

void ViewFrame::OnUpdateHighlight(wxUpdateUIEvent& e) {
    e.Check(Map().HighlightKind() == e.GetId() - kFirstHighlight);
}

// ---- Next stack -----------------------------------------------------------------------------

void ViewFrame::OnNextStack(wxCommandEvent&) {
    // Both refusals come before either walk, so a refused command leaves the target and undo marks
    // as they were.
    if (!LocalSideMayAct()) {
        ShowMessage("Cannot advance to next stack under Remote Control");
        return;
    }
    if (Battle().IsHiddenByFog(Battle().turn.side)) {
        ShowMessage("Next Stack may not be used when FOW is in effect");
        return;
    }
    if (AltHeld())
        NextStackWithUnits();
    else
        NextStack();
}

void ViewFrame::NextStack() {
    ClearTargetMarks();
    DiscardUndoMarks();
    AiControl& b = Battle();
    // The search can change the defending hex. The old one is kept so that the map around it can
    // be redrawn if it did.
    const HexPos defender = b.DefendingHex();
    HexPos h;
    {
        Busy busy;
        b.NextStack(h, IsMoveMode(), nullptr, nullptr);
        // Stacks the user may not command are passed over. IsNone is tested first, so
        // CanCommandHex is not asked about a hex that does not exist.
        while (!h.IsNone() && !CanCommandHex(h.x, h.y))
            b.NextStack(h, IsMoveMode(), nullptr, nullptr);
    }
    if (!defender.IsNone() && b.DefendingHex() != defender)
        Map().RedrawHexesWithin(defender.x, defender.y, 1);
    if (h.IsNone()) {
        ::ShowMessage("All units have been considered", "Next Stack Dialog", MessageButtons::Ok,
                      MessageIcon::None);
        return;
    }
    CenterOnHex(h.x, h.y, false);
}

// The same walk as NextStack, but the search also reports a position in the stack, the right to
// command is checked for that unit instead of the hex, and the unit is selected at the end.
void ViewFrame::NextStackWithUnits() {
    ClearTargetMarks();
    DiscardUndoMarks();
    AiControl& b = Battle();
    const HexPos defender = b.DefendingHex();
    HexPos h;
    int position = 0, found = 0;
    {
        Busy busy;
        b.NextStack(h, IsMoveMode(), &position, &found);
        // CanCommandUnits is given the position plus one, so position 0 is checked as 1.
        int stackPosition = position + 1;
        while (!h.IsNone() && !CanCommandUnits(&stackPosition, 1, h.x, h.y)) {
            b.NextStack(h, IsMoveMode(), &position, &found);
            // Must be worked out again after each step: the check reads stackPosition, which does
            // not follow position by itself.
            stackPosition = position + 1;
        }
    }
    if (!defender.IsNone() && b.DefendingHex() != defender)
        Map().RedrawHexesWithin(defender.x, defender.y, 1);
    if (h.IsNone()) {
        ::ShowMessage("All units have been considered", "Next Stack Dialog", MessageButtons::Ok,
                      MessageIcon::None);
        return;
    }
    // When found is 0 the count is 0, so no position is taken from the array.
    SelectUnitsAndScrollTo(h.x, h.y, &position, found ? 1 : 0, false);
}
