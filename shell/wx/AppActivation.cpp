/*
 * Passes activation events on to a callback. bound_ records whether the constructor found an
 * application to bind to, so the destructor unbinds only what was bound, and only while the
 * application object exists.
 */
#include "shell/wx/AppActivation.h"

#include <wx/app.h>
#include <wx/event.h>

AppActivation::AppActivation(std::function<void(bool active)> changed)
    : changed_(std::move(changed)) {
    if (wxTheApp) {
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, &AppActivation::OnActivateApp, this);
        bound_ = true;
    }
}

AppActivation::~AppActivation() {
    if (bound_ && wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &AppActivation::OnActivateApp, this);
}

void AppActivation::OnActivateApp(wxActivateEvent& e) {
    e.Skip(); // other listeners and the application's default handling
    if (changed_)
        changed_(e.GetActive());
}
