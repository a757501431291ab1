#pragma once
// The editor's scenario file: the game's scenario text up to its end record "0", then the
// author line and the description lines, each ended by "\n" (an empty author gives an
// empty line; nothing follows the last description line).
//
// Reading keeps a last line that has no newline and drops a CR at the end of a line, so a
// file written on another system reads back the same lines; a CR inside a line becomes a
// blank, as writing makes it, so that the first save writes what was read.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "common/String.h"

class PhaseControl;
class ScenarioState;

struct ScenarioFileLines {
    String author;
    std::vector<String> description;

    // The lines that follow the end record: the rest of the end record's line is dropped,
    // then the author line, then every further line.
    void ReadTrailing(std::istream& in);
    // The author line and the description lines; line ends inside them become blanks.
    void WriteTrailing(std::ostream& out) const;

    // The whole file into the battle (its version raised to the current one) and these
    // lines. On a failed read the author and description stay empty. False when the
    // scenario reader fails, and also when the file is damaged although the game would
    // take it: its records end at the end of the file or at a line that is no record,
    // not at the end record "0". What was read stays in the battle; Failure() says why.
    bool Read(PhaseControl& battle, std::istream& in);
    // Why the last Read gave false: "line N, ..." or the data file that could not be read.
    const std::string& Failure() const { return failure_; }
    // The scenario text, then the trailing lines; false when the scenario or a line could
    // not be written. The title and the three file names are made one-line texts first.
    bool Write(PhaseControl& battle, std::ostream& out) const;
    // Line ends in the title and the map, order-of-battle and parameter file names become
    // blanks: each is one line of the file.
    static void CleanNames(ScenarioState& battle);

private:
    std::string failure_;
};
