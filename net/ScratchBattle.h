#pragma once
// A battle to read a received or stored battle text into before it replaces this machine's
// battle: it refuses to load data from outside the scenario and data folders (an absolute
// name or ".."), so a text that fails or names such paths leaves the real battle as it was.

#include <istream>
#include <string>

#include "ai/AiControl.h"

class ScratchBattle : public AiControl {
public:
    // A scratch battle with the folders of the battle it stands in for.
    explicit ScratchBattle(const AiControl& like);
    ScratchBattle() = default;

    bool LoadData() override;

    // Whether the text reads as a battle in a scratch battle with the folders of like; with
    // `why`, the reader's reason when it does not.
    static bool Check(const AiControl& like, std::istream& in, bool raiseVersion,
                      std::string* why = nullptr);
};
