// Honest network games to the end: kv_netpeer as host and as caller over loopback TCP, the
// computer playing both sides, for twenty demo games with distinct seeds, two large battles
// and the demo games that once went wrong, the host on side 0 in about half of them and on
// side 1 in the rest. Each seed plays the same game whenever it runs. Neither machine
// refuses anything, every phase end's checksum of the caller is the host's, and the host's
// battle is written and read back by its own reader at every phase end. Games run a few at
// a time, each in its two processes.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/tools/netpeer/PeerOutput.h"

namespace {

using netpeer_test::Checksums;
using netpeer_test::kRunDir;

using Child = test_support::ChildProcess;

struct Game {
    std::string scenario;
    int hostSide = 0;
    int seed = 0;
};

struct Running {
    Game game;
    std::unique_ptr<Child> host, caller;
};

std::unique_ptr<Running> Start(const Game& g) {
    auto r = std::make_unique<Running>();
    r->game = g;
    r->host = std::make_unique<Child>(
        std::vector<std::string>{KV_NETPEER, kRunDir, "host", g.scenario, "0", "0", "1500",
                                 std::to_string(g.hostSide), std::to_string(g.seed)});
    const std::string port = r->host->ReadLineStarting("port ", std::chrono::seconds(60));
    if (port.size() <= 5)
        return r;
    r->caller = std::make_unique<Child>(
        std::vector<std::string>{KV_NETPEER, kRunDir, "call", "127.0.0.1", port.substr(5), "0",
                                 std::to_string(g.seed + 500), "1000"});
    return r;
}

void Check(Running& r) {
    const Game& g = r.game;
    SCOPED_TRACE(g.scenario + " seed " + std::to_string(g.seed) + " host on side " +
                 std::to_string(g.hostSide));
    ASSERT_TRUE(r.caller) << r.host->Output();
    Child& host = *r.host;
    Child& caller = *r.caller;
    EXPECT_EQ(caller.Wait(std::chrono::seconds(400)), 2) << caller.Output();
    EXPECT_EQ(host.Wait(std::chrono::seconds(60)), 1) << host.Output();
    for (Child* c : {&host, &caller}) {
        EXPECT_TRUE(c->Printed("battle over")) << c->Output();
        EXPECT_TRUE(c->Printed("refusals 0")) << c->Output();
        EXPECT_TRUE(c->Printed("mismatches 0")) << c->Output();
        EXPECT_FALSE(c->Printed("mode 0")) << c->Output();
    }
    for (const std::string& line : host.Lines())
        EXPECT_NE(line.rfind("reread failed", 0), 0u) << line;
    const auto hostSums = Checksums(host);
    const auto callerSums = Checksums(caller);
    EXPECT_GE(callerSums.size(), 4u);
    for (const auto& [phase, sum] : callerSums) {
        ASSERT_TRUE(hostSums.count(phase)) << "phase " << phase;
        EXPECT_EQ(hostSums.at(phase), sum) << "phase " << phase;
    }
}

TEST(HonestGamesTest, DemoGamesAndLargeBattlesStayInStepWithoutARefusal) {
    std::vector<Game> games;
    for (int i = 0; i < 20; ++i)
        games.push_back({"demo.scn", i % 2, 101 + 37 * i});
    games.push_back({"valley.scn", 0, 7});
    games.push_back({"valley.scn", 1, 17});
    // Games that once went apart or were refused: enemy units that a refused move revealed
    // (181 and 581, host on side 1), and an enemy rocket used up by opportunity fire (432,
    // host on side 0). 323 (host on side 0) is among the twenty.
    games.push_back({"demo.scn", 1, 181});
    games.push_back({"demo.scn", 1, 581});
    games.push_back({"demo.scn", 0, 432});
    // Four games at once: eight processes, well within a small machine's memory.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < games.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<Running>> batch;
        for (std::size_t i = first; i < games.size() && i < first + kAtOnce; ++i)
            batch.push_back(Start(games[i]));
        for (auto& r : batch)
            Check(*r);
    }
}

} // namespace
