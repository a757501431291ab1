#pragma once
// The session logic's link over the TCP session. Header-only: a program that plays over
// the network links the TCP library (kv_platform_net) beside this one.

#include "net/FrameLink.h"
#include "platform/net/TcpSession.h"

class TcpFrameLink : public FrameLink {
public:
    explicit TcpFrameLink(TcpSession& session) : session_(session) {}

    bool Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence,
              const std::string& text) override {
        return session_.Send(to, kind, sequence, text);
    }
    bool Relay(const NetFrame& frame, std::uint32_t to) override {
        return session_.Relay(frame, to);
    }
    void Drop(std::uint32_t id) override { session_.Drop(id); }
    bool Admit(std::uint32_t id) override { return session_.Admit(id); }
    bool Receive(NetFrame& frame) override { return session_.Receive(frame); }
    std::uint32_t LocalId() const override { return session_.LocalId(); }

private:
    TcpSession& session_;
};
