#pragma once
// The assault into an adjacent hex, and the order a right click or a drag's end on the map
// gives: the map's callbacks hand their hex here.

#include "shell/game/CommandFrame.h"

class AssaultFrame : public CommandFrame {
public:
    explicit AssaultFrame(SettingsStore& settings) : CommandFrame(settings) {}

    // The selected units of the hot spot assault the adjacent hex (x, y).
    void AssaultAdjacent(int x, int y);

    // Decides and carries out the order of a right click (drag false) or a drag ending at
    // the map's target hex: the remote-control refusal, a pending support mission, a hex
    // selected when nothing is, fire, an assault or a move (one step or along a path).
    void CarryOutMapOrder(bool drag);

private:
    wxDECLARE_EVENT_TABLE();
};
