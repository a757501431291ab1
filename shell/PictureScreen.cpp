/*
 * Loads a picture, paints it centred and ends through Cancel, whichever comes first: the timer,
 * the sound's end or a missing picture. A derived class does its starting work in OnFirstPaint,
 * which is reached only with a picture.
 */
#include "shell/PictureScreen.h"

#include "display/DibImage.h"
#include "platform/FileLookup.h"
#include "shell/CentredPicture.h"

#include <fstream>

PictureScreen::PictureScreen(const std::string& pictureFile, unsigned displayMs)
    : displayMs_(displayMs) {
    if (const auto found = FileLookup::Find(pictureFile)) {
        std::ifstream in(*found, std::ios::binary);
        DibImage image;
        if (in && image.Read(in))
            picture_ = std::make_unique<Surface>(image.ToSurface());
    }
}

int PictureScreen::OnCreate() {
    if (SurfaceWindow::OnCreate() < 0)
        return -1;
    // This runs during creation, so the cancel action has to be set before then to be called;
    // creation itself still succeeds.
    if (!picture_)
        Cancel();
    return 0;
}

void PictureScreen::OnPaint(const Rect& invalid) {
    SurfaceWindow::OnPaint(invalid);
    PresentCentredOnBlack(*this, picture_.get());
    if (picture_ && firstPaint_) {
        // Cleared before the call, so a paint that happens inside OnFirstPaint does not run it
        // again.
        firstPaint_ = false;
        OnFirstPaint();
    }
}

void PictureScreen::OnTimer(int id) {
    SurfaceWindow::OnTimer(id);
    if (id == DisplayTimer)
        Cancel();
}

void PictureScreen::StartDisplayTimer() {
    // A display time of 0 starts no timer and leaves the ending to the sound or another Cancel.
    if (displayMs_ != 0)
        StartTimer(DisplayTimer, displayMs_);
}

std::function<void()> PictureScreen::SoundEndedHandler() {
    // The handler holds only a weak pointer to the flag, so it may outlive the screen: after
    // destruction the lock fails and `this` is not used.
    return [this, alive = std::weak_ptr<bool>(alive_)] {
        if (const auto a = alive.lock(); a && *a)
            OnSoundEnded();
    };
}

void PictureScreen::Cancel() {
    if (cancelled_)
        return;
    // Set before onCancel_ runs, so a Cancel from inside that action returns at once.
    cancelled_ = true;
    StopTimer(DisplayTimer);
    if (onCancel_)
        onCancel_();
}
