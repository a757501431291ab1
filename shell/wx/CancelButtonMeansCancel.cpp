#include "shell/wx/CancelButtonMeansCancel.h"

#include <wx/button.h>
#include <wx/window.h>

void CancelButtonMeansCancel(wxWindow& button, std::function<void()> cancel) {
    button.Bind(wxEVT_BUTTON, [cancel = std::move(cancel)](wxCommandEvent&) {
        if (cancel)
            cancel();
    });
}
