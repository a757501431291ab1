/*
 * Runs the editor's main window: a wrapped tool strip above a tree of the document, with menus,
 * keys and a status line. The constructor loads the data, and OnCreate then builds the controls
 * and the command object that works on the tree. Menu picks and tool buttons both arrive at
 * OnMenuCommand, which handles file and help commands itself and passes the rest to commands_.
 * Whenever the document is replaced, the commands are told first and the tree is rebuilt after. A
 * file named at the start is read at the first show, and any message about it waits for a later
 * event.
 */
#include "obed/wx/OobEditorFrame.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <wx/dcmemory.h>

#include <filesystem>
#include <fstream>

#include "common/GameTables.h"
#include "common/RegularFile.h"
#include "display/BitmapSurface.h"
#include "obed/ObedCommand.h"
#include "obed/ObedTexts.h"
#include "obed/OobEditCommands.h"
#include "obed/OobEditorReader.h"
#include "obed/OobLabels.h"
#include "obed/wx/OrgUnitDialog.h"
#include "obed/wx/WxOobDialogs.h"
#include "obed/wx/WxOobTreeView.h"
#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "platform/wx/WxFileNames.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/ToolbarLayout.h"
#include "shell/wx/FileTypeInfo.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/ProgramIcons.h"
#include "shell/wx/ToolBarStrip.h"

// The menu range takes in the file, data and help commands together; only 201 to 208 have their
// enabled state answered by this class.
wxBEGIN_EVENT_TABLE(OobEditorFrame, DocFrame) EVT_SHOW(OobEditorFrame::OnShown)
    EVT_SIZE(OobEditorFrame::OnSizeEvent) EVT_IDLE(OobEditorFrame::OnIdleEvent)
        EVT_MENU_RANGE(101, 302, OobEditorFrame::OnMenuCommand)
            EVT_UPDATE_UI_RANGE(201, 208, OobEditorFrame::OnUpdateData)
                EVT_CONTEXT_MENU(OobEditorFrame::OnContextMenu) wxEND_EVENT_TABLE()

                    namespace {

    // Returns a filled database by value so that the constructor can set up oob_ in its
    // initialiser list.
    UnitDatabase ReadDatabase(const std::string& folder) {
        UnitDatabase db;
        db.ReadFiles(folder);
        return db;
    }

    // With an empty folder the name stays relative; joining it regardless would give "/name", a
    // path from the root.
    std::string InFolder(const std::string& folder, const std::string& name) {
        return folder.empty() ? name : folder + "/" + name;
    }

    // A bitmap file, or an invalid bitmap when it is missing or unreadable.
    wxBitmap LoadBitmapFile(const std::string& path) {
        // The error_code form reports a failed lookup as "not a regular file" instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return wxBitmap();
        wxImage image;
        if (!image.LoadFile(FileNameToWx(path), wxBITMAP_TYPE_BMP))
            return wxBitmap();
        return wxBitmap(image);
    }

} // namespace

OobEditorFrame::OobEditorFrame(const std::string& fileName, const std::string& dataFolder)
    : DocFrame(fileName.c_str()), dataFolder_(dataFolder), oob_(ReadDatabase(dataFolder)),
      images_(18, 12, true, TreeImage::kCount),
      keys_(AcceleratorResource::Parse(ObedTexts::AcceleratorText())),
      prompts_(CommandPrompts::Parse(ObedTexts::PromptText())) {
    // These three need only the data folder, no window, and must be loaded before OnCreate hands
    // them to the dialogs.
    unitPictures_ = OrgUnitDialog::LoadSheet(InFolder(dataFolder_, "Info/Units.bmp"));
    catalog_.Load(dataFolder_);
    folders_ = NationFolders::Scan(dataFolder_);
}

OobEditorFrame::~OobEditorFrame() {
    // The commands point into the tree control: they go before the window does.
    commands_.reset();
    // The strip was created inside toolHost_, so it is released while that child window still
    // exists.
    toolStrip_.reset();
}

// The numbers are command ids in display order. A 0 stands between groups and is no command, so
// code that walks the list must skip it.
const std::vector<int>& OobEditorFrame::ToolEntries() {
    static const std::vector<int> entries = {101, 102, 103, 0,   201, 202, 203,
                                             204, 205, 206, 207, 208, 0,   301};
    return entries;
}

int OobEditorFrame::OnCreate() {
    if (DocFrame::OnCreate() < 0)
        return -1;
    SetAcceleratorTable(keys_.CreateTable());
    const wxIconBundle icons = ProgramIcons::Load({InFolder(dataFolder_, "res/obedIcon_lg.bmp"),
                                                   InFolder(dataFolder_, "res/obedIcon_sm.bmp")});
    if (!icons.IsEmpty())
        SetIcons(icons);
    CreateStatusBar(1);
    SetStatusText("Ready");

    toolHost_ = new WxWindowHost(this);
    toolHost_->ShowScrollBars(false);
    toolStrip_ = std::make_unique<ToolBarStrip>();
    toolStrip_->SetTextSource([this](int id) { return prompts_.Tooltip(id); });
    toolStrip_->SetButtons(ToolEntries(), {});
    toolSheet_ = std::make_unique<BitmapSurface>();
    const std::string sheet = InFolder(dataFolder_, "res/obedToolbar.bmp");
    std::error_code error;
    // A missing or unreadable sheet leaves toolSheet_ null, and the strip is then given no images
    // at all.
    if (!std::filesystem::is_regular_file(sheet, error) || !toolSheet_->Load(sheet))
        toolSheet_.reset();
    toolStrip_->SetImages(toolSheet_ ? toolSheet_->Pixels() : nullptr);
    // A button press is sent through the frame as a menu event, so a tool and its menu item run
    // the same handler.
    toolStrip_->onCommand = [this](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(this);
        ProcessWindowEvent(e);
    };
    toolStrip_->onHover = [this](int id) { OnToolHover(id); };
    toolStrip_->Create(*toolHost_);

    // The images must be in the list before the tree gets it. SetImageList does not take
    // ownership, so images_ stays the frame's and has to last as long as the tree draws.
    BuildImageList();
    tree_ = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE |
                               wxBORDER_SUNKEN | wxVSCROLL);
    tree_->SetImageList(&images_);
    tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &OobEditorFrame::OnBeginLabelEdit, this);
    // The order matters: the view wraps the tree control, and the commands are given both the view
    // and the dialogs.
    treeView_ = std::make_unique<WxOobTreeView>(tree_);
    ownDialogs_ = std::make_unique<WxOobDialogs>(this, oob_, catalog_, folders_, unitPictures_);
    commands_ = std::make_unique<OobEditCommands>(oob_, catalog_, *treeView_, *ownDialogs_);
    commands_->onModified = [this] { SetModified(true); };
    const wxTreeItemId root = tree_->AddRoot(OobEditCommands::kRootLabel);
    tree_->SetItemBold(root);
    tree_->SelectItem(root);

    menus_ = MenuResource::Parse(ObedTexts::MenuText());
    SetMenuBar(menus_.CreateMenuBar(&keys_, &prompts_));
    UpdateTitle();
    // Size events that came before the tree and the strip existed were ignored by LayOut, so the
    // first real layout is done here.
    LayOut();
    return 0;
}

// Fills the list in a fixed order: the star at 0, ten organisation pictures at 1 to 10, then the
// nations' flags, nation n at 11 + n. A picture that can't be loaded is replaced by the star,
// never left out, because a gap would shift every later index.
void OobEditorFrame::BuildImageList() {
    const wxColour white(255, 255, 255);
    wxBitmap star = LoadBitmapFile(InFolder(dataFolder_, "res/Star.bmp"));
    if (!star.IsOk()) {
        star = wxBitmap(18, 12, 24);
        wxMemoryDC dc(star);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    // The list refuses a bitmap of another size: everything is made 18 x 12 first.
    auto fit = [](const wxBitmap& b) {
        if (b.GetWidth() == 18 && b.GetHeight() == 12)
            return b;
        return wxBitmap(b.ConvertToImage().Scale(18, 12, wxIMAGE_QUALITY_HIGH));
    };
    star = fit(star);
    images_.Add(star, white);
    const wxBitmap orgs = LoadBitmapFile(InFolder(dataFolder_, "res/Orgs.bmp"));
    for (int i = 0; i < 10; ++i) {
        // Tile i needs a sheet at least 18 * (i + 1) wide. A sheet 90 wide yields tiles 0 to 4,
        // and 5 to 9 become stars.
        if (orgs.IsOk() && orgs.GetWidth() >= 18 * (i + 1) && orgs.GetHeight() >= 12)
            images_.Add(orgs.GetSubBitmap(wxRect(18 * i, 0, 18, 12)), white);
        else
            images_.Add(star, white);
    }
    for (std::int32_t n = 0; n < kNationCount; ++n) {
        const wxBitmap flag =
            LoadBitmapFile(InFolder(dataFolder_, std::string(NationKeyword(n)) + "/Flag.bmp"));
        images_.Add(flag.IsOk() ? fit(flag) : star, white);
    }
}

// Null brings back the frame's own dialogs. Others are used without being owned, so the caller
// must keep them alive while they are set. OnCreate must have run, since commands_ is made there.
void OobEditorFrame::SetDialogs(OobDialogs* dialogs) {
    commands_->SetDialogs(dialogs ? *dialogs : static_cast<OobDialogs&>(*ownDialogs_));
}

void OobEditorFrame::LayOut() {
    if (!tree_ || !toolStrip_)
        return;
    const wxSize client = GetClientSize();
    const int w = std::max(client.x, 0);
    // The strip's height depends on how the buttons wrap at this width, so it is read only after
    // they are set.
    toolStrip_->SetButtons(ToolEntries(), WrapToolBar(ToolEntries(), w));
    const int t = toolStrip_->StripHeight();
    toolHost_->SetSize(0, 0, w, t);
    // In a client area of 400 x 300 with a strip 28 high, the tree gets 400 x 272 from y = 28. If
    // the area is only 20 high, the height is held at 0 rather than -8.
    tree_->SetSize(0, t, w, std::max(client.y - t, 0));
    UpdateToolStates();
}

void OobEditorFrame::OnSizeEvent(wxSizeEvent& e) {
    e.Skip();
    LayOut();
}

// Asks for each tool's state with the same update event the menus use, so tools and menu items
// can't disagree.
void OobEditorFrame::UpdateToolStates() {
    if (!toolStrip_)
        return;
    for (int id : ToolEntries()) {
        if (!id)
            continue;
        ToolBarStrip::ButtonState s;
        wxUpdateUIEvent e(id);
        e.SetEventObject(this);
        // A button keeps its default state unless a handler both took the event and called Enable.
        if (ProcessWindowEvent(e) && e.GetSetEnabled())
            s.enabled = e.GetEnabled();
        toolStrip_->SetState(id, s);
    }
}

// Polling in idle time lets the buttons follow the selection and the document without the commands
// having to report changes.
void OobEditorFrame::OnIdleEvent(wxIdleEvent& e) {
    UpdateToolStates();
    e.Skip();
}

void OobEditorFrame::OnToolHover(int id) {
    if (id) {
        toolHost_->DrawingArea()->SetToolTip(wxString::FromUTF8(prompts_.Tooltip(id)));
        SetStatusText(wxString::FromUTF8(prompts_.StatusHelp(id)));
    } else {
        toolHost_->DrawingArea()->UnsetToolTip();
        SetStatusText("Ready");
    }
}

void OobEditorFrame::OnShown(wxShowEvent& e) {
    e.Skip();
    // A window can be shown more than once; the flag keeps the reading and the start-up prompt to
    // the first time.
    if (e.IsShown() && !firstShowQueued_) {
        firstShowQueued_ = true;
        // The named file is read at once, before a key or a click can reach the window: a
        // Save given before the read would write the empty document over the file. What
        // went wrong is told once the window is on the screen.
        std::function<void()> tell;
        // Noted before the read, because a failed read empties the file name and the start would
        // then look like one without a file.
        const bool named = !FileName().empty();
        if (named)
            tell = ReadCommandLineFile();
        // The lambda runs after this handler has returned, so it holds copies of both locals.
        CallAfter([this, named, tell] { FirstShow(named, tell); });
    }
}

// There are three outcomes: a failed read tells its message, a good read does nothing more, and a
// start without a file offers the open dialog if openAtStart_ is set.
void OobEditorFrame::FirstShow(bool named, const std::function<void()>& tell) {
    firstShowDone_ = true;
    if (tell)
        tell();
    else if (!named && openAtStart_)
        OnFileOpen();
}

void OobEditorFrame::OpenCommandLineFile() {
    if (const std::function<void()> tell = ReadCommandLineFile())
        tell();
}

// Reads the file now but only returns the message to show, so the caller picks the moment. An
// empty function means the read succeeded.
std::function<void()> OobEditorFrame::ReadCommandLineFile() {
    // Only a regular file: a FIFO or a device named on the command line would block the
    // window for good or never end.
    std::string why;
    std::ifstream in = OpenRegularFile(FileName(), std::ios::in, &why);
    if (!in) {
        SetFileName("");
        UpdateTitle();
        return [this, why] {
            ShowMessage(WithReason("Error opening file", why), "File Open Error",
                        MessageButtons::Ok, MessageIcon::Warning);
        };
    }
    const bool read = ReadDocument(in);
    NoteFileOnDisk();
    if (read)
        return {};
    // The reason is copied into the lambda because readFailure_ is overwritten by the next read.
    return [this, why = readFailure_] {
        ShowMessage(WithReason("Error reading file", why), "File Read Error", MessageButtons::Ok,
                    MessageIcon::Warning);
    };
}

bool OobEditorFrame::NewDocument() {
    oob_.Clear();
    // The old nodes are gone by now, so the commands are told before the tree is rebuilt.
    commands_->DocumentReplaced();
    RefreshDocument();
    return true;
}

bool OobEditorFrame::ReadDocument(std::istream& in) {
    OobEditorReader reader;
    const bool ok = reader.Read(oob_, in);
    // The reader is local to this call, so its reason is kept in a member for whoever reports it.
    readFailure_ = reader.Failure();
    commands_->DocumentReplaced();
    // A failed read shows what was read, but under no file name: Save must not write the
    // part over the whole file.
    if (!ok)
        SetFileName("");
    RefreshDocument();
    if (reader.MendedFrom())
        SetStatusText(wxString::FromUTF8(reader.MendNote()));
    return ok;
}

bool OobEditorFrame::WriteDocument(std::ostream& out) {
    UpdateTitle();
    // Both must hold: the writer's own result and a stream still good after the last write.
    return oob_.WriteFile(out) && out.good();
}

std::string OobEditorFrame::CheckWritten(const std::string& text) {
    return OobEditorReader::Check(oob_, text);
}

void OobEditorFrame::GetOpenFileType(FileTypeInfo& type) {
    type = FileTypeInfo(0x100C, "Order of Battle Files (*.oob)|*.oob|", "", "", "oob", false);
    type.SetDefaultName("*.oob");
}

void OobEditorFrame::GetSaveFileType(FileTypeInfo& type) {
    type = FileTypeInfo(0x0E, "Order of Battle Files (*.oob)|*.oob|", "", "", "oob", false);
    type.SetDefaultName("main.oob");
}

void OobEditorFrame::SaveAs() {
    DocFrame::SaveAs();
    // Done whether or not a new name was chosen; with the old name the title simply stays the
    // same.
    UpdateTitle();
}

void OobEditorFrame::RefreshDocument() {
    commands_->RebuildTree();
    UpdateTitle();
}

void OobEditorFrame::UpdateTitle() {
    std::string title = ObedTexts::kTitle;
    // The name as the file system gives it, readable also where it is not UTF-8.
    if (!FileName().empty())
        title += " - " + ReadableFileName(FileName());
    SetTitle(wxString::FromUTF8(title));
}

void OobEditorFrame::OnMenuCommand(wxCommandEvent& e) {
    const int id = e.GetId();
    switch (id) {
    case ObedCommand::kNew:
        OnFileNew();
        return;
    case ObedCommand::kOpen:
        OnFileOpen();
        return;
    case ObedCommand::kSave:
        Save();
        UpdateTitle();
        return;
    case ObedCommand::kSaveAs:
        SaveAs();
        return;
    case ObedCommand::kExit:
        OnFileExit();
        return;
    case ObedCommand::kContents:
        HelpBook::ShowBook("obed", true);
        return;
    case ObedCommand::kAbout:
        ShowAbout();
        return;
    default:
        // Ids the command object doesn't take are skipped, so other handlers still get a chance at
        // them.
        if (!commands_->Run(id))
            e.Skip();
        return;
    }
}

void OobEditorFrame::ShowAbout() {
    ShowMessage(std::string(ObedTexts::kTitle) + "\nVersion " + ObedTexts::kVersion + "\n" +
                    ObedTexts::kCompany,
                "About", MessageButtons::Ok, MessageIcon::Information);
}

void OobEditorFrame::OnUpdateData(wxUpdateUIEvent& e) {
    // Update events can arrive before OnCreate has made the commands; until then the items are
    // disabled.
    e.Enable(commands_ && commands_->IsEnabled(e.GetId()));
}

void OobEditorFrame::OnContextMenu(wxContextMenuEvent& e) {
    const MenuResource popup = MenuResource::Parse(ObedTexts::PopupMenuText());
    if (popup.menus.empty())
        return;
    // PopupMenu does not take the menu over, so the pointer frees it once the popup has closed.
    std::unique_ptr<wxMenu> menu(MenuResource::CreateMenu(popup.menus.front(), &keys_, &prompts_));
    wxPoint at = e.GetPosition();
    // A menu asked for from the keyboard has no position. That value must pass through
    // unconverted, as PopupMenu reads it as "at the mouse"; real positions are in screen
    // coordinates and need converting.
    at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
    PopupMenu(menu.get(), at);
}

void OobEditorFrame::OnBeginLabelEdit(wxTreeEvent& e) {
    e.Veto(); // labels are made from the nodes, never typed
}
