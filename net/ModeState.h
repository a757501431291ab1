#pragma once
// Where this machine stands in the game's modes: the mode, the side it plays and the flags
// the modes keep, with the predicates every command and receiver asks first: may this
// machine act now, does the watching side see a hex, should a remote action be shown, and
// what the status line adds.

#include <cstdint>
#include <string>

#include "net/GameMode.h"

class RuleParams;

class ModeState {
public:
    GameMode mode = GameMode::kNone;
    std::int32_t localSide = 0;        // the side (0 or 1) this machine plays
    bool replaying = false;            // a replay stream is open
    bool completed = false;            // this machine's part of the turn (or battle) is over
    bool hostSide = false;             // plays on the network host's side (set on the host)
    bool scrollToEnemy = true;         // "Scroll to View Enemy Action"
    bool hostWaitsForKey = false;      // a joining player is not sent the state yet
    bool loadedEnciphered = false;     // the last e-mail file read had the enciphered header
    std::int32_t turnTimerMinutes = 0; // multi-player turn time; 0 = no timer

    // ---- Mode predicates ----------------------------------------------------------------
    bool IsNetworkMode() const { return mode == GameMode::kHost || mode == GameMode::kCaller; }
    // Turns travel in a battle file and the log "pbemail.yyy".
    bool IsFileBasedMode() const { return mode == GameMode::kEmail || mode == GameMode::kHotSeat; }
    // Battle files are read and written plain.
    bool IsLocalMode() const { return mode == GameMode::kNone || mode == GameMode::kRecord; }
    // This machine owns the battle state and sends it after loading.
    bool PublishesState() const {
        return mode == GameMode::kHost || mode == GameMode::kEmail || mode == GameMode::kRecord ||
               mode == GameMode::kHotSeat;
    }
    bool IsReplaying() const { return replaying; }
    // Whether a received chat line is shown here: only in a network mode, and a line for
    // its sender's side alone only on that side (the sender plays on the host's side or not).
    bool ShowsChat(bool sideOnly, bool senderHostSide) const {
        return IsNetworkMode() && (!sideOnly || senderHostSide == hostSide);
    }

    // ---- Who may act --------------------------------------------------------------------
    // Whether this machine may command the side to move.
    bool LocalSideMayAct(std::int32_t sideToMove) const;
    // The fog test for remote actions: whether the side not moving sees the hex.
    static bool IsSeenByWatchingSide(const RuleParams& battle, std::int32_t x, std::int32_t y);
    // Whether a receiver centres on, sounds and animates an action at the hex.
    bool ShouldShowRemoteAction(const RuleParams& battle, std::int32_t x, std::int32_t y) const;
    // What the status line adds after the battle's own text.
    std::string StatusSuffix(std::int32_t sideToMove) const;
};
