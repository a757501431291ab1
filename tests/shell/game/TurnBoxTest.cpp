#include <wx/listbox.h>

#include <chrono>

#include "TurnFrameFixture.h"

namespace {

// The turn box of each phase start, closed by a click, a key, Esc and its own timer, and
// auto-close switched by a right click across phases.
TEST_F(TurnFrameTest, TheTurnBoxClosesByClickKeyEscAndTimer) {
    OpenFrame();
    AiControl& b = frame->Battle();
    ASSERT_EQ(b.turn.side, 0);
    ASSERT_EQ(b.turn.turn, 1);
    // Groups that arrive on the way would open their dialog at Next first.
    b.reinforcements.Clear();

    // A key: OK, the command report follows.
    KeyTurnBox('k');
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_EQ(b.turn.side, 1);
    EXPECT_FALSE(frame->GetTurnBox().IsOpen());

    // Esc: Cancel, no command report for that phase start.
    KeyTurnBox(WXK_ESCAPE);
    const std::size_t beforeEsc = prompts.Messages().size();
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_EQ(b.turn.side, 0);
    EXPECT_EQ(b.turn.turn, 2);
    for (std::size_t i = beforeEsc; i < prompts.Messages().size(); ++i)
        EXPECT_NE(prompts.Messages()[i].caption, "Command Report");

    // A right click switches auto-close on and ends the box at once.
    RightClickTurnBox();
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(frame->GetTurnBox().AutoClose());
    EXPECT_FALSE(frame->GetTurnBox().IsOpen());

    // The next box closes by itself after a second: the step gives no input.
    std::chrono::steady_clock::time_point up;
    script.Add(
        "auto-closing box", [this] { return BoxUp(); },
        [&] { up = std::chrono::steady_clock::now(); });
    Command(TurnFrame::kNext);
    const auto shownMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - up)
            .count();
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_GE(shownMs, 800);
    EXPECT_LT(shownMs, 7000); // the watchdog would have ended it at 8 s

    // A right click on it switches auto-close off: the box stays until a click.
    bool stayed = false;
    script.Add(
        "auto-close off", [this] { return BoxUp(); },
        [&] {
            MoveTo(BoxCentre());
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
            RunEventsFor(1500);
            stayed = frame->GetTurnBox().IsOpen();
        });
    ClickTurnBox();
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(frame->GetTurnBox().AutoClose());
    EXPECT_EQ(b.turn.turn, 3);
}

// The box shows the strip of the side to move with the turns, read back from the screen.
TEST_F(TurnFrameTest, TheTurnBoxOnTheScreenShowsTheSideToMove) {
    OpenFrame();
    frame->Battle().reinforcements.Clear();
    Surface shown[2];
    for (int i = 0; i < 2; ++i) {
        script.Add(
            "grab", [this] { return BoxUp(); },
            [&, i] {
                RunEventsFor(100);
                auto* host = dynamic_cast<WxWindowHost*>(
                    frame->GetTurnBox().Window()->GetChildren().GetFirst()->GetData());
                if (host)
                    shown[i] = host->Shown();
                MoveTo(BoxCentre());
                sim.MouseClick();
            });
        Command(TurnFrame::kNext);
        ASSERT_TRUE(ScriptDone()) << script.Pending();
    }
    const MemoryBitmap picture("TurnBox.bmp");
    ASSERT_EQ(picture.Bitmap().Height(), 274);
    // Box 0 was side 1's (after the first Next), box 1 side 0's: each pixel away from the
    // numbers is its strip's.
    ASSERT_EQ(shown[0].Width(), 266);
    ASSERT_EQ(shown[1].Width(), 266);
    EXPECT_EQ(shown[0].Pixel(200, 60), picture.Bitmap().Pixel(200, 137 + 60));
    EXPECT_EQ(shown[1].Pixel(200, 60), picture.Bitmap().Pixel(200, 60));
    // The turn's number hangs from y = 115, centred on x = 44.
    bool gold = false;
    for (int y = 115; y < 132; ++y)
        for (int x = 36; x < 52; ++x)
            gold = gold || shown[1].Pixel(x, y) == Rgb(255, 204, 0);
    EXPECT_TRUE(gold);
}

} // namespace
