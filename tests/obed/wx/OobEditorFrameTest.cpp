// The editor's frame under the virtual display: the first show, the command line, failed
// reads, the images of the tree, and a designer's round trip by menu and toolbar with
// the file dialogs and the unit dialogs scripted.
#include "obed/wx/OobEditorFrame.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "ObedFixture.h"
#include "ObedTreeSelect.h"
#include "WxTestSupport.h"
#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/ScenarioState.h"
#include "obed/MemoryTreeView.h"
#include "obed/ObedCommand.h"
#include "obed/OobEditCommands.h"
#include "obed/wx/WxOobTreeView.h"
#include "platform/Prompts.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/HtmlHelpBooks.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/FrameKeys.h"
#include "tests/support/FifoFile.h"
#include "tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;
const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tree control's items as text, in the form of MemoryTreeView::Dump.
void DumpItems(wxTreeCtrl* tree, const wxTreeItemId& item, int depth, std::ostringstream& out,
               const WxOobTreeView& view) {
    out << std::string(2 * depth, ' ') << tree->GetItemText(item).utf8_string() << '|'
        << (depth ? tree->GetItemImage(item) : -1) << '|' << view.Node(item.GetID()) << '\n';
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
         c = tree->GetNextChild(item, cookie))
        DumpItems(tree, c, depth + 1, out, view);
}

class OobEditorFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompts::Install(&prompts);
        FileDialogs::Install(&files);
        dir = fs::temp_directory_path() / ("kv-obed-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(fs::exists(kRunDir + "/demo.oob")) << "build the run folder first";
    }
    void TearDown() override {
        if (frame) {
            frame->SetModified(false);
            frame->Destroy();
        }
        wxTheApp->ProcessIdle();
        Prompts::Install(nullptr);
        FileDialogs::Install(nullptr);
        fs::remove_all(dir);
        EXPECT_EQ(files.Unexpected(), 0);
    }
    void Start(const std::string& fileName, const std::string& data = kRunDir,
               bool openAtStart = true) {
        frame = new OobEditorFrame(fileName, data);
        frame->SetOpenAtStart(openAtStart);
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Tessarok Order of Battle Editor",
                                       wxDefaultPosition, wxSize(900, 700)));
        frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->FirstShowDone(); }));
    }
    void Menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    // A click on the toolbar button, as the pointer gives it.
    void Tool(int id) {
        ToolBarStrip* strip = frame->ToolStrip();
        const Rect r = strip->ButtonRect(id);
        MouseEvent e;
        e.pos = {r.left + r.Width() / 2, r.top + r.Height() / 2};
        e.action = MouseAction::LeftDown;
        e.leftDown = true;
        strip->OnMouse(e);
        e.action = MouseAction::LeftUp;
        e.leftDown = false;
        strip->OnMouse(e);
    }
    void SelectNode(int id) { ASSERT_TRUE(SelectTreeNode(*frame, id)) << id; }
    std::string TreeDump() {
        std::ostringstream out;
        DumpItems(frame->Tree(), frame->Tree()->GetRootItem(), 0, out, frame->TreeView());
        return out.str();
    }

    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
    ScriptedOobDialogs dialogs;
    fs::path dir;
    OobEditorFrame* frame = nullptr;
};

TEST_F(OobEditorFrameTest, StartedWithoutAFileItAsksForOneAndCancelLeavesItEmpty) {
    files.Script(std::nullopt);
    Start("");
    ASSERT_EQ(files.Dialogs().size(), 1u);
    EXPECT_FALSE(files.Dialogs()[0].save);
    EXPECT_EQ(files.Dialogs()[0].type.filter, "Order of Battle Files (*.oob)|*.oob|");
    EXPECT_EQ(files.Dialogs()[0].type.defaultName, "*.oob");
    EXPECT_EQ(frame->GetTitle(), "Tessarok Order of Battle Editor");
    EXPECT_TRUE(frame->Document().TopNodes().IsEmpty());
    EXPECT_EQ(frame->Tree()->GetItemText(frame->Tree()->GetRootItem()), "Order Of Battle");
    // The editor's own icon, large and small.
    for (int size : {32, 16})
        EXPECT_TRUE(
            frame->GetIcons().GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE).IsOk())
            << size;
}

TEST_F(OobEditorFrameTest, ACommandLineNameWithABlankOpensThatFile) {
    const fs::path file = dir / "my battle.oob";
    fs::copy_file(kRunDir + "/demo.oob", file);
    Start(file.string());
    EXPECT_EQ(frame->GetTitle(), "Tessarok Order of Battle Editor - " + file.string());
    EXPECT_EQ(frame->Document().TopNodes().Count(), 2u);
    EXPECT_TRUE(prompts.Messages().empty());
}

// The window takes keys from the moment it is shown: a Save given before the file named on
// the command line was read would write the empty document over it.
TEST_F(OobEditorFrameTest, ASaveAsSoonAsTheWindowIsShownKeepsTheNamedFile) {
    const fs::path file = dir / "demo.oob";
    fs::copy_file(kRunDir + "/demo.oob", file);
    frame = new OobEditorFrame(file.string(), kRunDir);
    ASSERT_TRUE(frame->CreateFrame(nullptr, "Tessarok Order of Battle Editor", wxDefaultPosition,
                                   wxSize(900, 700)));
    // The show as the toolkit reports it, and the Save before anything else ran.
    wxShowEvent shown(frame->GetId(), true);
    shown.SetEventObject(frame);
    frame->ProcessWindowEvent(shown);
    Menu(ObedCommand::kSave);
    EXPECT_EQ(frame->Document().TopNodes().Count(), 2u);
    // Both battalions written back, the second as the last node of the file.
    EXPECT_NE(Contents(file).find("\nNorth-Kalvaroese B 147 3rd Battalion, 12th Regiment\n"),
              std::string::npos);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->FirstShowDone(); }));
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(OobEditorFrameTest, AFailedReadShowsWhatWasReadUnderNoFileName) {
    const fs::path file = dir / "broken.oob";
    std::string demo = Contents(kRunDir + "/demo.oob");
    // The second battalion's nation keyword spoilt: the first battalion is read.
    demo.replace(demo.find("North-Kalvaroese B"), 16, "Nowhere-Land");
    std::ofstream(file) << demo;
    Start(file.string());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "Error reading file: line 192, \"Nowhere-Land\" is no nation keyword, which a top "
              "node starts with");
    EXPECT_EQ(prompts.Messages()[0].caption, "File Read Error");
    EXPECT_EQ(frame->Document().TopNodes().Count(), 1u);
    EXPECT_EQ(frame->FileName(), "");
    EXPECT_EQ(frame->GetTitle(), "Tessarok Order of Battle Editor");
    // A name that cannot be opened.
    frame->SetFileName((dir / "missing.oob").string());
    frame->OpenCommandLineFile();
    EXPECT_EQ(prompts.Messages().back().text, "Error opening file: No such file or directory");
    EXPECT_EQ(prompts.Messages().back().caption, "File Open Error");
}

TEST_F(OobEditorFrameTest, AMissingFlagShowsTheStar) {
    // A data folder with the run folder's files but no American folder.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(kRunDir))
        if (entry.path().filename() != "American")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    std::ofstream(dir / "one.oob") << "1\n2\nAmerican C 0 A Company\n Begin\n End\n"
                                      "North-Kalvaroese C 1 B Company\n Begin\n End\n";
    Start((dir / "one.oob").string(), data.string());
    auto pixels = [&](int index) {
        const wxImage image = frame->Images().GetBitmap(index).ConvertToImage();
        return std::string(reinterpret_cast<const char*>(image.GetData()), 18 * 12 * 3);
    };
    EXPECT_EQ(pixels(11 + 15), pixels(0));
    EXPECT_NE(pixels(11 + 25), pixels(0));
    EXPECT_EQ(frame->Images().GetImageCount(), 51);
}

TEST_F(OobEditorFrameTest, ADesignersRoundTripByMenuAndToolbar) {
    const fs::path original = dir / "demo.oob";
    fs::copy_file(kRunDir + "/demo.oob", original);
    files.Script(original.string());
    Start("");
    frame->SetDialogs(&dialogs);
    ASSERT_EQ(frame->Document().TopNodes().Count(), 2u);

    // Add a squad to the first platoon by the menu.
    SelectNode(8);
    dialogs.units.push_back([](UnitChoice& c) {
        c.nation = 15;
        c.category = 6;
        c.kind = 1;
        c.name = "Engineer Squad";
        c.strength = 8;
        c.quality = 5;
        c.picture = 4;
        return true;
    });
    Menu(ObedCommand::kAdd);
    const std::int32_t added = frame->Document().NextFreeId() - 1;
    ASSERT_NE(frame->Document().FindNode(added), nullptr);
    EXPECT_TRUE(frame->IsModified());
    // Edit it by the toolbar.
    SelectNode(added);
    dialogs.units.push_back([](UnitChoice& c) {
        c.nation = 15;
        c.kind = 1;
        c.name = "Pioneer Squad";
        c.strength = 7;
        c.quality = 6;
        c.picture = 5;
        return true;
    });
    RunEventsFor(20); // the idle handler gives the buttons their state
    Tool(ObedCommand::kEdit);
    EXPECT_EQ(frame->Document().FindNode(added)->Name(), "Pioneer Squad");
    // Copy the platoon, paste it into the company, raise the copy, all by the toolbar.
    SelectNode(8);
    Tool(ObedCommand::kCopy);
    SelectNode(4);
    RunEventsFor(20);
    Tool(ObedCommand::kPaste);
    auto& company = static_cast<FormationNode&>(*frame->Document().FindNode(4));
    const OobNode* pasted = company.Children().Tail()->value.get();
    EXPECT_EQ(pasted->Name(), "1st Platoon");
    SelectNode(pasted->Id());
    RunEventsFor(20);
    Tool(ObedCommand::kRaise);
    EXPECT_EQ(company.Children().Tail()->value->Name(), "Weapons Platoon");
    EXPECT_EQ(dialogs.unexpected, 0);

    // The tree equals a fresh build of the same order of battle.
    const std::string shown = TreeDump();
    frame->RefreshDocument();
    EXPECT_EQ(TreeDump(), shown);

    // Save As, reopen, Save: the same bytes each time.
    const fs::path saved = dir / "saved.oob";
    files.Script(saved.string());
    Menu(ObedCommand::kSaveAs);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), "Tessarok Order of Battle Editor - " + saved.string());
    const std::string first = Contents(saved);
    ASSERT_FALSE(first.empty());
    files.Script(saved.string());
    Menu(ObedCommand::kOpen);
    Menu(ObedCommand::kSave);
    EXPECT_EQ(Contents(saved), first);

    // The game's reader reads it into the tree the editor shows.
    UnitDatabase db;
    db.ReadFiles(kRunDir);
    OrderOfBattle reader(std::move(db));
    std::istringstream in(first);
    ASSERT_TRUE(reader.Read(in));
    MemoryTreeView memory;
    ScriptedOobDialogs none;
    UnitPictureCatalog catalog;
    OobEditCommands commands(reader, catalog, memory, none);
    commands.RebuildTree();
    std::ostringstream memoryLabels, frameLabels;
    auto strip = [](const std::string& dump) {
        // Node addresses differ between the two trees: compare labels and images.
        std::string out;
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);)
            out += line.substr(0, line.rfind('|')) + "\n";
        return out;
    };
    EXPECT_EQ(strip(memory.Dump()).substr(strip(memory.Dump()).find('\n')),
              strip(TreeDump()).substr(strip(TreeDump()).find('\n')));

    // The demo scenario still loads with the edited order of battle in its place.
    const fs::path scenario = dir / "scenario";
    fs::create_directories(scenario);
    for (const char* name : {"demo.scn", "demo.map", "demo.pdt"})
        fs::copy_file(kRunDir + "/" + name, scenario / name);
    fs::copy_file(saved, scenario / "demo.oob");
    UnitDatabase scenarioDb;
    scenarioDb.ReadFiles(kRunDir);
    ScenarioState state(std::move(scenarioDb));
    EXPECT_TRUE(state.ReadFile((scenario / "demo.scn").string(), false));
}

TEST_F(OobEditorFrameTest, AboutAndTheEnablingOfTheToolbar) {
    files.Script(std::nullopt);
    Start("");
    Menu(ObedCommand::kAbout);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "About");
    EXPECT_NE(prompts.Messages()[0].text.find("Tessarok Order of Battle Editor"),
              std::string::npos);
    EXPECT_NE(prompts.Messages()[0].text.find("Valdrin Simulations"), std::string::npos);
    RunEventsFor(30);
    // At the root of an empty document: Add and Picture, no Edit or Paste.
    EXPECT_TRUE(frame->ToolStrip()->State(ObedCommand::kAdd).enabled);
    EXPECT_FALSE(frame->ToolStrip()->State(ObedCommand::kEdit).enabled);
    EXPECT_FALSE(frame->ToolStrip()->State(ObedCommand::kPaste).enabled);
    // A narrow window wraps the toolbar at a separator; the tree starts below it.
    EXPECT_EQ(frame->ToolStrip()->RowCount(), 1);
    frame->SetClientSize(200, 400);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->ToolStrip()->RowCount() > 1; }));
    EXPECT_EQ(frame->Tree()->GetPosition().y, frame->ToolStrip()->StripHeight());
    // Contents opens the editor's own book; the dialogs' Help asks for their captions,
    // which the book's index holds.
    std::string book;
    HelpBook::InstallBooks([&](const std::string& b, bool contents) {
        book = b + (contents ? " contents" : " index");
    });
    Menu(ObedCommand::kContents);
    HelpBook::InstallBooks({});
    EXPECT_EQ(book, "obed contents");
    HtmlHelpBooks books(kRunDir + "/help", {"obed"});
    ASSERT_TRUE(books.Load());
    std::vector<std::string> keywords;
    const wxHtmlHelpDataItems& index = books.Controller().GetHelpData()->GetIndexArray();
    for (std::size_t i = 0; i < index.size(); ++i)
        keywords.push_back(index[i].name.utf8_string());
    for (const char* caption : {"Org/Unit Dialog", "Edit Organization Dialog"})
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), caption), keywords.end()) << caption;
    // Label editing is refused.
    wxTreeEvent e(wxEVT_TREE_BEGIN_LABEL_EDIT, frame->Tree(), frame->Tree()->GetRootItem());
    frame->Tree()->GetEventHandler()->ProcessEvent(e);
    EXPECT_FALSE(e.IsAllowed());
}

TEST_F(OobEditorFrameTest, AFailedOpenByTheMenuKeepsTheOrderOfBattleAndSaveWritesItBack) {
    const fs::path own = dir / "demo.oob";
    fs::copy_file(kRunDir + "/demo.oob", own);
    Start(own.string());
    frame->SetPosition(wxPoint(0, 0));
    const wxString title = frame->GetTitle();
    const std::size_t tops = frame->Document().TopNodes().Count();
    FrameKeys keys(*frame);
    fs::create_directory(dir / "folder.oob");
    const std::pair<fs::path, const char*> failures[] = {
        {dir / "gone.oob", "No such file or directory"}, {dir / "folder.oob", "Is a directory"}};
    for (const auto& [failing, reason] : failures) {
        SCOPED_TRACE(failing.filename().string());
        const std::size_t boxes = prompts.Messages().size();
        files.Script(failing.string());
        ASSERT_TRUE(keys.MenuItem('f', 'o'));
        ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
        EXPECT_EQ(prompts.Messages().back().text, std::string("Unable to open file: ") + reason);
        EXPECT_EQ(frame->FileName(), own.string());
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(frame->Document().TopNodes().Count(), tops);
        // Save writes the document where it came from, nothing to the failed file.
        fs::remove(own);
        ASSERT_TRUE(keys.MenuItem('f', 's'));
        EXPECT_TRUE(RunEventsUntil([&] { return fs::exists(own); }));
        EXPECT_FALSE(fs::exists(dir / "gone.oob"));
        EXPECT_TRUE(fs::is_directory(dir / "folder.oob"));
    }
}

// A damaged order of battle: cut short after a whole line inside a formation's block or at
// half its bytes, or with a stray word among the nodes. Opened by File > Open, it shows
// what was read with a message naming the line; its name is gone, so Save asks for a new
// one and the file on disk stays as it was.
TEST_F(OobEditorFrameTest, ADamagedFileOpensWithItsLineNamedAndSaveAsksForAName) {
    const std::string demo = Contents(kRunDir + "/demo.oob");
    // The stray word after the first battalion, which is read.
    std::string stray = demo;
    stray.insert(LineStart(demo, 192), "garbled\n");
    struct Case {
        std::string file, text, why;
    };
    const std::vector<Case> cases = {
        {"cut-line.oob", demo.substr(0, LineStart(demo, 101)),
         "line 101, the file ends inside the block of "},
        {"cut-half.oob", demo.substr(0, demo.size() / 2), "line "},
        {"stray.oob", stray, "line 192"},
    };
    for (const Case& c : cases)
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
    const fs::path own = dir / "demo.oob";
    fs::copy_file(kRunDir + "/demo.oob", own);
    Start(own.string());
    frame->SetPosition(wxPoint(0, 0));
    FrameKeys keys(*frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t boxes = prompts.Messages().size();
        files.Script((dir / c.file).string());
        ASSERT_TRUE(keys.MenuItem('f', 'o'));
        ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
        EXPECT_EQ(prompts.Messages().back().text.rfind("Error reading file: " + c.why, 0), 0u)
            << prompts.Messages().back().text;
        EXPECT_EQ(prompts.Messages().back().caption, "File Read Error");
        EXPECT_FALSE(frame->Document().TopNodes().IsEmpty()); // what was read is shown
        EXPECT_EQ(frame->FileName(), "");
        EXPECT_EQ(frame->GetTitle(), "Tessarok Order of Battle Editor");
        const std::size_t asked = files.Dialogs().size();
        files.Script(std::nullopt); // Cancel
        ASSERT_TRUE(keys.MenuItem('f', 's'));
        ASSERT_TRUE(RunEventsUntil([&] { return files.Dialogs().size() > asked; }));
        EXPECT_TRUE(files.Dialogs().back().save);
        EXPECT_EQ(Contents(dir / c.file), c.text);
    }
    // The whole file opens with no word.
    const std::size_t boxes = prompts.Messages().size();
    files.Script(own.string());
    ASSERT_TRUE(keys.MenuItem('f', 'o'));
    ASSERT_TRUE(RunEventsUntil([&] { return frame->FileName() == own.string(); }));
    EXPECT_EQ(prompts.Messages().size(), boxes);
}

// A FIFO named on the command line is no file to read: the editor says so at once, where a
// plain open would wait for a writer for good, and its window goes on answering.
TEST_F(OobEditorFrameTest, AFifoOnTheCommandLineIsRefusedAndTheWindowAnswers) {
    test_support::FifoFile fifo("pipe.oob");
    ASSERT_TRUE(fifo.Made());
    Start(fifo.Path().string());
    ASSERT_TRUE(RunEventsUntil([&] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages().back().text, "Error opening file: it is no regular file");
    EXPECT_EQ(prompts.Messages().back().caption, "File Open Error");
    EXPECT_EQ(frame->FileName(), "");
    frame->SetPosition(wxPoint(0, 0));
    FrameKeys keys(*frame);
    const std::size_t asked = files.Dialogs().size();
    files.Script(std::nullopt); // Cancel
    ASSERT_TRUE(keys.MenuItem('f', 'o'));
    EXPECT_TRUE(RunEventsUntil([&] { return files.Dialogs().size() > asked; }));
    EXPECT_TRUE(fs::is_fifo(fifo.Path()));
}

TEST_F(OobEditorFrameTest, AHighlightedItemShowsItsPromptAndContentsShowsF1) {
    files.Script(std::nullopt);
    Start("");
    frame->SetPosition(wxPoint(0, 0));
    const wxMenuItem* contents = frame->GetMenuBar()->FindItem(ObedCommand::kContents);
    ASSERT_NE(contents, nullptr);
    // The item's accelerator comes as a new object of the caller's.
    const std::unique_ptr<wxAcceleratorEntry> accel(contents->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->ToString(), "F1");
    EXPECT_EQ(contents->GetItemLabelText(), "Contents");
    FrameKeys keys(*frame);
    ASSERT_TRUE(keys.OpenMenu('d'));
    EXPECT_TRUE(RunEventsUntil([&] {
        return frame->GetStatusBar()->GetStatusText() == "Add data to selected item";
    })) << frame->GetStatusBar()->GetStatusText();
    keys.sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(RunEventsUntil([&] { return !keys.MenuOpen(); }));
    EXPECT_TRUE(RunEventsUntil([&] { return frame->GetStatusBar()->GetStatusText() == "Ready"; }));
}

} // namespace
