// Feeds command messages from callers to the host of a session over a small battle: the
// input's first byte picks the sender (a player of side 0, side 1's commander or its
// second player), the side to move, how far behind the sender is, and whether the
// messages come instead from the host to a caller (which takes the host's own opcodes);
// the rest is one or more messages, split at '|'. After each message the roster and the stacks must
// be sound.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "ai/AiControl.h"
#include "fuzz/FixtureBattle.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SessionPeer.h"
#include "net/SidePlayerLists.h"

namespace {

using fuzz_fixture::Check;

// A link whose sends go nowhere.
class NullLink : public FrameLink {
public:
    explicit NullLink(std::uint32_t id) : id_(id) {}
    bool Send(std::uint32_t, FrameKind, std::uint32_t, const std::string&) override { return true; }
    bool Relay(const NetFrame&, std::uint32_t) override { return true; }
    void Drop(std::uint32_t) override {}
    bool Receive(NetFrame&) override { return false; }
    std::uint32_t LocalId() const override { return id_; }

private:
    std::uint32_t id_;
};

void CheckInvariants(const AiControl& battle, const SidePlayerLists& roster) {
    std::set<std::uint32_t> ids;
    for (std::int32_t side = 0; side < 2; ++side)
        for (const PlayerRecord& r : roster.Side(side)) {
            Check(r.id != 0);
            Check(ids.insert(r.id).second); // on one side, once
            Check(r.name.size() <= SidePlayerLists::kMaxName);
            for (char c : r.name)
                Check(static_cast<unsigned char>(c) >= 0x20);
            for (const std::int32_t org : r.orgs)
                Check(battle.oob.FindNode(org) != nullptr);
        }
    fuzz_fixture::CheckStacksKnowTheirTypes(battle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz_fixture::UseFixtureFolder();
    AiControl battle;
    fuzz_fixture::ReadFixtureBattle(battle);
    const std::uint8_t control = data[0];
    const bool atCaller = (control & 0x20) != 0;
    ModeState modes;
    modes.mode = atCaller ? GameMode::kCaller : GameMode::kHost;
    modes.hostSide = true;
    SidePlayerLists roster;
    roster.AddPlayer("Host", 0, kHostPlayer, battle);
    roster.AddPlayer("Anna", 0, 2, battle);
    roster.AddPlayer("Bert", 1, 3, battle);
    roster.AddPlayer("Cleo", 1, 4, battle);
    RemoteView view;
    NullLink link(atCaller ? 2 : kHostPlayer);
    SessionPeer peer(link, battle, modes, roster, view);

    const std::uint32_t sender = atCaller ? kHostPlayer : 2 + control % 3;
    battle.turn.side = (control >> 2) & 1;
    const std::uint32_t sequence = (control >> 3) & 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        peer.Handle(
            {FrameKind::Message, sequence, sender, kAllPlayers, text.substr(start, end - start)});
        CheckInvariants(battle, roster);
        start = end + 1;
    }
    return 0;
}
