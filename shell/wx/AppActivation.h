#pragma once
// Tells a frame when the application becomes active or inactive. wxWidgets sends
// wxEVT_ACTIVATE_APP to the application object alone, so a frame's own event table never
// sees it: while this object lives, the application's activation changes reach the
// callback (true: active). Without an application object it does nothing.

#include <functional>

class wxActivateEvent;

class AppActivation {
public:
    explicit AppActivation(std::function<void(bool active)> changed);
    ~AppActivation();
    AppActivation(const AppActivation&) = delete;
    AppActivation& operator=(const AppActivation&) = delete;

private:
    void OnActivateApp(wxActivateEvent& e);

    std::function<void(bool)> changed_;
    bool bound_ = false;
};
