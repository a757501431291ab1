#pragma once
// A network session in memory for the session tests: a hub that carries frames between a
// host and its callers as the TCP session does (the host stamps each caller frame with its
// sender), and peers that each play the demo battle on their own battle object.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "common/ProgramSettings.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SessionPeer.h"
#include "net/SidePlayerLists.h"

namespace session_test {

inline const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

class MemoryHub;

// One machine's link: its inbox is filled by the hub.
class MemoryLink : public FrameLink {
public:
    MemoryLink(MemoryHub& hub, std::uint32_t id) : hub_(hub), id_(id) {}
    bool Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence,
              const std::string& text) override;
    bool Relay(const NetFrame& frame, std::uint32_t to) override;
    void Drop(std::uint32_t id) override;
    bool Receive(NetFrame& frame) override {
        if (inbox.empty())
            return false;
        frame = inbox.front();
        inbox.pop_front();
        return true;
    }
    std::uint32_t LocalId() const override { return id_; }

    std::deque<NetFrame> inbox;
    // Every frame that reached this machine, in order.
    std::vector<NetFrame> log;
    bool dead = false;
    int drops = 0; // links this host dropped

private:
    MemoryHub& hub_;
    std::uint32_t id_;
};

class MemoryHub {
public:
    MemoryLink* Link(std::uint32_t id) {
        auto it = links.find(id);
        return it == links.end() || it->second->dead ? nullptr : it->second;
    }
    void Deliver(std::uint32_t to, const NetFrame& f) {
        if (MemoryLink* l = Link(to)) {
            l->inbox.push_back(f);
            l->log.push_back(f);
        }
    }
    void ToCallers(const NetFrame& f, std::uint32_t except) {
        for (auto& [id, link] : links)
            if (id != kHostPlayer && id != except && !link->dead) {
                link->inbox.push_back(f);
                link->log.push_back(f);
            }
    }
    std::map<std::uint32_t, MemoryLink*> links;
};

inline bool MemoryLink::Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence,
                             const std::string& text) {
    if (dead)
        return false;
    NetFrame f{kind, sequence, id_, to, text};
    if (id_ == kHostPlayer) {
        if (to == kAllPlayers)
            hub_.ToCallers(f, 0);
        else if (!hub_.Link(to))
            return false;
        else
            hub_.Deliver(to, f);
        return true;
    }
    if (to != kAllPlayers && to != kHostPlayer)
        return false;
    if (!hub_.Link(kHostPlayer))
        return false;
    hub_.Deliver(kHostPlayer, f);
    return true;
}

// As the TCP session does: the link dies and every other machine hears it left.
inline void MemoryLink::Drop(std::uint32_t id) {
    MemoryLink* l = hub_.Link(id);
    if (!l || id == kHostPlayer)
        return;
    l->dead = true;
    ++drops;
    const NetFrame left{FrameKind::Left, 0, id, kAllPlayers, "Dropped"};
    hub_.Deliver(kHostPlayer, left);
    hub_.ToCallers(left, id);
}

inline bool MemoryLink::Relay(const NetFrame& frame, std::uint32_t to) {
    if (to == kAllPlayers) {
        hub_.ToCallers(frame, frame.from);
        return true;
    }
    if (!hub_.Link(to))
        return false;
    hub_.Deliver(to, frame);
    return true;
}

// Records what the session asks of the window; the receivers' answers go back out through
// the peer's session.
class RecordingView : public RemoteView {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    void ShowLine(const std::string& text) override { lines.push_back(text); }
    void AskForKey() override { ++keyAsks; }
    void EndSession() override { ended = true; }
    bool AdvancePhase(bool) override {
        ++phaseEnds;
        return true;
    }
    void Transmit(const std::string& text, std::uint32_t to) override {
        if (session)
            session->Transmit(text, to);
    }
    void OnEncryptionKeyReceived(const std::string& key) override { keys.push_back(key); }
    void ShowChat(bool, bool, const std::string& line) override { chats.push_back(line); }
    void AnswerWhileJudging() override {
        ++answers;
        if (onAnswer)
            onAnswer();
    }

    SessionPeer* session = nullptr;
    // What the window does while the host judges a long order, between two of its messages.
    std::function<void()> onAnswer;
    int answers = 0;
    std::vector<std::string> messages, lines, keys, chats;
    int keyAsks = 0;
    int phaseEnds = 0;
    bool ended = false;
};

// The unit database is read from the run folder when a battle object is made.
inline bool UseRunFolder() {
    ProgramSettings::Current().dataFolder = kRunDir.c_str();
    return true;
}

struct Peer {
    Peer(MemoryHub& hub, std::uint32_t id) : link(hub, id) {
        hub.links[id] = &link;
        battle.SetDataFolder(kRunDir);
        battle.SetScenarioFolder(kRunDir);
        std::ifstream in(kRunDir + "/demo.scn");
        const AiSideControl sides[2] = {};
        loaded = in && battle.StartScenario(in, sides, 0);
        session = std::make_unique<SessionPeer>(link, battle, modes, roster, view);
        view.session = session.get();
    }

    MemoryLink link;
    bool runFolder = UseRunFolder();
    AiControl battle;
    ModeState modes;
    SidePlayerLists roster;
    RecordingView view;
    std::unique_ptr<SessionPeer> session;
    bool loaded = false;
};

// A session of a host on side 0 and callers as asked.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<Peer>(hub, kHostPlayer);
        ASSERT_TRUE(host->loaded);
        host->modes.mode = GameMode::kHost;
        host->modes.hostSide = true;
        host->roster.AddPlayer("Host", 0, kHostPlayer, host->battle);
    }

    // A caller joins on a side and sends its join message.
    Peer& Join(std::uint32_t id, std::int32_t side, const std::string& name) {
        callers.push_back(std::make_unique<Peer>(hub, id));
        Peer* peer = callers.back().get();
        EXPECT_TRUE(peer->loaded);
        peer->modes.mode = GameMode::kCaller;
        peer->modes.hostSide = side == 0;
        peer->modes.localSide = side;
        host->link.inbox.push_back({FrameKind::Joined, 0, id, kAllPlayers, name});
        hub.ToCallers({FrameKind::Joined, 0, id, kAllPlayers, name}, id);
        Pump();
        peer->session->Transmit("e" + std::to_string(id) + " " + std::to_string(side) + " " + name,
                                kAllPlayers);
        Pump();
        return *peer;
    }

    // Every machine takes its frames until none is left. What each caller sent before is
    // one order.
    void Pump() {
        for (int round = 0; round < 1000; ++round) {
            for (auto& c : callers)
                c->session->EndOrder();
            bool any = false;
            auto drain = [&](Peer& p) {
                if (!p.link.inbox.empty()) {
                    any = true;
                    p.session->Drain();
                }
            };
            drain(*host);
            for (auto& c : callers)
                drain(*c);
            if (!any)
                return;
        }
        ADD_FAILURE() << "the session never went quiet";
    }

    std::vector<Peer*> All() {
        std::vector<Peer*> all{host.get()};
        for (auto& c : callers)
            all.push_back(c.get());
        return all;
    }

    MemoryHub hub;
    std::unique_ptr<Peer> host;
    std::vector<std::unique_ptr<Peer>> callers;
};

} // namespace session_test
