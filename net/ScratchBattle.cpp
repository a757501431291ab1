/*
 * Reads a battle text into a throwaway battle whose LoadData checks the three data paths before
 * the base class loads them.
 */
#include "net/ScratchBattle.h"

#include "net/RemoteReceiver.h"

ScratchBattle::ScratchBattle(const AiControl& like) {
    SetScenarioFolder(like.ScenarioFolder());
    SetDataFolder(like.DataFolder());
}

bool ScratchBattle::LoadData() {
    for (const String* path : {&mapPath, &oobPath, &pdtPath})
        if (!RemoteReceiver::IsSafeDataPath(path->str())) {
            SetReadFailure("the data file \"" + path->str() + "\" lies outside the game's folders");
            return false;
        }
    return AiControl::LoadData();
}

bool ScratchBattle::Check(const AiControl& like, std::istream& in, bool raiseVersion,
                          std::string* why) {
    // The text is read into this local object; like gives its folders and is not changed.
    ScratchBattle scratch(like);
    const bool ok = scratch.ReadBattle(in, raiseVersion);
    if (!ok && why)
        *why = scratch.ReadFailure();
    return ok;
}
