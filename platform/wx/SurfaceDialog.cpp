/*
 * Wraps a drawing host in a modal dialog and turns the modal result into a DialogResult. The
 * constructor fixes the sizes and binds the handlers; Run then creates the window on the host
 * before the modal loop starts.
 */
#include "platform/wx/SurfaceDialog.h"

#include "platform/wx/WxWindowHost.h"

SurfaceDialog::SurfaceDialog(wxWindow* parent, const std::string& caption, Size size, Sizing sizing)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption.c_str()), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      size_{std::max(1, size.width), std::max(1, size.height)} {
    host_ = new WxWindowHost(this, wxID_ANY, wxPoint(0, 0), wxSize(size_.width, size_.height));
    host_->ShowScrollBars(false);
    if (sizing == Sizing::Window) {
        SetSize(size_.width, size_.height);
    } else {
        // The host's border lies inside the dialog: the drawing area gets the asked size.
        const wxSize border = host_->GetSize() - host_->GetClientSize();
        // For a 300 x 200 drawing area and a host border of 4 pixels in each direction, the
        // dialog's client area becomes 304 x 204.
        SetClientSize(size_.width + border.x, size_.height + border.y);
    }
    host_->SetSize(GetClientSize());
    CentreOnParent();
    // A dialog without controls gets no key events on GTK: Esc is caught here.
    Bind(wxEVT_CHAR_HOOK, &SurfaceDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &SurfaceDialog::OnClose, this);
}

DialogResult SurfaceDialog::Run(SurfaceWindow& window) {
    if (!window.Create(*host_))
        return DialogResult::Cancel;
    return ShowModal() == wxID_OK ? DialogResult::Ok : DialogResult::Cancel;
}

void SurfaceDialog::OnCharHook(wxKeyEvent& e) {
    // EndModal is valid only during a modal loop; other keys are skipped so that they reach their
    // normal handlers.
    if (e.GetKeyCode() == WXK_ESCAPE && IsModal())
        EndModal(wxID_CANCEL);
    else
        e.Skip();
}

void SurfaceDialog::OnClose(wxCloseEvent&) {
    if (IsModal())
        EndModal(wxID_CANCEL);
}
