// Every menu of the three programs as each program's own frame builds it (with the items the
// battle or the title renames or takes away): within a menu, and on the menu bar, no two
// entries share a mnemonic, so that the letter runs its entry; no menu title takes a letter
// that Alt sends to an accelerator; and an item whose command has an accelerator shows its
// key, beside the text or within it ("General Help (F1)").

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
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

} // namespace
