#pragma once
// The game's application object with a driver: the driver is made before the frame (the
// event simulator it holds runs pending events when it is made, and the frame's first show
// queues the start-up), started once the frame is up, and told before it goes that the
// game's main loop has ended.

#include <wx/image.h>

#include <functional>
#include <memory>
#include <utility>

#include "shell/app/GameApp.h"

template <class Driver>
class DrivenGameApp : public GameApp {
public:
    using Make = std::function<std::unique_ptr<Driver>()>;
    using Ending = std::function<void(const Driver&)>;

    explicit DrivenGameApp(Make make, Ending ending = {})
        : make_(std::move(make)), ending_(std::move(ending)) {}

    bool OnInit() override {
        wxImage::AddHandler(new wxPNGHandler);
        driver_ = make_();
        if (!GameApp::OnInit())
            return false;
        driver_->Start();
        return true;
    }
    int OnExit() override {
        if (driver_ && ending_)
            ending_(*driver_);
        driver_.reset();
        return GameApp::OnExit();
    }

private:
    Make make_;
    Ending ending_;
    std::unique_ptr<Driver> driver_;
};
