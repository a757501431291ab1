#pragma once
// The File menu and everything that brings a battle into the game: the start-up action,
// scenarios, battle files by game mode, snapshots and replays.

#include <string>

#include "shell/CommandLine.h"
#include "shell/game/ViewFrame.h"

struct AiSideControl;

class FileFrame : public ViewFrame {
public:
    // The start file, start mode and open-battle flag from the command line.
    FileFrame(SettingsStore& settings, const CommandLine& start);

    // The document's operations for the game's battles.
    bool SaveModified() override;
    void Save() override;
    void SaveAs() override;
    bool NewDocument() override;
    bool ReadDocument(std::istream& in) override;
    bool WriteDocument(std::ostream& out) override;
    void GetOpenFileType(FileTypeInfo& type) override;
    void GetSaveFileType(FileTypeInfo& type) override;
    // The reason of the last failed read: the e-mail, hot-seat or keyed reader's, or the
    // battle reader's line.
    std::string ReadFailureReason() const override { return readFailure_; }
    // The e-mail and hot-seat writer's refusal (a password that could not be hashed, a log
    // that lost a message).
    std::string WriteFailureReason() const override;
    // A battle file read back by the game's battle reader into a battle of its own. The
    // e-mail, hot-seat and keyed files wrap the battle in a password or a key: of those the
    // battle itself is read back as the game writes it.
    std::string CheckWritten(const std::string& text) override;
    // Never over the battle's map, order-of-battle or parameter file.
    std::string RefuseSaveTo(const std::string& path) const override;
    bool StartUp() override;
    // After a load, and after a phase ends: the e-mail turn ends when the local player may
    // no longer act; in hot-seat play the file is saved and read back for the other player.
    bool OnBattleLoaded() override;
    bool AdvancePhase(bool announce) override;
    // The caller's key arrived: a host that waited for it starts its start file now (after
    // the message that carried the key was handled); any later key is only announced.
    void OnEncryptionKeyReceived() override;

    // Starts the scenario at path with the start-up choices; false when it failed (the
    // battle is then reset).
    bool LoadScenario(const std::string& path);
    // Opens the battle file at path as the frame's document.
    void LoadBattleFile(const std::string& path);
    // The file selection dialog; true with the three start values replaced.
    virtual bool RunFileSelection();

    const CommandLine& Start() const { return start_; }
    // The game mode the file types follow (0 and 4 plain, 3 and 5 file-based, 1 and 2
    // network).
    int FileGameMode() const { return static_cast<int>(Mode()); }

protected:
    void SetStart(const CommandLine& start) { start_ = start; }
    // The start-up choices of a new scenario: each side's control and fog, and the rule bits.
    virtual bool ChooseStartOptions(AiSideControl sides[2], std::int32_t& rules);

private:
    void OnNew(wxCommandEvent& e);
    void OnOpen(wxCommandEvent& e);
    void OnSave(wxCommandEvent& e);
    void OnSaveAs(wxCommandEvent& e);
    void OnSelection(wxCommandEvent& e);
    void OnSnapshot(wxCommandEvent& e);
    void OnReplay(wxCommandEvent& e);
    void OnUpdateReplay(wxUpdateUIEvent& e);
    void OnExit(wxCommandEvent& e);
    void OnUpdateFileCommand(wxUpdateUIEvent& e);
    // The start mode's session or mode, then the start file.
    void RunStartAction(bool clearNameForScenario);
    // The start file that waited for the caller's key.
    void StartWaitingFile();
    // Refuses New or Open on the message line; true when refused.
    bool RefuseFileCommand(const char* callerText, const char* remoteText);

    CommandLine start_;
    std::string readFailure_;
    // The last failed read left the battle on the screen as it was (a refused password).
    bool keptBattle_ = false;

    wxDECLARE_EVENT_TABLE();
};
