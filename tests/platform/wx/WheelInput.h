#pragma once
// The mouse wheel for the window tests, as real input: the X server is asked (through its
// test extension, which the toolkit's own input simulator uses as well) to press and
// release the wheel's buttons, so the event reaches the window under the pointer the way a
// wheel's does.

enum class WheelTurn { Up, Down, Left, Right };

// Turns the wheel by notches; false when the display offers no test extension.
bool TurnWheel(WheelTurn turn, int notches = 1);
