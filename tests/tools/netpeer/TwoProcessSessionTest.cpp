// Network play between processes: kv_netpeer as host and as caller on 127.0.0.1, each
// computer playing its side of the demo for several turns. The caller is killed in the
// middle of the battle and a new one joins and plays on; every phase end's checksum of a
// caller equals the host's; killing the host puts the caller back in mode 0.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/tools/netpeer/PeerOutput.h"

namespace {

using netpeer_test::Checksums;
using netpeer_test::kRunDir;

using Child = test_support::ChildProcess;

int CountChecksums(const Child& c) {
    return static_cast<int>(Checksums(c).size());
}

// Every phase a caller checksummed, the host checksummed the same.
void ExpectAgree(Child& host, const Child& caller) {
    host.Poll();
    const auto hostSums = Checksums(host);
    for (const auto& [phase, sum] : Checksums(caller)) {
        // The host takes a caller's phase end when its 'p' arrives.
        host.ReadUntil([&] { return Checksums(host).count(phase) != 0; }, std::chrono::seconds(10));
        const auto now = Checksums(host);
        ASSERT_TRUE(now.count(phase)) << "phase " << phase << "\n" << host.Output();
        EXPECT_EQ(now.at(phase), sum) << "phase " << phase;
    }
}

std::vector<std::string> CallerArgs(const std::string& port) {
    return {KV_NETPEER, kRunDir, "call", "127.0.0.1", port, "0"};
}

TEST(TwoProcessSessionTest, CallersKeepTheHostsChecksumsAcrossAKillAndARejoin) {
    Child host({KV_NETPEER, kRunDir, "host", "demo.scn", "0", "0"});
    ASSERT_TRUE(host.Started());
    std::string port;
    ASSERT_TRUE(host.ReadUntil(
        [&] {
            for (const std::string& l : host.Lines())
                if (l.rfind("port ", 0) == 0)
                    port = l.substr(5);
            return !port.empty();
        },
        std::chrono::seconds(30)))
        << host.Output();

    // The first caller plays a turn and a half, then dies in the middle of the battle.
    {
        Child caller(CallerArgs(port));
        ASSERT_TRUE(caller.Started());
        ASSERT_TRUE(caller.ReadUntil([&] { return CountChecksums(caller) >= 3; },
                                     std::chrono::seconds(120)))
            << caller.Output() << "--- host\n"
            << host.Output();
        host.Poll();
        ExpectAgree(host, caller);
        caller.Kill();
    }

    // A new caller joins, takes the state and plays on for two more turns.
    Child second(CallerArgs(port));
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(
        second.ReadUntil([&] { return CountChecksums(second) >= 4; }, std::chrono::seconds(120)))
        << second.Output() << "--- host\n"
        << host.Output();
    EXPECT_TRUE(second.Printed("message You are the Commander for your side")) << second.Output();
    ExpectAgree(host, second);

    // The host dies: the caller loses the session and leaves in mode 0.
    host.Kill();
    EXPECT_EQ(second.Wait(std::chrono::seconds(20)), 0) << second.Output();
    EXPECT_TRUE(second.Printed("mode 0")) << second.Output();
    EXPECT_TRUE(second.Printed("message Connection to other players has been lost"))
        << second.Output();
}

} // namespace
