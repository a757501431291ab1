#pragma once
// The main frame in a test: a copy of the demo's scenario in a scratch game folder, the
// run folder as the data folder, the settings in memory, scripted prompts and file
// dialogs, no sound device and no intro. The start-up choices and the file selection are
// answered by the test instead of their dialogs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiControlLines.h"
#include "common/ProgramSettings.h"
#include "platform/AudioDevice.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shell/game/MainFrame.h"
#include "shell/game/TurnBox.h"
#include "shell/wx/FileDialogs.h"
#include "tests/platform/wx/WxTestSupport.h"
#include <wx/timer.h>
#include <wx/weakref.h>

class TestMainFrame : public MainFrame {
public:
    TestMainFrame(SettingsStore& settings, const CommandLine& start) : MainFrame(settings, start) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
        SetHelpOpener([this](const std::string& book, HelpPage page) {
            help.push_back(book + (page == HelpPage::Index ? " index" : " contents"));
        });
    }
    int selections = 0;
    int choices = 0;
    int hostStarts = 0, callerStarts = 0;
    std::optional<CommandLine> selectionAnswer; // nothing: Cancel
    AiSideControl choice[2] = {};
    std::vector<std::string> help;
    // The start-up choices and the file selection by the game's own dialogs instead of
    // the answers above.
    bool realChoices = false;
    bool realSelection = false;

    ModeState& TestModes() { return MutableModes(); }
    void GiveStart(const CommandLine& start) { SetStart(start); }

    // The session set-ups are counted and run what the test gives in place of their
    // dialogs, which would wait for a player.
    std::function<void()> hostStart, callerStart;
    void OnDirectPlayHost() override {
        ++hostStarts;
        if (hostStart)
            hostStart();
    }
    void OnDirectPlayCaller() override {
        ++callerStarts;
        if (callerStart)
            callerStart();
    }

    bool RunFileSelection() override {
        ++selections;
        if (realSelection)
            return MainFrame::RunFileSelection();
        if (!selectionAnswer)
            return false;
        SetStart(*selectionAnswer);
        return true;
    }

protected:
    bool ChooseStartOptions(AiSideControl sides[2], std::int32_t& rules) override {
        ++choices;
        if (realChoices)
            return MainFrame::ChooseStartOptions(sides, rules);
        sides[0] = choice[0];
        sides[1] = choice[1];
        rules = 0;
        return true;
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        folder =
            std::filesystem::temp_directory_path() / ("kv-mainframe-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(KV_BUILD_DIR "/run/demo.scn", folder / "demo.scn",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(folder);
        ProgramSettings::Current().dataFolder = KV_BUILD_DIR "/run";
        FileLookup::SetFallbackFolder(KV_BUILD_DIR "/run");
        settings.SetInt("Options", "intro", 0);
        Prompts::Install(&prompts);
        FileDialogs::Install(&dialogs);
        // These tests are about start-up and files: the turn box a load opens is answered
        // with OK as soon as it shows.
        turnBoxAnswer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (frame && frame->GetTurnBox().IsOpen())
                frame->GetTurnBox().EndWithOk();
        });
        turnBoxAnswer_.Start(50);
    }
    void TearDown() override {
        turnBoxAnswer_.Stop();
        if (frame) {
            frame->SetModified(false);
            frame->Close(true);
            frame = nullptr;
        }
        RunEventsFor(20);
        FileDialogs::Install(nullptr);
        Prompts::Install(nullptr);
        FileLookup::SetFallbackFolder("");
        ProgramSettings::Reset();
        std::filesystem::current_path(previousFolder_);
        std::filesystem::remove_all(folder);
    }
    // The frame with these start values, shown and past its start-up action.
    void Open(const CommandLine& start, bool prompt = true, int width = 1024, int height = 768) {
        settings.SetInt("Options", "prompt", prompt ? 1 : 0);
        ASSERT_NO_FATAL_FAILURE(Show(new TestMainFrame(settings, start), width, height));
        RunEventsFor(50);
    }
    // The new frame, made the fixture's: created on a screen of that size, shown at it, and
    // past its start-up action.
    void Show(TestMainFrame* shown, int width = 1024, int height = 768) {
        frame = shown;
        frame->SetScreenSizeSource([width, height] { return Size{width, height}; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Kalvaro", wxPoint(0, 0), wxSize(width, height)));
        frame->SetClientSize(width, height);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->StartUpDone(); }, 10000));
    }
    static CommandLine Line(const std::string& text) { return CommandLine::Parse(text); }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        // The command report that opens each phase is the turn layer's, not start-up's.
        for (const auto& m : prompts.Messages())
            if (m.caption != "Command Report")
                texts.push_back(m.text);
        return texts;
    }
    // Load steps that open the turn box leave it to the test, which answers it by input.
    void StopAnsweringTurnBoxes() { turnBoxAnswer_.Stop(); }
    std::string ReadAll(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }

    std::filesystem::path folder;
    MemorySettings settings;
    ScriptedPrompts prompts;
    ScriptedFileDialogs dialogs;
    // Weak: a test may close the frame, and the toolkit deletes it later, under the fixture's
    // timer.
    wxWeakRef<TestMainFrame> frame;

private:
    std::filesystem::path previousFolder_;
    wxTimer turnBoxAnswer_;
};
