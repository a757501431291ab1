#pragma once
// The order-of-battle editor's main frame: one order of battle shown as a tree, changed by
// the Data commands (OobEditCommands) through the unit and organisation dialogs. DocFrame
// gives the file name, the modified flag, the save question and New, Open, Save, Save As
// and Exit. The unit database, the pictures, the catalogue and the nation folders come
// from the data folder it is given.

#include <wx/bitmap.h>
#include <wx/imaglist.h>

#include <functional>
#include <memory>
#include <string>

#include "common/OrderOfBattle.h"
#include "obed/NationFolders.h"
#include "obed/UnitPictureCatalog.h"
#include "shell/CommandPrompts.h"
#include "shell/wx/AcceleratorResource.h"
#include "shell/wx/DocFrame.h"
#include "shell/wx/MenuResource.h"

class BitmapSurface;
class OobDialogs;
class OobEditCommands;
class ToolBarStrip;
class WxOobDialogs;
class WxOobTreeView;
class WxWindowHost;
class wxTreeCtrl;
class wxTreeEvent;

class OobEditorFrame : public DocFrame {
public:
    static constexpr int kTreeId = 101;

    OobEditorFrame(const std::string& fileName, const std::string& dataFolder);
    ~OobEditorFrame() override;

    // DocFrame's document operations.
    bool NewDocument() override;
    // False also for a file cut short inside a formation's block (OobEditorReader: the game
    // reads it as far as it goes, but a Save here would write the part over the whole
    // file). A next free id that was mended is said on the status line.
    bool ReadDocument(std::istream& in) override;
    // Where the last read stopped, or why the file is damaged ("line N, ...").
    std::string ReadFailureReason() const override { return readFailure_; }
    bool WriteDocument(std::ostream& out) override;
    // The saved text read back as the editor reads a file.
    std::string CheckWritten(const std::string& text) override;
    void GetOpenFileType(FileTypeInfo& type) override;
    void GetSaveFileType(FileTypeInfo& type) override;
    // The title follows the name the document keeps (a Save As that writes nothing keeps
    // the old one), also for the Save As of the save question.
    void SaveAs() override;

    // Rebuilds the tree, renews the title and selects the root.
    void RefreshDocument();
    void UpdateTitle();
    // Opens the file named on the command line, telling when it cannot be opened or read.
    void OpenCommandLineFile();

    // The questions of Add and Edit; tests put their own (null restores the dialogs).
    void SetDialogs(OobDialogs* dialogs);
    // Whether the first show opens the Open dialog when no file was named (default on).
    void SetOpenAtStart(bool on) { openAtStart_ = on; }
    bool FirstShowDone() const { return firstShowDone_; }

    OrderOfBattle& Document() { return oob_; }
    OobEditCommands& Commands() { return *commands_; }
    wxTreeCtrl* Tree() const { return tree_; }
    WxOobTreeView& TreeView() { return *treeView_; }
    ToolBarStrip* ToolStrip() const { return toolStrip_.get(); }
    WxWindowHost* ToolHost() const { return toolHost_; }
    wxImageList& Images() { return images_; }
    UnitPictureCatalog& Catalog() { return catalog_; }

    // The toolbar's entries, left to right (0 a separator).
    static const std::vector<int>& ToolEntries();

protected:
    int OnCreate() override;

private:
    void BuildImageList();
    void LayOut();
    void UpdateToolStates();
    // The first show's work once the window is on the screen: what reading the named file
    // found wrong told, or with no file named the Open dialog.
    void FirstShow(bool named, const std::function<void()>& tell);
    // Reads the file named on the command line; what to tell when it cannot be opened or
    // read, empty when it was read.
    std::function<void()> ReadCommandLineFile();
    void OnShown(wxShowEvent& e);
    void OnSizeEvent(wxSizeEvent& e);
    void OnIdleEvent(wxIdleEvent& e);
    void OnMenuCommand(wxCommandEvent& e);
    void OnUpdateData(wxUpdateUIEvent& e);
    void OnContextMenu(wxContextMenuEvent& e);
    void OnBeginLabelEdit(wxTreeEvent& e);
    void OnToolHover(int id);
    void ShowAbout();

    std::string dataFolder_;
    OrderOfBattle oob_;
    UnitPictureCatalog catalog_;
    NationFolders folders_;
    wxBitmap unitPictures_;
    wxImageList images_;
    wxTreeCtrl* tree_ = nullptr;
    std::unique_ptr<WxOobTreeView> treeView_;
    WxWindowHost* toolHost_ = nullptr;
    std::unique_ptr<ToolBarStrip> toolStrip_;
    std::unique_ptr<BitmapSurface> toolSheet_;
    std::unique_ptr<WxOobDialogs> ownDialogs_;
    std::unique_ptr<OobEditCommands> commands_;
    MenuResource menus_;
    AcceleratorResource keys_;
    CommandPrompts prompts_;
    std::string readFailure_;
    bool openAtStart_ = true;
    bool firstShowQueued_ = false;
    bool firstShowDone_ = false;

    wxDECLARE_EVENT_TABLE();
};
