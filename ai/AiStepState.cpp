/*
 * Plain functions over a step state that the caller owns: AdvanceStepState rewrites it in place,
 * the others only read a value. A new state has to be added by hand to the transitions, the names
 * and the range check.
 */
#include "ai/AiStepState.h"

bool AdvanceStepState(AiStepState& state) {
    switch (state) {
    case AiStepState::kSupport:
        state = AiStepState::kFirePass0;
        return true;
    case AiStepState::kFirePass0:
        state = AiStepState::kMovement;
        return true;
    case AiStepState::kMovement:
        state = AiStepState::kFirePass1;
        return true;
    case AiStepState::kFirePass1:
        state = AiStepState::kAssault;
        return true;
    case AiStepState::kAssault:
        state = AiStepState::kFirePass2;
        return true;
    case AiStepState::kFirePass2:
        // The state is already rewound when false is returned, so the next turn starts at support
        // without a separate reset.
        state = AiStepState::kSupport;
        return false;
    case AiStepState::kManualActivation:
        return false;
    }
    // Reached only by a value that matches no enumerator, since every case above returns.
    state = AiStepState::kSupport;
    return false;
}

std::int32_t FirePassOf(AiStepState state) {
    switch (state) {
    case AiStepState::kFirePass0:
        return 0;
    case AiStepState::kFirePass1:
        return 1;
    case AiStepState::kFirePass2:
    case AiStepState::kManualActivation:
        return 2;
    default:
        return -1;
    }
}

AiStepState StepStateFromInt(std::int32_t value) {
    // The bound 6 is kManualActivation, the highest enumerator; 7 or -1 is caught here before the
    // cast.
    if (value < 0 || value > 6)
        return AiStepState::kSupport;
    return static_cast<AiStepState>(value);
}

const char* StepStateName(AiStepState state) {
    switch (state) {
    case AiStepState::kSupport:
        return "support";
    case AiStepState::kFirePass0:
        return "fire 0";
    case AiStepState::kMovement:
        return "movement";
    case AiStepState::kFirePass1:
        return "fire 1";
    case AiStepState::kAssault:
        return "assault";
    case AiStepState::kFirePass2:
        return "fire 2";
    case AiStepState::kManualActivation:
        return "manual";
    }
    return "?";
}
