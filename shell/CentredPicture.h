#pragma once
// Paints a window black with a picture (may be null) centred in its client area: left =
// client width / 2 - picture width / 2, top likewise.

class Surface;
class SurfaceWindow;

void PresentCentredOnBlack(SurfaceWindow& window, const Surface* picture);
