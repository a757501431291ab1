#pragma once
// The black window behind the introduction; the owner maximises it and destroys it once.

#include "platform/SurfaceWindow.h"

class BackdropDialog : public SurfaceWindow {
public:
    void OnPaint(const Rect& invalid) override;
};
