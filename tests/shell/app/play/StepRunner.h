#pragma once
// The play-through's driver loop: steps run in order from a timer, which the toolkit fires
// inside modal dialogs and the file chooser as well (but not inside the program's waits,
// which belong to a handler still under way). A step waits until its condition holds
// and then acts (gives its input and returns at once: the loop that runs handles it). A step
// whose condition does not hold within its deadline fails the run. An act may plan further
// steps: they run before the ones that were already waiting.

#include <wx/timer.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

class StepRunner {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;
    using Failure = std::function<void(const std::string& step)>;
    static constexpr int kDefaultDeadlineMs = 20000;

    explicit StepRunner(Failure onFailure);
    ~StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    // A step; called from an act, it goes before the steps that were waiting.
    void Add(std::string name, Condition ready, Action act, int deadlineMs = kDefaultDeadlineMs);
    void Start();
    // Told the name of each step as it becomes the one waited for.
    void SetOnCurrent(std::function<void(const std::string&)> onCurrent) {
        onCurrent_ = std::move(onCurrent);
    }
    bool Done() const { return steps_.empty(); }
    // The step being waited for ("" when none), for the watchdog's message.
    // Each step is printed as it acts, with the seconds since the start.
    std::string Pending() const;

private:
    struct Step {
        std::string name;
        Condition ready;
        Action act;
        int deadlineMs;
    };
    void Tick();

    Failure onFailure_;
    std::function<void(const std::string&)> onCurrent_;
    wxTimer timer_;
    std::deque<Step> steps_;
    bool acting_ = false;
    std::size_t insertAt_ = 0;
    std::chrono::steady_clock::time_point start_, since_;
};
