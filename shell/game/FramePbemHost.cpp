/*
 * Carries the requests of the e-mail and hot-seat turn cycle to the frame, its map and its panel.
 * It keeps no state beyond the frame reference, so each call acts on the battle the frame holds at
 * that moment. ReplacingBattle is for the time before a battle is exchanged, ShowNewTurn for
 * showing the one that is then in place.
 */
#include "shell/game/FramePbemHost.h"

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "shell/game/GameMapView.h"
#include "shell/game/ModeFrame.h"

bool FramePbemHost::AskPassword(std::int32_t side, std::string& typed) {
    return frame_.AskKey(side, typed);
}

// The leading :: picks the global prompt; without it the name would resolve to this member.
void FramePbemHost::ShowMessage(const std::string& text, const std::string& caption) {
    ::ShowMessage(text, caption, MessageButtons::Ok, MessageIcon::Information);
}

PbemGame::ReplayAnswer FramePbemHost::AskReplay(const std::string& text) {
    switch (
        ::ShowMessage(text, "Replay Message", MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageResult::Yes:
        return PbemGame::ReplayAnswer::kYes;
    case MessageResult::No:
        return PbemGame::ReplayAnswer::kNo;
    // Any answer other than Yes or No counts as cancel.
    default:
        return PbemGame::ReplayAnswer::kCancel;
    }
}

void FramePbemHost::Beep() {
    // "Beep on Error" as the Settings menu has it now.
    if (frame_.Map().BeepOnError())
        Prompts::Current().Beep();
}

void FramePbemHost::ResetView() {
    frame_.ResetView();
}

void FramePbemHost::ReplacingBattle() {
    // The modeless panels and a pending support mission point into the battle that goes.
    frame_.RefreshPanels();
    // Repaints at once instead of waiting for the next paint event.
    frame_.Update();
}

bool FramePbemHost::StartReplay(const std::string& path) {
    return frame_.StartReplay(path);
}

void FramePbemHost::PlayBackgroundMusic() {
    frame_.PlayBackgroundMusic();
}

void FramePbemHost::ShowNewTurn(bool recentre) {
    AiControl& battle = frame_.Battle();
    // A recentred turn resets map and panel first and then centres on the units, so the reset
    // cannot undo the new position. Otherwise the view stays put and is only redrawn.
    if (recentre) {
        frame_.Map().SetGroundCondition(battle.groundConditions, false);
        frame_.Map().ResetView();
        frame_.Panel().Reset();
        HexPos centre;
        battle.UnitsCentre(centre, nullptr);
        frame_.CenterOnHex(centre.x, centre.y, true);
    } else {
        frame_.Map().RedrawAll();
    }
    frame_.RefreshPanels();
    // FromUTF8 gives an empty string for invalid UTF-8, so the title is made readable first.
    frame_.SetTitle(wxString::FromUTF8(ReadableFileName(battle.title.str())));
    frame_.SetBattleLoaded(true);
}

bool FramePbemHost::BeginPhase() {
    return frame_.BeginPhase();
}

bool FramePbemHost::OnBattleLoaded() {
    return frame_.OnBattleLoaded();
}
