#pragma once
// A picture centred on a black full-screen window, ended by its sound or after its display
// time: the base of the cover picture and the victory picture. The owner gives the action
// that ends the screen (the modal run ends, or the modeless window hides) and places the
// window over the whole screen.

#include "platform/Surface.h"
#include "platform/SurfaceWindow.h"

#include <functional>
#include <memory>
#include <string>

class PictureScreen : public SurfaceWindow {
public:
    static constexpr int DisplayTimer = 1;

    // The picture file is read when it exists.
    PictureScreen(const std::string& pictureFile, unsigned displayMs);
    ~PictureScreen() override { *alive_ = false; }

    void SetOnCancel(std::function<void()> cancel) { onCancel_ = std::move(cancel); }
    bool HasPicture() const { return picture_ != nullptr; }
    // The picture's size; 0 x 0 without one.
    Size PictureSize() const {
        return picture_ ? Size{picture_->Width(), picture_->Height()} : Size{0, 0};
    }
    bool IsCancelled() const { return cancelled_; }

    int OnCreate() override;
    void OnPaint(const Rect& invalid) override;
    void OnTimer(int id) override;
    // The sound ended.
    void OnSoundEnded() { Cancel(); }
    // Ends the screen; once.
    void Cancel();

protected:
    // The first paint's work of each screen.
    virtual void OnFirstPaint() = 0;
    void StartDisplayTimer();
    // What the sound's notice runs: OnSoundEnded, unless the screen is gone by then.
    std::function<void()> SoundEndedHandler();
    unsigned DisplayMs() const { return displayMs_; }

private:
    std::unique_ptr<Surface> picture_;
    unsigned displayMs_;
    bool firstPaint_ = true;
    bool cancelled_ = false;
    std::function<void()> onCancel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
