// The host's whole receive path for bytes from callers: the input's first byte picks how
// the rest is cut into pieces; the rest is split at the first byte 0xFE into up to three
// connections (of side 0's second player, side 1's commander and its second player).
// Each connection's bytes go through the frame decoder with the host's limits and the
// host's admission of a caller's frame, and each frame taken goes to the host's session
// logic, with the command rights and every check of the receivers. A refused link takes no
// more. After each frame the roster and the stacks must be sound, and a link the host
// dropped must be one it refused.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "fuzz/FixtureBattle.h"
#include "net/ModeState.h"
#include "net/NetworkSession.h"
#include "net/RemoteView.h"
#include "net/SessionPeer.h"
#include "net/SidePlayerLists.h"
#include "platform/net/FrameDecoder.h"

namespace {

using fuzz_fixture::Check;

// The host's link: sends go nowhere, drops are remembered.
class HostLink : public FrameLink {
public:
    bool Send(std::uint32_t, FrameKind, std::uint32_t, const std::string&) override { return true; }
    bool Relay(const NetFrame&, std::uint32_t) override { return true; }
    void Drop(std::uint32_t id) override { dropped.insert(id); }
    bool Receive(NetFrame&) override { return false; }
    std::uint32_t LocalId() const override { return kHostPlayer; }
    std::set<std::uint32_t> dropped;
};

void CheckInvariants(const AiControl& battle, const SidePlayerLists& roster) {
    std::set<std::uint32_t> ids;
    for (std::int32_t side = 0; side < 2; ++side)
        for (const PlayerRecord& r : roster.Side(side)) {
            Check(r.id != 0);
            Check(ids.insert(r.id).second);
            Check(r.name.size() <= SidePlayerLists::kMaxName);
            for (const std::int32_t org : r.orgs)
                Check(battle.oob.FindNode(org) != nullptr);
        }
    fuzz_fixture::CheckStacksKnowTheirTypes(battle);
    for (std::int32_t x = 0; x < battle.Width(); ++x)
        for (std::int32_t y = 0; y < battle.Height(); ++y)
            Check(battle.StackAt(x, y).Count() <=
                  static_cast<std::size_t>(ChangeRights::kMaxStackUnits));
}

// Where a caller's connection stands: its decoder, the hello it owes first.
struct Connection {
    std::uint32_t id = 0;
    FrameDecoder decoder;
    bool closed = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz_fixture::UseFixtureFolder();
    AiControl battle;
    fuzz_fixture::ReadFixtureBattle(battle);
    ModeState modes;
    modes.mode = GameMode::kHost;
    modes.hostSide = true;
    SidePlayerLists roster;
    roster.AddPlayer("Host", 0, kHostPlayer, battle);
    roster.AddPlayer("Anna", 0, 2, battle);
    roster.AddPlayer("Bert", 1, 3, battle);
    roster.AddPlayer("Cleo", 1, 4, battle);
    battle.turn.side = data[0] & 1;
    RemoteView view;
    HostLink link;
    SessionPeer peer(link, battle, modes, roster, view);

    const std::size_t piece = (data[0] >> 1) % 64 + 1;
    // The hello each connection owes is given here, so the input starts with frames.
    Connection connections[3];
    for (std::uint32_t i = 0; i < 3; ++i) {
        connections[i].id = 2 + i;
        connections[i].decoder.SetMaxText(NetworkSession::kMaxCallerFrame);
        const std::string hello =
            EncodeHello({NetworkSession::Application(), NetworkSession::kVersion, 0, "Caller"});
        connections[i].decoder.Feed(reinterpret_cast<const std::uint8_t*>(hello.data()),
                                    hello.size());
    }
    std::vector<std::string> streams(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFE && streams.size() < 3)
            streams.emplace_back();
        else
            streams.back() += static_cast<char>(data[i]);
    }
    std::set<std::uint32_t> refused;
    for (std::size_t c = 0; c < streams.size(); ++c) {
        Connection& conn = connections[c];
        const std::string& bytes = streams[c];
        for (std::size_t at = 0; at < bytes.size() && !conn.closed; at += piece) {
            const std::size_t n = bytes.size() - at < piece ? bytes.size() - at : piece;
            conn.decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), n);
            NetHello hello;
            NetFrame frame;
            for (;;) {
                const FrameDecoder::Result r = conn.decoder.Next(hello, frame);
                if (r == FrameDecoder::Result::NeedMore)
                    break;
                if (r == FrameDecoder::Result::Error) {
                    conn.closed = true;
                    break;
                }
                if (r == FrameDecoder::Result::Hello)
                    continue;
                Check(frame.text.size() <= NetworkSession::kMaxCallerFrame);
                if (CallerFrameRefusal(frame)) {
                    conn.closed = true;
                    refused.insert(conn.id);
                    break;
                }
                frame.from = conn.id;
                const std::size_t before = peer.Refusals().size();
                peer.Handle(frame);
                if (peer.Refusals().size() > before)
                    refused.insert(conn.id);
                CheckInvariants(battle, roster);
                if (link.dropped.count(conn.id)) {
                    conn.closed = true;
                    break;
                }
            }
        }
    }
    for (std::uint32_t id : link.dropped)
        Check(refused.count(id) != 0);
    return 0;
}
