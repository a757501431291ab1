#pragma once
// What executing a command message asks of the window and of the frame: sounds, scrolling,
// animations, message boxes, the phase end and the battle's reload. The frame implements
// it; this base does nothing, so headless peers and tests override only what they watch.

#include <cstdint>
#include <string>
#include <vector>

#include "common/HexPos.h"

class UnitNode;

class RemoteView {
public:
    virtual ~RemoteView() = default;

    // ---- Cues ----------------------------------------------------------------------------
    virtual void PlayCrashSound() {}
    virtual void PlayMovementSound(const HexPos&, std::int32_t /*position*/, bool, bool) {}
    virtual void PlayImpactSound() {}
    virtual void PlayHitSound() {}
    virtual void ShowChargeAt(const HexPos&) {}
    virtual void ShowFloatingText(const HexPos&, const std::string&) {}
    virtual void PlayRallySound(const HexPos&, std::int32_t /*nation*/) {}
    virtual void PlayAssaultCue(const HexPos&) {}
    virtual void PlayMineCue(const HexPos&) {}
    virtual void AnimateFire(const HexPos& /*firer*/, const HexPos& /*target*/,
                             const std::vector<int>& /*positions*/) {}
    virtual void ShowSupportMission(const UnitNode*, std::int32_t /*weapon*/, std::int32_t /*load*/,
                                    const HexPos&, bool /*arrival*/) {}

    // ---- The map and the panel -----------------------------------------------------------
    virtual void SelectAndScrollTo(const HexPos&) {}
    virtual void CenterOnHex(const HexPos&) {}
    virtual void RedrawHexAndPanel(const HexPos&) {}
    // The hex and its neighbourhood.
    virtual void RedrawHexAround(const HexPos&) {}
    virtual void RedrawMap() {}
    virtual void ShowHexInPanel(const HexPos&) {}
    // The map view's selected hex; none without a map.
    virtual HexPos SelectedHex() const { return HexPos::None(); }
    virtual bool ShowsObjectives() const { return true; }

    // ---- A caller's order judged on the host ----------------------------------------------
    // From Begin to End the host runs a caller's order on its battle, which it takes back
    // whole when it refuses the order: nothing else may change the battle meanwhile, so a
    // window holds this machine's input, its timers and its computer's steps, as during a
    // wait. Answer lets the window handle its events between two of the order's messages.
    virtual void BeginJudging() {}
    virtual void AnswerWhileJudging() {}
    virtual void EndJudging() {}

    // ---- The frame -----------------------------------------------------------------------
    virtual void SetModified() {}
    // Ends the phase; announce is false for a received 'p'.
    virtual bool AdvancePhase(bool /*announce*/) { return true; }
    // After a received battle was read.
    virtual bool OnBattleLoaded() { return true; }
    // A line on the frame's message line.
    virtual void ShowLine(const std::string&) {}
    // The session is over (the host was lost): back to plain play.
    virtual void EndSession() {}
    // A message box with a caption.
    virtual void ShowMessage(const std::string& /*text*/, const std::string& /*caption*/) {}
    // The roster or the assignments changed: lists, trees and the highlight need a refresh.
    virtual void OnRosterChanged() {}
    // The local player's commander buttons are to be enabled or not.
    virtual void EnableCommanderButtons(bool) {}
    // This machine became its side's commander off the host's side: ask for the battle-file
    // key and send it.
    virtual void AskForKey() {}
    virtual void RestartTurnTimer() {}
    // The last minute of the turn timer began.
    virtual void ShowTimerWarning() {}
    // A 'k' stored the key.
    virtual void OnEncryptionKeyReceived(const std::string& /*key*/) {}
    // A chat line, cleaned.
    virtual void ShowChat(bool /*sideOnly*/, bool /*hostSide*/, const std::string&) {}
    // The undo marks pending on this machine are void.
    virtual void DiscardUndoMarks() {}
    // Sends a message to one player (0: all), for the receivers that answer.
    virtual void Transmit(const std::string& /*text*/, std::uint32_t /*to*/) {}
};
