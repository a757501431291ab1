#pragma once
// Plays a scenario with the computer on both sides, from the first turn to the turn limit,
// and reports what each side did (PlayReport). The seed fixes every draw of the battle, so
// one seed plays the same battle every time.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "tools/selfplay/PlayReport.h"

class SelfPlay {
public:
    // `folder` is the run folder holding the scenario and the data it names.
    explicit SelfPlay(std::string folder) : folder_(std::move(folder)) {}

    // False with `error` set when the scenario cannot be started.
    bool Play(const std::string& scenario, int seed, PlayReport& report, std::string& error);

    // The figures as a table: one line per turn and side when `perTurn`, then the totals.
    static void Print(std::ostream& out, const PlayReport& report, bool perTurn);

    // The turns by which every formation placed at the start should have moved.
    static constexpr std::int32_t kOpeningTurns = 6;

    // The steps one battle may take before it is given up as hung.
    static constexpr long kMaxSteps = 2000000;

private:
    std::string folder_;
};
