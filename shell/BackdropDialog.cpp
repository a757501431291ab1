/*
 * Lets the base class paint, then covers the client area with black.
 */
#include "shell/BackdropDialog.h"

#include "shell/CentredPicture.h"

void BackdropDialog::OnPaint(const Rect& invalid) {
    SurfaceWindow::OnPaint(invalid);
    PresentCentredOnBlack(*this, nullptr);
}
