#include "net/TurnTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TurnTimerTest, RestartArmsOneMinuteBeforeTheEndOnTheCommandersMachineOnly) {
    struct Row {
        GameMode mode;
        bool mayAct, commander;
        std::int32_t minutes;
        TurnIcon icon;
        std::optional<std::int64_t> delay;
    };
    const Row rows[] = {
        {GameMode::kNone, true, true, 5, TurnIcon::kNone, std::nullopt},
        {GameMode::kHost, true, true, 5, TurnIcon::kMayAct, 240000},
        {GameMode::kHost, true, true, 1, TurnIcon::kMayAct, 0}, // warns at once
        {GameMode::kHost, true, true, 0, TurnIcon::kMayAct, std::nullopt},
        {GameMode::kCaller, true, false, 5, TurnIcon::kMayAct, std::nullopt},
        {GameMode::kCaller, false, false, 5, TurnIcon::kWaiting, std::nullopt},
        // A day in ms does not fit 32 bits times 60000 minus a minute; it fits here.
        {GameMode::kHost, true, true, 1440, TurnIcon::kMayAct, 86340000},
        {GameMode::kHost, true, true, 1441, TurnIcon::kMayAct, std::nullopt},
    };
    for (const Row& r : rows) {
        const auto got = TurnTimer::OnRestart(r.mode, r.mayAct, r.commander, r.minutes);
        EXPECT_EQ(got.icon, r.icon) << r.minutes;
        EXPECT_EQ(got.delay, r.delay) << r.minutes;
    }
}

TEST(TurnTimerTest, TheFirstFiringWarnsTheSecondEndsThePhase) {
    auto warn = TurnTimer::OnFire(TurnIcon::kMayAct, true);
    EXPECT_FALSE(warn.endPhase);
    EXPECT_TRUE(warn.sendWarning);
    EXPECT_EQ(warn.icon, TurnIcon::kLastMinuteMayAct);
    EXPECT_EQ(warn.delay, 60000);
    EXPECT_TRUE(TurnTimer::OnFire(warn.icon, true).endPhase);
    EXPECT_EQ(TurnTimer::OnWarning(false), TurnIcon::kLastMinuteWaiting);
}

TEST(TurnTimerTest, MinutesAsTyped) {
    // Read as a decimal number from the start; text that is no number is 0.
    const struct {
        std::string typed;
        std::int32_t minutes;
    } read[] = {
        {"0", 0},
        {" 90 ", 90},
        {"1440", 1440},
        {"\t+7", 7},
        {"", 0},
        {" ", 0},
        {"abc", 0},
        {"5x", 5},
        {"1.5", 1},
        {"-0", 0},
        {"12 34", 12},
        {std::string(300, '0'), 0},
        // Only the first 255 characters are read: the digits after them are not.
        {std::string(254, ' ') + "12", 1},
    };
    for (const auto& row : read)
        EXPECT_EQ(TurnTimer::ParseMinutes(row.typed), row.minutes) << row.typed;
    // Negative or beyond a day: refused.
    for (const char* bad : {"-1", "1441", "99999999999", "99999999999999999999999999"})
        EXPECT_FALSE(TurnTimer::ParseMinutes(bad)) << bad;
}

} // namespace
