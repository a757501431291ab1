#include "net/NetworkSession.h"

#include <cstring>
#include <sstream>

#include "ai/AiControl.h"
#include "net/MessageTexts.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SidePlayerLists.h"
#include "platform/net/KeyHash.h"

namespace {

// What a caller takes before the host's battle reached it: the battle itself and what is
// about the players, not the battle.
bool TakenBeforeState(char op) {
    return std::strchr("sdejuyqAzck", op) != nullptr;
}

std::vector<std::string> SupportTexts(const AiControl& battle) {
    std::vector<std::string> texts;
    for (const SupportEntry& e : battle.support) {
        std::ostringstream out;
        e.Write(out);
        texts.push_back(out.str());
    }
    return texts;
}

} // namespace

const ApplicationId& NetworkSession::Application() {
    static const ApplicationId id = {0x6b, 0x76, 0x2d, 0x77, 0x61, 0x72, 0x67, 0x61,
                                     0x6d, 0x65, 0x2d, 0x76, 0x31, 0x8e, 0x3a, 0x51};
    return id;
}

NetworkSession::NetworkSession(AiControl& battle, ModeState& modes, SidePlayerLists& roster,
                               RemoteView& view)
    : battle_(battle), modes_(modes), roster_(roster), view_(view) {}

NetworkSession::~NetworkSession() {
    Close();
}

bool NetworkSession::Start(const std::string& playerName, bool host) {
    Close();
    TcpOptions options;
    options.application = Application();
    options.version = kVersion;
    options.name = playerName;
    options.sendQueueBytes = kSendQueue;
    options.sendTimeout = kSendTimeout;
    if (host) {
        options.maxFrameText = kMaxCallerFrame;
        options.linkBudgetBytes = kLinkBudget;
        options.sessionBudgetBytes = kHostBudget;
        options.joinTimeout = kJoinTimeout;
        options.helloBurst = kHelloBurst;
        options.hellosPerSecond = kHellosPerSecond;
    } else {
        options.sessionBudgetBytes = kCallerBudget;
    }
    tcp_ = std::make_unique<TcpSession>(options);
    tcp_->SetNotice([this] {
        if (notice_)
            notice_();
    });
    playerName_ = CutHelloName(playerName);
    stateTaken_ = false;
    advancePending_ = false;
    endRequested_ = false;
    return true;
}

void NetworkSession::MakePeer() {
    link_ = std::make_unique<TcpFrameLink>(*tcp_);
    peer_ = std::make_unique<SessionPeer>(*link_, battle_, modes_, roster_, view_);
    sink_ = std::make_unique<MessageBroadcastSink>(
        battle_, [this](const std::string& text) { Transmit(text); });
    SnapshotShared();
}

bool NetworkSession::Host(const std::string& playerName, const std::string& address,
                          std::uint16_t port) {
    Start(playerName, true);
    if (!tcp_->Host(address, port)) {
        Close();
        return false;
    }
    MakePeer();
    roster_.Clear();
    roster_.AddPlayer(playerName_, modes_.localSide, kHostPlayer, battle_);
    return true;
}

bool NetworkSession::Join(const std::string& playerName, const std::string& address,
                          std::uint16_t port) {
    Start(playerName, false);
    if (!tcp_->Join(address, port)) {
        Close();
        return false;
    }
    // The roster stays as it was until the player chose to stay (SendJoin): a choice
    // cancelled leaves the lists of the last session.
    MakePeer();
    return true;
}

void NetworkSession::SendJoin() {
    if (!peer_ || peer_->IsHost())
        return;
    roster_.Clear();
    Transmit("e" + std::to_string(LocalId()) + " " + std::to_string(modes_.localSide) + " " +
             playerName_);
}

void NetworkSession::Close() {
    // The thread stops first: nothing calls the notice once the links are going.
    if (tcp_)
        tcp_->Close();
    sink_.reset();
    peer_.reset();
    link_.reset();
    tcp_.reset();
    advancePending_ = false;
    orderEndPosted_ = false;
}

std::uint32_t NetworkSession::LocalId() const {
    return tcp_ ? tcp_->LocalId() : 0;
}

std::uint16_t NetworkSession::Port() const {
    return tcp_ ? tcp_->Port() : 0;
}

std::string NetworkSession::HostName() const {
    return tcp_ ? tcp_->HostName() : std::string();
}

void NetworkSession::RequestEnd() {
    if (endRequested_)
        return;
    endRequested_ = true;
    if (!draining_ && notice_)
        notice_(); // ended at the next drain, once the caller's stack has let go
}

bool NetworkSession::Drain() {
    if (draining_)
        return false; // a modal box of a receiver runs events: the outer drain takes the rest
    draining_ = true;
    const auto until = std::chrono::steady_clock::now() + kDrainSlice;
    bool more = false;
    NetFrame f;
    while (peer_ && !endRequested_) {
        if (std::chrono::steady_clock::now() >= until) {
            more = true;
            break;
        }
        if (!link_->Receive(f))
            break;
        if (!stateTaken_ && !peer_->IsHost() && f.kind == FrameKind::Message && !f.text.empty() &&
            !TakenBeforeState(f.text[0]))
            continue; // about a battle this caller has not received yet
        if (f.kind == FrameKind::Message && !f.text.empty() && f.text[0] == 's')
            stateTaken_ = true;
        peer_->Handle(f);
        // A battle received whole is what every machine holds.
        if (f.kind == FrameKind::Message && !f.text.empty() && f.text[0] == 's')
            SnapshotShared();
        if (advancePending_ && !endRequested_) {
            advancePending_ = false;
            // The sender's phase end: what it changed has all come before its 'p'.
            SnapshotShared();
            if (advance_)
                advance_();
        }
    }
    draining_ = false;
    if (endRequested_) {
        endRequested_ = false;
        if (ended_)
            ended_();
        else
            Close();
        return false;
    }
    if (more) {
        // The frames left were noticed already: no new notice comes for them.
        if (continue_)
            continue_();
        else if (notice_)
            notice_();
    }
    return more;
}

void NetworkSession::EndOrder() {
    orderEndPosted_ = false;
    if (peer_)
        peer_->EndOrder();
}

bool NetworkSession::Transmit(const std::string& text, std::uint32_t to) {
    if (!peer_)
        return false;
    if (!peer_->IsHost() && orderEndPoster_ && !orderEndPosted_ && !text.empty() &&
        SessionPeer::IsOrderPart(text[0])) {
        orderEndPosted_ = true;
        orderEndPoster_();
    }
    if (!text.empty() && text[0] == 'i') {
        // A group arrived at this machine's phase start: it is what every machine holds.
        const bool sent = peer_->Transmit(text, to);
        SnapshotArrivals();
        return sent;
    }
    if (!text.empty() && text[0] == 's' && to == kAllPlayers && peer_->IsHost()) {
        // The host's battle sent whole (a battle loaded, a resync) is what every machine
        // holds now: the next phase end shares only what changes from it, as a caller's
        // does from the battle it took. Compared with what stood before the load instead,
        // it would send every hex and every support entry, the other side's among them.
        const bool sent = peer_->Transmit(text, to);
        SnapshotShared();
        return sent;
    }
    if (text == "p" && to == kAllPlayers) {
        // What no message carried is an order of its own.
        peer_->EndOrder();
        if (!SendChangedShared())
            return false;
        const bool sent = peer_->Transmit(text, to);
        SnapshotShared();
        return sent;
    }
    const bool sent = peer_->Transmit(text, to);
    if (sent && to == kAllPlayers) {
        NoteSentHexes(text);
        if (!text.empty() && text[0] == 'r')
            NoteSentPlacement(text);
    }
    return sent;
}

void NetworkSession::NoteSentPlacement(const std::string& text) {
    // The group this 'r' names is gone from every machine's list: the phase end does not
    // take another one away for it.
    const std::optional<RemoteMessage> m = RemoteMessage::Parse(text);
    std::vector<const void*>& kept = arrivals_[battle_.turn.side & 1];
    if (!m || kept.empty())
        return;
    const std::size_t n = static_cast<std::size_t>(m->Int(0));
    if (n == 0)
        kept.pop_back();
    else if (n <= kept.size())
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(n - 1));
}

void NetworkSession::NoteSentHexes(const std::string& text) {
    // A hex's state as a message of this machine carried it is what the others hold of it
    // now; what changes it later without a message is sent at the phase end.
    if (text.empty() || !std::strchr("ghox", text[0]))
        return;
    const std::optional<RemoteMessage> m = RemoteMessage::Parse(text);
    if (!m)
        return;
    shared_.Note(battle_, {m->Int(0), m->Int(1)});
    if (m->op == 'x')
        shared_.Note(battle_, {m->Int(2), m->Int(3)});
}

void NetworkSession::SnapshotShared() {
    shared_.Snapshot(battle_);
    supports_ = SupportTexts(battle_);
    SnapshotArrivals();
}

void NetworkSession::SnapshotArrivals() {
    for (std::int32_t side = 0; side < 2; ++side) {
        arrivals_[side].clear();
        for (const auto* g = battle_.ArrivedGroups(side).Head(); g; g = g->next)
            arrivals_[side].push_back(g);
    }
}

bool NetworkSession::SendChangedShared() {
    // Groups placed whole: each 'r' names the group's position in the receiver's list as it
    // stands after the earlier ones were taken.
    const std::int32_t side = battle_.turn.side & 1;
    const auto* group = battle_.ArrivedGroups(side).Head();
    std::int32_t position = 1;
    for (const void* kept : arrivals_[side]) {
        if (group == kept) {
            group = group->next;
            ++position;
        } else if (!peer_->Transmit("r" + std::to_string(position))) {
            return false;
        }
    }
    for (const HexPos& h : shared_.Changed(battle_))
        if (!peer_->Transmit(MessageTexts::HexState('g', battle_, h)))
            return false;
    const std::vector<std::string> now = SupportTexts(battle_);
    const bool same = now.size() == supports_.size();
    for (std::size_t i = 0; i < now.size(); ++i)
        if ((!same || now[i] != supports_[i]) &&
            !peer_->Transmit("S" + std::to_string(i + 1) + " " + now[i]))
            return false;
    return true;
}

void NetworkSession::SendKey(const std::string& key) {
    Transmit("k" + HashSessionKey(key, Application()), kHostPlayer);
}
