// Every menu of the three programs as each program's own frame builds it (with the items the
// battle or the title renames or takes away): within a menu, and on the menu bar, no two
// entries share a mnemonic, so that the letter runs its entry; no menu title takes a letter
// that Alt sends to an accelerator; and an item whose command has an accelerator shows its
// key, beside the text or within it ("General Help (F1)"). The game's keys page names every
// key the game takes, its accelerators and its frame's own keys (scrolling, Esc, the held
// modifiers), with their modifiers, and only those, each with the menu item it runs.

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "obed/ObedTexts.h"
#include "obed/wx/OobEditorFrame.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "scened/FindMainProgram.h"
#include "scened/wx/EditorMainFrame.h"
#include "shell/MenuTexts.h"
#include "shell/game/GameFrame.h"
#include "shell/wx/AcceleratorResource.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

namespace fs = std::filesystem;
const std::string kRun = KV_BUILD_DIR "/run";

// The letter after the label's mnemonic mark, lower case; 0 for none.
char Mnemonic(const wxString& label) {
    const std::string text = label.BeforeFirst('\t').utf8_string();
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool ShowsKey(const wxMenuItem& item, const AcceleratorResource& keys) {
    for (const AcceleratorResource::Entry& e : keys.entries) {
        if (e.command != item.GetId())
            continue;
        // The item's accelerator comes as a new object of the caller's.
        if (const std::unique_ptr<wxAcceleratorEntry> shown(item.GetAccel()); shown) {
            const wxAcceleratorEntry wanted((e.ctrl ? wxACCEL_CTRL : 0) |
                                                (e.alt ? wxACCEL_ALT : 0) |
                                                (e.shift ? wxACCEL_SHIFT : 0),
                                            e.key);
            if (shown->GetKeyCode() == wanted.GetKeyCode() &&
                shown->GetFlags() == wanted.GetFlags())
                return true;
        }
        const std::string label = item.GetItemLabel().utf8_string();
        if (label.find("(" + AcceleratorResource::KeyText(e) + ")") != std::string::npos)
            return true;
    }
    return false;
}

// Every fault of one menu and its submenus, as texts naming the entries.
void MenuFaults(const wxMenu& menu, const std::string& where, const AcceleratorResource& keys,
                std::vector<std::string>& faults) {
    std::map<char, std::string> taken;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string label = item->GetItemLabelText().utf8_string();
        if (const char m = Mnemonic(item->GetItemLabel())) {
            if (const auto [at, fresh] = taken.emplace(m, label); !fresh)
                faults.push_back(where + ": \"" + at->second + "\" and \"" + label + "\" share " +
                                 std::string(1, m));
        }
        if (const wxMenu* sub = item->GetSubMenu()) {
            MenuFaults(*sub, where + " > " + label, keys, faults);
            continue;
        }
        if (keys.ShownEntry(item->GetId()) && !ShowsKey(*item, keys))
            faults.push_back(where + ": \"" + label + "\" does not show its key " +
                             AcceleratorResource::KeyText(*keys.ShownEntry(item->GetId())));
    }
}

std::vector<std::string> BarFaults(const wxMenuBar& bar, const AcceleratorResource& keys) {
    std::vector<std::string> faults;
    std::map<char, std::string> taken;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
        const wxString raw = bar.GetMenuLabel(i);
        const std::string title = wxMenuItem::GetLabelText(raw).utf8_string();
        if (const char m = Mnemonic(raw)) {
            if (const auto [at, fresh] = taken.emplace(m, title); !fresh)
                faults.push_back("menu bar: \"" + at->second + "\" and \"" + title + "\" share " +
                                 std::string(1, m));
            for (const AcceleratorResource::Entry& e : keys.entries)
                if (e.alt && !e.ctrl && !e.shift && std::tolower(e.key) == m)
                    faults.push_back("menu bar: \"" + title + "\" is on Alt+" +
                                     std::string(1, char(e.key)) + ", an accelerator");
        }
        MenuFaults(*bar.GetMenu(i), title, keys, faults);
    }
    return faults;
}

// ---- The keys page -----------------------------------------------------------------------

// One row of the keys page: the keys as the page writes them and what they run.
struct KeyRow {
    std::string keys;
    std::string command;
};

std::vector<KeyRow> KeyRows(const std::string& page) {
    std::vector<KeyRow> rows;
    const std::regex row("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row);
         it != std::sregex_iterator(); ++it)
        rows.push_back({(*it)[1].str(), (*it)[2].str()});
    return rows;
}

// The keys of a row's first cell in the accelerators' writing: "L, R", "Ctrl+N", "F5 to F8",
// "Keypad 1, 2, 3" (Num1, Num2, Num3).
std::vector<std::string> KeyNames(std::string cell) {
    std::string prefix;
    if (cell.rfind("Keypad ", 0) == 0) {
        prefix = "Num";
        cell.erase(0, 7);
    }
    std::vector<std::string> keys;
    if (const auto to = cell.find(" to "); to != std::string::npos) {
        // A run of numbered keys: F5 to F8.
        const std::string first = cell.substr(0, to), last = cell.substr(to + 4);
        const std::size_t digits = first.find_first_of("0123456789");
        const std::string stem = first.substr(0, digits);
        for (int n = std::stoi(first.substr(digits)); n <= std::stoi(last.substr(digits)); ++n)
            keys.push_back(stem + std::to_string(n));
    } else {
        for (std::size_t at = 0; at <= cell.size();) {
            const std::size_t comma = std::min(cell.find(", ", at), cell.size());
            keys.push_back(prefix + cell.substr(at, comma - at));
            at = comma + 2;
        }
        return keys;
    }
    for (std::string& k : keys)
        k = prefix + k;
    return keys;
}

using Key = AcceleratorResource::Entry;

bool SameKey(const Key& a, const Key& b) {
    return a.key == b.key && a.ctrl == b.ctrl && a.alt == b.alt && a.shift == b.shift;
}

// The keys the game takes: its accelerators and the frame's own keys.
struct GameKeys {
    AcceleratorResource accelerators;
    std::vector<Key> own;       // the frame's own keys (command 0)
    std::vector<int> takenAway; // commands whose items the game's menus take away
    std::vector<int> hidden;    // commands kept from the player
};

// What the keys page says against the game's keys and menu bar, as texts naming the rows
// and keys. Every key the page names is a key of the game; a key's command is an item of
// the menu bar, named in the row as the menu writes it, or a command the game has only on
// keys, never one the menus take away or keep hidden. Every key of the game is named on the
// page, with its modifiers, but those of the commands taken away or hidden.
std::vector<std::string> KeysPageFaults(const std::string& page, const GameKeys& game,
                                        const wxMenuBar& bar) {
    const auto listed = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::vector<std::string> faults;
    const std::vector<KeyRow> rows = KeyRows(page);
    if (rows.empty())
        faults.push_back("no keys table");
    std::vector<Key> named;
    for (const KeyRow& row : rows) {
        for (const std::string& name : KeyNames(row.keys)) {
            const std::string where = "\"" + row.keys + "\" (" + name + ")";
            const AcceleratorResource written = AcceleratorResource::Parse(name + " 0\n");
            if (written.entries.empty()) {
                faults.push_back(where + ": no key of that name");
                continue;
            }
            const Key& w = written.entries.front();
            named.push_back(w);
            bool found = std::any_of(game.own.begin(), game.own.end(),
                                     [&](const Key& k) { return SameKey(k, w); });
            for (const Key& e : game.accelerators.entries) {
                if (!SameKey(e, w))
                    continue;
                found = true;
                if (listed(game.takenAway, e.command) || listed(game.hidden, e.command)) {
                    faults.push_back(where + ": runs " + std::to_string(e.command) +
                                     ", which the game's menus take away or keep hidden");
                    continue;
                }
                const wxMenuItem* item = bar.FindItem(e.command);
                if (!item)
                    continue; // a command the game has only on keys
                // The item's text without its key ("General Help (F1)") and its dots.
                std::string text = item->GetItemLabelText().utf8_string();
                if (const auto key = text.find(" ("); key != std::string::npos)
                    text.erase(key);
                if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
                    text.erase(text.size() - 3);
                if (row.command.find(text) == std::string::npos)
                    faults.push_back(where + ": runs \"" + text + "\", the row says \"" +
                                     row.command + "\"");
            }
            if (!found)
                faults.push_back(where + ": no key of the game");
        }
    }
    const auto onPage = [&](const Key& k) {
        return std::any_of(named.begin(), named.end(), [&](const Key& n) { return SameKey(n, k); });
    };
    for (const Key& e : game.accelerators.entries)
        if (!listed(game.takenAway, e.command) && !listed(game.hidden, e.command) && !onPage(e))
            faults.push_back(AcceleratorResource::KeyText(e) + " (" + std::to_string(e.command) +
                             "): not on the keys page");
    for (const Key& k : game.own)
        if (!onPage(k))
            faults.push_back((k.key == WXK_SHIFT     ? std::string("Shift")
                              : k.key == WXK_CONTROL ? std::string("Ctrl")
                                                     : AcceleratorResource::KeyText(k)) +
                             ": not on the keys page");
    return faults;
}

class ProgramMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = fs::current_path();
        fs::current_path(kRun);
        ProgramSettings::Current().dataFolder = kRun.c_str();
        FileLookup::SetFallbackFolder(kRun);
        Prompts::Install(&prompts_);
        settings_.SetInt("Options", "intro", 0);
        settings_.SetInt("Options", "prompt", 0);
    }
    void TearDown() override {
        Prompts::Install(nullptr);
        FileLookup::SetFallbackFolder("");
        ProgramSettings::Reset();
        SetSideNames("Allied", "Axis");
        fs::current_path(previousFolder_);
    }
    // The frame created (not shown), its menu bar checked, the frame destroyed.
    void Check(DocFrame* frame, const char* program, const AcceleratorResource& keys) {
        ASSERT_TRUE(frame->CreateFrame(nullptr, program, wxPoint(0, 0), wxSize(1024, 768)))
            << program;
        const wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_NE(bar, nullptr) << program;
        EXPECT_GT(bar->GetMenuCount(), 2u) << program;
        for (const std::string& fault : BarFaults(*bar, keys))
            ADD_FAILURE() << program << ": " << fault;
        frame->SetModified(false);
        frame->Destroy();
        RunEventsFor(20);
    }

    MemorySettings settings_;
    ScriptedPrompts prompts_;

private:
    fs::path previousFolder_;
};

TEST_F(ProgramMenusTest, EveryMenuOfTheThreeProgramsHasUniqueLettersAndShowsItsKeys) {
    Check(new TestMainFrame(settings_, CommandLine::Parse("")), "kv",
          AcceleratorResource::Load("ProgramAccel"));
    ApplyTitleRow(0);
    Check(new EditorMainFrame(settings_, ""), "scened", AcceleratorResource::Load("ScenedAccel"));
    Check(new OobEditorFrame("", kRun), "obed",
          AcceleratorResource::Parse(ObedTexts::AcceleratorText()));
}

TEST_F(ProgramMenusTest, TheKeysPageNamesEveryKeyOfTheGameAndOnlyThose) {
    auto* frame = new TestMainFrame(settings_, CommandLine::Parse(""));
    ASSERT_TRUE(frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(1024, 768)));
    std::ifstream in(fs::path(kRun) / "help" / "keys.html");
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(page.empty());
    // The game's keys as its frame takes them: the accelerators it installs and the keys
    // its own key handling goes by.
    GameKeys game;
    game.accelerators = AcceleratorResource::Load("ProgramAccel");
    for (const MapFrame::OwnKey& k : frame->OwnKeys())
        game.own.push_back({k.ctrl, false, false, k.key, 0});
    game.takenAway = MenuTexts::For("Allied", "Axis").removed;
    game.hidden = {GameFrame::kTestSwitch};
    EXPECT_GT(game.own.size(), 10u);
    for (const std::string& fault : KeysPageFaults(page, game, *frame->GetMenuBar()))
        ADD_FAILURE() << fault;
    frame->SetModified(false);
    frame->Destroy();
    RunEventsFor(20);
}

// The checks themselves, on a bar made for them.
TEST(MenuChecks, FindClashesAndKeysThatAreNotShown) {
    wxMenuBar bar;
    auto* file = new wxMenu;
    file->Append(1, "&Open");
    file->Append(2, "&Other");
    file->Append(3, "Turn &Right\tR");
    file->Append(4, "&Help (F1)");
    file->Append(5, "&Zoom");
    bar.Append(file, "&File");
    bar.Append(new wxMenu, "&Mode");
    const AcceleratorResource keys = AcceleratorResource::Parse("R 3\nF1 4\nZ 5\nAlt+M 9\n");
    const std::vector<std::string> faults = BarFaults(bar, keys);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "File: \"Open\" and \"Other\" share o");
    EXPECT_EQ(faults[1], "File: \"Zoom\" does not show its key Z");
    EXPECT_EQ(faults[2], "menu bar: \"Mode\" is on Alt+M, an accelerator");
}

TEST(MenuChecks, FindKeysOfTheKeysPageThatTheGameDoesNotHaveOrThatThePageLeavesOut) {
    wxMenuBar bar;
    auto* view = new wxMenu;
    view->Append(1, "&Jump Dialog...");
    view->Append(2, "&General Help (F1)");
    view->Append(3, "&Zoom");
    bar.Append(view, "&View");
    GameKeys game;
    game.accelerators =
        AcceleratorResource::Parse("J 1\nF1 2\nZ 3\nAlt+Z 3\nB 9\n3 8\nF5 7\nCtrl+Alt+T 6\n");
    game.own = {{false, false, false, WXK_LEFT, 0},
                {true, false, false, WXK_HOME, 0},
                {false, false, false, WXK_SHIFT, 0}};
    game.takenAway = {8, 9};
    game.hidden = {6};
    const std::string page = "<tr><td>J</td><td>Jump Dialog</td></tr>\n"
                             "<tr><td>F1</td><td>General Help</td></tr>\n"
                             "<tr><td>Z, Ctrl+Z</td><td>Zoom</td></tr>\n"
                             "<tr><td>B</td><td>Attempt Berserk Charge</td></tr>\n"
                             "<tr><td>F5</td><td>slower</td></tr>\n"
                             "<tr><td>Left</td><td>scroll the map</td></tr>\n";
    const std::vector<std::string> faults = KeysPageFaults(page, game, bar);
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_EQ(faults[0], "\"Z, Ctrl+Z\" (Ctrl+Z): no key of the game");
    EXPECT_EQ(faults[1], "\"B\" (B): runs 9, which the game's menus take away or keep hidden");
    EXPECT_EQ(faults[2], "Alt+Z (3): not on the keys page");
    EXPECT_EQ(faults[3], "Ctrl+Home: not on the keys page");
    EXPECT_EQ(faults[4], "Shift: not on the keys page");
    EXPECT_EQ(KeyNames("Keypad 1, 2"), (std::vector<std::string>{"Num1", "Num2"}));
    EXPECT_EQ(KeyNames("F5 to F8"), (std::vector<std::string>{"F5", "F6", "F7", "F8"}));
    EXPECT_EQ(KeyNames("Ctrl+Home, End"), (std::vector<std::string>{"Ctrl+Home", "End"}));
}

} // namespace
