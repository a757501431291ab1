#include "scened/ScenarioFileLines.h"

#include "rules/PhaseControl.h"
#include "scened/EditText.h"

namespace {

// One line, as the line reader gives it, without a CR at its end and with any other CR or
// LF made a blank, as the writer makes them: what is read is what a save writes back.
// False once nothing more was read (a last line without a newline still counts).
bool ReadOneLine(std::istream& in, String& line) {
    if (!in.good())
        return false;
    line.ReadLine(in);
    if (in.fail())
        return false;
    std::string text = line.str();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    line = String(EditText::OneLine(std::move(text)));
    return true;
}

} // namespace

void ScenarioFileLines::ReadTrailing(std::istream& in) {
    author = String();
    description.clear();
    String line;
    if (!ReadOneLine(in, line)) // the rest of the end record's line
        return;
    if (!ReadOneLine(in, author))
        return;
    while (ReadOneLine(in, line))
        description.push_back(line);
}

void ScenarioFileLines::WriteTrailing(std::ostream& out) const {
    out << EditText::OneLine(author.str()) << '\n';
    for (const String& line : description)
        out << EditText::OneLine(line.str()) << '\n';
}

bool ScenarioFileLines::Read(PhaseControl& battle, std::istream& in) {
    author = String();
    description.clear();
    failure_.clear();
    if (!battle.ReadBattle(in, true)) {
        failure_ = battle.ReadFailure();
        return false;
    }
    // A file that was cut short, or that holds a stray line among its records, reads in the
    // game as far as it goes; here it would be saved as the part that was read, over the
    // whole file.
    if (!battle.RecordsUnended().empty()) {
        failure_ = battle.RecordsUnended();
        return false;
    }
    ReadTrailing(in);
    return true;
}

void ScenarioFileLines::CleanNames(ScenarioState& battle) {
    for (String* text : {&battle.title, &battle.mapPath, &battle.oobPath, &battle.pdtPath})
        if (text->str().find_first_of("\r\n") != std::string::npos)
            *text = String(EditText::OneLine(text->str()));
}

bool ScenarioFileLines::Write(PhaseControl& battle, std::ostream& out) const {
    CleanNames(battle);
    if (!battle.Write(out))
        return false;
    WriteTrailing(out);
    return static_cast<bool>(out);
}
