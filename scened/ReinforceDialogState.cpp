/*
 * Carries reinforcement values from an entry to the dialog's texts and back. Defaults or Of fills
 * the state, the text methods show it and ReadBoxes takes in what was typed. ApplyTo writes
 * without checking anything, so Refusal has to return null first.
 */
#include "scened/ReinforceDialogState.h"

#include "common/ReinforcementEntry.h"
#include "common/ScenarioState.h"
#include "scened/EditText.h"

ReinforceDialogState ReinforceDialogState::Defaults(const GameDate& start) {
    ReinforceDialogState d;
    d.date = start;
    return d;
}

ReinforceDialogState ReinforceDialogState::Of(const ReinforcementEntry& e) {
    ReinforceDialogState d;
    d.date = e.arrival;
    d.probability = e.probability;
    d.protection = e.group.protection;
    d.scatter = e.group.scatter;
    d.flags = static_cast<std::int32_t>(e.group.flags);
    d.location = e.group.entry;
    return d;
}

std::string ReinforceDialogState::ProbabilityText() const {
    return std::to_string(probability);
}

std::string ReinforceDialogState::ProtectionText() const {
    return std::to_string(protection);
}

std::string ReinforceDialogState::ScatterText() const {
    return std::to_string(scatter);
}

std::string ReinforceDialogState::LocationText() const {
    return std::to_string(location.x) + " " + std::to_string(location.y);
}

void ReinforceDialogState::ReadBoxes(const Boxes& b) {
    date = b.date.Date();
    EditText::ScanInt(b.probability, probability);
    EditText::ScanInt(b.protection, protection);
    EditText::ScanInt(b.scatter, scatter);
    // A failed read is only remembered here; Refusal then rejects it even if location happens to
    // lie on the map.
    locationRead = EditText::ScanIntPair(b.location, location.x, location.y);
    // Boxes has no field for the flags, so those copied by Of last only until the boxes are read,
    // and ApplyTo then writes 0.
    flags = 0;
}

const char* ReinforceDialogState::Refusal(const ScenarioState& scenario) const {
    // 0 and 100 both pass. When the hex is wrong too, this message is the one given.
    if (probability < 0 || probability > 100)
        return "Reinforcement probability is invalid";
    if (!locationRead || !scenario.OnMap(location))
        return "Reinforcement arrival hex is invalid";
    return nullptr;
}

void ReinforceDialogState::ApplyTo(ReinforcementEntry& e) const {
    e.arrival = date;
    e.probability = probability;
    e.group.protection = protection;
    e.group.scatter = scatter;
    e.group.flags = static_cast<std::uint32_t>(flags);
    e.group.entry = location;
}
