// The main frame while the computer plays: a game of the demo with the computer on both
// sides gives the same battle at every phase end, whatever the window does while the
// animations and pauses wait.

#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/Random.h"
#include "common/SeedSource.h"
#include "net/BattleChecksum.h"
#include "platform/Clock.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxEventWait.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/QuietInput.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/support/SurfaceDiff.h"

namespace {

// The main frame that notes the battle's checksum at every phase end.
class PhaseFrame : public TestMainFrame {
public:
    using TestMainFrame::TestMainFrame;
    bool AdvancePhase(bool announce) override {
        checksums.push_back(
            ChecksumText(static_cast<std::uint32_t>(checksums.size()), BattleChecksum(Battle())));
        if (onAdvance)
            onAdvance();
        return TestMainFrame::AdvancePhase(announce);
    }
    // What the message line says while the pointer is over a toolbar button.
    std::string HelpOf(int id) const { return ButtonHelp(id); }
    // The middle of a toolbar button on the screen, and what the message line shows.
    wxPoint ButtonPoint(int id) const {
        const Rect r = ToolBar().ButtonRect(id);
        return ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    std::string MessageLine() const {
        return std::string(GetStatusBar()->GetStatusText(0).utf8_str());
    }
    std::vector<std::string> checksums;
    std::function<void()> onAdvance;
};

using Ms = std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

long MsSince(Steady::time_point t0) {
    return static_cast<long>(std::chrono::duration_cast<Ms>(Steady::now() - t0).count());
}

// The hovers of toolbar buttons that a probe made: each waits, the pointer on its button,
// until the button's help is on the message line, or is missed after the limit.
struct HoverCount {
    int shown = 0, inWaits = 0;      // hovers that saw the help, and those of them in a wait
    std::vector<std::string> missed; // what the line showed instead, for each missed hover
    // Whether the hover `ms` old is over: its help shown, or missed past the limit.
    bool Over(const PhaseFrame& frame, const std::string& help, long ms, long limitMs) {
        const std::string line = frame.MessageLine();
        const bool inWait = WxEventWait::Active();
        if (line == help) {
            ++shown;
            inWaits += inWait;
            return true;
        }
        if (ms <= limitMs)
            return false;
        missed.push_back("\"" + line + "\" for \"" + help + "\", the strip on button " +
                         std::to_string(frame.ToolBar().Hovered()) + (inWait ? ", in a wait" : ""));
        return true;
    }
    int Hovers() const { return shown + static_cast<int>(missed.size()); }
};

class ComputerPhaseTest : public MainFrameTest {
protected:
    // The demo with the computer on both sides, shown and past its start-up.
    void OpenComputerGame(bool fast) {
        settings.SetInt("Options", "prompt", 0);
        settings.SetInt("Options", "fast", fast ? 1 : 0);
        phases = new PhaseFrame(settings, Line("demo.scn"));
        phases->choice[0].control = 1;
        phases->choice[1].control = 1;
        ASSERT_NO_FATAL_FAILURE(Show(phases));
    }
    // Runs the window's own event loop until `count` phases have ended or the deadline has
    // passed; true when they ended.
    bool RunPhases(std::size_t count, int deadlineMs) {
        wxGUIEventLoop loop;
        phases->onAdvance = [&] {
            if (phases->checksums.size() >= count) {
                frame->StopAi();
                loop.ScheduleExit();
            }
        };
        const bool ended = phases->checksums.size() >= count || RunLoopUntilExit(loop, deadlineMs);
        phases->onAdvance = nullptr;
        frame->StopAi();
        return ended;
    }
    PhaseFrame* phases = nullptr;
};

// What the probes of the window below share: the frame they drive, the toolbar's buttons they
// point at, the timer of their own they run from (it runs wherever the toolkit's events run,
// inside the waits of the animations and pauses too), and the stage they are at, with when it
// began.
template <typename Stage>
class WindowProbe {
public:
    long longestMs = 0; // the longest stage

protected:
    WindowProbe(PhaseFrame& frame, std::vector<int> buttons, int tickMs)
        : frame_(frame), buttons_(std::move(buttons)) {
        ticker_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        ticker_.Start(tickMs);
    }
    virtual ~WindowProbe() { ticker_.Stop(); }
    virtual void Tick() = 0;

    long Since() const { return MsSince(t0_); }
    // The stage s begins, the one before it counted among the longest.
    void Next(Stage s) {
        longestMs = std::max(longestMs, Since());
        Begin(s);
    }
    void Begin(Stage s) {
        stage_ = s;
        t0_ = Steady::now();
    }
    wxPoint ButtonPoint(int id) const { return frame_.ButtonPoint(id); }

    PhaseFrame& frame_;
    std::vector<int> buttons_;
    wxTimer ticker_;
    Stage stage_{};
    Steady::time_point t0_ = Steady::now();
    std::string help_;
    int target_ = 0;
};

enum class ProberStage { Rest, MenuShown, MenuPointed, MenuGone, HelpFrom, Help };

// Drives the player's side of the window during the computer's phase, from a timer of its
// own that runs wherever the toolkit's events run (inside the waits of the animations and
// pauses too), with input that runs no events itself: one probe after another, each a click on the
// first menu's title until its picture shows on the screen, Esc until it has gone (a click on the
// menu bar's empty end when two went elsewhere), then the pointer over a toolbar button until its
// help is on the message line. Each condition is waited for at most the limit; a probe that runs
// out of it fails. The limit is the hover probe's: a menu's popup goes through the toolkit's
// pointer grab, which on a machine busy with the rest of the suite has taken just over 2 s.
class Prober : public WindowProbe<ProberStage> {
public:
    static constexpr int kLimitMs = 3000;

    Prober(PhaseFrame& frame, std::vector<int> buttons)
        : WindowProbe(frame, std::move(buttons), 15) {
        frame_.Bind(wxEVT_MENU_OPEN, &Prober::OnMenuOpen, this);
        frame_.Bind(wxEVT_MENU_CLOSE, &Prober::OnMenuClose, this);
    }
    ~Prober() {
        ticker_.Stop();
        frame_.Unbind(wxEVT_MENU_OPEN, &Prober::OnMenuOpen, this);
        frame_.Unbind(wxEVT_MENU_CLOSE, &Prober::OnMenuClose, this);
    }
    void Stop() { stopped_ = true; }

    int menus = 0;                     // probes that saw the menu
    int menusInWaits = 0;              // menus that opened while a wait was running
    HoverCount helps;                  // the probes' hovers of the buttons
    std::vector<std::string> failures; // what did not show within the limit

private:
    using Stage = ProberStage;

    void OnMenuOpen(wxMenuEvent& e) {
        ++opened_;
        e.Skip();
    }
    void OnMenuClose(wxMenuEvent& e) {
        ++closed_;
        e.Skip();
    }
    Rect MenuArea() const {
        const wxRect bar = frame_.GetMenuBar()->GetScreenRect();
        return Rect::FromSize(bar.x + 4, bar.GetBottom() + 4, 90, 100);
    }
    void Tick() override {
        if (busy_)
            return; // a step of the probe runs the events (a wait that it met)
        busy_ = true;
        Step();
        busy_ = false;
    }
    void Step() {
        const bool inWait = WxEventWait::Active();
        switch (stage_) {
        case Stage::Rest:
            if (stopped_ || Since() < 600)
                return;
            before_ = GrabScreenRect(MenuArea());
            openedBefore_ = opened_;
            {
                const wxRect bar = frame_.GetMenuBar()->GetScreenRect();
                QuietInput::MoveMouse(wxPoint(bar.x + 18, bar.y + bar.height / 2));
                QuietInput::ClickLeft();
            }
            Next(Stage::MenuShown);
            return;
        case Stage::MenuShown:
            if (opened_ > openedBefore_ && DifferingPixels(GrabScreenRect(MenuArea()), before_) >
                                               before_.Width() * before_.Height() / 3) {
                ++menus;
                menusInWaits += inWait;
                // With no window manager keys go to the window under the pointer: the
                // pointer goes onto the menu for its Esc.
                const Rect r = MenuArea();
                menuPoint_ = wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                QuietInput::MoveMouse(menuPoint_);
                Next(Stage::MenuPointed);
            } else if (Since() > kLimitMs) {
                failures.push_back("menu did not show");
                Next(Stage::Rest);
            }
            return;
        case Stage::MenuPointed:
            if (wxGetMousePosition() == menuPoint_) {
                closedBefore_ = closed_;
                escAgain_ = false;
                clickedAway_ = false;
                QuietInput::PressEscape();
                Next(Stage::MenuGone);
            } else if (Since() > kLimitMs) {
                failures.push_back("the pointer did not reach the menu");
                Next(Stage::Rest);
            }
            return;
        case Stage::MenuGone:
            if (closed_ > closedBefore_) {
                // Over the other button first, so that the pointer comes onto this one
                // from another.
                QuietInput::MoveMouse(ButtonPoint(buttons_[(probes_ + 1) % buttons_.size()]));
                Next(Stage::HelpFrom);
            } else if (Since() > kLimitMs) {
                failures.push_back("menu did not close");
                Next(Stage::Rest);
            } else if (Since() > kLimitMs / 2 && !escAgain_) {
                // A key the server gave before the menu held the keyboard: the player
                // presses Esc again.
                escAgain_ = true;
                QuietInput::PressEscape();
            } else if (Since() > kLimitMs * 3 / 4 && !clickedAway_) {
                // Both keys went elsewhere: the player clicks the menu bar's empty end,
                // which closes an open menu and does nothing else.
                clickedAway_ = true;
                const wxRect bar = frame_.GetMenuBar()->GetScreenRect();
                QuietInput::MoveMouse(wxPoint(bar.x + bar.width - 8, bar.y + bar.height / 2));
                QuietInput::ClickLeft();
            }
            return;
        case Stage::HelpFrom:
            target_ = buttons_[probes_++ % buttons_.size()];
            help_ = frame_.HelpOf(target_);
            QuietInput::MoveMouse(ButtonPoint(target_));
            Next(Stage::Help);
            return;
        case Stage::Help:
            if (helps.Over(frame_, help_, Since(), kLimitMs)) {
                Next(Stage::Rest);
            } else {
                // A hand on the mouse never holds it quite still.
                QuietInput::MoveMouse(ButtonPoint(target_) + wxPoint(++nudges_ % 2, 0));
            }
            return;
        }
    }

    Surface before_;
    wxPoint menuPoint_;
    int nudges_ = 0, probes_ = 0, opened_ = 0, closed_ = 0, openedBefore_ = 0, closedBefore_ = 0;
    bool busy_ = false, stopped_ = false, escAgain_ = false, clickedAway_ = false;
};

// Moves the pointer onto the toolbar's buttons one hover after another, from a timer of
// its own that runs wherever the toolkit's events run, with input that runs no events
// itself: onto a button, from the button before it or (every fourth hover) from the map, and
// left there, the hand still, until the button's help is on the message line. Each help is
// waited for at most the limit; a hover that runs out of it is missed, noted with what the
// window showed then.
enum class HovererStage { Rest, Away, Over };

class Hoverer : public WindowProbe<HovererStage> {
public:
    static constexpr int kLimitMs = 3000;

    Hoverer(PhaseFrame& frame, std::vector<int> buttons)
        : WindowProbe(frame, std::move(buttons), 7) {}
    void Stop() { ticker_.Stop(); }
    // No hover under way: the pointer rests on a button whose help showed, or has not
    // started.
    bool Resting() const { return stage_ == Stage::Rest; }

    HoverCount hovers;

private:
    using Stage = HovererStage;

    void MoveTo(const wxPoint& screen, Stage next) {
        QuietInput::MoveMouse(screen);
        // The move is made before the program runs on, as a hand's move reaches it.
        QuietInput::Sync();
        Begin(next);
    }
    void Tick() override {
        switch (stage_) {
        case Stage::Rest:
            // A rest of a varying length, so that the hovers meet the computer's steps and
            // waits at every point.
            if (Since() < 20 + (hovers.Hovers() * 7) % 40)
                return;
            target_ = buttons_[hovers.Hovers() % buttons_.size()];
            help_ = frame_.HelpOf(target_);
            if (hovers.Hovers() % 4 == 3)
                MoveTo(frame_.MapWindow()->DrawingArea()->ClientToScreen(wxPoint(300, 300)),
                       Stage::Away);
            else
                MoveTo(ButtonPoint(target_), Stage::Over);
            return;
        case Stage::Away:
            // Off the buttons first: the line no longer shows a button's help.
            if (frame_.ToolBar().Hovered() == 0 || Since() > kLimitMs)
                MoveTo(ButtonPoint(target_), Stage::Over);
            return;
        case Stage::Over:
            if (hovers.Over(frame_, help_, Since(), kLimitMs))
                Next(Stage::Rest);
            return;
        }
    }
};

// The battle after each of the first phases of the demo, both sides played by the computer
// from seed 1, every animation and pause drawn at the frame times of normal speed on a clock
// that moves as it is slept on: what the window handles during the waits changes nothing
// of the battle, nor the order in which the steps run.
TEST_F(ComputerPhaseTest, AComputerGameGivesTheSameBattleAtEveryPhaseEnd) {
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(1));
    Random fixed(1);
    ScopedGlobalRandom scoped(fixed);
    ManualClock clock;
    Clock::Install(&clock);
    OpenComputerGame(true);
    // Steps follow each other without the timer's delay, but each fire, explosion and
    // pause takes its frame times of normal speed.
    frame->Map().SetAnimationDelays(50, 100);
    const bool ended = RunPhases(4, 240000);
    Clock::Install(nullptr);
    ASSERT_TRUE(ended) << phases->checksums.size() << " phases ended";
    EXPECT_GT(clock.TotalSlept(), 0u) << "no animation waited";
    // Recorded when every wait still slept without handling any event.
    const std::vector<std::string> expected = {"0 4f943aff38548b4c", "1 ba14a8470dfca501",
                                               "2 1cf3c73cd201c314", "3 a8920fdec6bb66d8"};
    EXPECT_EQ(phases->checksums, expected);
}

// The computer plays a phase of the demo at normal speed (the delays as shipped) while the
// player opens the first menu by a click and closes it with Esc, and points at the
// toolbar's buttons, again and again: the menu's picture and the button's help show within
// the limit every time, also while an animation or a pause waits, and the Esc that closed
// the menu never reaches the frame, so that the computer plays on to the phase's end.
TEST_F(ComputerPhaseTest, MenusAndButtonHelpAnswerWhileTheComputerPlaysItsPhase) {
    OpenComputerGame(false);
    ASSERT_FALSE(frame->ToolBar().ButtonRect(102).IsEmpty());
    ASSERT_FALSE(frame->ToolBar().ButtonRect(103).IsEmpty());
    ASSERT_NE(phases->HelpOf(102), phases->HelpOf(103));
    bool ended = false;
    {
        Prober prober(*phases, {102, 103});
        ended = RunPhases(1, 400000);
        prober.Stop();
        EXPECT_TRUE(prober.failures.empty())
            << prober.failures.size() << " failures, the first: " << prober.failures.front();
        EXPECT_TRUE(prober.helps.missed.empty())
            << prober.helps.missed.size()
            << " hovers showed no help, the first: " << prober.helps.missed.front();
        EXPECT_GE(prober.menus, 10);
        EXPECT_GE(prober.helps.shown, 10);
        EXPECT_GE(prober.menusInWaits, 3) << "the probes did not meet the waits";
        EXPECT_GE(prober.helps.inWaits, 3) << "the probes did not meet the waits";
        std::printf("menus %d (%d in waits), helps %d (%d in waits), longest %ld ms\n",
                    prober.menus, prober.menusInWaits, prober.helps.shown, prober.helps.inWaits,
                    prober.longestMs);
    }
    EXPECT_TRUE(ended) << "the computer stopped before the phase's end";
}

// The pointer rests on a toolbar button while the computer plays a phase at full speed: the
// button's help stays on the message line all the while, whatever the computer's steps say
// on it meanwhile.
TEST_F(ComputerPhaseTest, TheHelpOfAHoveredButtonStaysWhileTheComputerPlays) {
    OpenComputerGame(true);
    wxWindow* area = frame->ToolBarWindow()->DrawingArea();
    const auto centre = [&](int id) {
        const Rect r = frame->ToolBar().ButtonRect(id);
        return area->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    const std::string help = phases->HelpOf(102), other = phases->HelpOf(103);
    const auto line = [&] {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    };
    // From the other button onto this one, then the hand rests; from a timer of the test's
    // own that runs wherever the toolkit's events run.
    int stage = 0, samples = 0, nudges = 0;
    std::vector<std::string> others;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (stage == 0) {
            QuietInput::MoveMouse(centre(103));
            stage = 1;
        } else if (stage == 1 && line() == other) {
            QuietInput::MoveMouse(centre(102));
            stage = 2;
        } else if (stage == 2 && line() == help) {
            stage = 3;
        } else if (stage == 1 || stage == 2) {
            // A hand on the mouse never holds it quite still.
            QuietInput::MoveMouse(centre(stage == 1 ? 103 : 102) + wxPoint(++nudges % 2, 0));
        } else if (stage == 3) {
            ++samples;
            if (line() != help && others.size() < 5)
                others.push_back(line());
        }
    });
    ticker.Start(5);
    const bool ended = RunPhases(2, 240000);
    ticker.Stop();
    EXPECT_TRUE(ended) << "the phases did not end";
    ASSERT_EQ(stage, 3) << "the help never showed: \"" << line() << "\"";
    EXPECT_GT(samples, 10);
    EXPECT_TRUE(others.empty()) << others.size() << " times another text, the first: \""
                                << (others.empty() ? "" : others.front()) << "\"";
    // Once the pointer leaves the buttons the line shows the status again.
    QuietInput::MoveMouse(frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(200, 200)));
    EXPECT_TRUE(RunEventsUntil([&] { return line() != help; }, 5000));
}

// The pointer goes onto the toolbar's buttons again and again, from another button or
// from the map, and rests there: every hover shows the button's help on the message line,
// while the computer plays its phase at normal speed (its animations and pauses waiting) as
// while nobody plays.
TEST_F(ComputerPhaseTest, EveryHoverOfAButtonShowsItsHelp) {
    constexpr int kHovers = 150;
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "the computer playing" : "nobody playing");
        if (computer) {
            ASSERT_NO_FATAL_FAILURE(OpenComputerGame(false));
        } else {
            settings.SetInt("Options", "prompt", 0);
            phases = new PhaseFrame(settings, Line("demo.scn"));
            ASSERT_NO_FATAL_FAILURE(Show(phases));
            ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
        }
        std::vector<int> buttons;
        for (const int id : frame->ToolBar().Entries())
            if (id != 0)
                buttons.push_back(id);
        ASSERT_GT(buttons.size(), 10u);
        const std::size_t phasesBefore = phases->checksums.size();
        Hoverer hoverer(*phases, buttons);
        wxGUIEventLoop loop;
        wxTimer check;
        check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (hoverer.hovers.Hovers() >= kHovers && hoverer.Resting())
                loop.ScheduleExit();
        });
        check.Start(20);
        RunLoopUntilExit(loop, 300000);
        check.Stop();
        hoverer.Stop();
        const bool stillPlaying = phases->checksums.size() == phasesBefore;
        frame->StopAi();
        const HoverCount& hovers = hoverer.hovers;
        EXPECT_GE(hovers.Hovers(), kHovers);
        EXPECT_TRUE(hovers.missed.empty()) << hovers.missed.size() << " of " << hovers.Hovers()
                                           << " hovers showed no help, the first: "
                                           << (hovers.missed.empty() ? "" : hovers.missed.front());
        std::printf("%s: %d hovers (%d in waits), %zu missed, longest %ld ms\n",
                    computer ? "the computer playing" : "nobody playing", hovers.Hovers(),
                    hovers.inWaits, hovers.missed.size(), hoverer.longestMs);
        if (computer) {
            EXPECT_TRUE(stillPlaying) << "the phase ended before the hovers did";
            EXPECT_GE(hovers.inWaits, kHovers / 4) << "the hovers did not meet the waits";
        }
        frame->SetModified(false);
        frame->Close(true);
        frame = nullptr;
        RunEventsFor(20);
    }
}

// A click on the map while an animation or a pause of the computer's phase waits reaches
// the window at once but changes nothing until the wait is over (the hot spot stays where
// the computer's step put it), and is then carried out, not lost.
TEST_F(ComputerPhaseTest, AClickOnTheMapDuringAWaitIsHeldUntilItEnds) {
    OpenComputerGame(false);
    GameMapView& map = frame->Map();
    wxWindow* area = frame->MapWindow()->DrawingArea();
    // The point the player clicks, near the map's top left corner, where the computer's
    // steps do not go; the hex under it is taken when the click is made.
    const Point client{130, 130};
    const auto under = [&] {
        return map.PixelToHex(client.x + map.ScrollOffsetX(), client.y + map.ScrollOffsetY());
    };
    HexPos target;

    int stage = 0, downs = 0;
    bool arrivedInWait = false, movedDuringWait = false, busy = false;
    area->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
        ++downs;
        arrivedInWait = WxEventWait::Active();
        e.Skip();
    });
    wxGUIEventLoop loop;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (busy)
            return;
        busy = true;
        if (stage == 0 && WxEventWait::Active() && under() != map.HotSpot()) {
            target = under();
            QuietInput::MoveMouse(area->ClientToScreen(wxPoint(client.x, client.y)));
            QuietInput::ClickLeft();
            stage = 1;
        } else if (stage == 1) {
            if (WxEventWait::Active())
                movedDuringWait |= map.HotSpot() == target;
            else if (downs > 0)
                stage = 2;
        } else if (stage == 2 && map.HotSpot() == target) {
            stage = 3;
            loop.ScheduleExit();
        }
        busy = false;
    });
    ticker.Start(10);
    RunLoopUntilExit(loop, 120000);
    ticker.Stop();
    frame->StopAi();

    ASSERT_GE(stage, 2) << "no click during a wait (stage " << stage << ")";
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(arrivedInWait) << "the click came after the wait";
    EXPECT_FALSE(movedDuringWait) << "the click was handled in the middle of the wait";
    EXPECT_EQ(stage, 3) << "the click was lost: hot spot " << map.HotSpot().x << ","
                        << map.HotSpot().y << ", clicked " << target.x << "," << target.y << ", "
                        << WxEventWait::HeldCount() << " held";
}

// The window's close box while an animation or a pause waits: the window stays until the
// wait is over, then closes as any close does, and the program goes on cleanly without it.
TEST_F(ComputerPhaseTest, ACloseDuringAWaitClosesTheWindowOnceTheWaitIsOver) {
    // The battle the computer changes is not saved.
    struct NoToSaving : ScriptedPrompts {
        MessageResult ShowMessage(const std::string& text, const std::string& caption,
                                  MessageButtons buttons, MessageIcon icon) override {
            return caption == "File Has Changed"
                       ? MessageResult::No
                       : ScriptedPrompts::ShowMessage(text, caption, buttons, icon);
        }
    } noToSaving;
    Prompts::Install(&noToSaving);
    OpenComputerGame(false);
    wxWeakRef<wxFrame> window(frame);
    bool asked = false, refused = false, openAfterClose = false, busy = false;
    wxGUIEventLoop loop;
    wxTimer ticker;
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (busy || !window)
            return;
        busy = true;
        if (!asked && WxEventWait::Active()) {
            asked = true;
            refused = !frame->Close(); // as the close box asks: a close that may be vetoed
            openAfterClose = window && frame->IsShown();
        }
        busy = false;
    });
    ticker.Start(10);
    wxTimer done;
    done.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!window)
            loop.ScheduleExit();
    });
    done.Start(20);
    RunLoopUntilExit(loop, 120000);
    ticker.Stop();
    done.Stop();
    if (!window)
        frame = nullptr; // gone: nothing for the fixture to close
    Prompts::Install(&prompts);

    ASSERT_TRUE(asked) << "no wait came";
    EXPECT_TRUE(refused) << "the window closed in the middle of the wait";
    EXPECT_TRUE(openAfterClose);
    EXPECT_FALSE(window) << "the close was lost";
    EXPECT_EQ(WxEventWait::HeldCount(), 0u);
}

} // namespace
