// E-mail turns and recordings through the main frame's own menus, by real key presses: File >
// Open of an e-mail battle file (the replay question answered Yes), File > Replay... of a
// recording, Esc and Mode > Restart Replay. The file dialogs are answered by the test; the
// replay runs on the frame's own timer. What happened is read off the screen: the hexes a
// unit left and entered, and the message line's control suffix.

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/HexsideSet.h"
#include "net/BattleChecksum.h"
#include "platform/Surface.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

constexpr int kFile = 'f', kTurn = 't', kMode = 'm';

// A stack's move into an empty neighbouring hex.
struct Move {
    HexPos from, to;
};

class MainFrameReplayTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        settings.SetInt("Options", "blink", 0); // the hot spot stays as it is drawn
    }
    void OpenFrame(const std::string& line) {
        Open(Line(line));
        frame->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
            menuOpen_ = true;
            e.Skip();
        });
        frame->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
            menuOpen_ = false;
            e.Skip();
        });
        frame->Raise();
    }

    // ---- Acting by X events --------------------------------------------------------------
    // Keys go to the window under the pointer (the display has no window manager).
    // The key is sent once the pointer is over the frame and any menu's grab is gone.
    void Key(int key, int modifiers = wxMOD_NONE) {
        const wxPoint p = frame->GetStatusBar()->GetScreenRect().GetPosition() + wxPoint(40, 8);
        sim_.MouseMove(p);
        RunEventsUntil([&] { return wxGetMousePosition() == p && !menuOpen_; }, 2000);
        sim_.Char(key, modifiers);
    }
    // A menu opened with Alt and its mnemonic, then its item's mnemonic.
    void MenuItem(int menu, int item) {
        ASSERT_TRUE(RunEventsUntil([&] { return !menuOpen_; }));
        Key(menu, wxMOD_ALT);
        ASSERT_TRUE(RunEventsUntil([&] { return menuOpen_; }, 5000)) << "menu " << char(menu);
        sim_.Char(item);
        ASSERT_TRUE(RunEventsUntil([&] { return !menuOpen_; }, 5000));
    }

    // ---- Reading the screen --------------------------------------------------------------
    // The square of 2 x 12 pixels around a hex's centre as the screen shows it.
    Surface HexPicture(const HexPos& h) const {
        const GameMapView& m = frame->Map();
        const wxWindow* area = frame->MapWindow()->DrawingArea();
        const wxPoint origin =
            area->ClientToScreen(wxPoint(m.HexCentreX(h.x, h.y) - m.ScrollOffsetX() - kHalf,
                                         m.HexCentreY(h.x, h.y) - m.ScrollOffsetY() - kHalf));
        return GrabScreenRect(Rect::FromSize(origin.x, origin.y, 2 * kHalf, 2 * kHalf));
    }
    static int Differing(const Surface& a, const Surface& b) {
        if (a.IsEmpty() || b.IsEmpty())
            return -1;
        int n = 0;
        for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
            for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
                n += (a.Pixel(x, y) & kColourMask) != (b.Pixel(x, y) & kColourMask);
        return n;
    }
    // Waits until the screen shows the hex as in the picture (same) or plainly not (a unit
    // came or went).
    bool ShowsAs(const HexPos& h, const Surface& picture, bool same, int timeoutMs = 5000) {
        return RunEventsUntil(
            [&] {
                const int d = Differing(HexPicture(h), picture);
                return same ? d == 0 : d > kChanged;
            },
            timeoutMs);
    }
    bool OnScreen(const HexPos& h) const {
        const GameMapView& m = frame->Map();
        const wxSize area = frame->MapWindow()->DrawingArea()->GetClientSize();
        const int x = m.HexCentreX(h.x, h.y) - m.ScrollOffsetX();
        const int y = m.HexCentreY(h.x, h.y) - m.ScrollOffsetY();
        return x > 2 * kHalf && y > 2 * kHalf && x < area.x - 2 * kHalf && y < area.y - 2 * kHalf;
    }
    std::string MessageLine() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    bool LineEndsWith(const std::string& suffix) const {
        const std::string line = MessageLine();
        return line.size() >= suffix.size() &&
               line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    bool Asked(const std::string& text) const {
        for (const auto& m : prompts.Messages())
            if (m.text == text)
                return true;
        return false;
    }

    // ---- The battle ------------------------------------------------------------------------
    // Moves of stacks of the side into empty neighbours, all on the screen (nearest the map
    // view's middle first), no two sharing a hex or a neighbour.
    std::vector<Move> StackMoves(std::int32_t side, std::size_t count) const {
        const AiControl& b = frame->Battle();
        std::vector<Move> found;
        for (std::int32_t y = 0; y < b.map.Height(); ++y)
            for (std::int32_t x = 0; x < b.map.Width(); ++x) {
                if (b.StackAt(x, y).Count() == 0 || b.HexOwnerSide(x, y) != side ||
                    !OnScreen(HexPos(x, y)))
                    continue;
                for (std::int32_t d = HexsideSet::N; d <= HexsideSet::NW; d <<= 1) {
                    std::int32_t nx = 0, ny = 0;
                    if (b.map.Neighbour(d, x, y, nx, ny) && b.StackAt(nx, ny).Count() == 0 &&
                        OnScreen(HexPos(nx, ny))) {
                        found.push_back({HexPos(x, y), HexPos(nx, ny)});
                        break;
                    }
                }
            }
        const wxSize area = frame->MapWindow()->DrawingArea()->GetClientSize();
        const auto offCentre = [&](const HexPos& h) {
            const GameMapView& m = frame->Map();
            const long dx = m.HexCentreX(h.x, h.y) - m.ScrollOffsetX() - area.x / 2;
            const long dy = m.HexCentreY(h.x, h.y) - m.ScrollOffsetY() - area.y / 2;
            return dx * dx + dy * dy;
        };
        std::stable_sort(found.begin(), found.end(), [&](const Move& a, const Move& c) {
            return offCentre(a.from) < offCentre(c.from);
        });
        std::vector<Move> moves;
        const auto near = [&moves](const HexPos& h) {
            for (const Move& m : moves)
                for (const HexPos& o : {m.from, m.to})
                    if (std::abs(o.x - h.x) <= 2 && std::abs(o.y - h.y) <= 2)
                        return true;
            return false;
        };
        for (const Move& m : found)
            if (moves.size() < count && !near(m.from) && !near(m.to))
                moves.push_back(m);
        return moves;
    }
    // Carries the move of the whole stack out on the battle and redraws both hexes;
    // broadcast, it goes into the mode's log as a player's move does.
    void Carry(const HexPos& from, const HexPos& to, bool broadcast) {
        std::vector<std::int32_t> positions;
        for (std::size_t i = 0; i < frame->Battle().StackAt(from.x, from.y).Count(); ++i)
            positions.push_back(static_cast<std::int32_t>(i + 1));
        frame->Battle().MoveUnits(from.x, from.y, to.x, to.y, positions.data(),
                                  static_cast<std::int32_t>(positions.size()), false);
        if (broadcast)
            frame->BroadcastMove(from, to);
        frame->Map().RedrawHex(from.x, from.y);
        frame->Map().RedrawHex(to.x, to.y);
    }
    // The map view centred on the side's units.
    void CentreOnSide(std::int32_t side) {
        const AiControl& b = frame->Battle();
        long sx = 0, sy = 0, n = 0;
        for (std::int32_t y = 0; y < b.map.Height(); ++y)
            for (std::int32_t x = 0; x < b.map.Width(); ++x)
                if (b.StackAt(x, y).Count() > 0 && b.HexOwnerSide(x, y) == side) {
                    sx += x, sy += y, ++n;
                }
        if (n > 0)
            frame->CenterOnHex(static_cast<int>(sx / n), static_cast<int>(sy / n), true);
        RunEventsFor(100);
    }
    struct Pictures {
        Surface occupied, empty; // the move's from hex before it, its to hex before it
    };
    Pictures Before(const Move& m) const { return {HexPicture(m.from), HexPicture(m.to)}; }

    static constexpr int kHalf = 12;
    static constexpr int kChanged = 20; // pixels: a unit's counter, not a stray pixel

    wxUIActionSimulator sim_;
    bool menuOpen_ = false;
};

// Side 0 moves a unit and ends its phase: the turn goes into an e-mail file (Save As asks
// its name). The window is put back to the turn's start; File > Open reads the file, Yes
// watches the replay, which runs to its end on the frame's timer; the new turn is side 1's
// and shows the unit where the file has it.
TEST_F(MainFrameReplayTest, AnEmailFileOpenedIsReplayedOnYesAndItsNewTurnResumes) {
    OpenFrame("-e demo.scn");
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    ASSERT_FALSE(frame->Battle().title.str().empty());
    ASSERT_EQ(frame->Battle().turn.side, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return LineEndsWith(" (Local Control)"); })) << MessageLine();
    CentreOnSide(0);
    const std::vector<Move> moves = StackMoves(0, 1);
    ASSERT_EQ(moves.size(), 1u) << "no stack of side 0 with an empty neighbour on screen";
    const Move move = moves[0];
    const Pictures before = Before(move);
    Carry(move.from, move.to, true);
    ASSERT_TRUE(ShowsAs(move.to, before.empty, false)) << "the moved unit is not drawn";
    frame->BroadcastRally(move.to, 0); // the replay pauses after it

    const std::string file = (folder / "turn.bte").string();
    dialogs.Script(file);
    MenuItem(kTurn, 'n'); // Next: the phase ends, the turn is saved for side 1
    ASSERT_TRUE(RunEventsUntil([&] { return std::filesystem::exists(file); }, 10000));
    EXPECT_TRUE(Asked("End of Play-By-E-Mail local control"));
    EXPECT_TRUE(Asked("Battle file is ready to be E-Mailed to your opponent"));
    ASSERT_TRUE(RunEventsUntil([&] { return LineEndsWith(" (Remote Control)"); })) << MessageLine();
    const std::size_t movedUnits = frame->Battle().StackAt(move.to.x, move.to.y).Count();

    // This screen shows the turn's start again: the unit back where it was.
    Carry(move.to, move.from, false);
    frame->SetModified(false);
    ASSERT_TRUE(ShowsAs(move.from, before.occupied, true));
    ASSERT_TRUE(ShowsAs(move.to, before.empty, true));

    dialogs.Script(file);
    prompts.Script(MessageResult::Yes); // "Do you want to see the Allied battle replay?"
    MenuItem(kFile, 'o');
    ASSERT_EQ(dialogs.Dialogs().back().type.filter, "PBEM Battle Files (*.bte)|*.bte|");
    ASSERT_TRUE(RunEventsUntil([&] { return Asked("End of Battle Replay"); }, 15000))
        << "the replay never ended";
    bool asked = false;
    for (const auto& m : prompts.Messages())
        if (m.caption == "Replay Message" && m.buttons == MessageButtons::YesNoCancel)
            asked = true;
    EXPECT_TRUE(asked) << "no replay question";
    // The new turn: side 1 plays here, the unit where the file has it.
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            return !frame->IsReplaying() && !frame->GetTurnBox().IsOpen() &&
                   LineEndsWith(" (Local Control)");
        },
        10000))
        << MessageLine();
    EXPECT_EQ(frame->LocalSide(), 1);
    // (Side 1's phase start ran here, not on side 0's machine: the battle is the file's
    // with that phase start's changes.)
    EXPECT_EQ(frame->Battle().StackAt(move.to.x, move.to.y).Count(), movedUnits);
    EXPECT_EQ(frame->Battle().StackAt(move.from.x, move.from.y).Count(), 0u);
    ASSERT_TRUE(OnScreen(move.from) && OnScreen(move.to));
    EXPECT_TRUE(ShowsAs(move.to, before.empty, false)) << "the unit is not shown where it went";
    EXPECT_TRUE(ShowsAs(move.from, before.occupied, false)) << "the unit is still shown";
    // The turn's working files are the run's own, in a folder no one else may enter.
    namespace fs = std::filesystem;
    const fs::path work = frame->WorkingFolder();
    EXPECT_NE(work, fs::current_path());
    EXPECT_TRUE(fs::exists(work / "pbemail.xxx"));
    EXPECT_TRUE(fs::exists(work / "pbemail.yyy"));
    EXPECT_EQ(fs::status(work).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

// A recording of two moves with pauses between them, played by File > Replay...: Esc during
// a pause stops it after the first move (the second hex stays empty on the screen), Mode >
// Restart Replay runs it on to its end.
TEST_F(MainFrameReplayTest, ARecordingReplaysPausesOnEscAndRestartsFromTheModeMenu) {
    OpenFrame("demo.scn");
    ASSERT_FALSE(frame->Battle().title.str().empty());
    const std::int32_t side = frame->Battle().turn.side;
    CentreOnSide(side);
    const std::vector<Move> moves = StackMoves(side, 2);
    ASSERT_EQ(moves.size(), 2u) << "no two stacks with empty neighbours on screen";
    const Pictures first = Before(moves[0]), second = Before(moves[1]);

    const std::string recording = (folder / "battle.btr").string();
    dialogs.Script(recording);
    MenuItem(kMode, 'r'); // Record Battle
    ASSERT_EQ(frame->Mode(), GameMode::kRecord);
    Carry(moves[0].from, moves[0].to, true);
    // 500 ms each in the replay: a pause of 6 s, long enough for the Esc key to arrive on a
    // loaded machine while the replay still waits.
    for (int i = 0; i < 12; ++i)
        frame->BroadcastRally(moves[0].to, 0);
    Carry(moves[1].from, moves[1].to, true);
    const std::uint64_t recorded = BattleChecksum(frame->Battle());
    MenuItem(kMode, 'r'); // Record Battle again ends the recording
    ASSERT_EQ(frame->Mode(), GameMode::kNone);

    // Back to the start on this screen.
    Carry(moves[1].to, moves[1].from, false);
    Carry(moves[0].to, moves[0].from, false);
    frame->SetModified(false);
    for (const auto& [m, p] : {std::pair{moves[0], first}, std::pair{moves[1], second}}) {
        ASSERT_TRUE(ShowsAs(m.from, p.occupied, true));
        ASSERT_TRUE(ShowsAs(m.to, p.empty, true));
    }

    dialogs.Script(recording);
    MenuItem(kFile, 'r');
    ASSERT_EQ(dialogs.Dialogs().back().type.filter, "Replay Files (*.btr)|*.btr|");
    // Paused after the first move: Esc.
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            return frame->IsReplaying() && frame->FrameTimerRunning(ModeFrame::kReplayTimer) &&
                   Differing(HexPicture(moves[0].to), first.empty) > kChanged;
        },
        10000))
        << "the replay did not show the first move";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->FrameTimerRunning(ModeFrame::kReplayTimer); }))
        << "Esc did not stop the replay's timer";
    EXPECT_TRUE(frame->IsReplaying()) << "Esc only pauses a replay in plain play";
    EXPECT_TRUE(ShowsAs(moves[1].to, second.empty, true)) << "the second move was replayed";
    EXPECT_TRUE(ShowsAs(moves[1].from, second.occupied, true));
    EXPECT_FALSE(Asked("End of Battle Replay"));

    MenuItem(kMode, 'p'); // Restart Replay
    ASSERT_TRUE(RunEventsUntil([&] { return Asked("End of Battle Replay"); }, 30000))
        << "the replay never ended";
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->IsReplaying(); }));
    EXPECT_EQ(BattleChecksum(frame->Battle()), recorded);
    EXPECT_TRUE(ShowsAs(moves[1].to, second.empty, false)) << "the second move is not shown";
    EXPECT_TRUE(ShowsAs(moves[1].from, second.occupied, false));
    EXPECT_TRUE(ShowsAs(moves[0].to, first.empty, false));
}

} // namespace
