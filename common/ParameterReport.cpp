/*
 * Turns a ParameterData into a readable text of titled sections, appended in a fixed order to one
 * string stream. Single values are written directly in Build, while the per-terrain, per-hexside
 * and per-condition blocks go through helpers that take the block's first index and lay out
 * several entries a line. The indices are plain numbers here and must stay in step with the
 * constants in Param.
 */
#include "common/ParameterReport.h"

#include <sstream>

#include "common/GameTables.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"

namespace {

// The text carries its own carriage returns; a Windows stream in text mode would expand the line
// feed again and double them.
constexpr const char* kEnd = "\r\n";

// A section of named values, perLine entries a line.
class Entries {
public:
    Entries(std::ostream& out, int perLine) : out_(out), perLine_(perLine) {}
    void Add(const std::string& name, std::int32_t value, const char* unit) {
        // The separator goes before an entry, not after it: the first one breaks the line after
        // the section title, and no tab trails the last. The caller therefore has to end the final
        // line. perLine_ is a divisor and must not be 0.
        out_ << (count_ % perLine_ == 0 ? kEnd : "\t") << "    " << name << ": " << value << unit;
        ++count_;
    }

private:
    std::ostream& out_;
    int perLine_;
    int count_ = 0;
};

void TerrainEntries(std::ostream& out, const ParameterData& p, int first, const char* unit) {
    Entries entries(out, 4);
    // With 4 entries a line the 22 terrains take six lines, the last holding two.
    for (int t = 0; t < 22; ++t)
        entries.Add(TerrainName(t), p[first + t], unit);
    out << kEnd;
}

void HexsideEntries(std::ostream& out, const ParameterData& p, int first, const char* unit) {
    Entries entries(out, 4);
    for (int layer = 0; layer < 20; ++layer) {
        const char* name = HexsideFeatureName(layer);
        // Layers without a name are left out. As Entries counts only what is added, a skipped
        // layer leaves no gap in the columns.
        if (name && *name)
            entries.Add(name, p[first + layer], unit);
    }
    out << kEnd;
}

void MovementCost(std::ostream& out, const ParameterData& p, const char* kind, int terrain,
                  int hexsides) {
    out << "Movement Cost: " << kind;
    // The terrain block ends its own line and the first hexside entry starts with another break,
    // which puts a blank line between the two.
    TerrainEntries(out, p, terrain, " MP");
    HexsideEntries(out, p, hexsides, " MP");
    out << kEnd;
}

void MovementModifier(std::ostream& out, const ParameterData& p, const char* kind, int first) {
    out << "Movement Modifier: " << kind;
    Entries entries(out, 3);
    for (int c = 0; c < 5; ++c)
        entries.Add(GroundConditionsName(c), p[first + c], "%");
    // The first break ends the last line of entries, the second leaves a blank line before the
    // next section.
    out << kEnd << kEnd;
}

} // namespace

std::string ParameterReport::Build(const ParameterData& p) {
    std::ostringstream out;
    out << "Stacking Limits:" << kEnd << "    Road: " << p[2] << " men\t"
        << "    Maximum: " << p[1] << " men" << kEnd << kEnd;

    out << "Miscellaneous:" << kEnd << "    Turn Delta: " << p[8] << " min\t"
        << "    Infantry Allowance: " << p[3] << " MP\t"
        << "    Smoke Height: " << p[233] << " meters" << kEnd;
    // A flying height of 0 drops the whole line; the break above has already been written, so the
    // layout holds.
    if (p[231] != 0)
        out << "    Flying Height: " << p[231] << " meters" << kEnd;
    out << kEnd;

    out << "Terrain Elevations:";
    TerrainEntries(out, p, 15, " meters");
    out << kEnd;

    MovementCost(out, p, "Infantry", 37, 103);
    MovementCost(out, p, "Wheeled Vehicles", 59, 123);
    MovementCost(out, p, "Tracked Vehicles", 81, 143);

    MovementModifier(out, p, "Infantry", 163);
    // Wheeled starts at 173 and tracked at 168, so the sections do not follow the index order
    // here.
    MovementModifier(out, p, "Wheeled Vehicles", 173);
    MovementModifier(out, p, "Tracked Vehicles", 168);

    out << "Movement Costs:" << kEnd << "    Elevation Cost: " << p[4] << " MP per 10 meters"
        << kEnd << "    From Ground Cost: " << p[5] << " MP\t";
    // The entry brings its own tab, so when the cost is 0 the naval cost simply moves up beside
    // the ground cost.
    if (p[6] != 0)
        out << "    Flying Move Cost: " << p[6] << " MP\t";
    // The move immobile factor is shown as a chance, so the default 600 reads "1/600".
    out << "    Naval Move Cost: " << p[7] << " MP" << kEnd << "    Tunnel Move Cost: " << p[234]
        << " MP\t"
        << "    Move Immobile Factor: "
        << "1/" << p[230] << kEnd << kEnd;

    out << "Combat Values:" << kEnd << "    Fire Low Loss Value: " << p[9] << "\t"
        << "    Fire High Loss Value: " << p[10] << kEnd << "    Attack Low Loss Value: " << p[11]
        << "\t"
        << "    Attack High Loss Value: " << p[12] << kEnd << "    Defend Low Loss Value: " << p[13]
        << "\t"
        << "    Defend High Loss Value: " << p[14] << kEnd
        << "    Infantry Assault Value: " << p[222] << "\t"
        << "    Hard Vehicle Armor Value: " << p[223] << kEnd
        << "    Vehicle Infantry Value: " << p[224] << "\t"
        << "    Immobile Probability: " << p[229] << "%" << kEnd
        << "    Vehicle Fire Factor: " << p[232] << "%\t"
        << "    Jungle Indirect Fire: " << (p.JungleIndirectFire() ? "Yes" : "No") << kEnd << kEnd;

    out << "Basic Protection Values:" << kEnd << "    Infantry Protection: " << p[178] << "\t"
        << "    Elevation Protection: " << p[221] << kEnd << "    Improved Protection: " << p[225]
        << "\t"
        << "    Trench Protection: " << p[226] << kEnd << "    Bunker Protection: " << p[227]
        << "\t"
        << "    Pillbox Protection: " << p[228] << kEnd << kEnd;

    out << "Terrain Protection Values:";
    // These values have no unit, hence the empty text. The hexside block's closing break ends the
    // report, without the blank line that follows other sections.
    TerrainEntries(out, p, 179, "");
    HexsideEntries(out, p, 201, "");
    return out.str();
}
