// Input the player makes while the program waits (an animation's frame, a pause) is held and
// carried out after the wait as the player made it: a press and its release in their order
// also when the release comes just after the wait, the modifier keys of the moment, Shift's
// release, the inside of the map for a release whose point the program has scrolled away
// meanwhile, the card of the hex the panel showed. Each case is played by real input twice,
// inside a wait of the program and without one, and gives the same result both ways.

#include <X11/keysym.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/UnitNode.h"
#include "display/UnitPanel.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxEventWait.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/QuietInput.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/shell/app/MapClicks.h"
#include "tests/support/SurfaceDiff.h"

namespace {

class HeldInputTest : public MainFrameTest {
protected:
    // The demo with both sides played here, past its start-up.
    void OpenDemo(int width = 1024, int height = 768) {
        ASSERT_NO_FATAL_FAILURE(Open(Line("demo.scn"), false, width, height));
        ASSERT_TRUE(RunEventsUntil([&] { return !frame->GetTurnBox().IsOpen(); }, 5000));
        RunEventsFor(50);
    }
    void CloseFrame() {
        frame->SetModified(false);
        frame->Close(true);
        frame = nullptr;
        RunEventsFor(20);
    }

    // Plays the player's input inside the window's own event loop, from a handler of the
    // program: `made` is sent; with `inWait` the handler then waits as an animation does
    // until the input has reached the window (and is held); `after` is sent as the handler
    // goes on, and `program` is what the handler does then. Without the wait the input is
    // carried out as it comes and the program's part follows once `inputDone` holds. The
    // loop runs on until the held input has been carried out and `settled` holds; false
    // when the deadline passed.
    bool Play(bool inWait, const std::function<void()>& made, const std::function<void()>& after,
              const std::function<void()>& program, const std::function<bool()>& settled,
              const std::function<bool()>& inputDone = nullptr) {
        wxGUIEventLoop loop;
        bool handled = false, programLater = false;
        // A timer's handler, as the computer's steps and the animations run: what comes from
        // the X server after it returns reaches the window before the program's idle time.
        wxTimer handler;
        handler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!inWait) {
                made();
                if (after)
                    after();
                QuietInput::Sync();
                programLater = program != nullptr;
                handled = true;
                return;
            }
            made();
            QuietInput::Sync();
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (WxEventWait::HeldCount() == 0 && std::chrono::steady_clock::now() < end)
                frame->WaitAnswering(20);
            frame->WaitAnswering(40); // what came with it
            heldInWait = WxEventWait::HeldCount();
            if (after)
                after();
            QuietInput::Sync();
            if (program)
                program();
            handled = true;
        });
        handler.StartOnce(1);
        wxTimer check;
        check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (programLater && (!inputDone || inputDone())) {
                programLater = false;
                program();
            }
            if (handled && !programLater && !WxEventWait::Active() &&
                WxEventWait::HeldCount() == 0 && settled())
                loop.ScheduleExit();
        });
        check.Start(10);
        const bool ended = RunLoopUntilExit(loop, 10000);
        check.Stop();
        RunEventsFor(30);
        return ended;
    }

    wxPoint OnScreen(HexPos h) {
        const auto p = map_clicks::HexOnScreen(*frame, h);
        EXPECT_TRUE(p) << "hex " << h.x << "," << h.y << " off the screen";
        return p.value_or(wxPoint());
    }
    wxPoint PanelPoint(int x, int y) {
        return frame->PanelWindow()->DrawingArea()->ClientToScreen(wxPoint(x, y));
    }
    // The screen rectangle of the card of a unit of the panel's hex, by its stack index; none
    // when the unit has no card in the row.
    std::optional<Rect> CardOnScreen(int index) {
        const UnitPanel& panel = frame->Panel();
        const UnitStack& stack = frame->Battle().StackAt(panel.HexX(), panel.HexY());
        const std::vector<int>& shown = panel.ShownUnits();
        const std::size_t end = shown.size() - static_cast<std::size_t>(panel.HiddenOnRight());
        int left = 0;
        for (std::size_t k = static_cast<std::size_t>(panel.FirstShownCard()); k < end; ++k) {
            const int width = panel.CardWidth(stack.At(static_cast<std::size_t>(shown[k])));
            if (shown[k] == index) {
                const wxPoint origin = PanelPoint(left, 0);
                return Rect::FromSize(origin.x, origin.y, width, 90);
            }
            left += width;
        }
        return std::nullopt;
    }
    // Where a card is clicked: in its middle, over its picture.
    static wxPoint CardMiddle(const Rect& card) {
        return wxPoint((card.left + card.right) / 2, card.top + 40);
    }
    // Two hexes the map shows, near its top left, three columns apart.
    std::pair<HexPos, HexPos> TwoHexes() {
        GameMapView& m = frame->Map();
        const HexPos a = m.PixelToHex(m.ScrollOffsetX() + 150, m.ScrollOffsetY() + 150);
        return {a, HexPos(a.x + 3, a.y)};
    }
    std::size_t heldInWait = 0;
};

// A drag on the map from A to B: the drag end runs (no unit selected: the hot spot goes to
// B) and the map's button is up, also when the release comes just after the wait that held
// the press.
TEST_F(HeldInputTest, AMapDragEndsWhereItWasReleased) {
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "in a wait" : "without a wait");
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        const auto [a, b] = TwoHexes();
        const wxPoint pa = OnScreen(a), pb = OnScreen(b);
        GameMapView& map = frame->Map();
        ASSERT_TRUE(Play(
            inWait,
            [&] {
                QuietInput::MoveMouse(pa);
                QuietInput::Button(1, true);
                QuietInput::MoveMouse(pb);
            },
            [&] { QuietInput::Button(1, false); }, nullptr, [&] { return map.HotSpot() == b; }))
            << "hot spot " << map.HotSpot().x << "," << map.HotSpot().y;
        EXPECT_FALSE(map.ButtonDown());
        if (inWait) {
            EXPECT_GT(heldInWait, 0u);
        }
        CloseFrame();
    }
}

// The right button held on the unit panel shows the detail view until it is released,
// also when the release comes just after the wait that held the press.
TEST_F(HeldInputTest, TheDetailViewEndsWithTheRightButtonsRelease) {
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "in a wait" : "without a wait");
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        UnitPanel& panel = frame->Panel();
        bool seenOn = false;
        ASSERT_TRUE(Play(
            inWait,
            [&] {
                QuietInput::MoveMouse(PanelPoint(40, 40));
                QuietInput::Button(3, true);
            },
            [&] { QuietInput::Button(3, false); }, nullptr,
            [&] {
                seenOn |= panel.DetailView();
                return !panel.DetailView() && !frame->PanelWindow()->HasCapture();
            }));
        EXPECT_FALSE(panel.DetailView());
        EXPECT_FALSE(frame->PanelWindow()->HasCapture());
        CloseFrame();
    }
}

// A press and release on the panel's right shift button moves the row of cards by one,
// also when the release comes just after the wait that held the press.
TEST_F(HeldInputTest, AShiftButtonClickMovesTheCardsByOne) {
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "in a wait" : "without a wait");
        // A narrow window, so that a stack's cards overflow the panel.
        ASSERT_NO_FATAL_FAILURE(OpenDemo(640, 600));
        UnitPanel& panel = frame->Panel();
        const AiControl& battle = frame->Battle();
        std::optional<HexPos> crowded;
        for (std::int32_t y = 0; y < battle.map.Height() && !crowded; ++y)
            for (std::int32_t x = 0; x < battle.map.Width() && !crowded; ++x)
                if (battle.StackAt(x, y).Count() > 1) {
                    frame->SelectHex(x, y);
                    if (panel.HiddenOnRight() > 1)
                        crowded = HexPos(x, y);
                }
        if (!crowded)
            GTEST_SKIP() << "no stack of the demo overflows the panel";
        ASSERT_EQ(panel.FirstShownCard(), 0);
        const int hidden = panel.HiddenOnRight();
        const int width = frame->PanelWindow()->DrawingArea()->GetClientSize().x;
        // The right button lies under the left one at the panel's right edge.
        const wxPoint button = PanelPoint(width - 12, 92);
        RunEventsFor(50);
        ASSERT_TRUE(Play(
            inWait,
            [&] {
                QuietInput::MoveMouse(button);
                QuietInput::Button(1, true);
            },
            [&] { QuietInput::Button(1, false); }, nullptr,
            [&] { return panel.FirstShownCard() == 1 && !frame->PanelWindow()->HasCapture(); }))
            << "first card " << panel.FirstShownCard() << " of " << hidden << " hidden";
        // No step more follows once the button is up.
        RunEventsFor(500);
        EXPECT_EQ(panel.FirstShownCard(), 1);
        CloseFrame();
    }
}

// A right click on an empty neighbour of a selected stack moves it there, and with Ctrl held
// as it is made fires at the hex instead, even when Ctrl is let go before the click is carried
// out.
TEST_F(HeldInputTest, ARightClickKeepsTheCtrlItWasMadeWith) {
    struct Row {
        const char* name;
        bool ctrl;
        bool inWait;
    };
    const Row rows[] = {{"a right click", false, false},
                        {"a right click in a wait", false, true},
                        {"a Ctrl+right click", true, false},
                        {"a Ctrl+right click in a wait, Ctrl let go", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        AiControl& b = frame->Battle();
        const auto tries = map_clicks::MoveTries(*frame, b.turn.side);
        ASSERT_FALSE(tries.empty());
        const auto [from, to] = tries.front();
        frame->SelectHex(from.x, from.y);
        frame->Panel().SelectAllUnits();
        ASSERT_FALSE(frame->Panel().SelectedIndexes().empty());
        const std::size_t units = b.StackAt(from.x, from.y).Count();
        const wxPoint target = OnScreen(to);
        bool clicked = false;
        frame->MapWindow()->DrawingArea()->Bind(wxEVT_RIGHT_DOWN, [&](wxMouseEvent& e) {
            clicked = true;
            e.Skip();
        });
        ASSERT_TRUE(Play(
            row.inWait,
            [&] {
                QuietInput::MoveMouse(target);
                if (row.ctrl)
                    QuietInput::Key(XK_Control_L, true);
                QuietInput::Button(3, true);
                QuietInput::Button(3, false);
                if (row.ctrl)
                    QuietInput::Key(XK_Control_L, false);
            },
            nullptr, nullptr, [&] { return clicked; }));
        RunEventsFor(200);
        if (row.ctrl) {
            // It fired (a single-use weapon may be spent), and stayed.
            EXPECT_GT(b.StackAt(from.x, from.y).Count(), 0u);
            EXPECT_LE(b.StackAt(from.x, from.y).Count(), units);
            EXPECT_EQ(b.StackAt(to.x, to.y).Count(), 0u) << "the stack moved";
        } else {
            EXPECT_GT(b.StackAt(to.x, to.y).Count(), 0u) << "the stack did not move";
        }
        CloseFrame();
    }
}

// Next Stack by N finds a stack to consider; with Alt held as N is pressed it also selects
// the units it found, even when the key is carried out after a wait that Alt outlasted not.
TEST_F(HeldInputTest, AltNKeepsItsAlt) {
    struct Row {
        const char* name;
        bool alt;
        bool inWait;
    };
    const Row rows[] = {{"N", false, false},
                        {"N in a wait", false, true},
                        {"Alt+N", true, false},
                        {"Alt+N in a wait", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        frame->SelectHex(0, 0);
        const HexPos start = frame->Map().HotSpot();
        // Keys go to the window under the pointer.
        const wxPoint over = frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(60, 60));
        ASSERT_TRUE(Play(
            row.inWait,
            [&] {
                QuietInput::MoveMouse(over);
                if (row.alt)
                    QuietInput::Key(XK_Alt_L, true);
                QuietInput::Key(XK_n, true);
                QuietInput::Key(XK_n, false);
                if (row.alt)
                    QuietInput::Key(XK_Alt_L, false);
            },
            nullptr, nullptr, [&] { return frame->Map().HotSpot() != start; }));
        RunEventsFor(100);
        EXPECT_EQ(frame->Panel().SelectedIndexes().empty(), !row.alt);
        CloseFrame();
    }
}

// Shift shows the map's location labels while it is held: tapped in a wait, and released
// while the toolbar has the keyboard focus, the labels are off once it is up.
TEST_F(HeldInputTest, ShiftsReleaseHidesTheLocationLabels) {
    struct Row {
        const char* name;
        bool toolbar; // the pointer, and the keys, on the toolbar, which has the focus
        bool inWait;
    };
    const Row rows[] = {{"Shift tapped", false, false},
                        {"Shift tapped in a wait", false, true},
                        {"Shift tapped, the toolbar focused", true, false},
                        {"Shift tapped in a wait, the toolbar focused", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        GameMapView& map = frame->Map();
        wxWindow* toolbar = frame->ToolBarWindow()->DrawingArea();
        wxWindow* area = row.toolbar ? toolbar : frame->MapWindow()->DrawingArea();
        // The toolbar's empty end, where a click does nothing but take the focus.
        const wxPoint over = area->ClientToScreen(
            row.toolbar ? wxPoint(toolbar->GetClientSize().x - 10, 8) : wxPoint(60, 60));
        QuietInput::MoveMouse(over);
        if (row.toolbar) {
            QuietInput::ClickLeft();
            ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == toolbar; }));
        }
        int shiftPresses = 0;
        frame->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
            shiftPresses += e.GetKeyCode() == WXK_SHIFT;
            e.Skip();
        });
        ASSERT_TRUE(Play(
            row.inWait,
            [&] {
                QuietInput::Key(XK_Shift_L, true);
                QuietInput::Key(XK_Shift_L, false);
            },
            nullptr, nullptr, [&] { return shiftPresses > 0; }));
        RunEventsFor(100);
        EXPECT_GT(shiftPresses, 0);
        const wxWindow* focus = wxWindow::FindFocus();
        EXPECT_FALSE(map.LocationLabelsShown())
            << "the focus on " << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing");
        CloseFrame();
    }
}

// A drag made in the map while the program waits, after which the program scrolls the map so
// far that the release's point is out of view: the drag still ends at the hex released on.
TEST_F(HeldInputTest, ADragHeldAcrossAScrollEndsWhereItWasReleased) {
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "in a wait" : "without a wait");
        ASSERT_NO_FATAL_FAILURE(OpenDemo(640, 600));
        GameMapView& map = frame->Map();
        const auto [a, b] = TwoHexes();
        const wxPoint pa = OnScreen(a), pb = OnScreen(b);
        const AiControl& battle = frame->Battle();
        const HexPos far(battle.map.Width() - 1, battle.map.Height() - 1);
        ASSERT_TRUE(Play(
            inWait,
            [&] {
                QuietInput::MoveMouse(pa);
                QuietInput::Button(1, true);
                QuietInput::MoveMouse(pb);
                QuietInput::Button(1, false);
            },
            nullptr,
            // A support mission's next impact: the map scrolls to it.
            [&] {
                map.ScrollToHex(far.x, far.y, true);
                map.Update();
            },
            [&] { return !map.ButtonDown() && map.HotSpot() == b; },
            [&] { return !map.ButtonDown() && map.HotSpot() == b; }))
            << "hot spot " << map.HotSpot().x << "," << map.HotSpot().y;
        // The scroll moved the released hex out of the map's window.
        const wxSize size = frame->MapWindow()->DrawingArea()->GetClientSize();
        const wxPoint now(map.HexCentreX(b.x, b.y) - map.ScrollOffsetX(),
                          map.HexCentreY(b.x, b.y) - map.ScrollOffsetY());
        EXPECT_FALSE(wxRect(size).Contains(now)) << "the map did not scroll far enough";
        CloseFrame();
    }
}

// A click on a card of the panel while the program waits, after which the program shows
// another hex in the panel: the click was on the card of the hex shown then, which is no
// longer shown; the new hex's cards are left as they are.
TEST_F(HeldInputTest, ACardClickHeldThroughAWaitStaysWithItsHex) {
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "in a wait" : "without a wait");
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        AiControl& b = frame->Battle();
        const auto tries = map_clicks::MoveTries(*frame, b.turn.side);
        ASSERT_FALSE(tries.empty());
        const HexPos first = tries.front().first;
        std::optional<HexPos> second;
        for (const auto& t : tries)
            if (t.first != first)
                second = t.first;
        ASSERT_TRUE(second) << "two stacks of the side to move";
        frame->SelectHex(first.x, first.y);
        UnitPanel& panel = frame->Panel();
        ASSERT_TRUE(panel.SelectedIndexes().empty());
        RunEventsFor(50);
        bool clicked = false;
        frame->PanelWindow()->DrawingArea()->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
            clicked = true;
            e.Skip();
        });
        bool selectedFirst = false;
        ASSERT_TRUE(Play(
            inWait,
            [&] {
                QuietInput::MoveMouse(PanelPoint(20, 40));
                QuietInput::ClickLeft();
            },
            nullptr,
            [&] {
                selectedFirst = !panel.SelectedIndexes().empty();
                frame->SelectHex(second->x, second->y);
            },
            [&] { return clicked; }, [&] { return clicked && WxEventWait::HeldCount() == 0; }));
        RunEventsFor(100);
        EXPECT_EQ(panel.HexX(), second->x);
        EXPECT_EQ(panel.HexY(), second->y);
        EXPECT_TRUE(panel.SelectedIndexes().empty()) << "a card of the other hex toggled";
        // Without a wait the click selected the card of the first hex at once.
        EXPECT_EQ(selectedFirst, !inWait);
        CloseFrame();
    }
}

// The demo's hex of a rifle squad with its rifles, light machine gun and light anti-tank
// rocket, and the lieutenant of its platoon with his carbine after them. The lieutenant's card is
// clicked while the rocket, fired alone at the empty hex beside it, is spent: during the
// fire's tracer (the click held until the fire is over) and after the fire without a wait.
// Both ways the click toggles the lieutenant (and the carbine he carries), whose card then
// shows selected on the screen, while the squad's card shows as it did.
TEST_F(HeldInputTest, ACardClickHeldThroughAFireTogglesTheUnitItWasMadeOn) {
    constexpr HexPos kHex{12, 12};
    constexpr std::int32_t kLieutenant = 9, kCarbine = 10, kSquad = 11, kRocket = 14;
    for (const bool inWait : {false, true}) {
        SCOPED_TRACE(inWait ? "the click held through the fire" : "the click after the fire");
        ASSERT_NO_FATAL_FAILURE(OpenDemo());
        AiControl& b = frame->Battle();
        UnitPanel& panel = frame->Panel();
        const auto index = [&](std::int32_t type) {
            int i = 0;
            for (const PlacedUnit& u : b.StackAt(kHex.x, kHex.y)) {
                if (u.type && u.type->Id() == type)
                    return i;
                ++i;
            }
            return -1;
        };
        ASSERT_GE(index(kRocket), 0);
        ASSERT_GE(index(kLieutenant), 0);
        // The lieutenant and his carbine after the squad's weapons, as a move out of the
        // hex and back leaves them: the rocket's card lies before the lieutenant's.
        UnitStack& stack = b.StackAt(kHex.x, kHex.y);
        for (const std::int32_t type : {kLieutenant, kCarbine}) {
            UnitStack::Node* n = stack.Head();
            for (int i = 0; i < index(type); ++i)
                n = n->next;
            stack.MoveBefore(n, nullptr);
        }
        ASSERT_LT(index(kRocket), index(kLieutenant));
        ASSERT_EQ(index(kCarbine), index(kLieutenant) + 1);
        // A unit's card's rectangle on the screen.
        const auto card = [&](std::int32_t type) {
            return CardOnScreen(index(type)).value_or(Rect{});
        };
        frame->CenterOnHex(kHex.x, kHex.y, true);
        RunEventsFor(50);
        // The hex by a click on the map, the rocket by a click on its card.
        QuietInput::MoveMouse(OnScreen(kHex));
        QuietInput::ClickLeft();
        ASSERT_TRUE(
            RunEventsUntil([&] { return panel.HexX() == kHex.x && panel.HexY() == kHex.y; }));
        RunEventsFor(50);
        const Surface lieutenantBefore = GrabScreenRect(card(kLieutenant));
        const Surface squadBefore = GrabScreenRect(card(kSquad));
        QuietInput::MoveMouse(CardMiddle(card(kRocket)));
        QuietInput::ClickLeft();
        ASSERT_TRUE(RunEventsUntil(
            [&] { return panel.SelectedIndexes() == std::vector<int>{index(kRocket)}; }));
        // The empty hex beside it, fired at with Ctrl held.
        std::optional<HexPos> target;
        for (std::int32_t d = HexsideSet::N; d <= HexsideSet::NW && !target; d <<= 1) {
            std::int32_t nx = 0, ny = 0;
            if (b.map.Neighbour(d, kHex.x, kHex.y, nx, ny) && b.StackAt(nx, ny).Count() == 0 &&
                map_clicks::HexOnScreen(*frame, HexPos(nx, ny)))
                target = HexPos(nx, ny);
        }
        ASSERT_TRUE(target);
        const std::size_t units = b.StackAt(kHex.x, kHex.y).Count();
        bool clickedInWait = false, fired = false;
        wxTimer ticker;
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (inWait && !clickedInWait && WxEventWait::Active()) {
                // The tracer flies: the rocket's card is still in the row.
                clickedInWait = true;
                QuietInput::MoveMouse(CardMiddle(card(kLieutenant)));
                QuietInput::ClickLeft();
                QuietInput::Sync();
            }
        });
        ticker.Start(5);
        // The fire in the window's own loop, where its waits answer the player.
        const wxPoint at = OnScreen(*target);
        wxGUIEventLoop loop;
        wxTimer start, check;
        start.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            QuietInput::MoveMouse(at);
            QuietInput::Key(XK_Control_L, true);
            QuietInput::Button(3, true);
            QuietInput::Button(3, false);
            QuietInput::Key(XK_Control_L, false);
            QuietInput::Sync();
        });
        check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (b.StackAt(kHex.x, kHex.y).Count() < units && !WxEventWait::Active() &&
                WxEventWait::HeldCount() == 0 && (!inWait || clickedInWait)) {
                fired = true;
                loop.ScheduleExit();
            }
        });
        start.StartOnce(1);
        check.Start(10);
        RunLoopUntilExit(loop, 10000);
        check.Stop();
        ticker.Stop();
        ASSERT_TRUE(fired) << "the rocket was not spent";
        ASSERT_EQ(index(kRocket), -1);
        EXPECT_EQ(clickedInWait, inWait);
        if (!inWait) {
            RunEventsFor(50);
            QuietInput::MoveMouse(CardMiddle(card(kLieutenant)));
            QuietInput::ClickLeft();
        }
        const std::vector<int> expected = {index(kLieutenant), index(kCarbine)};
        EXPECT_TRUE(RunEventsUntil([&] { return panel.SelectedIndexes() == expected; }, 3000))
            << "selected " << ::testing::PrintToString(panel.SelectedIndexes())
            << ", the lieutenant " << expected[0];
        RunEventsFor(100);
        // On the screen: the lieutenant's card is drawn selected, the squad's as before.
        EXPECT_GT(DifferingPixels(GrabScreenRect(card(kLieutenant)), lieutenantBefore), 100);
        EXPECT_EQ(DifferingPixels(GrabScreenRect(card(kSquad)), squadBefore), 0);
        CloseFrame();
    }
}

// The demo's hex of a rifle squad with its rifles, light machine gun and light anti-tank
// rocket, and the lieutenant of its platoon with his carbine. A card is clicked while the
// program waits, and the rules change the stack by their own calls before the click is
// carried out: the click toggles the unit whose card it was on wherever that card lies now
// (a piece of the same weapon dropped at the head of the stack, or such a piece gone, takes
// nothing of it), and nothing when that unit has no card any more, though another card lies
// under the pointer then. Beside each, the stack is changed first and the same unit's card
// clicked without a wait (no click when it has no card): the selection, and the panel on the
// screen, are the same both ways.
TEST_F(HeldInputTest, AHeldCardClickKeepsItsUnitThroughChangesOfTheStack) {
    constexpr HexPos kHex{12, 12};
    enum Role { kSquad, kRifles, kMg, kRocket, kLieutenant, kCarbine, kPiece, kRoles };
    constexpr std::int32_t kTypes[] = {11, 12, 13, 14, 9, 10}; // of the roles up to the piece
    ASSERT_NO_FATAL_FAILURE(OpenDemo());
    AiControl& b = frame->Battle();
    UnitPanel& panel = frame->Panel();
    UnitStack& stack = b.StackAt(kHex.x, kHex.y);
    // The six in that order, as the stack of every run starts.
    UnitStack original;
    for (const std::int32_t type : kTypes)
        for (const PlacedUnit& u : stack)
            if (u.type && u.type->Id() == type)
                original.Append(u);
    ASSERT_EQ(original.Count(), 6u);
    ASSERT_EQ(stack.Count(), 6u) << "the hex holds other units";
    std::optional<HexPos> empty; // a neighbour to move to
    for (std::int32_t d = HexsideSet::N; d <= HexsideSet::NW && !empty; d <<= 1) {
        std::int32_t nx = 0, ny = 0;
        if (b.map.Neighbour(d, kHex.x, kHex.y, nx, ny) && b.StackAt(nx, ny).IsEmpty())
            empty = HexPos(nx, ny);
    }
    ASSERT_TRUE(empty);

    // The units of a run by their serials, and what the rules are asked.
    std::uint64_t unit[kRoles] = {};
    const auto node = [&](Role r) {
        for (UnitStack::Node* n = stack.Head(); n; n = n->next)
            if (n->value.serial == unit[r])
                return n;
        return static_cast<UnitStack::Node*>(nullptr);
    };
    const auto index = [&](Role r) { // 0-based; -1 when gone
        const UnitStack::Node* n = node(r);
        return n ? ScenarioState::PositionOf(stack, n) - 1 : -1;
    };
    const auto positions = [&](std::initializer_list<Role> roles) {
        std::vector<std::int32_t> p;
        for (const Role r : roles)
            p.push_back(index(r) + 1);
        return p;
    };
    const auto eliminate = [&](Role r) {
        return [&, r] { b.EliminateUnit(kHex.x, kHex.y, node(r)); };
    };
    const auto splitRifles = [&] {
        // In the rifles' condition, so that the squad may take the piece up into them again.
        UnitStack::Node* rifles = node(kRifles);
        UnitStack::Node* piece = b.SplitOff(rifles, kHex.x, kHex.y, rifles->value.condition);
        ASSERT_NE(piece, nullptr);
        unit[kPiece] = piece->value.serial;
    };
    const auto pickUpPiece = [&] {
        // The squad takes the piece lying at the head: it joins the squad's rifles.
        std::vector<std::int32_t> p = positions({kPiece, kSquad});
        int count = static_cast<int>(p.size());
        String refusal;
        b.LoadUnits(refusal, kHex.x, kHex.y, p.data(), count);
        EXPECT_STREQ(refusal.c_str(), "");
        EXPECT_EQ(node(kPiece), nullptr) << "the piece did not join the rifles";
    };
    struct Row {
        const char* name;
        bool pieceAhead; // a piece of the rifles lies at the head before the click
        Role clicked;
        std::function<void()> change; // the rules' calls while the click waits
        std::vector<Role> toggled;
    };
    const Row rows[] = {
        {"the clicked unit eliminated", false, kMg, eliminate(kMg), {}},
        {"the clicked unit moved off",
         false,
         kLieutenant,
         [&] {
             std::vector<std::int32_t> p = positions({kLieutenant, kCarbine});
             b.MoveUnits(kHex.x, kHex.y, empty->x, empty->y, p.data(), 2, true);
         },
         {}},
        {"a unit before it lost", false, kLieutenant, eliminate(kRocket), {kLieutenant, kCarbine}},
        {"the stack re-sorted",
         false,
         kRifles,
         [&] {
             std::vector<std::int32_t> p = positions({kLieutenant, kCarbine});
             b.MoveToTop(kHex.x, kHex.y, p.data(), 2);
         },
         {kRifles}},
        {"a piece of the clicked type split off ahead of it",
         false,
         kRifles,
         splitRifles,
         {kRifles}},
        {"that piece then eliminated", true, kRifles, eliminate(kPiece), {kRifles}},
        {"a piece merged into the clicked one", true, kPiece, splitRifles, {kPiece}},
        {"the clicked piece picked up into the squad's rifles", true, kPiece, pickUpPiece, {}},
        {"a piece picked up into the clicked rifles", true, kRifles, pickUpPiece, {kRifles}},
    };

    // The screen point of the middle of a unit's card; none when it has no card in the row.
    const auto cardCentre = [&](Role r) -> std::optional<wxPoint> {
        const std::optional<Rect> card = CardOnScreen(index(r));
        if (!card)
            return std::nullopt;
        return CardMiddle(*card);
    };
    const wxPoint away = OnScreen(*empty);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> selected[2];
        Surface shown[2];
        for (const bool inWait : {false, true}) {
            SCOPED_TRACE(inWait ? "the click held while the stack changes"
                                : "the stack changed, then the click");
            stack = original;
            b.StackAt(empty->x, empty->y).Clear();
            for (int r = 0; r < kRoles; ++r)
                unit[r] = 0;
            for (int r = 0; r < kPiece; ++r)
                for (const PlacedUnit& u : stack)
                    if (u.type->Id() == kTypes[r])
                        unit[r] = u.serial;
            if (row.pieceAhead) {
                ASSERT_NO_FATAL_FAILURE(splitRifles());
            }
            frame->SelectHex(kHex.x, kHex.y);
            RunEventsFor(50);
            ASSERT_TRUE(panel.SelectedIndexes().empty());
            const std::optional<wxPoint> at = cardCentre(row.clicked);
            ASSERT_TRUE(at) << "the clicked unit has no card";
            bool released = false;
            wxWindow* area = frame->PanelWindow()->DrawingArea();
            const auto onUp = [&](wxMouseEvent& e) {
                released = true;
                e.Skip();
            };
            area->Bind(wxEVT_LEFT_UP, onUp);
            const auto change = [&] {
                row.change();
                frame->RedrawHexAndPanel(kHex.x, kHex.y); // as the frame shows a result
            };
            if (inWait) {
                ASSERT_TRUE(Play(
                    true,
                    [&] {
                        QuietInput::MoveMouse(*at);
                        QuietInput::ClickLeft();
                    },
                    nullptr, change, [&] { return released; }));
                EXPECT_GT(heldInWait, 0u) << "the click was not held";
            } else {
                change();
                RunEventsFor(50);
                if (const std::optional<wxPoint> now = cardCentre(row.clicked)) {
                    QuietInput::MoveMouse(*now);
                    QuietInput::ClickLeft();
                    EXPECT_TRUE(RunEventsUntil([&] { return released; }, 3000));
                }
            }
            area->Unbind(wxEVT_LEFT_UP, onUp);
            std::vector<int> expected;
            for (const Role r : row.toggled)
                expected.push_back(index(r));
            EXPECT_TRUE(RunEventsUntil([&] { return panel.SelectedIndexes() == expected; }, 3000))
                << "selected " << ::testing::PrintToString(panel.SelectedIndexes()) << ", not "
                << ::testing::PrintToString(expected);
            QuietInput::MoveMouse(away);
            RunEventsFor(100);
            selected[inWait] = panel.SelectedIndexes();
            shown[inWait] = GrabClientArea(frame->PanelWindow()->DrawingArea());
        }
        EXPECT_EQ(selected[1], selected[0]);
        EXPECT_EQ(DifferingPixels(shown[1], shown[0]), 0) << "the panels differ on the screen";
    }
    CloseFrame();
}

} // namespace
