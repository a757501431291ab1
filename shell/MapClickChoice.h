#pragma once
// What a right click or the end of a drag on the map orders, decided without windows: the
// main frame gathers the facts, asks ChooseMapOrder and calls the command layer's operation
// for the answer.

#include "common/HexPos.h"

class RuleParams;

enum class MapOrder {
    RemoteControlRefused, // "Invalid command while under Remote Control"
    FireSupport,          // a pending support mission takes the click
    Fire,                 // fire mode: the selection fires at the target
    Assault,              // the target is an adjacent enemy hex with combat units
    Move,                 // a right click moves the selection one hex
    MoveAlongPath,        // a drag moves the selection along a path
    SelectHex,            // a drag with nothing selected just selects the drop hex
};

// The facts of one right click or drag's end.
struct MapClick {
    bool drag = false;           // a drag's end, else a right click
    bool localSideMayAct = true; // false while the other machine has control
    bool supportPending = false; // the targetting dialog holds a mission (right clicks only)
    bool moveMode = true;        // false in fire mode
    bool unitsSelected = true;   // the unit panel has selected entries (drags only)
    HexPos hotSpot;              // the selected hex
    HexPos target;               // the hex under the mouse
};

// The order, in this precedence: remote control, (right click) a pending support mission,
// (drag) nothing selected, fire mode, an assault when the target is adjacent to the hot
// spot, holds combat units and belongs to the other side of the hot spot's owner; otherwise
// a move (one hex for a right click, along a path for a drag).
MapOrder ChooseMapOrder(const RuleParams& battle, const MapClick& click);

// The text of the remote-control refusal.
inline constexpr const char* kRemoteControlRefusal = "Invalid command while under Remote Control";
