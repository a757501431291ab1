/*
 * Moves a scenario between its text file and the live rules object, and runs the dialogs that edit
 * its header, description and off-map support. Making a new scenario and reading one both pass
 * through OnScenarioLoaded, which brings the window into line with whatever the scenario now
 * holds, even after a failed read. The scenario folder has to be set before any data is loaded,
 * because the module files are sought from it. Author and description are kept in lines_, beside
 * the scenario, so the two have to be replaced together.
 */
#include "scened/wx/EditorFileFrame.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "common/ModuleFiles.h"
#include "common/OrderOfBattle.h"
#include "common/RegularFile.h"
#include "common/WaitCursor.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "rules/PhaseControl.h"
#include "scened/EditText.h"
#include "scened/HeaderDialogState.h"
#include "scened/SupportDefaults.h"
#include "scened/wx/AddSupportDialog.h"
#include "scened/wx/DescDialog.h"
#include "scened/wx/HeaderDialog.h"
#include "scened/wx/ViewSupportDialog.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/FileTypeInfo.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScenarioFilter = "Scenario Files (*.scn)|*.scn|";

} // namespace

EditorFileFrame::EditorFileFrame(SettingsStore& settings, std::string initialFile)
    : EditorViewFrame(settings), initialFile_(std::move(initialFile)) {
    // A new command id has to be added both here and to the switch in OnCommand; with only one of
    // them the menu item does nothing.
    for (const int id : {101, 102, 103, 104, 105, 201, 202, 203, 204}) {
        Bind(wxEVT_MENU, &EditorFileFrame::OnCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &EditorFileFrame::OnUpdate, this, id);
    }
}

void EditorFileFrame::OnCommand(wxCommandEvent& e) {
    switch (e.GetId()) {
    case 101:
        OnFileNew();
        break;
    case 102:
        OnFileOpen();
        break;
    case 103:
        Save();
        break;
    case 104:
        SaveAs();
        break;
    case 105:
        OnFileExit();
        break;
    case 201:
        OnHeader();
        break;
    case 202:
        OnDescription();
        break;
    case 203:
        OnAddSupport();
        break;
    case 204:
        OnViewSupport();
        break;
    default:
        break;
    }
}

void EditorFileFrame::OnUpdate(wxUpdateUIEvent& e) {
    e.Enable(true);
}

void EditorFileFrame::GetOpenFileType(FileTypeInfo& type) {
    type.flags = 0x100C;
    type.SetFilter(kScenarioFilter);
    type.SetDefaultExtension("scn");
}

void EditorFileFrame::GetSaveFileType(FileTypeInfo& type) {
    type.flags = 0x0E;
    type.SetFilter(kScenarioFilter);
    type.SetDefaultExtension("scn");
    type.SetDefaultName("scenario.scn");
}

void EditorFileFrame::SetScenarioFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare name such as "a.scn" has no parent folder, so the working folder stands in for it;
    // "maps/a.scn" gives "maps".
    Scenario().SetScenarioFolder(folder.empty() ? fs::current_path(ec).string() : folder.string());
}

// `path` works both ways: its value on entry is the name the dialog proposes, and it is replaced
// only when a file is chosen. Picking "/data/west.map" makes "/data" the working folder and leaves
// "west.map" in `path`.
bool EditorFileFrame::ChooseModuleFile(const char* extension, const char* filter, String& path) {
    FileTypeInfo type;
    type.flags = 0x1004;
    type.SetFilter(filter);
    type.SetDefaultExtension(extension);
    type.SetDefaultName(path.str());
    std::string chosen;
    if (!FileDialogs::Current().RunOpen(this, type, chosen))
        return false;
    const fs::path p(chosen);
    // These dialogs move the working folder: the module files are then found there.
    std::error_code ec;
    if (p.has_parent_path())
        fs::current_path(p.parent_path(), ec);
    path = String(EditText::OneLine(p.filename().string()));
    Update();
    return true;
}

bool EditorFileFrame::NewDocument() {
    // The three files are chosen first: a cancel leaves the scenario as it was, and the
    // working folder that the dialogs move goes back.
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    String map("main.map"), oob("main.oob"), pdt("main.pdt");
    // The first cancel ends the chain, so the remaining dialogs are not shown. The names are held
    // in locals until all three are known.
    if (!ChooseModuleFile("map", "Map Files (*.map)|*.map|", map) ||
        !ChooseModuleFile("oob", "Oob Files (*.oob)|*.oob|", oob) ||
        !ChooseModuleFile("pdt", "Pdt Files (*.pdt)|*.pdt|", pdt)) {
        if (!folder.empty())
            fs::current_path(folder, ec);
        return false;
    }
    PhaseControl& s = Scenario();
    // From here on there is no way back to the previous scenario, which is why the dialogs had to
    // succeed first.
    s.Reset();
    s.mapPath = map;
    s.oobPath = oob;
    s.pdtPath = pdt;
    // Drops the previous scenario's author and description, which Reset on the rules object does
    // not reach.
    lines_ = ScenarioFileLines();
    // The three paths are bare names, so the load depends on this folder, which is the working
    // folder as the last dialog left it.
    s.SetScenarioFolder(fs::current_path(ec).string());
    // A failed load is reported but does not end the command: the old scenario is already gone, so
    // the designer goes on to the header with what there is.
    if (!s.LoadData())
        ::ShowMessage("Error reading module data", "Startup Error", MessageButtons::Ok,
                      MessageIcon::Warning);
    OnScenarioLoaded();
    OnHeader();
    // The defaults were taken before the header had a start date: they take the one the
    // designer has just set.
    ResetReinforcementDefaults();
    OnDescription();
    return true;
}

bool EditorFileFrame::ReadDocument(std::istream& in) {
    Update();
    WaitCursor wait;
    // The stream carries no path, so FileName() must already name the file being read when this is
    // called.
    SetScenarioFolderOf(FileName());
    const bool ok = lines_.Read(Scenario(), in);
    // A file that could not be read is never written over by a Save.
    if (!ok)
        SetFileName("");
    // The reader fills the live scenario directly, so the views have to be refreshed after a
    // failure too.
    OnScenarioLoaded();
    return ok;
}

std::string EditorFileFrame::ReadFailureReason() const {
    return lines_.Failure();
}

// A file that cannot be opened leaves the current scenario and its name untouched. One that opens
// but does not read has already overwritten the scenario, so the name is cleared and the views are
// refreshed all the same.
bool EditorFileFrame::ReadNamedFile(const std::string& path) {
    // Only a regular file: a FIFO or a device named on the command line would block the
    // window for good or never end.
    std::string why;
    std::ifstream in = OpenRegularFile(path, std::ios::in, &why);
    if (!in) {
        ::ShowMessage(WithReason("Unable to open scenario file", why), "File Read Error",
                      MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box can appear.
        WaitCursor wait;
        SetScenarioFolderOf(path);
        ok = lines_.Read(Scenario(), in);
    }
    if (!ok)
        ::ShowMessage(WithReason("Error reading scenario file", lines_.Failure()),
                      "File Read Error", MessageButtons::Ok, MessageIcon::Warning);
    // The name is set before OnScenarioLoaded, which builds the window title from it.
    SetFileName(ok ? path : std::string());
    NoteFileOnDisk();
    SetModified(false);
    OnScenarioLoaded();
    return ok;
}

bool EditorFileFrame::WriteDocument(std::ostream& out) {
    WaitCursor wait;
    const bool ok = lines_.Write(Scenario(), out);
    UpdateTitle();
    return ok;
}

// An empty result means that the text reads back; anything else is the reason to show. The trial
// read fills a second rules object and a local ScenarioFileLines, so the open scenario is not
// disturbed. FileName() has to be the target of the save, because its folder decides where the
// module files are sought.
std::string EditorFileFrame::CheckWritten(const std::string& text) {
    auto again = std::make_unique<PhaseControl>();
    again->SetDataFolder(Scenario().DataFolder());
    const fs::path folder = fs::path(FileName()).parent_path();
    std::error_code ec;
    const std::string scenarioFolder =
        folder.empty() ? fs::current_path(ec).string() : folder.string();
    again->SetScenarioFolder(scenarioFolder);
    ScenarioFileLines lines;
    std::istringstream in(text);
    if (lines.Read(*again, in))
        return {};
    // A module file that is not where the saved scenario looks for it: say which, and where
    // it must be.
    if (const std::string missing = MissingModuleFile(*again, scenarioFolder, "scenario");
        !missing.empty())
        return missing;
    const std::string failure = lines.Failure();
    // An empty text would tell the caller that all is well, so a failure without a message gets
    // one here.
    if (failure.empty())
        return "the scenario does not read";
    // The order of battle on disk has lost a unit that the scenario places (the
    // order-of-battle editor deleted or renumbered it since the scenario was opened).
    if (failure.find(OrderOfBattle::kNoUnitOfId) != std::string::npos)
        return failure + ": the order-of-battle file \"" + Scenario().oobPath.str() +
               "\" no longer holds a unit that the scenario places; put the unit back in the "
               "order of battle, or remove it from the scenario, before saving";
    return failure;
}

std::string EditorFileFrame::RefuseSaveTo(const std::string& path) const {
    return SaveOverModuleFile(Scenario(), path, "scenario", true);
}

void EditorFileFrame::SaveAs() {
    EditorViewFrame::SaveAs();
    UpdateTitle();
}

bool EditorFileFrame::OpenInitialFile() {
    EditorViewFrame::OpenInitialFile();
    // Paints the window now, before a modal dialog or a long read holds up the event loop.
    Update();
    // A file named at the start wins over the option to prompt. Only its read can make the result
    // false; cancelling the Open dialog still gives true.
    if (!initialFile_.empty())
        return ReadNamedFile(initialFile_);
    if (EditorOptions().prompt)
        OnFileOpen();
    return true;
}

void EditorFileFrame::OnHeader() {
    RefreshStatus();
    // The dialog works on this copy, so Cancel needs no undoing.
    HeaderDialogState state = HeaderDialogState::FromScenario(Scenario());
    std::vector<std::string> backgrounds;
    if (const auto sounds = FileLookup::Find("sounds.dat")) {
        std::ifstream in(*sounds);
        // A sounds.dat that exists but does not open is treated like a missing one: both pass
        // null.
        backgrounds = HeaderDialogState::BackgroundEntries(in ? &in : nullptr);
    } else {
        backgrounds = HeaderDialogState::BackgroundEntries(nullptr);
    }
    HeaderDialog dialog(this, state, backgrounds);
    if (dialog.ShowModal() != wxID_OK)
        return;
    state.ApplyTo(Scenario());
    UpdateTitle();
    Map().SetGroundCondition(Scenario().groundConditions, true);
    // ReshowHotSpot has to follow the reset, so that the panel shows the hot spot's units again.
    Panel().Reset();
    ReshowHotSpot();
    SetModified(true);
}

void EditorFileFrame::OnDescription() {
    RefreshStatus();
    DescDialog dialog(this, lines_.author, lines_.description);
    if (dialog.ShowModal() != wxID_OK)
        return;
    lines_.author = dialog.Author();
    lines_.description = dialog.Lines();
    SetModified(true);
}

void EditorFileFrame::OnAddSupport() {
    const OobNode* node = PaletteSelection();
    // This test has to stay ahead of the dialog, which is given the dereferenced result of
    // AsUnit().
    if (!IsSupportCapable(node)) {
        ShowMessage("Invalid unit selected to add to support");
        return;
    }
    AddSupportDialog dialog(this, *node->AsUnit());
    if (dialog.ShowModal() != wxID_OK)
        return;
    Scenario().support.Append(dialog.Entry());
    // The unit leaves the palette only once its support entry is in the scenario; after a Cancel
    // it is still there to be placed.
    TakePaletteSelection();
    SetModified(true);
}

void EditorFileFrame::OnViewSupport() {
    ViewSupportDialog dialog(this, Scenario().support, [this] { RebuildPalette(); });
    dialog.ShowModal();
    // The dialog is given the scenario's own support list, so the way it was closed says nothing
    // about changes; Changed() decides instead.
    if (dialog.Changed())
        SetModified(true);
}
