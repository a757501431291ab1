#pragma once
// A modal dialog that shows one SurfaceWindow in its whole client area: the caption and
// the size (of the drawing area or of the whole window) are the caller's, the dialog is
// centred on its parent, and it ends when the window asks (SurfaceWindow::EndDialog), or
// with Cancel on Esc and on the close box.

#include <wx/dialog.h>

#include <string>

#include "platform/SurfaceWindow.h"

class WxWindowHost;

class SurfaceDialog : public wxDialog {
public:
    // What the size given is: the drawing area's, or the dialog window's own (its outer
    // size, frame and caption included, the drawing area filling what is left).
    enum class Sizing { DrawingArea, Window };
    SurfaceDialog(wxWindow* parent, const std::string& caption, Size size,
                  Sizing sizing = Sizing::DrawingArea);

    // Creates the window on the dialog's host and runs the dialog; Cancel when the window
    // refuses to be created.
    DialogResult Run(SurfaceWindow& window);
    WxWindowHost* Host() const { return host_; }

private:
    void OnCharHook(wxKeyEvent& e);
    void OnClose(wxCloseEvent& e);

    WxWindowHost* host_ = nullptr;
    Size size_;
};
