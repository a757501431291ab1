#include "net/NetworkSession.h"

#include "ai/AiControl.h"
#include "net/ModeState.h"
#include "net/RemoteView.h"
#include "net/SidePlayerLists.h"
#include "platform/net/KeyHash.h"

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

bool NetworkSession::Start(const std::string& playerName) {
    Close();
    TcpOptions options;
    options.application = Application();
    options.version = kVersion;
    options.name = playerName;
    tcp_ = std::make_unique<TcpSession>(options);
    tcp_->SetNotice([this] {
        if (notice_)
            notice_();
    });
    playerName_ = CutHelloName(playerName);
    advancePending_ = false;
    endRequested_ = false;
    return true;
}

void NetworkSession::MakePeer() {
    link_ = std::make_unique<TcpFrameLink>(*tcp_);
    peer_ = std::make_unique<SessionPeer>(*link_, battle_, modes_, roster_, view_);
    sink_ = std::make_unique<MessageBroadcastSink>(
        battle_, [this](const std::string& text) { Transmit(text); });
}

bool NetworkSession::Host(const std::string& playerName, const std::string& address,
                          std::uint16_t port) {
    Start(playerName);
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
    Start(playerName);
    if (!tcp_->Join(address, port)) {
        Close();
        return false;
    }
    MakePeer();
    roster_.Clear();
    return true;
}

void NetworkSession::SendJoin() {
    if (!peer_ || peer_->IsHost())
        return;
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

void NetworkSession::Drain() {
    if (draining_)
        return; // a modal box of a receiver runs events: the outer drain takes the rest
    draining_ = true;
    NetFrame f;
    while (peer_ && !endRequested_ && link_->Receive(f)) {
        peer_->Handle(f);
        if (advancePending_ && !endRequested_) {
            advancePending_ = false;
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
    }
}

bool NetworkSession::Transmit(const std::string& text, std::uint32_t to) {
    return peer_ && peer_->Transmit(text, to);
}

void NetworkSession::SendKey(const std::string& key) {
    Transmit("k" + HashSessionKey(key, Application()), kHostPlayer);
}
