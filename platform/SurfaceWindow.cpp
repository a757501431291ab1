/*
 * Ties a window and its host together through a pair of raw pointers, host_ and client_, and
 * forwards the window's service calls to the host. Create sets both pointers, and whichever side
 * is destroyed first clears both before it tells the other. The forwarding methods test host_
 * first, so without a host they do nothing or return an empty value; Wait still sleeps.
 */
#include "platform/SurfaceWindow.h"

#include "platform/Clock.h"

// Both pointers are cleared before ClientGone, so the host's handler already sees no client and
// cannot reach the half-destroyed window through it.
SurfaceWindow::~SurfaceWindow() {
    if (host_) {
        WindowHost* h = host_;
        host_ = nullptr;
        h->client_ = nullptr;
        h->ClientGone();
    }
}

bool SurfaceWindow::Create(WindowHost& host) {
    // One window per host and one host per window: a second binding is refused with nothing
    // changed.
    if (host_ || host.client_)
        return false;
    // Bound before OnCreate so that the handler can already use timers, sizes and the other
    // services.
    host_ = &host;
    host.client_ = this;
    if (OnCreate() < 0) {
        host_ = nullptr;
        host.client_ = nullptr;
        host.ClientGone();
        return false;
    }
    // The layers are given the starting size only after the whole creation chain has succeeded.
    const Size s = host.ClientSize();
    OnSize(s.width, s.height);
    return true;
}

WindowHost::~WindowHost() {
    DetachClient();
}

// A second call finds client_ null and does nothing, so the base destructor may follow a derived
// one that already detached. With host_ cleared first, service calls made in OnHostDestroyed are
// no longer forwarded.
void WindowHost::DetachClient() {
    if (client_) {
        SurfaceWindow* c = client_;
        client_ = nullptr;
        c->host_ = nullptr;
        c->OnHostDestroyed();
    }
}

Size SurfaceWindow::ClientSize() const {
    return host_ ? host_->ClientSize() : Size{};
}
void SurfaceWindow::StartTimer(int id, unsigned ms) {
    if (host_)
        host_->StartTimer(id, ms);
}
void SurfaceWindow::StopTimer(int id) {
    if (host_)
        host_->StopTimer(id);
}
void SurfaceWindow::PresentBuffer(const Surface& buffer, const Rect& r) {
    if (host_)
        host_->Present(buffer, r);
}
void SurfaceWindow::ScrollContents(int dx, int dy) {
    if (host_)
        host_->ScrollContents(dx, dy);
}
void SurfaceWindow::Invalidate(const Rect& r) {
    if (host_)
        host_->Invalidate(r);
}
void SurfaceWindow::InvalidateAll() {
    const Size s = ClientSize();
    Invalidate({0, 0, s.width, s.height});
}
void SurfaceWindow::Validate(const Rect& r) {
    if (host_)
        host_->Validate(r);
}
void SurfaceWindow::Update() {
    if (host_)
        host_->Update();
}
void SurfaceWindow::SetScrollRange(Orientation o, int max, bool redraw) {
    if (host_)
        host_->SetScrollRange(o, max, redraw);
}
void SurfaceWindow::SetScrollPos(Orientation o, int pos, bool redraw) {
    if (host_)
        host_->SetScrollPos(o, pos, redraw);
}
void SurfaceWindow::ShowScrollBars(bool show) {
    if (host_)
        host_->ShowScrollBars(show);
}
void SurfaceWindow::SetCursor(const Cursor* cursor) {
    if (host_)
        host_->SetCursor(cursor);
}
void SurfaceWindow::CaptureMouse() {
    if (host_)
        host_->CaptureMouse();
}
void SurfaceWindow::ReleaseMouse() {
    if (host_)
        host_->ReleaseMouse();
}
bool SurfaceWindow::HasCapture() const {
    return host_ && host_->HasCapture();
}
Point SurfaceWindow::CursorScreenPos() const {
    return host_ ? host_->CursorScreenPos() : Point{};
}
Size SurfaceWindow::ScreenSize() const {
    return host_ ? host_->ScreenSize() : Size{};
}
Point SurfaceWindow::ClientOrigin() const {
    return host_ ? host_->ClientOrigin() : Point{};
}
void SurfaceWindow::EndDialog(DialogResult result) {
    if (host_)
        host_->EndDialog(result);
}
void SurfaceWindow::Wait(unsigned ms) {
    if (host_)
        host_->Wait(ms);
    else
        Clock::Current().Sleep(ms);
}

void WindowHost::Wait(unsigned ms) {
    Clock::Current().Sleep(ms);
}
