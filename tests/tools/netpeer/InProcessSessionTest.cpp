// A host and a caller over real TCP sessions on 127.0.0.1 in one process, each computer
// playing its side of the demo: both take the same battle checksum at every phase end, the
// host finds no mismatch, and a caller whose host is gone ends its session (mode 0).

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>

#include "tests/tools/netpeer/PeerOutput.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

using netpeer_test::Checksums;
using netpeer_test::kRunDir;

TEST(InProcessSessionTest, HostAndCallerAgreeAtEveryPhaseEndAndALostHostEndsTheSession) {
    std::ostringstream hostOut, callerOut;
    HeadlessPeer host(kRunDir, hostOut);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    ASSERT_NE(host.Port(), 0);
    HeadlessPeer caller(kRunDir, callerOut);
    ASSERT_TRUE(caller.Join("127.0.0.1", host.Port(), false));
    EXPECT_EQ(caller.Modes().localSide, 1);

    // Two turns, both sides played by their own machine's computer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (caller.PhaseEnds() < 4 && std::chrono::steady_clock::now() < deadline) {
        host.Step(1);
        caller.Step(1);
    }
    ASSERT_GE(caller.PhaseEnds(), 4) << hostOut.str() << callerOut.str();
    EXPECT_TRUE(caller.Loaded());
    // The host has heard every checksum the caller sent.
    for (int i = 0; i < 50; ++i) {
        host.Step(1);
        caller.Step(1);
    }
    const auto hostSums = Checksums(hostOut.str());
    const auto callerSums = Checksums(callerOut.str());
    ASSERT_GE(callerSums.size(), 4u);
    for (const auto& [phase, sum] : callerSums) {
        ASSERT_TRUE(hostSums.count(phase)) << phase;
        EXPECT_EQ(hostSums.at(phase), sum) << "phase " << phase;
    }
    EXPECT_EQ(host.Session().Peer()->ChecksumMismatches(), 0);
    EXPECT_TRUE(host.Session().Peer()->Refusals().empty());
    // Both sides have a commander: the host on side 0, the caller on side 1.
    EXPECT_EQ(caller.Session().Peer()->Receiver().LocalId(), caller.Session().LocalId());

    // The host goes: the caller ends its session.
    host.Session().Close();
    const auto lost = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!caller.Ended() && std::chrono::steady_clock::now() < lost)
        caller.Step(20);
    EXPECT_TRUE(caller.Ended());
    EXPECT_EQ(caller.Modes().mode, GameMode::kNone);
    EXPECT_NE(callerOut.str().find("Connection to other players has been lost"), std::string::npos);
}

} // namespace
