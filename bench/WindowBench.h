#pragma once
// What the benchmarks of the game's window share: the main frame with no sound device, no
// introduction and each side played as asked; the run folder as the working folder, with
// the boxes noted rather than shown, for the life of a benchmark; a probe of the longest
// gaps between the window's events; and a main that starts the toolkit on the X display, or
// says that it measured nothing without one.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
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

// One display frame, the unit of the gap goals.
constexpr double kFrameMs = 16.0;

// The longest gaps between two runs of a probe timer of 10 ms in the window's event loop,
// in display frames: on the wall clock, and in the processor time of the window's thread.
// The thread's processor time is what the window's own work holds its events up for; the
// wall clock adds the waits on the X server and, on a loaded machine, the time the thread
// waits for a processor, which the other work's load makes. The gap goals are held to the
// processor time, so that they hold or fail alike on a quiet machine and a loaded one.
struct Gaps {
    double wall = 0; // frames
    double cpu = 0;  // frames
};

class GapProbe {
public:
    // Starts measuring at the next tick.
    void Reset() {
        gaps_ = {};
        started_ = false;
    }
    // A run of the probe: the gap since the last one counted.
    void Tick() {
        const double wall = WallSeconds(), cpu = ProcessorSeconds();
        if (started_) {
            gaps_.wall = std::max(gaps_.wall, (wall - wall_) * 1e3 / kFrameMs);
            gaps_.cpu = std::max(gaps_.cpu, (cpu - cpu_) * 1e3 / kFrameMs);
        }
        started_ = true;
        wall_ = wall;
        cpu_ = cpu;
    }
    const Gaps& Longest() const { return gaps_; }

private:
    Gaps gaps_;
    bool started_ = false;
    double wall_ = 0, cpu_ = 0;
};

// Runs the window's events until `done` holds (asked at each probe), the longest gaps
// between two probes meanwhile; `tick`, when given, runs at each probe first.
inline Gaps ProbeUntil(const std::function<bool()>& done, const std::function<void()>& tick = {}) {
    wxGUIEventLoop loop;
    GapProbe probe;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        probe.Tick();
        if (tick)
            tick();
        if (done())
            loop.ScheduleExit();
    });
    timer.Start(10);
    loop.Run();
    timer.Stop();
    return probe.Longest();
}

// Starts the toolkit on the X display and runs `goals` (which measures them and gives the
// program's exit status); without a display says that it measured nothing.
inline int RunWindowGoals(int argc, char** argv, const char* program,
                          const std::function<int()>& goals) {
    int wxArgc = 1;
    (void)argc;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(wxArgc, argv)) {
        std::printf("%s needs an X display (run it under xvfb-run): skipped\n", program);
        return 0;
    }
    wxTheApp->CallOnInit();
    FileLookup::SetFallbackFolder(RunDir());
    const int result = goals();
    wxEntryCleanup();
    return result;
}

} // namespace bench
