/*
 * Joins the map's mouse actions, the special keys and the Help menu to the layers below. The
 * constructor installs the map callbacks, and OnCreate adds the accelerators, the icons and the
 * key hook once the base frame has been created. A key caught by the hook is turned into a menu
 * event, so it runs the same handler as the menu item. Help pages go through OpenHelp, which
 * prefers a replaced opener, and the two data reports are built from the current battle for each
 * use.
 */
#include "shell/game/MainFrame.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/display.h>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/MemberCallback.h"
#include "display/TerrainView.h"
#include "display/UnitPanel.h"
#include "platform/FileLookup.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ProgramIcons.h"

namespace {

// The update handler is bound to the range from kGeneralHelp to kGettingStarted, so a new Help
// command needs an id inside it to stay enabled.
constexpr int kGeneralHelp = 1401, kParameterData = 1402, kCampaignNotes = 1403, kWeaponData = 1404,
              kUsersManual = 1405, kGettingStarted = 1406;

// The keypad's keys with NumLock off, as the accelerators' keypad digits 0-9 (-1: none).
int KeypadDigitWithoutNumLock(int key) {
    switch (key) {
    case WXK_NUMPAD_INSERT:
        return 0;
    case WXK_NUMPAD_END:
        return 1;
    case WXK_NUMPAD_DOWN:
        return 2;
    case WXK_NUMPAD_PAGEDOWN:
        return 3;
    case WXK_NUMPAD_LEFT:
        return 4;
    // The middle key has no arrow of its own and reports Begin.
    case WXK_NUMPAD_BEGIN:
        return 5;
    case WXK_NUMPAD_RIGHT:
        return 6;
    case WXK_NUMPAD_HOME:
        return 7;
    case WXK_NUMPAD_UP:
        return 8;
    case WXK_NUMPAD_PAGEUP:
        return 9;
    default:
        return -1;
    }
}

} // namespace

wxBEGIN_EVENT_TABLE(MainFrame, FileFrame) EVT_ERASE_BACKGROUND(MainFrame::OnEraseBackground)
    EVT_MENU(kGeneralHelp, MainFrame::OnHelpGeneral)
        EVT_MENU(kParameterData, MainFrame::OnParameterData) EVT_MENU(kWeaponData,
                                                                      MainFrame::OnWeaponData)
            EVT_MENU(kCampaignNotes, MainFrame::OnCampaignNotes) EVT_MENU(kUsersManual,
                                                                          MainFrame::OnUsersManual)
                EVT_MENU(kGettingStarted, MainFrame::OnGettingStarted)
                    EVT_UPDATE_UI_RANGE(kGeneralHelp, kGettingStarted, MainFrame::OnUpdateHelp)
                        wxEND_EVENT_TABLE()

                            MainFrame::MainFrame(SettingsStore& settings, const CommandLine& start)
    : FileFrame(settings, start) {
    // The width is asked for at each use, so a changed resolution counts at once. The 0 is
    // unsigned to choose the constructor that takes a display's index; a plain 0 could also mean a
    // null window.
    screenWidth_ = [] { return wxDisplay(0u).GetGeometry().width; };
    Map().SetClickCallback(
        std::make_unique<MemberCallbackFor<MainFrame>>(this, &MainFrame::OnMapClick));
    Map().SetDoubleClickCallback(
        std::make_unique<MemberCallbackFor<MainFrame>>(this, &MainFrame::OnMapDoubleClick));
    Map().SetRightClickCallback(
        std::make_unique<MemberCallbackFor<MainFrame>>(this, &MainFrame::OnMapRightClick));
    Map().SetDragEndCallback(
        std::make_unique<MemberCallbackFor<MainFrame>>(this, &MainFrame::OnMapDragEnd));
}

MainFrame::~MainFrame() = default;

int MainFrame::OnCreate() {
    // A negative result means failure and is passed on before anything of this layer is set up.
    if (FileFrame::OnCreate() < 0)
        return -1;
    SetAcceleratorTable(AcceleratorResource::Load("ProgramAccel").CreateTable());
    // "ProgramIcon_lg" and "ProgramIcon_sm": the art set's pictures of the game's icon.
    std::vector<std::string> icons;
    // A picture that is not found is left out. If none can be loaded the bundle is empty and the
    // frame's icon is left alone.
    for (const char* name : {"res/kvIcon_lg.bmp", "res/kvIcon_sm.bmp"})
        if (const auto path = TerrainView::FindArtFile(name))
            icons.push_back(*path);
    if (const wxIconBundle bundle = ProgramIcons::Load(icons); !bundle.IsEmpty())
        SetIcons(bundle);
    // Before the frame's own hook and before GTK's menu bar, which takes F10 for itself.
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHookKeys, this);
    return 0;
}

void MainFrame::OnCharHookKeys(wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    int command = 0;
    // F10 with a modifier, such as Shift+F10, is not taken and goes on to its usual handling.
    if (key == WXK_F10 && !e.HasAnyModifiers()) {
        command = kGettingStarted;
    } else if (const int digit = KeypadDigitWithoutNumLock(key); digit >= 0) {
        // With NumLock off the keypad sends its cursor keys: they act as its digits.
        static const AcceleratorResource table = AcceleratorResource::Load("ProgramAccel");
        // Keypad Up, for example, gives digit 8 and so the code of "Num8". Only entries without
        // modifiers count, and if two share the key the later one wins. The table is static, so it
        // is loaded once, at the first such key.
        const int code = AcceleratorResource::KeyCode("Num" + std::to_string(digit));
        for (const AcceleratorResource::Entry& entry : table.entries)
            if (entry.key == code && !entry.ctrl && !entry.alt && !entry.shift)
                command = entry.command;
    }
    // Command 0 stands for no match, and Skip lets the key travel on. A key that found its command
    // is not skipped, or it could be acted on twice.
    if (command == 0) {
        e.Skip();
        return;
    }
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(this);
    // The event is handled before this returns, by the event tables of this class and its bases.
    ProcessWindowEvent(menu);
}

// Taking the event without Skip suppresses the default erase, which would paint a background under
// the child windows and make them flicker.
void MainFrame::OnEraseBackground(wxEraseEvent&) {
    // The toolbar, map, panel and status bar cover the client area.
}

// ---- The map's callbacks ------------------------------------------------------------------

int MainFrame::OnMapClick() {
    // The marks belong to what was selected before, so they are cleared before the panel is filled
    // from the new selection.
    ClearTargetMarks();
    DiscardUndoMarks();
    Map().SetFloatingTextShown(false);
    SyncPanelToSelection();
    return 0;
}

int MainFrame::OnMapDoubleClick() {
    const HexPos h = Map().HotSpot();
    const std::int32_t nation = Battle().HexOwnerNation(h.x, h.y);
    // A negative nation means that the hex has no owner; it must be caught before NationSide is
    // asked for its side.
    if (nation < 0)
        return 0;
    // This comes before the look for units, so a double click on a hex held by a fogged side gives
    // no hint of what stands there.
    if (Battle().IsHiddenByFog(NationSide(nation)))
        return 0;
    if (Battle().HexHasCombatUnits(h.x, h.y))
        SelectAllInPanel();
    return 0;
}

int MainFrame::OnMapRightClick() {
    ClearTargetMarks();
    Map().SetFloatingTextShown(false);
    CarryOutMapOrder(false);
    return 0;
}

int MainFrame::OnMapDragEnd() {
    // The flag tells an order given by dragging (true) from one given by a right click (false).
    CarryOutMapOrder(true);
    return 0;
}

// ---- Help ---------------------------------------------------------------------------------

bool MainFrame::NotesHaveContents() {
    return FileLookup::Exists("help/notes.hhc");
}

void MainFrame::OpenHelp(const std::string& book, HelpPage page) {
    // Pending repaints are done now, so the area under the closed menu is restored before the help
    // viewer starts.
    Update();
    if (helpOpener_)
        helpOpener_(book, page);
    else
        HelpBook::ShowBook(book, page == HelpPage::Contents);
}

void MainFrame::OnHelpGeneral(wxCommandEvent&) {
    OpenHelp("tsk", HelpPage::Index);
}

void MainFrame::OnParameterData(wxCommandEvent&) {
    Update();
    // The dialog is handed over by its maker and deleted here after ShowModal; a modal dialog does
    // not delete itself.
    std::unique_ptr<DataReportDialog> dialog(
        DataReportDialog::ForParameters(this, Battle().params));
    dialog->ShowModal();
}

void MainFrame::OnWeaponData(wxCommandEvent&) {
    Update();
    // The last argument is true from a width of 1024 up; 1023 gives false.
    std::unique_ptr<DataReportDialog> dialog(
        DataReportDialog::ForWeapons(this, Battle().oob.Database(), screenWidth_() >= 1024));
    dialog->ShowModal();
}

void MainFrame::OnCampaignNotes(wxCommandEvent&) {
    OpenHelp("notes", NotesHaveContents() ? HelpPage::Index : HelpPage::Contents);
}

void MainFrame::OnUsersManual(wxCommandEvent&) {
    OpenHelp("user", HelpPage::Index);
}

void MainFrame::OnGettingStarted(wxCommandEvent&) {
    OpenHelp("started", HelpPage::Contents);
}

void MainFrame::OnUpdateHelp(wxUpdateUIEvent& e) {
    // Help stays available in every state of the game.
    e.Enable(true);
}
