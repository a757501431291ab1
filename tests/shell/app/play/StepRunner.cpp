/*
 * Works through a queue of steps from a repeating timer, testing only the front step on each tick
 * and acting on at most one. Add and Tick share acting_ and insertAt_, which put steps planned by
 * an act at the front.
 */
#include "tests/shell/app/play/StepRunner.h"

#include <cstdio>

#include "platform/wx/WxEventWait.h"

StepRunner::StepRunner(Failure onFailure) : onFailure_(std::move(onFailure)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

StepRunner::~StepRunner() {
    timer_.Stop();
}

void StepRunner::Add(std::string name, Condition ready, Action act, int deadlineMs) {
    Step step{std::move(name), std::move(ready), std::move(act), deadlineMs};
    // If C and D wait and an act adds A then B, they go in at 0 and 1, giving A, B, C, D.
    if (acting_)
        steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(insertAt_++), std::move(step));
    else
        steps_.push_back(std::move(step));
}

void StepRunner::Start() {
    since_ = start_ = std::chrono::steady_clock::now();
    // Tick stops the timer once the queue is empty, so steps added after that need another Start.
    timer_.Start(20);
}

std::string StepRunner::Pending() const {
    return steps_.empty() ? std::string() : steps_.front().name;
}

void StepRunner::Tick() {
    // While an animation or a pause of the program waits, its handler has not finished:
    // the player's next step follows what has been shown whole, as between handlers.
    if (acting_ || steps_.empty() || WxEventWait::Active())
        return;
    if (!steps_.front().ready()) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - since_);
        // Ticks skipped during a program's wait still count towards the deadline.
        if (waited.count() > steps_.front().deadlineMs) {
            timer_.Stop();
            onFailure_(steps_.front().name);
        }
        return;
    }
    // Taken off the queue before acting, since the act may insert at the front.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    acting_ = true;
    insertAt_ = 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::printf("%7.2f s  %s\n", seconds, step.name.c_str());
    std::fflush(stdout);
    step.act();
    acting_ = false;
    // The next step's deadline starts after the act, however long that took.
    since_ = std::chrono::steady_clock::now();
    if (onCurrent_)
        onCurrent_(Pending());
    if (steps_.empty())
        timer_.Stop();
}
