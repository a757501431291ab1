// Saves of the order-of-battle editor's frame. Whatever next free id a file holds, and
// whatever Add, Paste and Fix Indexing Errors then do, the saved file opens again in the
// editor and under the demo scenario in the game and in the scenario editor, or the save
// is refused with the old file kept. A file another program changed or replaced is
// overwritten only when the user says so in the box, by real input. And hundreds of saves
// in a row, beside a file and in place, each reopened, leave nothing behind.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ObedFixture.h"
#include "ObedTreeSelect.h"
#include "WxTestSupport.h"
#include "ai/AiControl.h"
#include "common/FormationNode.h"
#include "common/ProgramSettings.h"
#include "common/UnitNode.h"
#include "obed/ObedCommand.h"
#include "obed/OobEditCommands.h"
#include "obed/OobEditorReader.h"
#include "obed/wx/OobEditorFrame.h"
#include "platform/Prompts.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/ShownWindows.h"
#include "platform/wx/WxPrompts.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/PhaseControl.h"
#include "scened/ScenarioFileLines.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
const std::string kDemoFolder = std::string(KV_BUILD_DIR) + "/run";
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// The demo order of battle with another next free id on its second line, and lines added
// at its end.
std::string DemoWithNextFreeId(std::int32_t nextFree, const std::string& more = "") {
    std::string text = FileText(kDemoFolder + "/demo.oob");
    const std::size_t first = text.find('\n');
    const std::size_t second = text.find('\n', first + 1);
    return text.substr(0, first + 1) + std::to_string(nextFree) + text.substr(second) + more;
}

class ObedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompts::Install(&prompts);
        FileDialogs::Install(&files);
        ProgramSettings::Current().dataFolder = kDemoFolder.c_str();
        dir = fs::temp_directory_path() / ("kv-obed-save-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Close();
        Prompts::Install(nullptr);
        FileDialogs::Install(nullptr);
        ProgramSettings::Reset();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        EXPECT_EQ(files.Unexpected(), 0);
    }
    void Start(const fs::path& file) {
        frame = new OobEditorFrame(file.string(), kDemoFolder);
        frame->SetOpenAtStart(false);
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Tessarok Order of Battle Editor", wxPoint(0, 0),
                                       wxSize(900, 700)));
        frame->SetDialogs(&dialogs);
        frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->FirstShowDone(); }));
    }
    void Close() {
        if (!frame)
            return;
        frame->SetModified(false);
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
    void Menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    void SelectNode(int id) { ASSERT_TRUE(SelectTreeNode(*frame, id)) << id; }
    // A vehicle of the unit database that mounts weapons.
    const VehicleRecord* ArmedVehicle() {
        for (const VehicleRecord& v : frame->Document().Vehicles())
            if (!v.weapons.IsEmpty())
                return &v;
        return nullptr;
    }
    // Add by the menu, the unit dialog answered with a squad, an armed vehicle or a
    // platoon under the selected formation.
    void AddUnder(int parent, int kind) {
        SelectNode(parent);
        const VehicleRecord* vehicle = ArmedVehicle();
        dialogs.units.push_back([kind, vehicle](UnitChoice& c) {
            c.nation = 15;
            c.category = kind < 0 ? OobLevel::kPlatoon : OobLevel::kUnit;
            c.kind = kind < 0 ? 1 : kind;
            c.name = "Added";
            c.strength = 9;
            c.quality = 4;
            c.vehicle = vehicle;
            return true;
        });
        Menu(ObedCommand::kAdd);
    }
    std::vector<std::string> WriteErrors() const {
        std::vector<std::string> texts;
        for (const auto& m : prompts.Messages())
            if (m.caption == "File Write Error")
                texts.push_back(m.text);
        return texts;
    }

    // Why the saved order of battle does not open: in the editor (and with its next free
    // id as written), and in the game and the scenario editor under a scenario of its
    // folder, the demo's unless the folder holds its own, with a unit of each of `placed`
    // ids on the map. Empty when it opens everywhere.
    std::string WhyItDoesNotOpen(const fs::path& saved,
                                 const std::vector<std::int32_t>& placed = {}) {
        std::string why;
        OrderOfBattle oob(frame->Document().Database());
        std::istringstream in(FileText(saved));
        OobEditorReader reader;
        if (!reader.Read(oob, in))
            why += "the editor: " + reader.Failure() + "; ";
        else if (reader.MendedFrom())
            why += "the editor mended its next free id; ";
        return why + WhyTheScenarioDoesNotOpen(saved.parent_path(), placed);
    }
    std::string WhyTheScenarioDoesNotOpen(const fs::path& folder,
                                          const std::vector<std::int32_t>& placed) {
        std::string why;
        if (!fs::exists(folder / "demo.scn"))
            fs::copy_file(kDemoFolder + "/demo.scn", folder / "demo.scn");
        {
            auto game = std::make_unique<AiControl>();
            game->SetDataFolder(kDemoFolder);
            const AiSideControl sides[2] = {};
            if (!game->StartScenarioFile((folder / "demo.scn").string(), sides, 0))
                why += "the game: " + game->ReadFailure() + "; ";
            for (const std::int32_t id : placed) {
                std::int32_t x = 0, y = 0;
                const OobNode* node = game->oob.FindNode(id);
                if (!node || game->FindUnitOfType(node, x, y) == 0)
                    why += "the game has no unit of id " + std::to_string(id) + " placed; ";
            }
        }
        {
            auto editor = std::make_unique<PhaseControl>();
            editor->SetDataFolder(kDemoFolder);
            editor->SetScenarioFolder(folder.string());
            ScenarioFileLines lines;
            std::istringstream scenario(FileText(folder / "demo.scn"));
            if (!lines.Read(*editor, scenario))
                why += "the scenario editor: " + lines.Failure() + "; ";
        }
        return why;
    }

    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
    ScriptedOobDialogs dialogs;
    fs::path dir;
    OobEditorFrame* frame = nullptr;
};

TEST_F(ObedSaveTest, EveryNextFreeIdWithAddPasteAndFixIndexingSavesAFileThatOpensEverywhere) {
    enum Command { kAddThree, kPasteTwice, kFixIndexing };
    struct Row {
        std::int32_t nextFree;
        std::string mended; // the status line after the open, or "" when nothing was mended
    };
    // Each note says what was wrong with the next free id.
    const std::string beyond = " lies beyond the ids this editor gives new nodes (0 to "
                               "134217726): new nodes are numbered from 264";
    const std::string below = " was not above every id (a node has the id 263): new nodes are "
                              "numbered from 264";
    const Row rows[] = {
        {264, ""},
        {-5, "The file's next free id -5 is below 0: new nodes are numbered from 264"},
        {0, "The file's next free id 0" + below},
        {263, "The file's next free id 263" + below},
        {kTop, "The file's next free id 2147483647" + beyond},
        {134217728, "The file's next free id 134217728" + beyond},
        {200000000, "The file's next free id 200000000" + beyond}};
    int n = 0;
    for (const Row& row : rows)
        for (const Command command : {kAddThree, kPasteTwice, kFixIndexing}) {
            SCOPED_TRACE(std::to_string(row.nextFree) + " command " + std::to_string(command));
            prompts = ScriptedPrompts();
            const fs::path folder = dir / ("case-" + std::to_string(n++));
            fs::create_directories(folder);
            const fs::path file = folder / "demo.oob";
            WriteText(file, DemoWithNextFreeId(row.nextFree));
            Start(file);
            ASSERT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
            const std::string status = frame->GetStatusBar()->GetStatusText().utf8_string();
            if (!row.mended.empty())
                EXPECT_EQ(status, row.mended);
            else
                EXPECT_EQ(status.find("next free id"), std::string::npos) << status;
            EXPECT_EQ(frame->Document().NextFreeId(), 264);
            switch (command) {
            case kAddThree:
                AddUnder(8, 1);
                AddUnder(8, 0);
                AddUnder(4, -1);
                EXPECT_EQ(frame->Document().NextFreeId(), 267);
                break;
            case kPasteTwice:
                SelectNode(8);
                Menu(ObedCommand::kCopy);
                for (int k = 0; k < 2; ++k) {
                    SelectNode(4);
                    Menu(ObedCommand::kPaste);
                }
                EXPECT_GT(frame->Document().NextFreeId(), 264);
                break;
            case kFixIndexing:
                // The open mended what needed mending: nothing is left to fix.
                Menu(ObedCommand::kFixIndexing);
                ASSERT_FALSE(prompts.Messages().empty());
                EXPECT_EQ(prompts.Messages().back().text, "No problems found with OB indexing");
                break;
            }
            EXPECT_EQ(dialogs.unexpected, 0);
            Menu(ObedCommand::kSave);
            EXPECT_TRUE(WriteErrors().empty()) << WriteErrors()[0];
            EXPECT_FALSE(frame->IsModified());
            EXPECT_EQ(WhyItDoesNotOpen(file), "");
            Close();
        }
}

// Files as an editor that handed out such ids left them: the same id given three times at
// the top of the range, a vehicle whose mounted weapons' ids pass the range, a negative
// id. The editor refuses to open them as they are (and names why); Fix Indexing Errors
// mends them and says so, and they then save and open everywhere. Saved without the fix,
// the save is refused and the file kept.
TEST_F(ObedSaveTest, FilesWithIdsTheReaderRefusesAreFixedOrNotSaved) {
    struct Row {
        const char* name;
        std::int32_t nextFree;
        std::string added; // top nodes after the demo's
        const char* why;   // the open's refusal, in part
    };
    Start(dir / "none.oob"); // for the unit database
    const std::string vehicle = ArmedVehicle()->name.str();
    Close();
    prompts = ScriptedPrompts();
    const Row rows[] = {
        {"three Adds at 2147483647", kTop,
         "American C 2147483647 Added Company\n    Begin\n    S 2147483647 9 4 2 Added\n"
         "    S 2147483647 9 4 2 Added\n    End\n",
         "two nodes have the id 2147483647"},
        {"a vehicle added at 134217728", 134217729, "American V 134217728 4 " + vehicle + "\n",
         "has the id 134217728, too high for the ids of its mounted weapons"},
        {"a squad added at -5", -4, "American S -5 9 4 2 Added\n", "has the id -5, below 0"},
    };
    int n = 0;
    for (const Row& row : rows)
        for (const bool fix : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (fix ? ", fixed" : ", not fixed"));
            prompts = ScriptedPrompts();
            const fs::path folder = dir / ("damaged-" + std::to_string(n++));
            fs::create_directories(folder);
            const fs::path file = folder / "demo.oob";
            const std::string damaged = DemoWithNextFreeId(row.nextFree, row.added);
            WriteText(file, damaged);
            Start(file);
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].caption, "File Read Error");
            EXPECT_NE(prompts.Messages()[0].text.find(row.why), std::string::npos)
                << prompts.Messages()[0].text;
            EXPECT_EQ(frame->FileName(), "");
            if (fix) {
                Menu(ObedCommand::kFixIndexing);
                EXPECT_EQ(prompts.Messages().back().text, "All problems with OB indexing fixed");
                Menu(ObedCommand::kFixIndexing);
                EXPECT_EQ(prompts.Messages().back().text, "No problems found with OB indexing");
            } else {
                AddUnder(8, 1);
            }
            // Save asks for a name: the file it came from.
            files.Script(file.string());
            Menu(ObedCommand::kSave);
            if (fix) {
                EXPECT_TRUE(WriteErrors().empty()) << WriteErrors()[0];
                EXPECT_EQ(WhyItDoesNotOpen(file), "");
            } else {
                ASSERT_EQ(WriteErrors().size(), 1u);
                EXPECT_EQ(WriteErrors()[0].rfind("Error writing file: the written file would not "
                                                 "open again (",
                                                 0),
                          0u)
                    << WriteErrors()[0];
                EXPECT_NE(WriteErrors()[0].find(row.why), std::string::npos);
                EXPECT_NE(WriteErrors()[0].find("so the file was left as it was"),
                          std::string::npos);
                EXPECT_EQ(FileText(file), damaged);
                EXPECT_TRUE(frame->IsModified());
                EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                          1);
            }
            Close();
        }
}

// A scenario that places units whose ids lie beyond the ones the editor gives new nodes,
// which the game and the scenario editor open: a squad at 200000000, a leader at the top
// of the 32 bits and a vehicle at 134217727, whose mounted weapons' ids still fit below it.
// The editor opens the order of battle with every id as it is (no box; a next free id
// above them is brought back to the editor's ids), Fix Indexing Errors gives none of them
// another (only a twin, which no program opens), and after an Add and a Save the scenario
// opens in the game and in the scenario editor with each of those units on the map.
TEST_F(ObedSaveTest, IdsBeyondTheEditorsStayAndEveryScenarioPlacingThemOpens) {
    struct Row {
        const char* name;
        std::int32_t nextFree;
        std::string added;   // top nodes after the tree's
        const char* readBox; // the open's refusal, in part, or "" when it opens
        const char* fixBox;
    };
    const Row rows[] = {
        {"as the game takes it", 264, "", "", "No problems found with OB indexing"},
        {"a next free id above them", 2147483647, "", "", "No problems found with OB indexing"},
        {"a twin of the squad's id", 264, "American S 200000000 9 4 2 Twin\n",
         "two nodes have the id 200000000", "All problems with OB indexing fixed"},
    };
    // The demo scenario with those units renumbered, its records naming the new ids.
    auto scenario = std::make_unique<PhaseControl>();
    scenario->SetDataFolder(kDemoFolder);
    scenario->SetScenarioFolder(kDemoFolder);
    ScenarioFileLines lines;
    {
        std::istringstream in(FileText(kDemoFolder + "/demo.scn"));
        ASSERT_TRUE(lines.Read(*scenario, in)) << lines.Failure();
    }
    const std::vector<std::int32_t> beyond = {200000000, 2147483647, 134217727};
    std::vector<std::int32_t> renumbered(3, -1); // squad, leader, vehicle: their old ids
    for (std::int32_t x = 0; x < scenario->map.Width(); ++x)
        for (std::int32_t y = 0; y < scenario->map.Height(); ++y)
            for (const auto& placed : scenario->StackAt(x, y)) {
                const UnitNode* type = placed.type;
                const MountedWeaponList* mounted = type->MountedWeapons();
                const int k = type->Kind() == OobKind::kSquad    ? 0
                              : type->Kind() == OobKind::kLeader ? 1
                              : type->Kind() == OobKind::kVehicle && mounted &&
                                      !mounted->IsEmpty() && mounted->Count() <= 15
                                  ? 2
                                  : -1;
                if (k >= 0 && renumbered[std::size_t(k)] < 0 && type->Id() >= 0)
                    renumbered[std::size_t(k)] = type->Id();
            }
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_GE(renumbered[k], 0) << "the demo places no unit of kind " << k;
        scenario->oob.FindNode(renumbered[k])->SetId(beyond[k]);
    }
    std::ostringstream scenarioText;
    ASSERT_TRUE(lines.Write(*scenario, scenarioText));
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        prompts = ScriptedPrompts();
        const fs::path folder = dir / ("beyond-" + std::to_string(n++));
        fs::create_directories(folder);
        const fs::path file = folder / "demo.oob";
        scenario->oob.SetNextFreeId(row.nextFree);
        std::ostringstream oobText;
        ASSERT_TRUE(scenario->oob.WriteFile(oobText));
        WriteText(file, oobText.str() + row.added);
        WriteText(folder / "demo.scn", scenarioText.str());
        if (row.added.empty()) { // the game and the scenario editor open it as it is
            ASSERT_EQ(WhyTheScenarioDoesNotOpen(folder, beyond), "");
        }
        Start(file);
        if (*row.readBox) {
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].caption, "File Read Error");
            EXPECT_NE(prompts.Messages()[0].text.find(row.readBox), std::string::npos)
                << prompts.Messages()[0].text;
        } else {
            ASSERT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
        }
        Menu(ObedCommand::kFixIndexing);
        ASSERT_FALSE(prompts.Messages().empty());
        EXPECT_EQ(prompts.Messages().back().text, row.fixBox);
        for (std::size_t k = 0; k < 3; ++k) {
            const OobNode* node = frame->Document().FindNode(beyond[k]);
            ASSERT_NE(node, nullptr) << beyond[k];
            EXPECT_EQ(node->Name(), scenario->oob.FindNode(beyond[k])->Name());
        }
        // A new node is numbered after the editor's ids.
        const std::int32_t next = frame->Document().NextFreeId();
        EXPECT_LE(next, OrderOfBattle::kLastEditorId);
        AddUnder(8, 1);
        ASSERT_NE(frame->Document().FindNode(next), nullptr);
        EXPECT_EQ(frame->Document().FindNode(next)->Name().str(), "Added");
        if (frame->FileName().empty()) // the refused file was opened under no name
            files.Script(file.string());
        Menu(ObedCommand::kSave);
        EXPECT_TRUE(WriteErrors().empty()) << WriteErrors()[0];
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(WhyItDoesNotOpen(file, beyond), "");
        Close();
    }
}

// ---- Another program's change, asked about in the real box ---------------------------------

// The screen point of the centre of a toolbar button.
wxPoint ToolButtonOnScreen(OobEditorFrame& frame, int id) {
    const Rect r = frame.ToolStrip()->ButtonRect(id);
    return frame.ToolHost()->DrawingArea()->ClientToScreen(
        wxPoint(r.left + r.Width() / 2, r.top + r.Height() / 2));
}

TEST_F(ObedSaveTest, AFileAnotherProgramChangedIsOverwrittenOnlyWhenTheUserSaysSo) {
    WxPrompts real;
    Prompts::Install(&real);
    const fs::path file = dir / "demo.oob";
    fs::copy_file(kDemoFolder + "/demo.oob", file);
    Start(file);
    real.SetParent(frame);
    frame->Raise();
    AddUnder(8, 1);
    ASSERT_TRUE(frame->IsModified());
    RunEventsFor(50); // the idle handler gives the buttons their state
    // Another program puts a new file in its place, as editors and version control do.
    const std::string theirs = DemoWithNextFreeId(300);
    WriteText(dir / "theirs.tmp", theirs);
    fs::rename(dir / "theirs.tmp", file);

    wxUIActionSimulator sim;
    struct Answer {
        int key;
        int modifiers;
        bool overwrites;
    };
    // Enter (Cancel is the default), then Esc, keep their file; Overwrite writes ours.
    for (const Answer& a : {Answer{WXK_RETURN, wxMOD_NONE, false},
                            Answer{WXK_ESCAPE, wxMOD_NONE, false}, Answer{'o', wxMOD_ALT, true}}) {
        SCOPED_TRACE(a.key);
        Surface shown;
        ShownWindowAnswer answer("File Changed", [&](const wxRect& box) {
            shown = GrabScreenRect(Rect::FromSize(box.x, box.y, box.width, box.height));
            sim.MouseMove(box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
            sim.Char(a.key, a.modifiers);
        });
        sim.MouseMove(ToolButtonOnScreen(*frame, ObedCommand::kSave));
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil([&] { return answer.seen.has_value(); }, 5000));
        ASSERT_TRUE(RunEventsUntil([&] { return !ShownWindowTitled("File Changed"); }, 5000));
        // A box of its own over the frame, with something drawn in it.
        const wxRect over = frame->GetScreenRect();
        EXPECT_NEAR(answer.seen->x + answer.seen->width / 2, over.x + over.width / 2, 4);
        ASSERT_GT(shown.Width(), 0);
        bool drawn = false;
        for (int y = 0; y < shown.Height() && !drawn; ++y)
            for (int x = 0; x < shown.Width() && !drawn; ++x)
                drawn = shown.Pixel(x, y) != shown.Pixel(0, 0);
        EXPECT_TRUE(drawn);
        if (a.overwrites) {
            EXPECT_FALSE(frame->IsModified());
            std::ostringstream ours;
            frame->Document().WriteFile(ours);
            EXPECT_EQ(FileText(file), ours.str());
        } else {
            EXPECT_TRUE(frame->IsModified());
            EXPECT_EQ(FileText(file), theirs);
        }
    }
    // Saved now: the next Save asks nothing.
    AddUnder(8, 1);
    RunEventsFor(50);
    sim.MouseMove(ToolButtonOnScreen(*frame, ObedCommand::kSave));
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->IsModified(); }, 5000));
    EXPECT_FALSE(ShownWindowTitled("File Changed"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    Close();
    Prompts::Install(&prompts);
}

// ---- The ordinary saves beside the guards --------------------------------------------------

// While it lives the program acts as the unprivileged user 65534 (its effective ids; the
// real ones stay root's, so that they come back), where the test runs as root.
class AsUnprivileged {
public:
    AsUnprivileged() {
        if (::geteuid() != 0)
            return;
        groups_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        active_ = ::setgroups(0, nullptr) == 0 && ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsUnprivileged() {
        if (::geteuid() != 0) {
            ::seteuid(0);
            ::setegid(0);
            ::setgroups(groups_.size(), groups_.data());
        }
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;
    // Whether permissions bind the program now.
    static bool Bound() { return ::geteuid() != 0; }

private:
    std::vector<gid_t> groups_;
    bool active_ = false;
};

// Saves after each of 200 changes, on the route beside the file and in place (a folder
// that takes no new file), each reopened as the editor reads files and found to be what
// the editor holds; no box, nothing left beside the file or in the temporary folder.
TEST_F(ObedSaveTest, HundredsOfSavesInARowOnEachRoute) {
    constexpr int kSaves = 200;
    const fs::path spare = dir / "spare";
    fs::create_directories(spare);
    const char* const oldTemp = std::getenv("TMPDIR");
    const std::string keptTemp = oldTemp ? oldTemp : "";
    ::setenv("TMPDIR", spare.c_str(), 1);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "beside");
        const fs::path folder = dir / (inPlace ? "locked" : "open");
        fs::create_directories(folder);
        const fs::path file = folder / "demo.oob";
        fs::copy_file(kDemoFolder + "/demo.oob", file);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(spare.c_str(), 65534, 65534), 0);
        }
        if (inPlace) {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
        Start(file);
        int saved = 0, reopened = 0;
        for (int i = 0; i < kSaves; ++i) {
            if (i % 3 == 2) {
                SelectNode(8);
                Menu(ObedCommand::kCopy);
                SelectNode(4);
                Menu(ObedCommand::kPaste);
            } else {
                AddUnder(i % 2 ? 4 : 8, i % 2 ? -1 : 1);
            }
            {
                const AsUnprivileged user;
                if (inPlace && !AsUnprivileged::Bound())
                    GTEST_SKIP() << "no user whom the folder's permissions bind";
                Menu(ObedCommand::kSave);
            }
            if (!frame->IsModified())
                ++saved;
            std::ostringstream held;
            frame->Document().WriteFile(held);
            if (FileText(file) == held.str() &&
                OobEditorReader::Check(frame->Document(), FileText(file)).empty())
                ++reopened;
            if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 1 ||
                !fs::is_empty(spare)) {
                ADD_FAILURE() << "stray files after save " << i;
                break;
            }
        }
        EXPECT_EQ(saved, kSaves);
        EXPECT_EQ(reopened, kSaves);
        EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
        Close();
        ::chmod(folder.c_str(), 0755);
    }
    if (oldTemp)
        ::setenv("TMPDIR", keptTemp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
