#pragma once
// What the benchmarks of the game's window share: the main frame with no sound device, no
// introduction and each side played as asked; the run folder as the working folder, with
// the boxes noted rather than shown, for the life of a benchmark; and a main that starts the
// toolkit on the X display, or says that it measured nothing without one.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench/BenchSupport.h"
#include "common/ProgramSettings.h"
#include "platform/AudioDevice.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shell/CommandLine.h"
#include "shell/game/MainFrame.h"

namespace bench {

class BenchMainFrame : public MainFrame {
public:
    // control: how both sides are played (0 by hand, 1 by the computer).
    BenchMainFrame(SettingsStore& settings, const CommandLine& start, std::int32_t control)
        : MainFrame(settings, start), control_(control) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }
    // Creates the window at 1280 by 800 on the display and brings it to the front.
    void ShowOnDisplay() {
        CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(1280, 800));
        SetClientSize(1280, 800);
        Show();
        Raise();
    }
    // Closes the window unasked and lets the toolkit destroy it.
    void CloseNow() {
        SetModified(false);
        Close(true);
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
    }

protected:
    bool ChooseStartOptions(AiSideControl sides[2], std::int32_t& rules) override {
        sides[0].control = control_;
        sides[1].control = control_;
        rules = 0;
        return true;
    }

private:
    std::int32_t control_;
};

// The run folder as the working folder, its data read from there, the boxes noted rather
// than shown and settings with no introduction and no prompts; all put back at its end.
class WindowBenchScope {
public:
    WindowBenchScope() : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(RunDir());
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts);
        settings.SetInt("Options", "intro", 0);
        settings.SetInt("Options", "prompt", 0);
    }
    ~WindowBenchScope() {
        Prompts::Install(nullptr);
        std::filesystem::current_path(before_);
    }
    WindowBenchScope(const WindowBenchScope&) = delete;
    WindowBenchScope& operator=(const WindowBenchScope&) = delete;

    ScriptedPrompts prompts;
    MemorySettings settings;

private:
    std::filesystem::path before_;
};

// Runs the benchmarks with the toolkit started on the X display, then prints `report`.
inline int RunWindowBenchmarks(int argc, char** argv, const char* program,
                               const std::function<void()>& report) {
    benchmark::Initialize(&argc, argv);
    int wxArgc = 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(wxArgc, argv)) {
        std::printf("%s needs an X display (run it under xvfb-run): skipped\n", program);
        return 0;
    }
    wxTheApp->CallOnInit();
    FileLookup::SetFallbackFolder(RunDir());
    benchmark::RunSpecifiedBenchmarks();
    report();
    wxEntryCleanup();
    return 0;
}

} // namespace bench
