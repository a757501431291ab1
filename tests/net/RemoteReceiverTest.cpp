// Executing command messages on the demo battle: the whole message or nothing.
#include "net/RemoteReceiver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/HexFeature.h"
#include "net/BattleChecksum.h"
#include "net/MessageTexts.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {
namespace {

// Keeps what a message made the receiver show, as lists and counters that a test reads after the
// run. They only grow, so a test that runs several messages clears them or looks at the last
// entry.
class ChatView : public RecordingView {
public:
    void ShowChat(bool, bool, const std::string& text) override { chat.push_back(text); }
    void PlayRallySound(const HexPos&, std::int32_t) override { ++rallies; }
    HexPos SelectedHex() const override { return selected; }
    void ShowHexInPanel(const HexPos& h) override { panelShows.push_back(h); }
    void RedrawMap() override { ++mapRedraws; }
    std::vector<std::string> chat;
    int rallies = 0;
    HexPos selected;
    std::vector<HexPos> panelShows;
    int mapRedraws = 0;
};

// gtest builds a new fixture for each test, so changes to the battle last from one message to the
// next within a test but never reach another test.
class RemoteReceiverTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test works on a battle that did
    // not load.
    void SetUp() override { ASSERT_TRUE(peer.loaded); }
    RemoteReceiver::Result Run(const std::string& text) { return receiver.Execute(text); }
    // Scans column by column, so the result is the lowest x that holds units and, within it, the
    // lowest y. Without any units it returns a default HexPos.
    HexPos HexWithUnits() const {
        for (std::int32_t x = 0; x < peer.battle.Width(); ++x)
            for (std::int32_t y = 0; y < peer.battle.Height(); ++y)
                if (peer.battle.HexHasUnits(x, y))
                    return {x, y};
        return {};
    }
    // The hex as its record text. It serves as a snapshot to compare with and as a valid record to
    // put into a message.
    std::string StateText(const HexPos& h) const {
        std::ostringstream out;
        peer.battle.WriteHexState(out, h);
        return out.str();
    }

    // The order of these members matters: they are built from top to bottom, and the peer needs
    // the hub, while the receiver needs parts of the peer and the view.
    MemoryHub hub;
    Peer peer{hub, kHostPlayer};
    ChatView view;
    RemoteReceiver receiver{peer.battle, peer.modes, peer.roster, view};
};

// 'b' shows the hex in the unit panel again only when it is the map's selected hex.
TEST_F(RemoteReceiverTest, AnObjectiveShowsItsHexInThePanelOnlyWhenSelected) {
    const HexPos h = HexWithUnits();
    ASSERT_FALSE(h.IsNone());
    // The owner is the nation of the first unit on the hex, so the message names a nation that is
    // present in this battle.
    const std::int32_t nation = peer.battle.StackAt(h.x, h.y).Head()->value.type->Nation();
    peer.battle.fileVersion = 7; // the owner travels
    const std::string text = MessageTexts::Numbers('b', {h.x, h.y, 5, nation});
    const struct {
        const char* what;
        HexPos selected;
        std::size_t shows;
    } cases[] = {
        {"the selected hex", h, 1},
        {"another hex selected", {h.x == 0 ? 1 : 0, h.y}, 0},
        {"nothing selected", HexPos::None(), 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        view.selected = row.selected;
        // The same view serves every row. Without this the one show of the first row would still
        // be counted in the second, which expects 0.
        view.panelShows.clear();
        ASSERT_TRUE(Run(text).ok);
        // The objective must be set in every row, also when the panel stays untouched.
        EXPECT_EQ(peer.battle.objectives.At(h.x, h.y).value, 5);
        EXPECT_EQ(view.panelShows.size(), row.shows);
    }
}

// A move onto or out of a cratered hex draws the whole map again, as a hex state does; a
// move between plain hexes does not.
TEST_F(RemoteReceiverTest, AMoveOfACrateredHexRedrawsTheMap) {
    const HexPos a = HexWithUnits();
    // A neighbour in the same column: y 4 gives 3, and y 0 gives 1 because -1 would be off the
    // map.
    const HexPos b(a.x, a.y == 0 ? 1 : a.y - 1);
    const struct {
        const char* what;
        bool crateredA, crateredB;
        int redraws;
    } cases[] = {
        {"plain hexes", false, false, 0},
        {"from a cratered hex", true, false, 1},
        {"onto a cratered hex", false, true, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        AiControl& battle = peer.battle;
        // Both hexes are set or cleared in each row, since the battle carries over: the third row
        // needs the crater that the second put on hex A gone again.
        for (const auto& [hex, on] : {std::pair{a, row.crateredA}, std::pair{b, row.crateredB}})
            on ? battle.SetHexFeature(hex.x, hex.y, HexFeature::kCratered)
               : battle.ClearHexFeature(hex.x, hex.y, HexFeature::kCratered);
        const std::string text = MessageTexts::Move(battle, a, b);
        view.mapRedraws = 0;
        ASSERT_TRUE(Run(text).ok);
        EXPECT_EQ(view.mapRedraws, row.redraws);
    }
}

// The two failing messages come first, while hex A still has its units; the valid one then empties
// it. substr(1) drops the second 'x', because only the start of the message carries the opcode.
TEST_F(RemoteReceiverTest, AMoveWhoseSecondHexFailsChangesNeitherHex) {
    const HexPos a = HexWithUnits();
    const HexPos b(a.x, a.y == 0 ? 1 : a.y - 1);
    const std::string before = StateText(a);
    // Hex A emptied, hex B's record broken half way.
    const auto r = Run(MessageTexts::Numbers('x', {a.x, a.y}) + " 0 0 0 -1 0 0 0\n" +
                       MessageTexts::Numbers('x', {b.x, b.y}).substr(1) + " 1 999999");
    // Hex A's record is complete and would empty the hex by itself, so unchanged units show that a
    // failure in the second record also holds back the first.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(StateText(a), before);
    // Hex B off the map: nothing read at all.
    EXPECT_FALSE(
        Run(MessageTexts::Numbers('x', {a.x, a.y}) + " 0 0 0 -1 0 0 0\n-5 -5 0 0 0 -1 0 0 0").ok);
    EXPECT_EQ(StateText(a), before);
    // The whole message applies.
    EXPECT_TRUE(Run(MessageTexts::Numbers('x', {a.x, a.y}) + " 0 0 0 -1 0 0 0\n" +
                    MessageTexts::Numbers('x', {b.x, b.y}).substr(1) + " " + before)
                    .ok);
    EXPECT_FALSE(peer.battle.HexHasUnits(a.x, a.y));
}

TEST_F(RemoteReceiverTest, EntryNumbersSelectTheLastOrNothing) {
    // Generic, because the lists hold different entry types; it needs only Head() and next.
    const auto count = [](const auto& list) {
        int n = 0;
        for (auto* p = list.Head(); p; p = p->next)
            ++n;
        return n;
    };
    const int reinforcements = count(peer.battle.reinforcements);
    const int withdrawals = count(peer.battle.withdrawals);
    peer.battle.releases.Append(ReleaseEntry{});
    peer.battle.releases.Append(ReleaseEntry{});
    // Counted after the two appends, so taking both away again must give this number less 2.
    const int releases = count(peer.battle.releases);
    EXPECT_TRUE(Run("i9999").ok); // beyond the list: succeeds, changes nothing
    EXPECT_TRUE(Run("w9999").ok);
    EXPECT_EQ(count(peer.battle.reinforcements), reinforcements);
    EXPECT_EQ(count(peer.battle.releases), releases);
    // 'w' takes away the release entry a phase start carried out, never a withdrawal entry:
    // those stay for their turn.
    EXPECT_TRUE(Run("w0").ok);
    EXPECT_TRUE(Run("w1").ok);
    EXPECT_EQ(count(peer.battle.releases), releases - 2);
    EXPECT_EQ(count(peer.battle.withdrawals), withdrawals);
    // Unlike 'i' and 'w', which succeed without effect when the number is beyond the list.
    EXPECT_FALSE(Run("r9999").ok); // no such group fails
    // Only a battle that has reinforcements can show one arriving.
    if (reinforcements > 0) {
        EXPECT_TRUE(Run("i0").ok); // the last one arrives
        EXPECT_EQ(count(peer.battle.reinforcements), reinforcements - 1);
    }
    EXPECT_FALSE(Run("i-1").ok);
}

TEST_F(RemoteReceiverTest, CuesAndTexts) {
    const HexPos h = HexWithUnits();
    EXPECT_TRUE(Run(MessageTexts::WithText('F', {h.x, h.y}, "")).ok);
    EXPECT_FALSE(Run("F-1 0 Hit").ok);
    // A rally not shown (plain play shows nothing remote) succeeds and pauses a replay.
    const auto j = Run(MessageTexts::Numbers('J', {h.x, h.y, 0}));
    EXPECT_TRUE(j.ok);
    EXPECT_EQ(j.pause, 500);
    EXPECT_EQ(view.rallies, 0);
    EXPECT_FALSE(Run("J-1 0 0").ok);
    // Chat is cut at 1023 bytes and loses its control characters.
    EXPECT_TRUE(Run("c00" + std::string(1500, 'a') + "\x07").ok);
    ASSERT_EQ(view.chat.size(), 1u);
    EXPECT_EQ(view.chat[0].size(), RemoteReceiver::kMaxChat);
    EXPECT_TRUE(Run("A0").ok);
    EXPECT_EQ(view.messages.back(), "Timer has been canceled");
    EXPECT_TRUE(Run("A30").ok);
    EXPECT_EQ(view.messages.back(), "Timer has been set to 30 minutes");
    // The receiver was given the peer's modes, so the new limit shows there as well as in the
    // message.
    EXPECT_EQ(peer.modes.turnTimerMinutes, 30);
    EXPECT_TRUE(Run("kab12").ok);
    EXPECT_EQ(receiver.SessionKey(), "ab12");
    // RemoteMessage::Parse refuses such a text, yet Execute reports success for it.
    EXPECT_TRUE(Run("#anything").ok); // an unknown opcode is passed over
}

TEST_F(RemoteReceiverTest, AStateThatFailsOrNamesUnsafePathsChangesNothing) {
    std::ostringstream battle;
    peer.battle.WriteBattle(battle);
    const std::string text = battle.str();
    // One number stands for the whole battle, so a single comparison after each attempt shows
    // whether anything changed.
    const std::uint64_t before = BattleChecksum(peer.battle);
    const std::string map = "demo.map";
    const std::size_t at = text.find(map);
    // Stops the test if the map name is not in the text; replace() would throw at npos.
    ASSERT_NE(at, std::string::npos);
    for (const std::string bad : {"/etc/passwd", "../demo.map", "maps/../../demo.map"}) {
        std::string unsafe = text;
        unsafe.replace(at, map.size(), bad);
        EXPECT_FALSE(Run("s0\n" + unsafe).ok) << bad;
        EXPECT_EQ(BattleChecksum(peer.battle), before);
    }
    EXPECT_FALSE(Run("s0\n" + text.substr(0, text.size() / 2)).ok);
    EXPECT_EQ(BattleChecksum(peer.battle), before);
    // The unaltered text loads, so the refusals above come from the path or the cut and not from
    // the text itself. Loading a battle's own state leaves its checksum as it was.
    EXPECT_TRUE(Run("s0\n" + text).ok);
    EXPECT_EQ(BattleChecksum(peer.battle), before);
}

// Two dots are refused only as a whole path component, between slashes or backslashes or at an
// end: "a/.." fails, while "a..b.map" and "..x/y" pass. A leading separator or a drive prefix
// fails too, and the empty path passes.
TEST(RemoteReceiverPaths, SafeDataPaths) {
    for (const char* ok : {"", "demo.map", "maps/demo.map", "a..b.map", "..x/y"})
        EXPECT_TRUE(RemoteReceiver::IsSafeDataPath(ok)) << ok;
    for (const char* bad :
         {"/demo.map", "\\demo.map", "C:demo.map", "..", "../x", "a/../b", "a\\..\\b", "a/.."})
        EXPECT_FALSE(RemoteReceiver::IsSafeDataPath(bad)) << bad;
}

} // namespace
} // namespace session_test
