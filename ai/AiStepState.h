#pragma once
// Where the computer opponent's step loop stands. The states run in this order in a
// computer turn: support calls until none is left, the first fire pass (indirect fire and
// weapons that have not moved), movement, the second fire pass, assaults, the last fire
// pass; then the turn ends. The manual activation fires the eligible weapons of a side
// that the computer does not play, with the last pass's rules, and never ends the turn.

#include <cstdint>

enum class AiStepState : std::int32_t {
    kSupport = 0,
    kFirePass0 = 1,
    kMovement = 2,
    kFirePass1 = 3,
    kAssault = 4,
    kFirePass2 = 5,
    kManualActivation = 6,
};

// The next state when the current one has nothing more to do. Returns true when the loop
// goes on at once with the new state; false after the last fire pass (the state returns to
// support and the turn is over) and for the manual activation (which stays as it is).
bool AdvanceStepState(AiStepState& state);

// The fire pass of a fire state (0, 1 or 2); -1 for the other states.
std::int32_t FirePassOf(AiStepState state);

// A state read from a number; anything outside 0..6 gives support.
AiStepState StepStateFromInt(std::int32_t value);

// A short name for reports and benchmarks ("support", "fire 0", ...).
const char* StepStateName(AiStepState state);
