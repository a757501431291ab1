#pragma once
// A generator for tests: it gives scripted values in order instead of pseudo-random ones
// and counts the draws. What happens once the script runs out is chosen by the type:
// kRepeatLast goes on giving the last value (an empty script gives 0.0), kFail marks the
// running test failed and gives 0.5.

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "common/Random.h"

namespace test_support {

enum class ScriptEnd { kRepeatLast, kFail };

template <ScriptEnd End>
class BasicScriptedRandom : public Random {
public:
    explicit BasicScriptedRandom(std::vector<double> values)
        : Random(0), values_(std::move(values)) {}
    // Every draw gives the same value.
    explicit BasicScriptedRandom(double value) requires(End == ScriptEnd::kRepeatLast)
        : BasicScriptedRandom(std::vector<double>{value}) {}

    double Next() override {
        ++draws_;
        if (next_ < values_.size())
            return values_[next_++];
        if constexpr (End == ScriptEnd::kRepeatLast) {
            return values_.empty() ? 0.0 : values_.back();
        } else {
            ADD_FAILURE() << "draw " << draws_ << " was not scripted";
            return 0.5;
        }
    }

    // Every call of Next(), scripted or not.
    std::size_t Draws() const { return draws_; }
    // True once every scripted value has been given.
    bool AllUsed() const { return next_ == values_.size(); }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
    std::size_t draws_ = 0;
};

// Scripted values, then the last one again.
using ScriptedRandom = BasicScriptedRandom<ScriptEnd::kRepeatLast>;
// Scripted values only: a draw past the end fails the test.
using StrictScriptedRandom = BasicScriptedRandom<ScriptEnd::kFail>;

} // namespace test_support
