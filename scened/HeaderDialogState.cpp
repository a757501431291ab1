/*
 * Carries a scenario's header values through the dialog. FromScenario copies them out, the entry
 * and index functions fill the lists and select in them, ReadBoxes replaces the values with what
 * the boxes hold, and ApplyTo writes them to the scenario. Dates pass through DateBoxes both ways,
 * so the positions shown and the date read back follow the same rules. The climate kind only
 * decides which conditions are listed and is not written back.
 */
#include "scened/HeaderDialogState.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/ScenarioState.h"
#include "scened/DateBoxes.h"
#include "scened/EditText.h"

namespace {

int Clamped(std::int64_t index, int count) {
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, std::max(count - 1, 0)));
}

} // namespace

// Each kind offers an unbroken run of conditions from 0, so a condition's value is also its
// position in ConditionEntries. ConditionIndex depends on this; a kind with a gap would select the
// wrong entry. Kinds without a case of their own, 0 among them, offer all five.
bool GroundConditionAllowed(std::int32_t kind, std::int32_t condition) {
    switch (kind) {
    case 1:
    case 3:
        return condition >= 0 && condition <= 2;
    case 2:
        return condition >= 0 && condition <= 1;
    case 4:
        return condition >= 0 && condition <= 3;
    default:
        return condition >= 0 && condition <= 4;
    }
}

HeaderDialogState HeaderDialogState::FromScenario(const ScenarioState& s) {
    HeaderDialogState h;
    h.title = s.title;
    h.turn = s.turn;
    h.visibility = s.visibility;
    h.groundConditions = s.groundConditions;
    h.background = s.backgroundSound;
    h.chargeLimit = s.berserkLeft;
    std::copy(std::begin(s.victoryLevels), std::end(s.victoryLevels), h.victoryLevels.begin());
    h.smokeLimits = {s.smokeAllowance[0], s.smokeAllowance[1]};
    h.illuminationLimits = {s.illuminationAllowance[0], s.illuminationAllowance[1]};
    h.climateKind =
        s.map.Climate() ? s.map.Climate() : ProgramSettings::Current().groundConditionsKind;
    return h;
}

void HeaderDialogState::ApplyTo(ScenarioState& s) const {
    s.title = title;
    s.turn = turn;
    s.victorySide = turn.side;
    s.SetVictoryLevels(victoryLevels[0], victoryLevels[1], victoryLevels[2], victoryLevels[3]);
    s.visibility = visibility;
    s.groundConditions = groundConditions;
    s.backgroundSound = background;
    s.berserkLeft = chargeLimit;
    // The limits are held to what a scenario file may hold, so that the file saved opens.
    const auto limit = [](std::int32_t n) {
        return std::clamp(n, -ScenarioState::kMaxAllowance, ScenarioState::kMaxAllowance);
    };
    // The bounds are symmetric, so negative limits are kept too, down to -kMaxAllowance.
    for (int side = 0; side < 2; ++side) {
        s.smokeAllowance[side] = limit(smokeLimits[side]);
        s.illuminationAllowance[side] = limit(illuminationLimits[side]);
    }
}

std::vector<std::string> HeaderDialogState::YearEntries() {
    return DateBoxes::YearEntries();
}
std::vector<std::string> HeaderDialogState::MonthEntries() {
    return DateBoxes::MonthEntries();
}
std::vector<std::string> HeaderDialogState::DayEntries() {
    return DateBoxes::DayEntries();
}
std::vector<std::string> HeaderDialogState::HourEntries() {
    return DateBoxes::HourEntries();
}
std::vector<std::string> HeaderDialogState::MinuteEntries() {
    return DateBoxes::MinuteEntries();
}

// The names stand in side order, so an entry's position is the side number that SideIndex selects
// and ReadBoxes takes.
std::vector<std::string> HeaderDialogState::SideEntries() {
    String a, b;
    SideName(a, 0);
    SideName(b, 1);
    return {a.str(), b.str()};
}

std::vector<std::pair<std::string, std::int32_t>> HeaderDialogState::ConditionEntries() const {
    std::vector<std::pair<std::string, std::int32_t>> e;
    for (std::int32_t c = 0; c < 5; ++c)
        if (GroundConditionAllowed(climateKind, c))
            e.emplace_back(GroundConditionsName(c), c);
    return e;
}

std::vector<std::string> HeaderDialogState::BackgroundEntries(std::istream* in) {
    std::vector<std::string> e;
    if (in) {
        String line;
        while (line.ReadLine(*in)) {
            std::string text = line.str();
            // The '\r' left by a CR LF line end is dropped, then a single leading '+': "++Rain"
            // becomes "+Rain".
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (!text.empty() && text.front() == '+')
                text.erase(0, 1);
            // Empty lines are added as well, which keeps an entry's position equal to its line's
            // number in the file, counted from 0; the stored background is such a position.
            e.push_back(text);
            if (in->eof())
                break;
        }
    }
    if (e.empty())
        e.emplace_back("Default");
    return e;
}

int HeaderDialogState::YearIndex() const {
    return DateBoxes::For(turn.date).year;
}
int HeaderDialogState::MonthIndex() const {
    return DateBoxes::For(turn.date).month;
}
int HeaderDialogState::DayIndex() const {
    return DateBoxes::For(turn.date).day;
}
int HeaderDialogState::HourIndex() const {
    return DateBoxes::For(turn.date).hour;
}
int HeaderDialogState::MinuteIndex() const {
    return DateBoxes::For(turn.date).minute;
}
int HeaderDialogState::SideIndex() const {
    return Clamped(turn.side, 2);
}
int HeaderDialogState::ConditionIndex() const {
    // For kind 2 the list has two entries, so a stored condition of 4 selects position 1.
    return Clamped(groundConditions, static_cast<int>(ConditionEntries().size()));
}
int HeaderDialogState::BackgroundIndex(int entries) const {
    return Clamped(background, entries);
}

// Replaces every value except climateKind. A number text without digits stores 0, apart from the
// turns, which become at least 1.
void HeaderDialogState::ReadBoxes(const Boxes& b) {
    title = String(EditText::OneLine(EditText::Cut(b.title, kMaxTitle)));
    const GameDate date = DateBoxes{b.year, b.month, b.day, b.hour, b.minute}.Date();
    // The dialog refuses other values (TurnsRefusal); they are held here as well, so that
    // no way in stores a last turn that the file readers refuse.
    const std::int32_t turns = std::clamp(EditText::ToInt(b.turns), 1, ScenarioState::kMaxLastTurn);
    // This replaces the whole turn record, so the last and final turn have to be set after it, or
    // they would be lost.
    turn = TurnRecord::StartOfScenario(b.side, date);
    turn.lastTurn = turns;
    turn.finalTurn = turns;
    for (int i = 0; i < 4; ++i)
        victoryLevels[i] = EditText::ToInt(b.victoryLevels[i]);
    visibility = EditText::ToInt(b.visibility);
    chargeLimit = EditText::ToInt(b.chargeLimit);
    for (int side = 0; side < 2; ++side) {
        smokeLimits[side] = EditText::ToInt(b.smokeLimits[side]);
        illuminationLimits[side] = EditText::ToInt(b.illuminationLimits[side]);
    }
    // The condition arrives as the entry's data, the background as a list position.
    groundConditions = b.conditions;
    background = b.background;
}

// Reads the text with the same ToInt as ReadBoxes, so a number accepted here passes the clamp
// there unchanged. Text after the digits is ignored: "3 turns" reads as 3.
std::string HeaderDialogState::TurnsRefusal(const std::string& turns) {
    const std::int32_t n = EditText::ToInt(turns);
    if (n >= 1 && n <= ScenarioState::kMaxLastTurn)
        return {};
    return "Turns must be from 1 to " + std::to_string(ScenarioState::kMaxLastTurn);
}
