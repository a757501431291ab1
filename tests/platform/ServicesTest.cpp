// The clock, the settings store and the prompts that tests install in place of the real
// ones.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

namespace {

TEST(ClockTest, ManualClockReplacesTheSystemClock) {
    ManualClock manual;
    Clock::Install(&manual);
    Clock::Current().Sleep(250);
    manual.Advance(50);
    EXPECT_EQ(Clock::Current().Milliseconds(), 300u);
    EXPECT_EQ(manual.TotalSlept(), 250u);
    Clock::Install(nullptr);
    const auto t0 = Clock::Current().Milliseconds();
    Clock::Current().Sleep(5);
    EXPECT_GE(Clock::Current().Milliseconds() - t0, 5u);
}

TEST(SettingsTest, KeysAreCaseSensitiveAndDefaultWhenMissing) {
    MemorySettings s;
    EXPECT_EQ(s.GetInt("Options", "intro", 1), 1);
    s.SetInt("Options", "intro", 5);
    s.SetText("Install", "sounds", "Media");
    EXPECT_EQ(s.GetInt("Options", "intro", 1), 5);
    EXPECT_EQ(s.GetInt("Options", "Intro", 7), 7);
    EXPECT_EQ(s.GetInt("options", "intro", 7), 7);
    EXPECT_EQ(s.GetText("Install", "sounds", ""), "Media");
    // A text that is not a number reads as the default.
    EXPECT_EQ(s.GetInt("Install", "sounds", -3), -3);
}

// A stored integer is taken whole or not at all: a value beyond int is not wrapped round
// into another number, and a number with anything after it is not taken in part.
TEST(SettingsTest, IntegersAreTakenWholeOrNotAtAll) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"  42\t", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 99},
        {"4294967297", 99},
        {"-99999999999999999999", 99},
        {"12abc", 99},
        {"1 2", 99},
        {"0x10", 99},
        {"", 99},
        {" ", 99},
        {"+", 99},
        {"-", 99},
        {"+-5", 99},
        {"--5", 99},
    };
    MemorySettings s;
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsStore::ParseInt(c.text, 99), c.value) << c.text;
        s.SetText("Options", "intro", c.text);
        EXPECT_EQ(s.GetInt("Options", "intro", 99), c.value) << c.text;
    }
}

TEST(PromptsTest, ScriptedAnswersThenFirstButton) {
    ScriptedPrompts script;
    Prompts::Install(&script);
    script.Script(MessageResult::No);
    EXPECT_EQ(ShowMessage("Save changes?", "kv", MessageButtons::YesNoCancel), MessageResult::No);
    EXPECT_EQ(ShowMessage("Again?", "kv", MessageButtons::YesNo), MessageResult::Yes);
    EXPECT_EQ(ShowMessage("Failure", "Direct Draw Message"), MessageResult::Ok);
    Prompts::Current().Beep();
    Prompts::Current().BeginBusy();
    ASSERT_EQ(script.Messages().size(), 3u);
    EXPECT_EQ(script.Messages()[2].caption, "Direct Draw Message");
    EXPECT_EQ(script.Beeps(), 1);
    EXPECT_EQ(script.BusyDepth(), 1);
    Prompts::Install(nullptr);
    // With nobody to ask, a box takes its first button.
    EXPECT_EQ(ShowMessage("x", "y", MessageButtons::RetryCancel), MessageResult::Retry);
}

} // namespace
