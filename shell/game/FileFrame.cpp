#include "shell/game/FileFrame.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/ModuleFiles.h"
#include "common/RegularFile.h"
#include "net/PbemGame.h"
#include "platform/Prompts.h"
#include "shell/GameOptions.h"
#include "shell/game/ChooseDialog.h"
#include "shell/game/FileSelDialog.h"
#include "shell/game/GameMapView.h"
#include "shell/game/NewModemDialog.h"
#include "shell/game/RuleDialog.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/FileTypeInfo.h"

namespace {

constexpr int kFileNew = 101, kFileOpen = 102, kFileSave = 103, kFileSaveAs = 104,
              kFileSelection = 105, kFileSnapshot = 106, kFileReplay = 107, kFileExit = 108;

// The hourglass while a file is read or written.
class BusyCursor {
public:
    BusyCursor() { Prompts::Current().BeginBusy(); }
    ~BusyCursor() { Prompts::Current().EndBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void Warn(const std::string& text, const char* caption) {
    ShowMessage(text, caption, MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace

wxBEGIN_EVENT_TABLE(FileFrame, ViewFrame) EVT_MENU(kFileNew, FileFrame::OnNew)
    EVT_MENU(kFileOpen, FileFrame::OnOpen) EVT_MENU(kFileSave, FileFrame::OnSave)
        EVT_MENU(kFileSaveAs, FileFrame::OnSaveAs) EVT_MENU(kFileSelection, FileFrame::OnSelection)
            EVT_MENU(kFileSnapshot, FileFrame::OnSnapshot)
                EVT_MENU(kFileReplay, FileFrame::OnReplay) EVT_MENU(kFileExit, FileFrame::OnExit)
                    EVT_UPDATE_UI(kFileReplay, FileFrame::OnUpdateReplay)
                        EVT_UPDATE_UI_RANGE(kFileNew, kFileSnapshot, FileFrame::OnUpdateFileCommand)
                            EVT_UPDATE_UI(kFileExit, FileFrame::OnUpdateFileCommand)
                                wxEND_EVENT_TABLE()

                                    FileFrame::FileFrame(SettingsStore& settings,
                                                         const CommandLine& start)
    : ViewFrame(settings), start_(start) {
    // A host started with a file loads it only once the caller's key has arrived.
    MutableModes().hostWaitsForKey = start_.startMode == kStartHost;
}

// ---- The document -------------------------------------------------------------------------

bool FileFrame::SaveModified() {
    if (FileGameMode() == kStartCaller || IsReplaying())
        return true;
    return ViewFrame::SaveModified();
}

void FileFrame::Save() {
    if (FileGameMode() == kStartCaller) {
        ShowMessage("Modem host is responsible for saving battle file");
        return;
    }
    ViewFrame::Save();
}

void FileFrame::SaveAs() {
    if (FileGameMode() == kStartCaller) {
        ShowMessage("Modem host is responsible for saving battle file");
        return;
    }
    ViewFrame::SaveAs();
}

bool FileFrame::NewDocument() {
    FileTypeInfo type;
    type.flags = 4108;
    type.SetFilter("Scenario Files (*.scn)|*.scn|");
    type.SetDefaultExtension("scn");
    Update();
    std::string path;
    if (!FileDialogs::Current().RunOpen(this, type, path))
        return false; // the battle goes on under its own name
    LoadScenario(path);
    return true;
}

bool FileFrame::ReadDocument(std::istream& in) {
    readFailure_.clear();
    keptBattle_ = false;
    // The panels and a pending support mission point into the battle the read replaces.
    // The e-mail reader lets them go itself, once the file has passed its checks and its
    // password: a refused password leaves them as they were.
    if (!IsFileBasedMode()) {
        AbandonSupportMission();
        RefreshPanels();
    }
    Update();
    bool ok;
    if (IsFileBasedMode()) {
        ok = ReadPbemFile(in); // asks for the password and the replay: no hourglass
    } else {
        BusyCursor busy;
        ok = IsNetworkMode() ? ReadKeyedBattle(in) : Battle().ReadBattle(in, false);
    }
    if (!ok) {
        readFailure_ =
            IsFileBasedMode() || IsNetworkMode() ? ReadRefusal() : Battle().ReadFailure();
        if (IsFileBasedMode() && Pbem().RefusalLeftBattle()) {
            // A refused password took nothing of the file: the battle on the screen goes
            // on, under its own name.
            keptBattle_ = true;
            return false;
        }
        // What the reader left is half a battle: nothing of it stays, and the name goes so
        // that no Save writes it over the file it could not read.
        ResetView();
        SetFileName("");
        return false;
    }
    if (!TestSwitch() && Battle().SideControl(0).control != 0)
        Battle().SetManual(1);
    if (IsFileBasedMode())
        return true; // the e-mail reader ran the after-load steps itself
    if (PublishesState())
        SendState();
    OnBattleLoaded();
    return true;
}

bool FileFrame::WriteDocument(std::ostream& out) {
    if (IsFileBasedMode())
        return WritePbemFile(out); // may ask for the password: no hourglass
    BusyCursor busy;
    return IsNetworkMode() ? WriteKeyedBattle(out) : Battle().WriteBattle(out);
}

std::string FileFrame::WriteFailureReason() const {
    return IsFileBasedMode() ? PbemRefusal() : std::string();
}

std::string FileFrame::CheckWritten(const std::string& text) {
    const bool wrapped = IsFileBasedMode() || IsNetworkMode();
    std::ostringstream battle;
    if (wrapped && !Battle().WriteBattle(battle))
        return "the battle could not be written";
    auto again = std::make_unique<AiControl>();
    again->SetScenarioFolder(Battle().ScenarioFolder());
    again->SetDataFolder(Battle().DataFolder());
    std::istringstream in(wrapped ? battle.str() : text);
    BusyCursor busy;
    if (again->ReadBattle(in, false))
        return {};
    return again->ReadFailure().empty() ? "the battle does not read" : again->ReadFailure();
}

std::string FileFrame::RefuseSaveTo(const std::string& path) const {
    // A battle reads its module files where its battle object looks for them, not beside
    // the battle file.
    return SaveOverModuleFile(Battle(), path, "battle", false);
}

void FileFrame::GetOpenFileType(FileTypeInfo& type) {
    GetSaveFileType(type);
    type.flags = 4108;
    type.defaultName.clear();
}

void FileFrame::GetSaveFileType(FileTypeInfo& type) {
    type.flags = 14;
    switch (FileGameMode()) {
    case kStartEmail:
        type.SetFilter("PBEM Battle Files (*.bte)|*.bte|");
        type.SetDefaultExtension("bte");
        type.SetDefaultName("battle.bte");
        type.binary = false;
        break;
    case kStartHotSeat:
        type.SetFilter("Hot Seat Battle Files (*.btt)|*.btt|");
        type.SetDefaultExtension("btt");
        type.SetDefaultName("battle.btt");
        type.binary = false;
        break;
    case kStartHost:
    case kStartCaller:
        type.SetFilter("Encrypted Battle Files (*.btx)|*.btx|");
        type.SetDefaultExtension("btx");
        type.SetDefaultName("battle.btx");
        type.binary = true;
        break;
    default:
        type.SetFilter("Battle Files (*.btl)|*.btl|");
        type.SetDefaultExtension("btl");
        type.SetDefaultName("battle.btl");
        type.binary = false;
        break;
    }
}

// ---- Scenarios and battle files -----------------------------------------------------------

bool FileFrame::ChooseStartOptions(AiSideControl sides[2], std::int32_t& rules) {
    rules = ReadRuleOptions(Settings());
    switch (Mode()) {
    case GameMode::kHotSeat: {
        // Both players sit at this machine: both sides manual and under fog of war; the
        // side to move is shown once the scenario is read.
        RuleDialog dialog(this, rules, false);
        if (dialog.ShowModal() == wxID_OK)
            rules = dialog.Rules();
        Update();
        sides[0] = {0, 1};
        sides[1] = {0, 1};
        break;
    }
    case GameMode::kHost:
    case GameMode::kCaller:
    case GameMode::kEmail: {
        // The other player is a person too: both sides manual, the local one seen whole.
        NewModemDialog dialog(this, rules);
        dialog.ShowModal();
        Update();
        const std::int32_t local = dialog.LocalSide();
        SetLocalSide(local);
        sides[local] = {0, 0};
        sides[1 - local] = {0, static_cast<std::uint8_t>(dialog.FogOfWar() ? 1 : 0)};
        rules = dialog.Rules();
        break;
    }
    default: {
        ChooseDialog dialog(this, rules);
        dialog.ShowModal();
        Update();
        int ai[2];
        bool fog[2];
        dialog.GetChoice(ai, fog);
        for (int side = 0; side < 2; ++side) {
            sides[side].control = ai[side];
            sides[side].fog = fog[side] ? 1 : 0;
        }
        rules = dialog.Rules();
        // The player watches from the side the computer does not hide.
        SetLocalSide(fog[0] ? 1 : 0);
        break;
    }
    }
    WriteRuleOptions(Settings(), rules);
    return true;
}

bool FileFrame::LoadScenario(const std::string& path) {
    // Only a regular file: a pipe, a device or a folder is refused at once.
    std::string why;
    std::ifstream in = OpenRegularFile(path, std::ios::in, &why);
    if (!in) {
        Warn(WithReason("Unable to open scenario file", why), "File Read Error");
        return false;
    }
    // A new battle: later e-mail files follow "PBEM Encryption" alone.
    MutableModes().loadedEnciphered = false;
    AbandonSupportMission();
    AiSideControl sides[2] = {};
    std::int32_t rules = 0;
    ChooseStartOptions(sides, rules);
    bool ok;
    {
        BusyCursor busy;
        ok = Battle().StartScenario(in, sides, static_cast<std::uint32_t>(rules));
    }
    if (!ok) {
        // A half-read scenario is no battle to play: the battle is reset, with no turn box
        // and no computer turn.
        Warn(WithReason("Error reading scenario file", Battle().ReadFailure()), "File Read Error");
        ResetView();
        return false;
    }
    if (Mode() == GameMode::kHotSeat) {
        if (Map().BeepOnError())
            Prompts::Current().Beep();
        Map().RedrawAll();
        const std::int32_t toMove = Battle().SideToMove();
        String side;
        SideName(side, toMove);
        ::ShowMessage("Ready for " + side.str() + " player", "Hot-Seat Play", MessageButtons::Ok,
                      MessageIcon::Information);
        // The player of the side to move sits at the machine now, and sees only that side.
        SetLocalSide(toMove);
        Battle().SetFogOfWar(toMove, false);
        Battle().SetFogOfWar(1 - toMove, true);
    }
    if (PublishesState()) {
        ResetPbemState();
        SendState();
    }
    SetCompleted(false);
    SetModified(true);
    OnBattleLoaded();
    RunAiIfActive();
    return true;
}

void FileFrame::LoadBattleFile(const std::string& path) {
    SetCompleted(false);
    const std::string previous = FileName();
    std::string why;
    std::ifstream in = OpenRegularFile(
        path, start_.startMode == kStartHost ? std::ios::in | std::ios::binary : std::ios::in,
        &why);
    if (!in) {
        // Nothing was read: the battle keeps its own name, so no Save writes it here.
        Warn(WithReason("Unable to open battle file", why), "File Open Error");
        return;
    }
    SetFileName(path);
    const bool read = ReadDocument(in);
    NoteFileOnDisk();
    if (!read) {
        if (keptBattle_)
            SetFileName(previous);
        Warn(WithReason("Error reading battle file", readFailure_), "File Read Error");
        return;
    }
    SetModified(false);
}

bool FileFrame::OnBattleLoaded() {
    if (!ViewFrame::OnBattleLoaded())
        return false;
    if (!LocalSideMayAct() && Mode() == GameMode::kEmail && !IsReplaying())
        EndLocalControl();
    return true;
}

bool FileFrame::AdvancePhase(bool announce) {
    if (!ViewFrame::AdvancePhase(announce))
        return false;
    EndLocalControl();
    if (Mode() == GameMode::kHotSeat && !LocalSideMayAct() && !IsReplaying()) {
        Save();
        // The file is read back for the other player; a cancelled save keeps the turn.
        if (SaveModified() && !FileName().empty()) {
            const std::string path = FileName();
            ResetView();
            LoadBattleFile(path);
        }
    }
    return true;
}

// ---- Start-up and file selection ----------------------------------------------------------

bool FileFrame::StartUp() {
    if (!ViewFrame::StartUp())
        return false;
    Update();
    if (RootOptions().prompt && start_.startMode == kStartNone && start_.fileName.empty())
        RunFileSelection();
    RunStartAction(false);
    return true;
}

void FileFrame::RunStartAction(bool clearNameForScenario) {
    switch (start_.startMode) {
    case kStartHost:
        OnDirectPlayHost();
        break;
    case kStartCaller:
        OnDirectPlayCaller();
        break;
    case kStartEmail:
        StartPlayByEmail();
        break;
    case kStartHotSeat:
        StartHotSeat();
        break;
    case kStartLobby:
        StartLobbySession();
        break;
    default:
        break;
    }
    if (start_.startMode == kStartHost || start_.startMode == kStartCaller) {
        // The host's file waits for the caller's key in the session just started (ending the
        // session before it ended that one's wait). A host start that did not happen leaves
        // no session for a key to come through: nothing waits then.
        MutableModes().hostWaitsForKey =
            start_.startMode == kStartHost && Mode() == GameMode::kHost;
        return;
    }
    if (start_.openBattle) {
        if (start_.fileName.empty())
            OnFileOpen();
        else
            LoadBattleFile(start_.fileName);
        return;
    }
    if (!start_.fileName.empty()) {
        if (clearNameForScenario)
            SetFileName("");
        LoadScenario(start_.fileName);
    }
}

void FileFrame::OnEncryptionKeyReceived() {
    ViewFrame::OnEncryptionKeyReceived();
    // The message that carried the key is still being handled: the file's dialogs and the
    // state it sends come after it.
    CallAfter([this] {
        if (Modes().hostWaitsForKey) {
            MutableModes().hostWaitsForKey = false;
            StartWaitingFile();
        } else if (Mode() == GameMode::kHost) {
            ::ShowMessage("New encryption key has been received", "Modem Message",
                          MessageButtons::Ok, MessageIcon::Information);
        }
    });
}

void FileFrame::StartWaitingFile() {
    if (start_.openBattle) {
        if (start_.fileName.empty())
            OnFileOpen();
        else
            LoadBattleFile(start_.fileName);
    } else if (start_.fileName.empty()) {
        OnFileNew();
    } else {
        LoadScenario(start_.fileName);
    }
}

bool FileFrame::RunFileSelection() {
    FileSelDialog dialog(this, &Streamer());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    Update();
    start_.startMode = dialog.Mode();
    start_.openBattle = !dialog.NewScenario();
    start_.fileName = dialog.FileName();
    MutableModes().hostWaitsForKey = start_.startMode == kStartHost;
    return true;
}

// ---- Commands -----------------------------------------------------------------------------

bool FileFrame::RefuseFileCommand(const char* callerText, const char* remoteText) {
    StopAi();
    if (Modes().hostWaitsForKey) {
        ShowMessage("Waiting for connection from Modem Caller");
        return true;
    }
    if (Mode() == GameMode::kCaller) {
        ShowMessage(callerText);
        return true;
    }
    if (!LocalSideMayAct() && Mode() != GameMode::kEmail && Mode() != GameMode::kHost) {
        ShowMessage(remoteText);
        return true;
    }
    return false;
}

void FileFrame::OnNew(wxCommandEvent&) {
    if (!RefuseFileCommand("Modem host is responsible for starting scenario",
                           "Cannot start new scenario while under Remote Control"))
        OnFileNew();
}

void FileFrame::OnOpen(wxCommandEvent&) {
    if (RefuseFileCommand("Modem host is responsible for reading battle file",
                          "Cannot read battle file while under Remote Control"))
        return;
    const std::string previous = FileName();
    OnFileOpen();
    if (keptBattle_)
        SetFileName(previous); // the battle on the screen is still the old file's
    keptBattle_ = false;
}

void FileFrame::OnSave(wxCommandEvent&) {
    Save();
}

void FileFrame::OnSaveAs(wxCommandEvent&) {
    SaveAs();
}

void FileFrame::OnSelection(wxCommandEvent&) {
    if (!RunFileSelection())
        return;
    QuitCurrentMode();
    RunStartAction(true);
}

void FileFrame::OnSnapshot(wxCommandEvent&) {
    FileTypeInfo type;
    type.flags = 14;
    type.SetFilter("BMP Files (*.bmp)|*.bmp|");
    type.SetDefaultExtension("bmp");
    type.SetDefaultName("snapshot.bmp");
    std::string path;
    if (!FileDialogs::Current().RunSave(this, type, path))
        return;
    Update();
    if (!Map().SaveSnapshot(path))
        ::ShowMessage("Error writing snapshot file", "Snapshot Error", MessageButtons::Ok,
                      MessageIcon::Warning);
}

void FileFrame::OnReplay(wxCommandEvent&) {
    if (Mode() != GameMode::kNone) {
        Warn("Cannot replay while using Special modes", "Replay Error");
        return;
    }
    if (!SaveModified())
        return;
    FileTypeInfo type;
    type.flags = 4108;
    type.SetFilter("Replay Files (*.btr)|*.btr|");
    type.SetDefaultExtension("btr");
    std::string path;
    if (FileDialogs::Current().RunOpen(this, type, path))
        StartReplay(path);
}

void FileFrame::OnUpdateReplay(wxUpdateUIEvent& e) {
    e.Enable(true);
}

void FileFrame::OnExit(wxCommandEvent&) {
    OnFileExit();
}

void FileFrame::OnUpdateFileCommand(wxUpdateUIEvent& e) {
    e.Enable(true);
}
