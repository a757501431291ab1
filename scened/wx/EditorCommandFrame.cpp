/*
 * Joins the editor's window to the placement and command code: it takes the hex from the map's hot
 * spot and the units from the panel, runs the operation, then redraws and marks the scenario
 * modified. Refusals and failed checks return before that mark. The palette window is created
 * after the base frame, and placement reaches it through a small adapter. Stack positions count
 * from 1 in the scenario and from 0 in the panel's selection, so results pass through ZeroBased on
 * the way back.
 */
#include "scened/wx/EditorCommandFrame.h"

#include <wx/utils.h>

#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "rules/PhaseControl.h"
#include "scened/PaletteAccess.h"
#include "scened/UnitCommands.h"
#include "scened/wx/UnitDialog.h"
#include "shell/WeaponLoadChoice.h"
#include "shell/wx/LoadDialog.h"

namespace {

// The palette as placement asks for it, through the frame's slots.
class FramePalette : public PaletteAccess {
public:
    // Holds a reference only; it is made on the stack for a single placement.
    explicit FramePalette(EditorFrame& frame) : frame_(frame) {}
    const OobNode* Selected() const override { return frame_.PaletteSelection(); }
    void TakeSelected() override { frame_.TakePaletteSelection(); }

private:
    EditorFrame& frame_;
};

std::vector<int> ZeroBased(const std::vector<std::int32_t>& positions) {
    std::vector<int> indexes;
    for (const std::int32_t p : positions)
        indexes.push_back(p - 1);
    return indexes;
}

} // namespace

EditorCommandFrame::EditorCommandFrame(SettingsStore& settings) : EditorHexesFrame(settings) {
    // One handler serves the whole id range, 301 to 325 with both ends included, so a command
    // numbered outside it would not arrive here.
    Bind(wxEVT_MENU, &EditorCommandFrame::OnCommand, this, UnitCommands::kToTop,
         UnitCommands::kDisplayPalette);
    Bind(wxEVT_UPDATE_UI, &EditorCommandFrame::OnUpdate, this, UnitCommands::kToTop,
         UnitCommands::kDisplayPalette);
}

int EditorCommandFrame::OnCreate() {
    if (EditorHexesFrame::OnCreate() < 0)
        return -1;
    // Comes after the base's creation has succeeded. The methods below test the pointer before
    // using it, so they do nothing, or report no selection, while there is no palette.
    palette_ = new UnitDialog(this, Scenario());
    palette_->ShowPalette(ScreenSize());
    return 0;
}

const OobNode* EditorCommandFrame::PaletteSelection() const {
    return palette_ ? palette_->Selected() : nullptr;
}

void EditorCommandFrame::TakePaletteSelection() {
    if (palette_)
        palette_->TakeSelected();
}

void EditorCommandFrame::RebuildPalette() {
    if (palette_)
        palette_->Rebuild();
}

// ---- Placing and moving -------------------------------------------------------------------

void EditorCommandFrame::PlaceFromPalette(int x, int y) {
    RefreshStatus();
    FramePalette palette(*this);
    const UnitPlacement::Result r = placement_.PlaceFromPalette(Scenario(), palette, x, y);
    // A refusal leaves both map and palette as they were, so the message is all there is to show.
    if (!r.Placed()) {
        ShowMessage(r.message);
        return;
    }
    Map().RedrawHex(x, y);
    // Selects the whole group, so a carrier placed with its followers can be turned or moved
    // together at once.
    SelectHexUnits(x, y, r.indexes.data(), static_cast<int>(r.indexes.size()));
    SetModified(true);
}

void EditorCommandFrame::MoveSelected(int x, int y) {
    std::vector<int> positions = SelectedPositions();
    const HexPos from = Map().HotSpot();
    // These cases end silently. The map tests are needed before CheckMove, which returns no
    // refusal for a hex off the map.
    if (positions.empty() || !HexOnMap(from.x, from.y) || !HexOnMap(x, y) || from == HexPos(x, y))
        return;
    if (const std::string refusal = UnitPlacement::CheckMove(Scenario(), from.x, from.y, x, y);
        !refusal.empty()) {
        ShowMessage(refusal);
        return;
    }
    // The array is passed writable, and afterwards its positions are used for the stack of the
    // target hex, no longer for the one the units left.
    Scenario().MoveUnits(from.x, from.y, x, y, positions.data(),
                         static_cast<std::int32_t>(positions.size()), false);
    SetModified(true);
    Map().RedrawHex(from.x, from.y);
    const std::vector<int> indexes = ZeroBased(positions);
    SelectHexUnits(x, y, indexes.data(), static_cast<int>(indexes.size()));
}

// ---- The Command menu ---------------------------------------------------------------------

void EditorCommandFrame::OnUpdate(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    // Only the two display side commands depend on 3D views; the others stay enabled.
    const bool needs3D = id == UnitCommands::kMoveForward || id == UnitCommands::kMoveBackward;
    e.Enable(!needs3D || ProgramSettings::Current().views3D);
}

void EditorCommandFrame::OnCommand(wxCommandEvent& e) {
    using namespace UnitCommands;
    const int id = e.GetId();
    switch (id) {
    // The palette, load and remove commands return from this switch, as they need windows or a
    // question of their own; the rest go on to Run.
    case kDisplayPalette:
        if (palette_)
            palette_->ShowPalette(ScreenSize());
        return;
    case kSelectLoad:
        OnSelectLoad();
        return;
    case kRemove:
        OnRemoveFromMap();
        return;
    case kMoveForward:
    case kMoveBackward:
        // The keys reach here even where the title has no 3D views and the items are gone.
        if (!ProgramSettings::Current().views3D)
            return;
        break;
    default:
        break;
    }
    if (id != kToggleOnGround)
        RefreshStatus();
    const int step = StepFor(AltHeld());
    const HexPos h = Map().HotSpot();
    if (!HexOnMap(h.x, h.y))
        return;
    // Run gets the selection as it stands after the refresh, and changes placement_ as well as the
    // units.
    const Outcome out = Run(Scenario(), placement_, id, h.x, h.y, SelectedPositions(), step);
    if (!out.handled)
        return;
    Map().RedrawHex(h.x, h.y);
    // For the display side commands the redraw is enough and the panel's selection is left alone.
    if (!out.hexOnly) {
        const std::vector<int> indexes = ZeroBased(out.select);
        SelectHexUnits(h.x, h.y, indexes.data(), static_cast<int>(indexes.size()));
    }
    SetModified(true);
}

void EditorCommandFrame::OnSelectLoad() {
    RefreshStatus();
    const HexPos h = Map().HotSpot();
    if (!HexOnMap(h.x, h.y))
        return;
    // The two callbacks tie the choice to this window: one sets the panel's selection, the other
    // asks with the load dialog and returns its answer.
    ChooseSelectedLoads(
        Scenario(), h.x, h.y, Panel().SelectedIndexes(),
        [this](const std::vector<int>& indexes) {
            Panel().SetSelection(indexes.data(), static_cast<int>(indexes.size()));
        },
        [this](const WeaponLoadChoice& c) { return LoadDialog::Ask(this, c.rows, c.current); });
    Map().RedrawHex(h.x, h.y);
    SetModified(true);
}

void EditorCommandFrame::OnRemoveFromMap() {
    RefreshStatus();
    // With the confirm option off, the units go without a question; with it on, only Yes goes
    // further.
    if (EditorOptions().confirm &&
        ::ShowMessage("OK to remove selected units from map?", "Remove Dialog",
                      MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes)
        return;
    const HexPos h = Map().HotSpot();
    if (!HexOnMap(h.x, h.y))
        return;
    // The step of 1 only fills the parameter, as removal doesn't use it. The outcome is dropped
    // because the hex is shown afresh below.
    UnitCommands::Run(Scenario(), placement_, UnitCommands::kRemove, h.x, h.y, SelectedPositions(),
                      1);
    SetModified(true);
    ReshowHotSpot();
    Update();
    // Done last, when the units have already left the map, so the palette is built from the
    // scenario as it now is.
    RebuildPalette();
}
