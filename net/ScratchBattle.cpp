#include "net/ScratchBattle.h"

#include "net/RemoteReceiver.h"

ScratchBattle::ScratchBattle(const AiControl& like) {
    SetScenarioFolder(like.ScenarioFolder());
    SetDataFolder(like.DataFolder());
}

bool ScratchBattle::LoadData() {
    for (const String* path : {&mapPath, &oobPath, &pdtPath})
        if (!RemoteReceiver::IsSafeDataPath(path->str()))
            return false;
    return AiControl::LoadData();
}

bool ScratchBattle::Check(const AiControl& like, std::istream& in, bool raiseVersion) {
    ScratchBattle scratch(like);
    return scratch.ReadBattle(in, raiseVersion);
}
