// The editor's frame under the virtual display, driven by real events: its layout at
// 1280 x 800, Ctrl swapping Place and Move, hex features and objectives by clicks and
// dialog controls, a designer's round trip from New to a file the game reads, and the
// demo scenario saved with its author and description.

#include <wx/radiobut.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "common/HexFeature.h"
#include "scened/ScenarioFileLines.h"
#include "shell/wx/HexStatusBar.h"
#include "tests/scened/wx/EditorWindowFixture.h"

namespace {

using namespace HexFeature;

// The first hex of the demo that holds units, and an empty on-map neighbour of it.
HexPos HexWithUnits(const PhaseControl& s) {
    for (int x = 1; x + 1 < s.Width(); ++x)
        for (int y = 1; y + 1 < s.Height(); ++y)
            if (s.HexHasUnits(x, y) && !s.HexHasUnits(x, y + 1))
                return {x, y};
    return {};
}

TEST_F(EditorWindowTest, TheFrameAt1280x800) {
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(frame->FileName(), (dir / "demo.scn").string());
    EXPECT_EQ(frame->GetTitle().utf8_string(),
              (dir / "demo.scn").string() + " - " + Scenario().title.str());
    // 1280 pixels: the complete toolbar, on one row.
    EXPECT_FALSE(frame->ToolBar().ButtonRect(1301).IsEmpty());
    EXPECT_EQ(frame->ToolBar().RowCount(), 1);
    const int t = frame->ToolBarWindow()->GetSize().y;
    const wxRect map = frame->MapWindow()->GetRect();
    const wxRect panel = frame->PanelWindow()->GetRect();
    EXPECT_EQ(map.y, t);
    EXPECT_EQ(map.width, kWidth);
    EXPECT_EQ(panel.y, map.y + map.height);
    EXPECT_EQ(panel.height, 125);
    EXPECT_EQ(panel.y + panel.height, frame->GetClientSize().y);
    // The owner items name the sides; the commands no layer claims are greyed.
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->FindItem(402)->GetItemLabelText().utf8_string(), "Allied Owner");
    EXPECT_EQ(bar->FindItem(403)->GetItemLabelText().utf8_string(), "Communist Owner");
    EXPECT_NE(bar->FindItem(712), nullptr);  // the title has 3D views
    EXPECT_NE(bar->FindItem(1304), nullptr); // the demo map's book is in the run folder
    EXPECT_TRUE(Enabled(301));
    EXPECT_TRUE(Enabled(501));
    EXPECT_TRUE(Enabled(404));
    EXPECT_TRUE(Enabled(201));
    // No menu title takes a letter that Alt sends as an accelerator.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const std::string label = bar->GetMenuLabel(i).utf8_string();
        const auto amp = label.find('&');
        if (amp != std::string::npos && amp + 1 < label.size()) {
            EXPECT_EQ(std::string("DEFIMNO").find(char(std::toupper(label[amp + 1]))),
                      std::string::npos)
                << label;
        }
    }
    // Full screen gives the map the panel's 125 pixels.
    frame->ToggleFullScreen();
    EXPECT_EQ(frame->MapWindow()->GetSize().y, map.height + 125);
    EXPECT_FALSE(frame->PanelWindow()->IsShown());
}

TEST_F(EditorWindowTest, ATitleWithout3DViewsLosesTheirItems) {
    // A title row as the table could hold it: no 3D views.
    ProgramSettings::Current().views3D = false;
    OpenFrame((dir / "demo.scn").string());
    wxMenuBar* bar = frame->GetMenuBar();
    for (const int id : {712, 713, 1104, 1105, 305, 306})
        EXPECT_EQ(bar->FindItem(id), nullptr) << id;
    for (const int id : {710, 711, 1102, 1103, 303, 304})
        EXPECT_NE(bar->FindItem(id), nullptr) << id;
}

TEST_F(EditorWindowTest, CtrlSwapsPlaceAndMove) {
    OpenFrame((dir / "demo.scn").string());
    const HexPos h = HexWithUnits(Scenario());
    ASSERT_FALSE(h.IsNone());
    const HexPos t{h.x, h.y + 1};
    const std::size_t units = Scenario().StackAt(h.x, h.y).Count();
    frame->SelectHex(h.x, h.y);
    frame->ShowHotSpotUnits();
    ASSERT_EQ(frame->SelectedPositions().size(), units);
    EXPECT_TRUE(frame->IsPlaceMode());
    // Place mode without a feature mode places from the palette: nothing moves. (Another
    // hex than the next click's, which would otherwise make the two a double click.)
    const HexPos u{h.x + 1, h.y + 2};
    ClickHex(u.x, u.y, wxMOUSE_BTN_RIGHT, [&] { return frame->Map().TargetHex() == u; });
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Count(), units);
    // With Ctrl held the right click acts in Move mode: the selection moves.
    frame->SelectHex(h.x, h.y);
    frame->ShowHotSpotUnits();
    sim.KeyDown(WXK_CONTROL);
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->IsPlaceMode(); }));
    EXPECT_TRUE(RunEventsUntil([&] { return !frame->ToolBar().State(1601).checked; }));
    ClickHex(t.x, t.y, wxMOUSE_BTN_RIGHT,
             [&] { return Scenario().StackAt(t.x, t.y).Count() == units; });
    sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsPlaceMode(); }));
    EXPECT_TRUE(Scenario().StackAt(h.x, h.y).IsEmpty());
    EXPECT_EQ(frame->Map().HotSpot(), t);
    EXPECT_TRUE(frame->IsModified());
    // The toolbar button turns Move mode on; Ctrl then gives Place mode, whose right click
    // clears the chosen feature instead of moving anything.
    ClickTool(1601, [&] { return !frame->PlaceModeByte(); });
    EXPECT_FALSE(frame->IsPlaceMode());
    ClickTool(405, [&] { return frame->FeatureMode() == kTrench; });
    ClickHex(h.x, h.y, wxMOUSE_BTN_LEFT,
             [&] { return Scenario().HexHasFeature(h.x, h.y, kTrench); });
    sim.KeyDown(WXK_CONTROL);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsPlaceMode(); }));
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT,
             [&] { return !Scenario().HexHasFeature(h.x, h.y, kTrench); });
    sim.KeyUp(WXK_CONTROL);
    RunEventsUntil([&] { return !frame->IsPlaceMode(); });
    EXPECT_EQ(Scenario().StackAt(t.x, t.y).Count(), units);
}

TEST_F(EditorWindowTest, FeaturesByClicks) {
    OpenFrame((dir / "demo.scn").string());
    const HexPos h{3, 3};
    Scenario().features.At(h.x, h.y) = 0;
    // A left click without a feature mode only moves the hot spot.
    ClickHex(h.x, h.y, wxMOUSE_BTN_LEFT, [&] { return frame->Map().HotSpot() == h; });
    EXPECT_EQ(Scenario().HexFeatures(h.x, h.y), 0u);
    EXPECT_EQ(frame->Panel().HexX(), h.x);
    // The second side owns what is placed next; mines step once a click, twice a double click.
    Command(403);
    EXPECT_TRUE(Checked(403));
    ClickTool(406, [&] { return frame->FeatureMode() == 0x4881Eu; });
    EXPECT_TRUE(Checked(406));
    ClickHex(h.x, h.y, wxMOUSE_BTN_LEFT, [&] { return Scenario().HexFeatures(h.x, h.y) != 0; });
    EXPECT_EQ(Scenario().HexFeatures(h.x, h.y), kObstacles);
    EXPECT_EQ(Scenario().fortificationOwner.At(h.x, h.y), 1);
    // A double click (on another hex, or it would pair with the click above) steps twice.
    const HexPos g{h.x + 2, h.y};
    Scenario().features.At(g.x, g.y) = 0;
    DoubleClickHex(g.x, g.y, [&] { return Scenario().HexFeatures(g.x, g.y) == kBarriers; });
    // Nothing more arrives from the double click.
    RunEventsUntil([&] { return Scenario().HexFeatures(g.x, g.y) != kBarriers; }, 300);
    EXPECT_EQ(Scenario().HexFeatures(g.x, g.y), kBarriers);
    // A right click in Place mode steps back.
    ClickHex(h.x, h.y, wxMOUSE_BTN_RIGHT, [&] { return Scenario().HexFeatures(h.x, h.y) == 0; });
    EXPECT_EQ(Scenario().fortificationOwner.At(h.x, h.y), -1);
    // The same mode again turns placement off.
    ClickTool(406, [&] { return frame->FeatureMode() == 0; });
    // A bunker, then its facing by the facing dialog's radio buttons.
    ClickTool(407, [&] { return frame->FeatureMode() == kBunker; });
    ClickHex(h.x, h.y, wxMOUSE_BTN_LEFT,
             [&] { return Scenario().HexHasFeature(h.x, h.y, kBunker); });
    ChooseSouthEastFacing();
    EXPECT_EQ(Scenario().fortificationFacing.At(h.x, h.y).Value(), HexsideSet::SE);
    // Facing refused outside a bunker, pillbox or cave: the message line says so.
    frame->SelectHex(h.x + 1, h.y);
    Scenario().features.At(h.x + 1, h.y) = 0;
    const int beeps = prompts.Beeps();
    Command(416);
    EXPECT_EQ(frame->StatusBar()->GetStatusText(0).utf8_string(),
              "Facing can only be set in Bunker, Pillbox, or Cave hex");
    EXPECT_EQ(prompts.Beeps(), beeps + 1);
}

TEST_F(EditorWindowTest, ObjectivesByTheDialogsControls) {
    OpenFrame((dir / "demo.scn").string());
    const HexPos h{4, 2};
    Scenario().objectives.At(h.x, h.y).Clear();
    frame->SelectHex(h.x, h.y);
    String nation;
    WithDialog(401, "Set Objective Dialog", [&](wxDialog& d) {
        auto* list = dynamic_cast<wxChoice*>(d.FindWindow(101));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetStringSelection(), "-- None --");
        ASSERT_GT(list->GetCount(), 1u);
        nation = String(list->GetString(1).utf8_string());
        list->SetSelection(1);
        Type(d, 102, "0");
        Choose(d, 1024, "Exit");
        ClickButton(d, wxID_OK);
    });
    // An exit of value 0 keeps its nation.
    const ObjectiveCell exit = Scenario().objectives.At(h.x, h.y);
    EXPECT_EQ(exit.kind, 1);
    EXPECT_EQ(exit.value, 0);
    ASSERT_GE(exit.owner, 0);
    EXPECT_EQ(nation, NationName(exit.owner));
    EXPECT_TRUE(frame->IsModified());
    // A Normal objective of value 0 is no objective.
    WithDialog(401, "Set Objective Dialog", [&](wxDialog& d) {
        Choose(d, 1024, "Normal");
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(Scenario().objectives.At(h.x, h.y).owner, -1);
    // Cancel changes nothing.
    Scenario().objectives.At(h.x, h.y) = exit;
    WithDialog(401, "Set Objective Dialog", [&](wxDialog& d) {
        Type(d, 102, "25");
        ClickButton(d, wxID_CANCEL);
    });
    EXPECT_EQ(Scenario().objectives.At(h.x, h.y), exit);
}

TEST_F(EditorWindowTest, ADesignersRoundTrip) {
    OpenFrame("");
    // New over the demo's module files: the three dialogs, then the header and the
    // description, typed in.
    files.Script((dir / "demo.map").string());
    files.Script((dir / "demo.oob").string());
    files.Script((dir / "demo.pdt").string());
    DialogDriver header("Header Dialog", [&](wxDialog& d) {
        Type(d, 101, "River Crossing");
        Choose(d, 102, "1967");
        Choose(d, 103, "March");
        Choose(d, 104, "9");
        Choose(d, 105, "06");
        Choose(d, 114, "30");
        Type(d, 106, "14");
        Choose(d, 107, "Communist");
        Type(d, 110, "-20");
        Type(d, 113, "30");
        Type(d, 1022, "2");
        ClickButton(d, wxID_OK);
    });
    DialogDriver description("Description Dialog", [&](wxDialog& d) {
        Type(d, 101, "A. Designer");
        Type(d, 102,
             "The river is high after the rains and the only bridge still standing "
             "is held by a weak platoon that expects relief before dawn.");
        ClickButton(d, wxID_OK);
    });
    Command(101);
    ASSERT_TRUE(header.Driven());
    ASSERT_TRUE(description.Driven());
    EXPECT_EQ(files.Unexpected(), 0);
    EXPECT_EQ(Scenario().mapPath, "demo.map");
    EXPECT_EQ(Scenario().pdtPath, "demo.pdt");
    EXPECT_EQ(Scenario().title, "River Crossing");
    EXPECT_EQ(Scenario().turn.date, GameDate(1967, 3, 9, 6, 30));
    // The next Add Reinforcement proposes the start the header has just set, not the
    // default date the scenario had before the header ran.
    EXPECT_EQ(frame->ReinforcementDefaults().date, GameDate(1967, 3, 9, 6, 30));
    EXPECT_EQ(frame->ReinforcementDefaults().probability, 100);
    EXPECT_EQ(Scenario().turn.side, 1);
    EXPECT_EQ(Scenario().victorySide, 1);
    EXPECT_EQ(Scenario().turn.finalTurn, 14);
    EXPECT_EQ(frame->Author(), "A. Designer");
    ASSERT_EQ(frame->Description().size(), 2u);
    EXPECT_GE(frame->Description()[0].Length(), 60u);
    // Features placed by clicks.
    ClickTool(404, [&] { return frame->FeatureMode() == kImproved; });
    ClickHex(5, 5, wxMOUSE_BTN_LEFT, [&] { return Scenario().HexHasFeature(5, 5, kImproved); });
    ClickTool(406, [&] { return frame->FeatureMode() == 0x4881Eu; });
    ClickHex(6, 5, wxMOUSE_BTN_LEFT, [&] { return Scenario().HexHasFeature(6, 5, kObstacles); });
    // Save: no name yet, so Save As; reopen; save again: the same bytes.
    const fs::path saved = dir / "river.scn";
    files.Script(saved.string());
    Command(103);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_FALSE(frame->IsModified());
    const std::string first = FileBytes(saved);
    EXPECT_TRUE(first.ends_with("A. Designer\n" + frame->Description()[0].str() + "\n" +
                                frame->Description()[1].str() + "\n"));
    files.Script(saved.string());
    Command(102);
    EXPECT_EQ(frame->Author(), "A. Designer");
    EXPECT_TRUE(Scenario().HexHasFeature(6, 5, kObstacles));
    Command(103);
    EXPECT_EQ(FileBytes(saved), first);
    EXPECT_EQ(prompts.Messages().size(), 0u);
    // The game reads it.
    PhaseControl game;
    game.SetScenarioFolder(dir.string());
    std::ifstream in(saved);
    ASSERT_TRUE(game.StartScenario(in, 0));
    EXPECT_EQ(game.title, "River Crossing");
    EXPECT_TRUE(game.HexHasFeature(5, 5, kImproved));
}

// New over an open scenario starts the header on the default date, the title's first year,
// 1 January, 00:00, not on the date of the scenario that was open.
TEST_F(EditorWindowTest, NewStartsOnTheTitlesFirstYear) {
    OpenFrame((dir / "demo.scn").string());
    ASSERT_NE(Scenario().turn.date.year, ProgramSettings::Current().firstYear);
    files.Script((dir / "demo.map").string());
    files.Script((dir / "demo.oob").string());
    files.Script((dir / "demo.pdt").string());
    std::vector<std::string> shown;
    DialogDriver header("Header Dialog", [&](wxDialog& d) {
        for (const int id : {102, 103, 104, 105, 114})
            if (auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(id)))
                shown.push_back(choice->GetStringSelection().utf8_string());
        ClickButton(d, wxID_OK);
    });
    DialogDriver description("Description Dialog",
                             [&](wxDialog& d) { ClickButton(d, wxID_CANCEL); });
    Command(101);
    ASSERT_TRUE(header.Driven());
    ASSERT_TRUE(description.Driven());
    const std::string first = std::to_string(ProgramSettings::Current().firstYear);
    EXPECT_EQ(shown, (std::vector<std::string>{first, "January", "1", "00", "00"}));
    EXPECT_EQ(Scenario().turn.date, GameDate(ProgramSettings::Current().firstYear, 1, 1, 0, 0));
}

TEST_F(EditorWindowTest, TheDemoSavedKeepsItsAuthorAndDescription) {
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(frame->Author(), "The kv project");
    ASSERT_FALSE(frame->Description().empty());
    const std::string before = FileBytes(dir / "demo.scn");
    Command(103);
    EXPECT_EQ(files.Dialogs().size(), 0u);
    const std::string after = FileBytes(dir / "demo.scn");
    const std::string lines = before.substr(before.rfind("\n0\n"));
    EXPECT_TRUE(after.ends_with(lines)) << after.substr(after.rfind("\n0\n"));
    // Saved again unchanged, the bytes stay.
    Command(103);
    EXPECT_EQ(FileBytes(dir / "demo.scn"), after);
}

TEST_F(EditorWindowTest, AFileThatCannotBeReadIsNotWrittenOver) {
    std::string text = FileBytes(dir / "demo.scn");
    text.resize(text.size() / 2);
    std::ofstream(dir / "broken.scn", std::ios::binary) << text;
    OpenFrame((dir / "broken.scn").string());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The box names where the reader stopped: the record cut at the file's last line.
    const auto last = 1 + std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(prompts.Messages()[0].text,
              "Error reading scenario file: line " + std::to_string(last) + ", a unit record");
    EXPECT_EQ(prompts.Messages()[0].caption, "File Read Error");
    EXPECT_EQ(frame->FileName(), "");
    EXPECT_EQ(frame->Author(), "");
    // No file name: the title is the scenario's alone, without a dash before it.
    EXPECT_EQ(frame->GetTitle().utf8_string(), Scenario().title.str());
    // A Save asks for a name: the damaged file stays as it was.
    files.Script(std::nullopt);
    Command(103);
    EXPECT_EQ(files.Dialogs().size(), 1u);
    EXPECT_EQ(FileBytes(dir / "broken.scn"), text);
    // A missing file.
    frame->SetModified(false);
    frame->Close(true);
    frame = nullptr;
    RunEventsFor(20);
    OpenFrame((dir / "missing.scn").string());
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text,
              "Unable to open scenario file: No such file or directory");
}

// A cancel in any of New's three file dialogs leaves the scenario, its file name, its
// changes and the working folder as they were, and Save then writes a scenario that opens.
TEST_F(EditorWindowTest, ANewCancelledInItsDialogsLeavesTheScenarioAsItWas) {
    OpenFrame((dir / "demo.scn").string());
    const std::string title = Scenario().title.str();
    const auto units =
        Scenario().StackAt(HexWithUnits(Scenario()).x, HexWithUnits(Scenario()).y).Count();
    const fs::path folder = fs::current_path();
    fs::create_directories(dir / "elsewhere");
    fs::copy_file(dir / "demo.map", dir / "elsewhere" / "demo.map");
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        SCOPED_TRACE(cancelled);
        // Changed and not saved at the question: still changed after the cancel.
        frame->SetModified(cancelled == 1);
        if (cancelled == 1)
            prompts.Script(MessageResult::No);
        const std::vector<std::string> chosen = {(dir / "elsewhere" / "demo.map").string(),
                                                 (dir / "demo.oob").string()};
        for (int k = 0; k < cancelled; ++k)
            files.Script(chosen[static_cast<std::size_t>(k)]);
        files.Script(std::nullopt);
        Command(101);
        EXPECT_EQ(Scenario().title.str(), title);
        EXPECT_EQ(Scenario().mapPath, "demo.map");
        EXPECT_EQ(Scenario().oobPath, "demo.oob");
        EXPECT_EQ(Scenario().pdtPath, "demo.pdt");
        EXPECT_EQ(frame->FileName(), (dir / "demo.scn").string());
        EXPECT_EQ(frame->IsModified(), cancelled == 1);
        EXPECT_EQ(frame->Author(), "The kv project");
        EXPECT_EQ(fs::current_path(), folder);
        EXPECT_EQ(frame->GetTitle().utf8_string(), (dir / "demo.scn").string() + " - " + title);
    }
    // Saved, it opens again whole.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "File Has Changed");
    Command(103);
    EXPECT_EQ(prompts.Messages().size(), 1u);
    auto again = std::make_unique<PhaseControl>();
    again->SetDataFolder(kRun.string());
    again->SetScenarioFolder(dir.string());
    ScenarioFileLines lines;
    std::ifstream in(dir / "demo.scn");
    ASSERT_TRUE(lines.Read(*again, in)) << lines.Failure();
    EXPECT_EQ(again->title.str(), title);
    EXPECT_EQ(again->StackAt(HexWithUnits(*again).x, HexWithUnits(*again).y).Count(), units);
}

// New on files that are no map, order of battle and parameters: the module data does not
// load, and a Save of what New made is refused, since it would not open again; the file
// it would have replaced stays.
TEST_F(EditorWindowTest, ASaveOfAScenarioThatWouldNotOpenIsRefusedAndTheFileKept) {
    OpenFrame((dir / "demo.scn").string());
    const std::string demo = FileBytes(dir / "demo.scn");
    std::ofstream(dir / "nothing.map") << "no map\n";
    files.Script((dir / "nothing.map").string());
    files.Script((dir / "demo.oob").string());
    files.Script((dir / "demo.pdt").string());
    DialogDriver header("Header Dialog", [&](wxDialog& d) { ClickButton(d, wxID_OK); });
    DialogDriver description("Description Dialog", [&](wxDialog& d) { ClickButton(d, wxID_OK); });
    Command(101);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages()[0].text, "Error reading module data");
    EXPECT_EQ(frame->FileName(), "");
    files.Script((dir / "demo.scn").string());
    Command(104);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].caption, "File Write Error");
    EXPECT_EQ(prompts.Messages()[1].text,
              "Error writing file: the written file would not open again (the map file "
              "\"nothing.map\" cannot be read), so the file was left as it was");
    EXPECT_EQ(FileBytes(dir / "demo.scn"), demo);
    EXPECT_TRUE(frame->IsModified());
}

// Every regular file of a folder and its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().filename().string()] = FileBytes(e.path());
    return files;
}

// Save As onto a file the scenario is made from, by any name that reaches it: refused
// before anything is written, with a box that names the file and why; every file stays as
// it was, and the scenario keeps its name, its title and its changes.
TEST_F(EditorWindowTest, SaveAsOntoTheScenariosOwnModuleFilesIsRefused) {
    OpenFrame((dir / "demo.scn").string());
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink("demo.oob", dir / "link.oob");
    fs::create_hard_link(dir / "demo.map", dir / "also.map");
    const std::string title = frame->GetTitle().utf8_string();
    const auto before = FolderFiles(dir);
    auto destroys = [](const fs::path& target, const std::string& kind, const std::string& file) {
        return "Error writing file: \"" + target.string() + "\" is the scenario's " + kind +
               " file \"" + file +
               "\": saving the scenario over it would destroy it, so nothing was written";
    };
    struct Row {
        const char* name;
        fs::path target;
        std::string box;
    };
    const Row rows[] = {
        {"the map", dir / "demo.map", destroys(dir / "demo.map", "map", "demo.map")},
        {"the order of battle", dir / "demo.oob",
         destroys(dir / "demo.oob", "order-of-battle", "demo.oob")},
        {"the parameters", dir / "demo.pdt", destroys(dir / "demo.pdt", "parameter", "demo.pdt")},
        {"a link to the order of battle", dir / "link.oob",
         destroys(dir / "link.oob", "order-of-battle", "demo.oob")},
        {"another name of the map", dir / "also.map",
         destroys(dir / "also.map", "map", "demo.map")},
        {"the parameters by way of another folder", dir / "sub" / ".." / "demo.pdt",
         destroys(dir / "sub" / ".." / "demo.pdt", "parameter", "demo.pdt")},
        {"where the saved scenario would look for its order of battle",
         dir / "elsewhere" / "demo.oob",
         "Error writing file: \"" + (dir / "elsewhere" / "demo.oob").string() +
             "\" is where the saved scenario would look for the scenario's order-of-battle file "
             "\"demo.oob\": it would read its own text as that file and never open, so nothing "
             "was written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        prompts = ScriptedPrompts();
        frame->SetModified(true);
        files.Script(row.target.string());
        Command(104);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, row.box);
        EXPECT_EQ(prompts.Messages()[0].caption, "File Write Error");
        EXPECT_EQ(FolderFiles(dir), before);
        EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
        EXPECT_TRUE(fs::is_symlink(dir / "link.oob"));
        EXPECT_EQ(frame->FileName(), (dir / "demo.scn").string());
        EXPECT_EQ(frame->GetTitle().utf8_string(), title);
        EXPECT_TRUE(frame->IsModified());
    }
    // A name of its own beside them saves, and the game opens it.
    prompts = ScriptedPrompts();
    files.Script((dir / "copy.scn").string());
    Command(104);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(frame->FileName(), (dir / "copy.scn").string());
    PhaseControl game;
    game.SetScenarioFolder(dir.string());
    std::ifstream in(dir / "copy.scn");
    EXPECT_TRUE(game.StartScenario(in, 0));
}

// A scenario saved where its module files are not: the box names the missing file and
// says it must stand beside the scenario; a Save As of it writes nothing and keeps the old
// name and title; with the files put there, it saves. (The files here have names the data
// folder does not hold, so that nothing stands in for them.)
TEST_F(EditorWindowTest, ASaveWhereTheModuleFilesAreNotSaysWhichIsMissingAndWhereItMustBe) {
    for (const char* ext : {".map", ".oob", ".pdt"})
        fs::copy_file(dir / ("demo" + std::string(ext)), dir / ("mine" + std::string(ext)));
    OpenFrame((dir / "demo.scn").string());
    Scenario().mapPath = "mine.map";
    Scenario().oobPath = "mine.oob";
    Scenario().pdtPath = "mine.pdt";
    frame->SetModified(true);
    Command(103);
    ASSERT_TRUE(prompts.Messages().empty());
    const std::string title = frame->GetTitle().utf8_string();
    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    frame->SetModified(true);
    files.Script((empty / "moved.scn").string());
    Command(104);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "Error writing file: the written file would not open again (the map file "
              "\"mine.map\" is not in \"" +
                  empty.string() +
                  "\": it must stand beside the scenario before the scenario can be saved "
                  "there), so no file was made");
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(frame->FileName(), (dir / "demo.scn").string());
    EXPECT_EQ(frame->GetTitle().utf8_string(), title);
    // The order of battle taken from beside the scenario's own file: Save says so, and the
    // file it would have replaced stays.
    const std::string saved = FileBytes(dir / "demo.scn");
    fs::remove(dir / "mine.oob");
    Command(103);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text,
              "Error writing file: the written file would not open again (the order-of-battle "
              "file \"mine.oob\" is not in \"" +
                  dir.string() +
                  "\": it must stand beside the scenario before the scenario can be saved "
                  "there), so the file was left as it was");
    EXPECT_EQ(FileBytes(dir / "demo.scn"), saved);
    // Put where the box says, the files let both saves through.
    fs::copy_file(dir / "demo.oob", dir / "mine.oob");
    for (const char* ext : {".map", ".oob", ".pdt"})
        fs::copy_file(dir / ("mine" + std::string(ext)), empty / ("mine" + std::string(ext)));
    Command(103);
    files.Script((empty / "moved.scn").string());
    Command(104);
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(frame->FileName(), (empty / "moved.scn").string());
    EXPECT_FALSE(frame->IsModified());
}

// The order of battle on disk lost a unit that the scenario places (the order-of-battle
// editor renumbered or deleted it while the scenario was open): the Save is refused, the
// file kept, and the box says what to do; with the unit back, the Save goes through.
TEST_F(EditorWindowTest, ASaveOfAUnitTheOrderOfBattleNoLongerHoldsSaysWhatToDo) {
    OpenFrame((dir / "demo.scn").string());
    const HexPos h = HexWithUnits(Scenario());
    ASSERT_FALSE(h.IsNone());
    const std::int32_t id = Scenario().StackAt(h.x, h.y).Head()->value.type->Id();
    const std::string oob = FileBytes(dir / "demo.oob");
    // The unit's line, "K id ...", given an id no other node has.
    const std::string from = " " + std::to_string(id) + " ";
    std::string renumbered = oob;
    const std::size_t at = renumbered.find(from);
    ASSERT_NE(at, std::string::npos);
    renumbered.replace(at, from.size(), " 99999999 ");
    {
        std::ofstream out(dir / "demo.oob", std::ios::binary | std::ios::trunc);
        out << renumbered;
    }
    const std::string saved = FileBytes(dir / "demo.scn");
    frame->SetModified(true);
    Command(103);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const std::string& text = prompts.Messages()[0].text;
    EXPECT_NE(text.find(OrderOfBattle::kNoUnitOfId + std::to_string(id)), std::string::npos)
        << text;
    EXPECT_NE(text.find("the order-of-battle file \"demo.oob\" no longer holds a unit that the "
                        "scenario places; put the unit back in the order of battle, or remove "
                        "it from the scenario, before saving"),
              std::string::npos)
        << text;
    EXPECT_EQ(FileBytes(dir / "demo.scn"), saved);
    {
        std::ofstream out(dir / "demo.oob", std::ios::binary | std::ios::trunc);
        out << oob;
    }
    Command(103);
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_FALSE(frame->IsModified());
}

} // namespace
