#include "shell/game/FrameSoundEffects.h"

#include "ai/AiControl.h"
#include "display/DeferredDrawing.h"
#include "display/UnitPanel.h"
#include "shell/SoundStreamer.h"
#include "shell/game/GameFrame.h"
#include "shell/game/GameMapView.h"

FrameSoundEffects::FrameSoundEffects(GameFrame& frame, SoundStreamer& streamer,
                                     const SoundCatalogue& catalogue,
                                     const std::string& soundsFolder,
                                     const std::string& backgroundFolder)
    : frame_(frame), streamer_(streamer), soundsFolder_(soundsFolder),
      sounds_(catalogue, *this, soundsFolder, backgroundFolder) {}

bool FrameSoundEffects::CombatSounds() {
    return frame_.RootOptions().sound;
}

bool FrameSoundEffects::BackgroundSounds() {
    return frame_.RootOptions().background;
}

bool FrameSoundEffects::FastComputerTurn() {
    return frame_.Map().TracerDelay() == 0 &&
           frame_.Battle().IsAiSide(frame_.Battle().SideToMove());
}

int FrameSoundEffects::BackgroundSet() {
    return frame_.Battle().backgroundSound;
}

int FrameSoundEffects::PlaySound(const std::string& path, bool withNotice) {
    return streamer_.Play(path, withNotice ? frame_.MakeSoundNotice() : nullptr, false);
}

void FrameSoundEffects::StopSound(int number) {
    streamer_.Stop(number);
}

void FrameSoundEffects::StartTimer(int id, unsigned ms) {
    frame_.StartFrameTimer(id, ms);
}

void FrameSoundEffects::KillTimer(int id) {
    frame_.StopFrameTimer(id);
}

void FrameSoundEffects::Pause(unsigned ms) {
    // The effects pace what the player sees: the program shows what was drawn, then waits,
    // on the clock that tests replace, the window answering meanwhile.
    if (ms > 0)
        ShowGathered();
    frame_.WaitAnswering(ms);
}

void FrameSoundEffects::ShowGathered() {
    // A pause or an animation shows what was asked before it in both windows. The map view
    // draws its own gathered drawing as an animation starts; the panel would go on showing
    // the hex it showed when the run of drawing began (a computer's step, a caller's order
    // being judged) until the run ends, after the whole animation.
    DeferredDrawing::Flush(frame_.Map(), frame_.Panel());
}

void FrameSoundEffects::ShowSupportMission(int unitType, int weapon, int load, int x, int y,
                                           bool arrival) {
    sounds_.ShowSupportMission(frame_.Battle().oob.FindNode(unitType), weapon, load, x, y, arrival);
}

std::string FrameSoundEffects::SoundPath(const std::string& name) {
    return JoinPath(soundsFolder_, name);
}

FireCombat* FrameSoundEffects::Battle() {
    return &frame_.Battle();
}

void FrameSoundEffects::DrawTracer(const LoadRecord& load, HexPos from, HexPos at, HexsideSet slot,
                                   int strength, int tracerKind) {
    ShowGathered();
    frame_.Map().AnimateFire(load, from, at, slot, strength, tracerKind);
}

void FrameSoundEffects::DrawFireResult(const LoadRecord& load, HexPos at) {
    ShowGathered();
    frame_.Map().ShowFireResult(load, at);
}

void FrameSoundEffects::DrawHexsideExplosion(HexPos hex, HexsideSet direction) {
    ShowGathered();
    frame_.Map().ShowHexsideExplosion(hex, direction);
}

void FrameSoundEffects::DrawHexExplosion(HexPos hex) {
    ShowGathered();
    frame_.Map().ShowHexExplosion(hex);
}

void FrameSoundEffects::RepaintHex(HexPos hex) {
    frame_.Map().RedrawHex(hex.x, hex.y);
}

void FrameSoundEffects::CenterOnHex(HexPos hex, bool forceCentre) {
    frame_.CenterOnHex(hex.x, hex.y, forceCentre);
}

void FrameSoundEffects::SelectHex(HexPos hex) {
    frame_.SelectHex(hex.x, hex.y);
}

void FrameSoundEffects::SelectAndScrollTo(HexPos hex, bool forceCentre) {
    frame_.SelectAndScrollTo(hex.x, hex.y, forceCentre);
}
