#pragma once
// The demo scenario of the run folder with its map, reinforcements and support emptied,
// so that every unit of its order of battle is free to place; and a palette over a list of
// units that behaves as the palette window does (taking a unit selects the next).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramSettings.h"
#include "rules/PhaseControl.h"
#include "scened/HeldUnits.h"
#include "scened/PaletteAccess.h"
#include "scened/ScenarioFileLines.h"

namespace scened_test {

inline const std::string kRunDir = KV_BUILD_DIR "/run";

// The units offered, in order, and the selected one; a list without a selection offers a
// formation (no unit).
class ListPalette : public PaletteAccess {
public:
    explicit ListPalette(const ScenarioState& s) : scenario_(&s), units_(AvailableUnits(s)) {}
    ListPalette(const ScenarioState& s, std::initializer_list<std::int32_t> ids) : scenario_(&s) {
        for (const std::int32_t id : ids)
            units_.push_back(s.oob.FindNode(id));
    }
    // Selects the unit, putting it first when the list does not hold it.
    void Select(std::int32_t id) {
        const OobNode* n = scenario_->oob.FindNode(id);
        auto it = std::find(units_.begin(), units_.end(), n);
        if (it == units_.end())
            it = units_.insert(units_.begin(), n);
        selected_ = it - units_.begin();
    }
    void SelectNothing() { selected_ = -1; }
    const OobNode* Selected() const override {
        return selected_ >= 0 && selected_ < static_cast<std::ptrdiff_t>(units_.size())
                   ? units_[static_cast<std::size_t>(selected_)]
                   : nullptr;
    }
    void TakeSelected() override {
        if (Selected())
            units_.erase(units_.begin() + selected_);
    }
    const std::vector<const OobNode*>& Units() const { return units_; }

private:
    const ScenarioState* scenario_;
    std::vector<const OobNode*> units_;
    std::ptrdiff_t selected_ = 0;
};

class UnitsTest : public ::testing::Test {
public:
    // The demo as read by the editor, emptied of placed and scheduled units.
    struct Demo {
        Demo() {
            ProgramSettings::Current().dataFolder = kRunDir.c_str();
            battle = std::make_unique<PhaseControl>();
            battle->SetDataFolder(kRunDir);
            battle->SetScenarioFolder(kRunDir);
            std::ifstream in(kRunDir + "/demo.scn");
            ScenarioFileLines lines;
            ok = lines.Read(*battle, in);
            battle->ClearGrids();
            battle->reinforcements.Clear();
            battle->support.Clear();
        }
        ~Demo() { ProgramSettings::Reset(); }
        std::unique_ptr<PhaseControl> battle;
        bool ok = false;
    };

protected:
    void SetUp() override {
        demo_.reset();
        demo_ = std::make_unique<Demo>();
        ASSERT_TRUE(demo_->ok);
        b = demo_->battle.get();
    }
    void TearDown() override { demo_.reset(); }

    const UnitNode* Type(std::int32_t id) const {
        const OobNode* n = b->oob.FindNode(id);
        return n ? n->AsUnit() : nullptr;
    }
    // Appends a unit of that type at full strength, facing north.
    void Put(std::int32_t x, std::int32_t y, std::int32_t id) {
        ASSERT_NE(Type(id), nullptr) << id;
        b->StackAt(x, y).Append(PlacedUnit::PlacedUnitOfType(Type(id)));
    }
    std::vector<std::int32_t> Ids(std::int32_t x, std::int32_t y) const {
        std::vector<std::int32_t> ids;
        for (const PlacedUnit& u : b->StackAt(x, y))
            ids.push_back(u.type ? u.type->Id() : -1);
        return ids;
    }

    PhaseControl* b = nullptr;

private:
    std::unique_ptr<Demo> demo_;
};

} // namespace scened_test
