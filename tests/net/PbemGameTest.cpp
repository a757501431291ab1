// Play by e-mail and hot-seat through files: two machines play a turn each, plain,
// enciphered and hot-seat; bad files are refused whole; passwords are kept hashed.
#include "net/PbemGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "common/Random.h"
#include "net/PbemFile.h"
#include "platform/net/PasswordHash.h"
#include "tests/net/PbemTestSupport.h"

namespace session_test {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TurnCase {
    const char* name;
    GameMode mode;
    bool encrypt;
};

class PbemTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PbemTurns, TwoMachinesPlayATurnEachThroughFiles) {
    const TurnCase& c = GetParam();
    PbemMachine a("pbem-a", c.mode), b("pbem-b", c.mode);
    ASSERT_TRUE(a.loaded && b.loaded);
    b.modes.localSide = 1;

    // A plays side 0's turn and writes the file for B.
    a.passwords = {"alpha"};
    a.PlayTurn();
    const std::uint64_t afterA = BattleChecksum(a.battle);
    const std::string fileA = a.WriteFile(c.encrypt);
    EXPECT_EQ(fileA.rfind(c.encrypt ? PbemFile::kEncipheredHeader : PbemFile::kHeader, 0), 0u);
    EXPECT_EQ(a.asked, c.encrypt ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
    if (c.mode == GameMode::kEmail) {
        EXPECT_EQ(a.messages.back(), "Battle file is ready to be E-Mailed to your opponent");
    }
    if (c.encrypt) {
        EXPECT_EQ(fileA.find("alpha"), std::string::npos);
    }

    // B reads it (side 1 has no password yet), watches A's turn and resumes.
    ASSERT_TRUE(b.ReadFile(fileA)) << b.game.Refusal();
    EXPECT_TRUE(b.asked.empty());
    EXPECT_EQ(b.modes.localSide, 1);
    ASSERT_EQ(b.questions.size(), 1u);
    if (c.mode == GameMode::kHotSeat) {
        EXPECT_EQ(b.messages.back().rfind("Ready for ", 0), 0u);
    }
    ASSERT_EQ(b.replayPath, b.game.LogPath());
    ASSERT_TRUE(b.WatchReplay());
    EXPECT_GT(b.replayed, 2u);
    EXPECT_EQ(BattleChecksum(b.battle), afterA) << "the replay's end is the file's battle";
    ASSERT_TRUE(b.game.Resume(true, false)) << b.game.Refusal();
    EXPECT_EQ(BattleChecksum(b.battle), afterA);
    EXPECT_FALSE(b.modes.completed);
    EXPECT_EQ(b.phaseBegins, 1);
    // The new turn's log starts with the state.
    EXPECT_EQ(Slurp(b.game.LogPath()).substr(0, 2), "s1");

    // B plays side 1's turn and writes back; A reads it with its password.
    b.passwords = {"bravo"};
    b.PlayTurn();
    const std::uint64_t afterB = BattleChecksum(b.battle);
    const std::string fileB = b.WriteFile(false); // the option off: the file read decides
    EXPECT_EQ(fileB.rfind(c.encrypt ? PbemFile::kEncipheredHeader : PbemFile::kHeader, 0), 0u);
    a.answer = PbemGame::ReplayAnswer::kYes;
    a.passwords = {"alpha"};
    ASSERT_TRUE(a.ReadFile(fileB)) << a.game.Refusal();
    EXPECT_EQ(a.asked.size(), c.encrypt ? 2u : 0u);
    ASSERT_TRUE(a.WatchReplay());
    EXPECT_EQ(BattleChecksum(a.battle), afterB);
    ASSERT_TRUE(a.game.Resume(true, false));
    EXPECT_EQ(a.modes.localSide, 0);
    EXPECT_EQ(a.battle.turn.side, 0);
    if (c.encrypt) {
        EXPECT_TRUE(IsPasswordHash(a.game.SideKey(0)));
        EXPECT_TRUE(IsPasswordHash(a.game.SideKey(1)));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PbemTurns,
                         ::testing::Values(TurnCase{"plain", GameMode::kEmail, false},
                                           TurnCase{"enciphered", GameMode::kEmail, true},
                                           TurnCase{"hotseat", GameMode::kHotSeat, false}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string BattleText(const AiControl& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

// What a read of the turn's state and the new turn's change of view give a battle of the
// scenario: the battle that a machine resumes from an e-mail file must be this one.
void ExpectFreshReadOfState(const PbemMachine& m, const std::string& scenario) {
    AiControl fresh;
    fresh.SetDataFolder(kRunDir);
    fresh.SetScenarioFolder(kRunDir);
    const AiSideControl sides[2] = {};
    ASSERT_TRUE(fresh.StartScenarioFile(kRunDir + "/" + scenario, sides, 0));
    std::istringstream in(Slurp(m.game.StatePath()));
    ASSERT_TRUE(fresh.ReadBattle(in, true));
    const AiSideControl side0 = fresh.SideControl(0), side1 = fresh.SideControl(1);
    fresh.SetFogOfWar(0, side1.fog != 0);
    fresh.SetFogOfWar(1, side0.fog != 0);
    EXPECT_EQ(BattleChecksum(m.battle), BattleChecksum(fresh));
    EXPECT_EQ(BattleText(m.battle), BattleText(fresh));
    EXPECT_EQ(m.battle.params.Values(), fresh.params.Values());
    EXPECT_EQ(m.battle.map.Checksum(), fresh.map.Checksum());
}

class PbemResumedBattle : public ::testing::TestWithParam<const char*> {};

// The reader checks the file's battle in a scratch battle and the resumed battle takes it
// over from there: the same battle as a read of the turn's state, whether the replay was
// watched or not, on a battle that had played before.
TEST_P(PbemResumedBattle, EqualsAFreshReadOfTheTurnsState) {
    PbemMachine a("pbem-a", GameMode::kEmail, GetParam()),
        b("pbem-b", GameMode::kEmail, GetParam());
    ASSERT_TRUE(a.loaded && b.loaded);
    b.modes.localSide = 1;
    a.PlayTurn();
    b.answer = PbemGame::ReplayAnswer::kNo;
    ASSERT_TRUE(b.ReadFile(a.WriteFile(true))) << b.game.Refusal();
    ExpectFreshReadOfState(b, GetParam());
    EXPECT_EQ(BattleChecksum(b.battle), BattleChecksum(a.battle));

    b.PlayTurn();
    a.answer = PbemGame::ReplayAnswer::kYes;
    ASSERT_TRUE(a.ReadFile(b.WriteFile(false))) << a.game.Refusal();
    ASSERT_TRUE(a.WatchReplay());
    ASSERT_TRUE(a.game.Resume(true, false)) << a.game.Refusal();
    ExpectFreshReadOfState(a, GetParam());

    // A turn later the scratch battle, holding what the battle held before, checks again.
    a.PlayTurn();
    ASSERT_TRUE(b.ReadFile(a.WriteFile(false))) << b.game.Refusal();
    ExpectFreshReadOfState(b, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PbemResumedBattle, ::testing::Values("demo.scn", "valley.scn"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

class PbemFileTest : public ::testing::Test {
protected:
    PbemFileTest() {
        a.PlayTurn();
        file = a.WriteFile(false);
        b.modes.localSide = 1;
        b.answer = PbemGame::ReplayAnswer::kNo;
    }
    void SetUp() override { ASSERT_TRUE(a.loaded && b.loaded); }
    // B's working files and battle as they stand, to show that a refused file changed none.
    std::string Snapshot() {
        std::ostringstream s;
        s << BattleChecksum(b.battle) << '|' << Slurp(b.game.LogPath()) << '|'
          << Slurp(b.game.StatePath()) << '|' << b.modes.localSide << b.modes.loadedEnciphered;
        return s.str();
    }
    std::string Enciphered(const std::string passwords[2]) {
        PbemFile::Content content;
        std::istringstream in(file);
        EXPECT_EQ(PbemFile::Parse(file, "", true, content), "");
        content.enciphered = true;
        content.passwords[0] = passwords[0];
        content.passwords[1] = passwords[1];
        std::ostringstream out;
        PbemFile::Write(out, content, TextCipher::kDefaultKey);
        return out.str();
    }

    PbemMachine a{"pbem-a"}, b{"pbem-b"};
    std::string file;
};

TEST_F(PbemFileTest, TextAroundTheMarkersIsSkipped) {
    const std::string mail = "From: a@example.org\r\nSubject: turn\r\n\r\n" + file +
                             "\n-- \nsent from the front\n----- PEM Header -----\n";
    ASSERT_TRUE(b.ReadFile(mail)) << b.game.Refusal();
    EXPECT_EQ(BattleChecksum(b.battle), BattleChecksum(a.battle));
}

TEST_F(PbemFileTest, BadFilesAreRefusedWholeAndTheWorkingFilesStay) {
    const std::size_t middle = file.find(PbemFile::kMiddle);
    const std::size_t trailer = file.find(PbemFile::kTrailer);
    const std::size_t state = file.find('\n') + 1;
    const std::size_t stateEnd = file.find('\n', state);
    auto withState = [&](const std::string& line) {
        return file.substr(0, state) + line + file.substr(stateEnd);
    };
    std::string unsafe = file;
    const std::string map = a.battle.mapPath.str();
    ASSERT_FALSE(map.empty());
    unsafe.replace(unsafe.find(map), map.size(), "../../" + map);
    const std::string pw[2] = {"", ""};
    const std::string enciphered = Enciphered(pw);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no header", file.substr(state)},
        {"state line of words", withState("zero one")},
        {"state line with three numbers", withState("1 1 0")},
        {"replay flag 2", withState("2 1")},
        {"side 2", withState("1 2")},
        {"cut after the header", file.substr(0, state)},
        {"cut at the middle", file.substr(0, middle)},
        {"cut at the trailer", file.substr(0, trailer)},
        {"enciphered cut in the passwords",
         enciphered.substr(0, enciphered.find('\n', enciphered.find('\n') + 1) + 1)},
        {"oversize", std::string(PbemFile::kMaxBytes, ' ') + "\n" + file},
        {"a '..' data path", unsafe},
    };
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        EXPECT_FALSE(b.ReadFile(c.text)) << c.name;
        EXPECT_FALSE(b.game.Refusal().empty()) << c.name;
        EXPECT_FALSE(b.game.RefusalLeftBattle()) << c.name; // a damaged file resets the view
        EXPECT_EQ(Snapshot(), before) << c.name;
        EXPECT_TRUE(b.questions.empty()) << c.name;
    }
    EXPECT_EQ(b.resets, static_cast<int>(std::size(cases)));
    // The unsafe path's refusal names the file that lies outside.
    EXPECT_NE(b.game.Refusal().find("\"../../" + map + "\" lies outside"), std::string::npos)
        << b.game.Refusal();
    // The good file still reads after all of them.
    EXPECT_TRUE(b.ReadFile(file)) << b.game.Refusal();
}

TEST_F(PbemFileTest, AnEncipheredFileIsRefusedInHotSeat) {
    const std::string pw[2] = {"", ""};
    PbemMachine seat("pbem-seat", GameMode::kHotSeat);
    EXPECT_FALSE(seat.ReadFile(Enciphered(pw)));
    EXPECT_TRUE(seat.questions.empty());
    EXPECT_TRUE(b.ReadFile(Enciphered(pw))) << b.game.Refusal();
    EXPECT_TRUE(b.modes.loadedEnciphered);
}

TEST_F(PbemFileTest, TheSameFileTwiceGivesTheSameDraws) {
    std::vector<double> draws[2];
    for (auto& d : draws) {
        SeedRandom(12345 + static_cast<int>(d.size()) + (&d - draws));
        ASSERT_TRUE(b.ReadFile(file));
        for (int i = 0; i < 5; ++i)
            d.push_back(RandomUniform());
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(PbemFileTest, TheSeedSumsStoredCharactersAsSigned8Bit) {
    PbemFile::Content plain, high;
    ASSERT_EQ(PbemFile::Parse("----- PEM Header -----\n0 0\nAB\n----- PEM Middle -----\n----- PEM "
                              "Trailer -----\n",
                              "", false, plain),
              "");
    EXPECT_EQ(plain.seed, 65 + 66);
    ASSERT_EQ(PbemFile::Parse("----- PEM Header -----\n0 0\nA\xff\n----- PEM Middle -----\n----- "
                              "PEM Trailer -----\n",
                              "", false, high),
              "");
    EXPECT_EQ(high.seed, 65 - 1);
}

TEST_F(PbemFileTest, Passwords) {
    SodiumPasswordHasher hasher;
    const std::string secret = hasher.Hash("secret");
    ASSERT_TRUE(IsPasswordHash(secret));
    const std::string huge = "$argon2id$v=19$m=4194304,t=4000,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                             "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";
    const struct {
        const char* name;
        std::string stored;
        std::deque<std::string> typed; // empty: cancelled
        bool reads;
        std::size_t asks;
    } cases[] = {
        {"hash, right", secret, {"secret"}, true, 1},
        {"hash, wrong", secret, {"Secret"}, false, 1},
        {"hash, cancelled", secret, {}, false, 1},
        {"hash beyond the program's cost", huge, {"secret"}, false, 0},
        {"plain, right", "secret", {"secret"}, true, 1},
        {"plain, wrong", "secret", {"secre"}, false, 1},
        {"none", "", {}, true, 0},
    };
    for (const auto& c : cases) {
        PbemMachine reader("pbem-pw");
        const std::string before = Slurp(reader.game.LogPath());
        reader.answer = PbemGame::ReplayAnswer::kNo;
        reader.passwords = c.typed;
        const std::string pw[2] = {"", c.stored};
        EXPECT_EQ(reader.ReadFile(Enciphered(pw)), c.reads) << c.name;
        EXPECT_EQ(reader.asked.size(), c.asks) << c.name;
        if (!c.reads) {
            // A refused password leaves the battle and this machine's part as they were:
            // no reset, no completed turn, nothing of the file taken.
            EXPECT_FALSE(reader.modes.completed) << c.name;
            EXPECT_EQ(reader.resets, 0) << c.name;
            EXPECT_EQ(reader.replacings, 0) << c.name;
            EXPECT_TRUE(reader.game.RefusalLeftBattle()) << c.name;
            if (c.asks == 1) {
                EXPECT_EQ(reader.game.Refusal(),
                          c.typed.empty() ? "no password given" : "wrong password")
                    << c.name;
            }
            EXPECT_EQ(Slurp(reader.game.LogPath()), before) << c.name;
            EXPECT_EQ(reader.modes.localSide, 0) << c.name;
        } else {
            EXPECT_EQ(reader.replacings, 1) << c.name;
        }
    }
}

TEST_F(PbemFileTest, PlainPasswordsOfAnOlderFileAreWrittenBackHashed) {
    const std::string pw[2] = {"old0", "old1"};
    b.passwords = {"old1"};
    ASSERT_TRUE(b.ReadFile(Enciphered(pw))) << b.game.Refusal();
    const std::string back = b.WriteFile(false);
    EXPECT_EQ(back.find("old"), std::string::npos);
    PbemFile::Content content;
    ASSERT_EQ(PbemFile::Parse(back, TextCipher::kDefaultKey, true, content), "");
    SodiumPasswordHasher hasher;
    for (int side = 0; side < 2; ++side) {
        ASSERT_TRUE(IsPasswordHash(content.passwords[side])) << side;
        EXPECT_EQ(hasher.Verify(content.passwords[side], pw[side]), PasswordHasher::Check::kMatch);
    }
}

// A password that cannot be hashed is a refusal: nothing is written, and never a file
// without the password. Once the hash can be had the same write goes through.
TEST_F(PbemFileTest, APasswordThatCannotBeHashedWritesNoFile) {
    const std::string pw[2] = {"old0", "old1"};
    const struct {
        const char* what;
        PbemMachine& machine;
        std::function<void()> arrange;
    } cases[] = {
        {"a password typed for the write", a, [&] { a.passwords = {"fresh"}; }},
        {"a plain password of an older file", b,
         [&] {
             b.passwords = {"old1"};
             ASSERT_TRUE(b.ReadFile(Enciphered(pw))) << b.game.Refusal();
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        PbemMachine& m = row.machine;
        row.arrange();
        m.hasher.fail = true;
        std::ostringstream out;
        EXPECT_FALSE(m.game.Write(out, true));
        EXPECT_EQ(m.game.Refusal(), PbemGame::kUnhashable);
        EXPECT_TRUE(out.str().empty());
        m.hasher.fail = false;
        if (&m == &a)
            a.passwords = {"fresh"};
        const std::string written = m.WriteFile(true);
        PbemFile::Content content;
        ASSERT_EQ(PbemFile::Parse(written, TextCipher::kDefaultKey, true, content), "");
        const std::int32_t side = m.modes.localSide & 1;
        EXPECT_TRUE(IsPasswordHash(content.passwords[side])) << side;
    }
}

// The state the reader checked resumes without a second check; a state file changed after
// the read (here with a data path out of the folders) is checked again and refused.
TEST_F(PbemFileTest, AStateChangedAfterTheReadIsCheckedAgainOnResume) {
    b.answer = PbemGame::ReplayAnswer::kYes; // the replay's end resumes
    ASSERT_TRUE(b.ReadFile(file)) << b.game.Refusal();
    const std::string state = Slurp(b.game.StatePath());
    const std::string map = a.battle.mapPath.str();
    std::string unsafe = state;
    unsafe.replace(unsafe.find(map), map.size(), "../../" + map);
    std::ofstream(b.game.StatePath(), std::ios::binary | std::ios::trunc) << unsafe;
    const std::uint64_t before = BattleChecksum(b.battle);
    EXPECT_FALSE(b.game.Resume(true, false));
    EXPECT_EQ(BattleChecksum(b.battle), before);
    std::ofstream(b.game.StatePath(), std::ios::binary | std::ios::trunc) << state;
    EXPECT_TRUE(b.game.Resume(true, false)) << b.game.Refusal();
    EXPECT_EQ(BattleChecksum(b.battle), BattleChecksum(a.battle));
}

TEST_F(PbemFileTest, NoFileIsWrittenFromALogThatLostAMessage) {
    // A full device: the message cannot be written.
    ASSERT_TRUE(b.log.Open("/dev/full", true));
    EXPECT_FALSE(b.log.Append("g1 1 0 0 0 0 0 0"));
    EXPECT_TRUE(b.log.Failed());
    std::ostringstream out;
    EXPECT_FALSE(b.game.Write(out, false));
    EXPECT_TRUE(out.str().empty());
    // A new turn's log starts clean.
    ASSERT_TRUE(b.log.Open(b.game.LogPath(), false));
    EXPECT_FALSE(b.log.Failed());
}

} // namespace
} // namespace session_test
