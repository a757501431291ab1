#include "shell/game/FrameSoundEffects.h"

#include <wx/utils.h>

#include "ai/AiControl.h"
#include "shell/SoundStreamer.h"
#include "shell/game/GameFrame.h"
#include "shell/game/GameMapView.h"

FrameSoundEffects::FrameSoundEffects(GameFrame& frame, SoundStreamer& streamer,
                                     const SoundCatalogue& catalogue,
                                     const std::string& soundsFolder,
                                     const std::string& backgroundFolder)
    : frame_(frame), streamer_(streamer),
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
    // The effects pace what the player sees: the frame waits as the game always has.
    wxMilliSleep(ms);
}
