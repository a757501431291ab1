#include "display/PresentPacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace {

class PresentPacerTest : public ::testing::Test {
protected:
    PresentPacerTest() { Clock::Install(&clock); }
    ~PresentPacerTest() override { Clock::Install(nullptr); }

    // A step that ends `ms` after the one before: presents when due, as the frame does.
    bool Step(std::uint32_t ms, std::int32_t delay = 0, bool another = true) {
        clock.Advance(ms);
        const bool due = pacer.PresentDue(delay, another);
        if (due)
            pacer.Presented();
        return due;
    }

    ManualClock clock;
    PresentPacer pacer;
};

// Steps with a delay present each one, however close together they end.
TEST_F(PresentPacerTest, EveryStepWithADelayPresents) {
    for (const std::int32_t delay : {1, 25, 250, 500, 1000}) {
        EXPECT_TRUE(Step(0, delay)) << delay;
        EXPECT_TRUE(Step(0, delay)) << delay;
        EXPECT_TRUE(Step(3, delay)) << delay;
    }
}

// At no delay, the steps within a display frame of the run's start do not present, the
// first one included: the first present comes a frame after the start.
TEST_F(PresentPacerTest, TheFirstStepAfterAStartIsHeld) {
    constexpr std::uint32_t kFrame = PresentPacer::kDisplayFrameMs;
    clock.Advance(1000);
    pacer.Start();
    EXPECT_FALSE(Step(0)) << "the first step of a run";
    EXPECT_FALSE(Step(1));
    EXPECT_FALSE(Step(kFrame - 2));
    EXPECT_TRUE(Step(1)) << "a display frame after the start";
    // Started again after a stop: the frame counts from the new start, not the last present.
    clock.Advance(100);
    pacer.Start();
    EXPECT_FALSE(Step(kFrame - 1));
    EXPECT_TRUE(Step(1));
}

// Without a start or a present to count from, a step presents.
TEST_F(PresentPacerTest, AStepWithNothingToCountFromPresents) {
    clock.Advance(1000);
    EXPECT_TRUE(Step(0));
    EXPECT_FALSE(Step(1));
}

// The next steps within a display frame of a present do not present, and the frame counts
// from the last present, not from a fixed beat.
TEST_F(PresentPacerTest, InstantStepsPresentOncePerDisplayFrame) {
    constexpr std::uint32_t kFrame = PresentPacer::kDisplayFrameMs;
    clock.Advance(1000);
    pacer.Start();
    EXPECT_FALSE(Step(1));
    EXPECT_FALSE(Step(kFrame - 2));
    EXPECT_TRUE(Step(1)) << "a display frame after the present";
    EXPECT_FALSE(Step(kFrame - 1));
    EXPECT_TRUE(Step(5)) << "late: presents, and the next frame counts from here";
    EXPECT_FALSE(Step(kFrame - 1));
    EXPECT_TRUE(Step(1));
}

// A run of steps one shortest timer tick apart shows at most one picture per display frame,
// and its last step is always shown.
TEST_F(PresentPacerTest, ARunOfTicksShowsAtMostOnePicturePerFrameAndItsEnd) {
    constexpr int kSteps = 100;
    std::vector<std::uint32_t> presents;
    for (int i = 0; i < kSteps; ++i)
        if (Step(1, 0, i + 1 < kSteps))
            presents.push_back(clock.Milliseconds());
    ASSERT_FALSE(presents.empty());
    EXPECT_EQ(presents.back(), clock.Milliseconds()) << "the last step was not shown";
    for (std::size_t i = 1; i + 1 < presents.size(); ++i)
        EXPECT_GE(presents[i] - presents[i - 1], PresentPacer::kDisplayFrameMs);
    EXPECT_LE(presents.size(), kSteps / PresentPacer::kDisplayFrameMs + 2);
    EXPECT_GE(presents.size(), kSteps / PresentPacer::kDisplayFrameMs);
}

// A step after which no other is armed (the run stopped, or waits for something) presents
// at once.
TEST_F(PresentPacerTest, TheLastStepOfARunPresentsAtOnce) {
    EXPECT_TRUE(Step(0));
    EXPECT_FALSE(Step(1));
    EXPECT_TRUE(Step(1, 0, false));
    EXPECT_FALSE(Step(1)) << "a new run within the frame of that present";
}

// A present made for another reason (a pause, a box, the player's input) starts the frame
// again.
TEST_F(PresentPacerTest, APresentForAnotherReasonStartsTheFrameAgain) {
    EXPECT_TRUE(Step(0));
    clock.Advance(PresentPacer::kDisplayFrameMs - 1);
    pacer.Presented();
    EXPECT_FALSE(Step(1));
    EXPECT_FALSE(Step(PresentPacer::kDisplayFrameMs - 2));
    EXPECT_TRUE(Step(1));
}

// The millisecond counter wraps like a 32-bit one: the pacing goes on across the wrap.
TEST_F(PresentPacerTest, TheClockWrappingRoundKeepsThePace) {
    clock.Advance(0xFFFFFFFFu - 4);
    EXPECT_TRUE(Step(0));
    EXPECT_FALSE(Step(8)) << "past the wrap, within the frame";
    EXPECT_TRUE(Step(PresentPacer::kDisplayFrameMs - 8));
}

} // namespace
