#pragma once
// How often the host sends a refused caller its whole battle again. Writing and sending a
// battle is the dearest thing a refusal costs the host, so a caller gets it at most a few
// times a phase; past that its refusals are only noted, and a caller refused more than a
// few times within a short time is not playing and is dropped.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

class ResyncBudget {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        // Battles sent to one caller in one phase.
        int battlesPerPhase = 3;
        // Refusals of one caller within the window; one more drops it.
        std::size_t refusalsInWindow = 6;
        std::chrono::milliseconds window{20000};
    };

    enum class Answer {
        kSend, // send the battle
        kHold, // send nothing: the caller had its battles for this phase
        kDrop, // drop the caller
    };

    ResyncBudget() = default;
    explicit ResyncBudget(Limits limits) : limits_(limits) {}
    const Limits& Limit() const { return limits_; }

    // A refusal of the caller's message in the phase (any number that changes with it).
    Answer OnRefusal(std::uint32_t peer, std::uint32_t phase, Clock::time_point now);
    // The caller left.
    void Forget(std::uint32_t peer) { peers_.erase(peer); }

private:
    struct Tally {
        std::uint32_t phase = 0;
        int sent = 0;
        std::deque<Clock::time_point> recent; // refusals within the window, oldest first
    };
    Limits limits_;
    std::map<std::uint32_t, Tally> peers_;
};
