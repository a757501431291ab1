/*
 * Translates what a command message wants shown or done into calls on the frame, its effects, its
 * map and its panel. Hexes arrive as HexPos and are mostly split into x and y, and details that
 * the frame's calls have no use for are dropped. Nothing is stored here, so queries such as
 * SelectedHex give the map's present state.
 */
#include "shell/game/FrameRemoteView.h"

#include "common/HexsideSet.h"
#include "common/UnitNode.h"
#include "display/UnitPanel.h"
#include "platform/Prompts.h"
#include "shell/GameEffects.h"
#include "shell/game/GameMapView.h"
#include "shell/game/ModeFrame.h"

void FrameRemoteView::PlayCrashSound() {
    frame_.Effects().PlayCrashSound();
}

// flag1 becomes the last argument, which FrameSoundEffects takes as its tunnel flag; the second
// flag is ignored.
void FrameRemoteView::PlayMovementSound(const HexPos& hex, std::int32_t position, bool flag1,
                                        bool) {
    frame_.Effects().PlayMovementSound(hex.x, hex.y, position, flag1);
}

void FrameRemoteView::PlayImpactSound() {
    frame_.Effects().PlayImpactSound();
}

void FrameRemoteView::PlayHitSound() {
    frame_.Effects().PlayHitSound();
}

void FrameRemoteView::ShowChargeAt(const HexPos& hex) {
    frame_.Effects().ShowChargeAt(hex.x, hex.y);
}

void FrameRemoteView::ShowFloatingText(const HexPos& hex, const std::string& text) {
    frame_.Map().ShowFloatingText(text, hex.x, hex.y, false);
}

// The sound depends on the nation alone, so the hex is unused.
void FrameRemoteView::PlayRallySound(const HexPos&, std::int32_t nation) {
    frame_.Effects().PlayRallySound(nation);
}

void FrameRemoteView::PlayAssaultCue(const HexPos& hex) {
    frame_.Effects().PlayAssaultCue(hex.x, hex.y);
}

// The call carries a hex but no hexside, hence NoDirection.
void FrameRemoteView::PlayMineCue(const HexPos& hex) {
    frame_.Effects().PlayMineCue(hex.x, hex.y, HexsideSet::NoDirection);
}

void FrameRemoteView::AnimateFire(const HexPos& firer, const HexPos& target,
                                  const std::vector<int>& positions) {
    frame_.Effects().AnimateFire(positions, firer, target);
}

void FrameRemoteView::ShowSupportMission(const UnitNode* unit, std::int32_t weapon,
                                         std::int32_t load, const HexPos& hex, bool arrival) {
    // A null unit shows nothing. Otherwise only its id is passed on, and FrameSoundEffects finds
    // the unit again in the battle's order of battle.
    if (unit)
        frame_.Effects().ShowSupportMission(unit->Id(), weapon, load, hex.x, hex.y, arrival);
}

void FrameRemoteView::SelectAndScrollTo(const HexPos& hex) {
    frame_.SelectAndScrollTo(hex.x, hex.y, false);
}

// Passes false for the last argument, where FramePbemHost::ShowNewTurn passes true to centre a new
// turn.
void FrameRemoteView::CenterOnHex(const HexPos& hex) {
    frame_.CenterOnHex(hex.x, hex.y, false);
}

void FrameRemoteView::RedrawHexAndPanel(const HexPos& hex) {
    frame_.RedrawHexAndPanel(hex.x, hex.y);
}

void FrameRemoteView::RedrawHexAround(const HexPos& hex) {
    frame_.RepaintAround(hex.x, hex.y);
}

void FrameRemoteView::RedrawMap() {
    frame_.Map().RedrawAll();
}

void FrameRemoteView::ShowHexInPanel(const HexPos& hex) {
    frame_.Panel().ShowHex(hex.x, hex.y);
}

HexPos FrameRemoteView::SelectedHex() const {
    return frame_.Map().HotSpot();
}

bool FrameRemoteView::ShowsObjectives() const {
    return frame_.Map().ObjectivesShown();
}

void FrameRemoteView::SetModified() {
    frame_.SetModified(true);
}

bool FrameRemoteView::AdvancePhase(bool announce) {
    return frame_.AdvancePhase(announce);
}

bool FrameRemoteView::OnBattleLoaded() {
    return frame_.OnBattleLoaded();
}

// Goes to the frame's own ShowMessage and opens no prompt box, unlike the ShowMessage below.
void FrameRemoteView::ShowLine(const std::string& text) {
    frame_.ShowMessage(text);
}

// The :: reaches the global prompt, which this member's name would otherwise hide.
void FrameRemoteView::ShowMessage(const std::string& text, const std::string& caption) {
    ::ShowMessage(text, caption, MessageButtons::Ok, MessageIcon::Information);
}
