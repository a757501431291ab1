#pragma once
// Executes command messages on this machine's battle, roster and mode state. Each message
// is parsed whole first (RemoteMessage) and then checked against the battle (hexes on the
// map, stack positions, entry numbers, unit ids, safe data paths); only a message that
// passes every check changes anything. Window effects go to the RemoteView.

#include <cstdint>
#include <string>

#include "common/HexPos.h"
#include "net/RemoteMessage.h"

class AiControl;
class ModeState;
class RemoteView;
class SidePlayerLists;

class RemoteReceiver {
public:
    // The replay pause after a message that asks for one.
    static constexpr std::int32_t kActionPause = 500;
    // The longest chat line kept, in bytes.
    static constexpr std::size_t kMaxChat = 1023;

    struct Result {
        bool ok = true;
        std::int32_t pause = 0; // ms a replay waits after the message
        std::string refusal;    // why it failed
    };

    RemoteReceiver(AiControl& battle, ModeState& modes, SidePlayerLists& roster, RemoteView& view);

    // This machine's player id in the session.
    void SetLocalId(std::uint32_t id) { localId_ = id; }
    std::uint32_t LocalId() const { return localId_; }
    const std::string& SessionKey() const { return sessionKey_; }

    Result Execute(const std::string& text);
    Result Execute(const RemoteMessage& m);

    // Whether a battle's data paths stay below the scenario and data folders: no absolute
    // name and no "..".
    static bool IsSafeDataPath(const std::string& path);

private:
    Result Fail(std::string why) { return {false, 0, std::move(why)}; }
    bool OnMap(const RemoteMessage& m, std::size_t i) const;
    HexPos Hex(const RemoteMessage& m, std::size_t i) const { return {m.Int(i), m.Int(i + 1)}; }
    bool Shown(const HexPos& h) const;

    Result ReceiveMove(const RemoteMessage& m);
    Result ReceiveHexState(const RemoteMessage& m, bool overwrite, bool select);
    Result ReceiveFire(const RemoteMessage& m);
    Result ReceiveState(const RemoteMessage& m);
    Result ReceivePlayerRecord(const RemoteMessage& m);
    Result ReceiveJoin(const RemoteMessage& m);
    Result ReceiveOrgAssignment(const RemoteMessage& m);
    Result ReceivePlayerSwitched(const RemoteMessage& m);
    Result ReceivePromote(const RemoteMessage& m);
    void AddPlayer(const std::string& name, std::int32_t side, std::uint32_t id);

    AiControl& battle_;
    ModeState& modes_;
    SidePlayerLists& roster_;
    RemoteView& view_;
    std::uint32_t localId_ = 0;
    std::string sessionKey_;
};
