#pragma once
// The scenario editor's frame layer of the file commands and the Scenario menu: New (a
// scenario made from a map, an order of battle and parameter data, then its header and
// description), Open, Save and Save As of scenario files (the game's scenario text with
// the author and description lines behind it), the file named on the command line, and
// Scenario > Header... and Description... (201, 202), and Add Support... and View/Delete
// Support... (203, 204): the scenario's off-map support, made from units of the palette.

#include <string>

#include "scened/ScenarioFileLines.h"
#include "scened/wx/EditorViewFrame.h"

class EditorFileFrame : public EditorViewFrame {
public:
    EditorFileFrame(SettingsStore& settings, std::string initialFile);

    // The three file dialogs come first: a cancel in any of them leaves the scenario, the
    // working folder and the file name as they were.
    bool NewDocument() override;
    bool ReadDocument(std::istream& in) override;
    // The scenario reader's line or data file that failed.
    std::string ReadFailureReason() const override;
    bool WriteDocument(std::ostream& out) override;
    // The saved text read by the editor's own reader into a scenario of its own, as if it
    // were opened from the folder it is saved in.
    std::string CheckWritten(const std::string& text) override;
    // Never over the scenario's map, order-of-battle or parameter file, nor where the saved
    // scenario would take its own text for one of them.
    std::string RefuseSaveTo(const std::string& path) const override;
    // The title follows the name the document keeps.
    void SaveAs() override;
    void GetOpenFileType(FileTypeInfo& type) override;
    void GetSaveFileType(FileTypeInfo& type) override;
    bool OpenInitialFile() override;

    // Opens and reads a scenario file by name; false, after telling why, when it cannot.
    bool ReadNamedFile(const std::string& path);

    void OnHeader();
    void OnDescription();
    void OnAddSupport();
    void OnViewSupport();

    const String& Author() const { return lines_.author; }
    const std::vector<String>& Description() const { return lines_.description; }
    const std::string& InitialFile() const { return initialFile_; }

private:
    // One of New's three file dialogs; false on Cancel. The chosen file's folder becomes
    // the working folder and its name (without the folder) the path.
    bool ChooseModuleFile(const char* extension, const char* filter, String& path);
    // The folder of the file being read: the scenario's map, order of battle and
    // parameters are sought there first.
    void SetScenarioFolderOf(const std::string& path);
    void OnCommand(wxCommandEvent& e);
    void OnUpdate(wxUpdateUIEvent& e);

    std::string initialFile_;
    ScenarioFileLines lines_;
};
