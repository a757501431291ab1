#include "shell/game/AiFrameView.h"

#include <vector>

#include "ai/AiControl.h"
#include "common/UnitNode.h"
#include "display/DeferredDrawing.h"
#include "display/UnitPanel.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/GameEffects.h"
#include "shell/game/AiFrame.h"
#include "shell/game/GameMapView.h"

namespace {
std::vector<int> Positions(const int* positions, int count) {
    if (!positions || count <= 0)
        return {};
    return std::vector<int>(positions, positions + count);
}
} // namespace

bool AiFrameView::OnMap(const HexPos& h) const {
    return frame_.Battle().OnMap(h);
}

void AiFrameView::RedrawHex(const HexPos& h) {
    if (OnMap(h))
        frame_.Map().RedrawHex(h.x, h.y);
}

void AiFrameView::RedrawHexAround(const HexPos& h) {
    if (OnMap(h)) {
        frame_.Map().RedrawHex(h.x, h.y);
        frame_.RepaintAround(h.x, h.y);
    }
}

void AiFrameView::RedrawHexesWithin(const HexPos& h, std::int32_t radius) {
    if (OnMap(h))
        frame_.Map().RedrawHexesWithin(h.x, h.y, radius);
}

void AiFrameView::RedrawMap() {
    frame_.Map().RedrawAll();
}

void AiFrameView::ResetShading() {
    GameMapView& map = frame_.Map();
    if (map.Shading().ShadeMode() != MapShading::kOff)
        map.SetShadeMode(MapShading::kOff);
}

void AiFrameView::SelectHex(const HexPos& h) {
    if (OnMap(h))
        frame_.SelectAndScrollTo(h.x, h.y, false);
}

void AiFrameView::SelectUnits(const HexPos& h, const int* positions, int count) {
    if (OnMap(h))
        frame_.SelectUnitsAndScrollTo(h.x, h.y, positions, count, false);
}

void AiFrameView::CentreOn(const HexPos& h) {
    if (OnMap(h))
        frame_.CenterOnHex(h.x, h.y, false);
}

void AiFrameView::RefreshPanels() {
    frame_.RefreshPanels();
}

void AiFrameView::AnimateFire(const HexPos& from, const HexPos& to, const int* positions,
                              int count) {
    if (OnMap(from) && OnMap(to))
        frame_.Effects().AnimateFire(Positions(positions, count), from, to);
}

void AiFrameView::ShowSupportArrival(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                                     const HexPos& target) {
    if (unit && OnMap(target))
        frame_.Effects().ShowSupportMission(unit->Id(), weapon, load, target.x, target.y, true);
}

void AiFrameView::ShowImpact(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                             const HexPos& hex) {
    if (unit && OnMap(hex))
        frame_.Effects().ShowSupportMission(unit->Id(), weapon, load, hex.x, hex.y, false);
}

void AiFrameView::ShowText(const HexPos& h, const String& text) {
    // (-1, -1) with an empty text takes the floating text away.
    frame_.Map().ShowFloatingText(text.str(), h.x, h.y, false);
}

void AiFrameView::ShowFireResult(const HexPos& firer, const HexPos& target, std::int32_t radius) {
    if (!OnMap(target))
        return;
    // An off-board impact has no firing hex: the target stands in for it.
    frame_.ShowFireResult(OnMap(firer) ? firer : target, target, radius);
}

void AiFrameView::PlaySound(AiSound sound, const HexPos& h, std::int32_t value) {
    GameEffects& fx = frame_.Effects();
    switch (sound) {
    case AiSound::kAirborne:
        fx.PlayAirborneSound();
        break;
    case AiSound::kMovement:
        break; // played with the units by PlayMovementSound
    case AiSound::kCharge:
        fx.PlayChargeCry(); // the map was centred on the hex before
        break;
    case AiSound::kAssault:
        fx.PlayAssaultCue(h.x, h.y);
        break;
    case AiSound::kRally:
        fx.PlayRallySound(value);
        break;
    case AiSound::kImpact:
        fx.PlayImpactSound();
        break;
    case AiSound::kCrash:
        fx.PlayCrashSound();
        break;
    case AiSound::kMine:
        fx.PlayMineCue(h.x, h.y, GameEffects::kEntryHexside);
        break;
    }
}

void AiFrameView::PlayMovementSound(const HexPos& h, const int* positions, int count, bool tunnel) {
    if (OnMap(h))
        frame_.Effects().PlayMoveSoundFor(h.x, h.y, Positions(positions, count), tunnel);
}

void AiFrameView::ShowMessage(const String& text) {
    frame_.ShowMessage(text.str());
}

void AiFrameView::Pause(std::int32_t ms) {
    // What was drawn is shown before the pause; the window answers during it, holding
    // what would change the battle until the pause is over.
    if (ms > 0)
        DeferredDrawing::Flush(frame_.Map(), frame_.Panel());
    for (WxWindowHost* host : {frame_.MapWindow(), frame_.PanelWindow()})
        if (host && host->DrawingArea())
            host->DrawingArea()->Update();
    if (ms > 0)
        frame_.WaitAnswering(static_cast<unsigned>(ms));
}

void AiFrameView::SetAnimationDelays(std::int32_t tracer, std::int32_t explosion) {
    frame_.Map().SetAnimationDelays(tracer, explosion);
}

void AiFrameView::Broadcast(const AiChange& change) {
    frame_.BroadcastChange(change);
}

void AiFrameView::SetModified() {
    frame_.SetModified(true);
}

void AiFrameView::AdvancePhase() {
    // The next phase may open the turn box and wait for the player: what the step drew is
    // shown first, and the phase's own drawing is not held back. Announced, so that the
    // other machines of a session and the log leave the phase too.
    const int panelDepth = frame_.Panel().SuspendDeferredDrawing();
    const int mapDepth = frame_.Map().SuspendDeferredDrawing();
    frame_.AdvancePhase(true);
    frame_.Map().ResumeDeferredDrawing(mapDepth);
    frame_.Panel().ResumeDeferredDrawing(panelDepth);
}

void AiFrameView::ArmTimer(std::int32_t ms) {
    frame_.ArmStepTimer(ms);
}

void AiFrameView::KillTimer() {
    frame_.KillStepTimer();
}
