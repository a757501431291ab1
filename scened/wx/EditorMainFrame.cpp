/*
 * Turns mouse clicks on the map into edits and answers the Help menu. The map view calls back for
 * left, double and right clicks, and each handler reads the hex from the map view, then hands the
 * work to operations of the lower layers. The left and double click handlers share the press
 * count, so that a double click steps the feature twice on each system. Creation runs the lower
 * layers first, then loads the accelerators and icons.
 */
#include "scened/wx/EditorMainFrame.h"

#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <memory>

#include "common/MemberCallback.h"
#include "display/MapView.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/wx/WxFileNames.h"
#include "rules/PhaseControl.h"
#include "scened/EditorMenuChanges.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/HelpBook.h"

EditorMainFrame::EditorMainFrame(SettingsStore& settings, std::string initialFile)
    : EditorFileFrame(settings, std::move(initialFile)) {
    MapView& m = Map();
    m.SetClickCallback(std::make_unique<MemberCallbackFor<EditorMainFrame>>(
        this, &EditorMainFrame::OnMapLeftDown));
    m.SetDoubleClickCallback(std::make_unique<MemberCallbackFor<EditorMainFrame>>(
        this, &EditorMainFrame::OnMapDoubleClick));
    m.SetRightClickCallback(std::make_unique<MemberCallbackFor<EditorMainFrame>>(
        this, &EditorMainFrame::OnMapRightDown));
    Bind(wxEVT_MENU, &EditorMainFrame::OnHelp, this, 1301, 1305);
    Bind(wxEVT_UPDATE_UI, &EditorMainFrame::OnUpdateHelp, this, 1301, 1305);
    // The toolbar, map, panel and status bar cover the client area.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

int EditorMainFrame::OnCreate() {
    if (EditorFileFrame::OnCreate() < 0)
        return -1;
    SetAcceleratorTable(AcceleratorResource::Load("ScenedAccel").CreateTable());
    // The program's large and small icons, found as the other art is.
    wxIconBundle icons;
    // An icon that is not found or cannot be read is passed over; with neither loaded the frame
    // keeps the icon it has.
    for (const char* name : {"res/scenedIcon_lg.bmp", "res/scenedIcon_sm.bmp"}) {
        const auto path = FileLookup::Find(name);
        wxImage image;
        if (path && image.LoadFile(FileNameToWx(*path), wxBITMAP_TYPE_BMP)) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image));
            icons.AddIcon(icon);
        }
    }
    if (!icons.IsEmpty())
        SetIcons(icons);
    return 0;
}

int EditorMainFrame::OnMapLeftDown() {
    RefreshStatus();
    const auto now = std::chrono::steady_clock::now();
    // wx gives -1 where the system does not tell the time; 500 ms is used then.
    int doubleClickMs = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (doubleClickMs <= 0)
        doubleClickMs = 500;
    const HexPos hex = Map().HotSpot();
    // The time runs from the previous press, not the first: with a limit of 500 ms, presses on one
    // hex at 0, 300 and 700 ms count 1, 2 and 3.
    const bool sameClick =
        hex == lastPressHex_ && now - lastPress_ <= std::chrono::milliseconds(doubleClickMs);
    presses_ = sameClick ? presses_ + 1 : 1;
    lastPress_ = now;
    lastPressHex_ = hex;
    SetFeatureAtHotSpot();
    SyncPanelToSelection();
    return 0;
}

int EditorMainFrame::OnMapDoubleClick() {
    // The second press of a double click stepped already where the system reports it.
    if (presses_ < 2)
        SetFeatureAtHotSpot();
    // From zero, a further quick press on the same hex counts as 1 and so starts a new click.
    presses_ = 0;
    ShowHotSpotUnits();
    return 0;
}

int EditorMainFrame::OnMapRightDown() {
    RefreshStatus();
    const HexPos t = Map().TargetHex();
    // The order decides who gets the click: waypoints first, then the move in Move mode, then the
    // feature, and the palette only when no feature mode is set.
    if (Map().WaypointsShown())
        OnWaypointClick(t.x, t.y);
    else if (!IsPlaceMode())
        MoveSelected(t.x, t.y);
    else if (!ClearFeatureAt(t.x, t.y))
        PlaceFromPalette(t.x, t.y);
    return 0;
}

void EditorMainFrame::OnHelp(wxCommandEvent& e) {
    switch (e.GetId()) {
    case 1301:
        HelpBook::ShowBook("scened", true);
        break;
    case 1302: {
        Update();
        // The factory's dialog is owned here and deleted at the end of the case.
        std::unique_ptr<DataReportDialog> dialog(
            DataReportDialog::ForParameters(this, Scenario().params));
        dialog->ShowModal();
        break;
    }
    case 1303: {
        Update();
        std::unique_ptr<DataReportDialog> dialog(DataReportDialog::ForWeapons(
            this, Scenario().oob.Database(), ScreenSize().width >= 1024));
        dialog->ShowModal();
        break;
    }
    case 1304:
        // F4 reaches here without the item too: without the map book it does nothing.
        if (FileLookup::Exists(EditorMenuChanges::kMapBookProject))
            HelpBook::ShowBook(EditorMenuChanges::kMapBook, true);
        break;
    case 1305:
        ::ShowMessage("Tessarok Scenario Editor\nVersion 0.1\nValdrin Simulations", "About",
                      MessageButtons::Ok, MessageIcon::Information);
        break;
    default:
        break;
    }
}

void EditorMainFrame::OnUpdateHelp(wxUpdateUIEvent& e) {
    // Commands that no layer claims are greyed, so this handler is what keeps the Help items
    // usable.
    e.Enable(true);
}
