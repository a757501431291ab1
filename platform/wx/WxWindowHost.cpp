#include "platform/wx/WxWindowHost.h"

#include "platform/wx/WxEventWait.h"
#include "platform/wx/WxInputKeys.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

namespace {

wxCursor MakeCursor(const Cursor& c) {
    if (c.image && !c.image->IsEmpty()) {
        const Surface& s = *c.image;
        wxImage img(s.Width(), s.Height());
        const Colour key = s.Pixel(0, 0);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const Colour p = s.Pixel(x, y);
                img.SetRGB(x, y, RedOf(p), GreenOf(p), BlueOf(p));
            }
        img.SetMaskColour(RedOf(key), GreenOf(key), BlueOf(key));
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, c.hotSpot.x);
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, c.hotSpot.y);
        return wxCursor(img);
    }
    switch (c.stock) {
    case StockCursor::Cross:
        return wxCursor(wxCURSOR_CROSS);
    case StockCursor::Hand:
        return wxCursor(wxCURSOR_HAND);
    case StockCursor::Wait:
        return wxCursor(wxCURSOR_WAIT);
    case StockCursor::SizeAll:
        return wxCursor(wxCURSOR_SIZING);
    case StockCursor::NoEntry:
        return wxCursor(wxCURSOR_NO_ENTRY);
    default:
        return wxCursor(wxCURSOR_ARROW);
    }
}

// Draws part of a surface onto a device context.
void DrawSurface(wxDC& dc, const Surface& s, const Rect& r) {
    const Rect part = r.Intersect(s.Bounds());
    if (part.IsEmpty())
        return;
    if (auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext())) {
        cairo_surface_t* src = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<Colour*>(s.Data())), CAIRO_FORMAT_RGB24,
            s.Width(), s.Height(), s.Pitch() * 4);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_rectangle(cr, part.left, part.top, part.Width(), part.Height());
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(src);
        return;
    }
    wxImage img(part.Width(), part.Height());
    unsigned char* out = img.GetData();
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const Colour p = s.Pixel(x, y);
            *out++ = RedOf(p);
            *out++ = GreenOf(p);
            *out++ = BlueOf(p);
        }
    dc.DrawBitmap(wxBitmap(img), part.left, part.top);
}

// The modifier keys and the buttons held, as the event or the pointer's state tells them.
void TakeKeysAndButtons(MouseEvent& m, const wxMouseState& s) {
    m.shift = s.ShiftDown();
    m.control = s.ControlDown();
    m.alt = s.AltDown();
    m.leftDown = s.LeftIsDown();
    m.rightDown = s.RightIsDown();
}

} // namespace

WxWindowHost::WxWindowHost(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN) {
    area_ = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxWANTS_CHARS);
    area_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    hbar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    vbar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    hbar_->SetScrollbar(0, 1, 1, 1);
    vbar_->SetScrollbar(0, 1, 1, 1);

    Bind(wxEVT_SIZE, &WxWindowHost::OnHostSize, this);
    area_->Bind(wxEVT_SIZE, &WxWindowHost::OnAreaSize, this);
    area_->Bind(wxEVT_PAINT, &WxWindowHost::OnAreaPaint, this);
    area_->Bind(wxEVT_SET_CURSOR, &WxWindowHost::OnAreaSetCursor, this);
    area_->Bind(wxEVT_MOUSEWHEEL, &WxWindowHost::OnAreaWheel, this);
    area_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &WxWindowHost::OnCaptureLost, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                      wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                      wxEVT_MIDDLE_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        area_->Bind(type, &WxWindowHost::OnAreaMouse, this);
    for (wxScrollBar* bar : {hbar_, vbar_})
        for (auto type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
                          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
                          wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_CHANGED})
            bar->Bind(type, &WxWindowHost::OnScroll, this);
    LayoutChildren();
}

WxWindowHost::~WxWindowHost() {
    WxEventWait::Forget(this);
    StopAllTimers();
    DetachClient();
}

void WxWindowHost::ClientGone() {
    StopAllTimers();
    if (area_->HasCapture())
        area_->ReleaseMouse();
}

void WxWindowHost::StopAllTimers() {
    timers_.StopAll();
}

void WxWindowHost::LayoutChildren() {
    const wxSize all = wxWindow::GetClientSize();
    int w = all.x, h = all.y;
    if (barsShown_) {
        const int bh = hbar_->GetBestSize().y, bw = vbar_->GetBestSize().x;
        w = std::max(0, all.x - bw);
        h = std::max(0, all.y - bh);
        hbar_->SetSize(0, h, w, bh);
        vbar_->SetSize(w, 0, bw, h);
    }
    hbar_->Show(barsShown_);
    vbar_->Show(barsShown_);
    area_->SetSize(0, 0, w, h);
}

void WxWindowHost::OnHostSize(wxSizeEvent&) {
    LayoutChildren();
}

bool WxWindowHost::Holding() const {
    return heldDuringWaits_ && WxEventWait::Active();
}

void WxWindowHost::Deliver(std::function<void()> deliver) {
    if (!heldDuringWaits_ || !WxEventWait::HoldInput(this, deliver))
        deliver();
}

void WxWindowHost::SetHeldDuringWaits(bool held) {
    heldDuringWaits_ = held;
    timers_.SetHeldDuringWaits(held);
}

void WxWindowHost::Wait(unsigned ms) {
    WxEventWait::Run(ms);
}

void WxWindowHost::OnAreaSize(wxSizeEvent&) {
    // The window's buffers keep their size while an animation draws into them.
    if (Holding()) {
        if (!sizeHeld_)
            sizeHeld_ = WxEventWait::Hold(this, [this] {
                sizeHeld_ = false;
                ApplyAreaSize();
            });
        return;
    }
    ApplyAreaSize();
}

void WxWindowHost::ApplyAreaSize() {
    const wxSize sz = area_->GetClientSize();
    if (sz.x == shown_.Width() && sz.y == shown_.Height())
        return;
    Surface next(sz.x, sz.y, Rgb(255, 255, 255));
    next.Blit(next.Bounds(), shown_, {0, 0});
    shown_ = std::move(next);
    if (Client())
        Client()->OnSize(sz.x, sz.y);
}

void WxWindowHost::OnAreaPaint(wxPaintEvent&) {
    wxPaintDC dc(area_);
    const wxRect box = area_->GetUpdateRegion().GetBox();
    const Rect r = Rect::FromSize(box.x, box.y, box.width, box.height);
    if (Holding()) {
        // The copy is what the animation presented; the window draws the area itself
        // once the wait is over.
        if (!paintHeld_)
            paintHeld_ = WxEventWait::Hold(this, [this] {
                paintHeld_ = false;
                Invalidate(std::exchange(heldPaint_, Rect{}));
            });
        heldPaint_ =
            heldPaint_.IsEmpty()
                ? r
                : Rect{std::min(heldPaint_.left, r.left), std::min(heldPaint_.top, r.top),
                       std::max(heldPaint_.right, r.right), std::max(heldPaint_.bottom, r.bottom)};
    } else if (Client() && !painting_) {
        painting_ = true;
        Client()->OnPaint(r);
        painting_ = false;
    }
    DrawSurface(dc, shown_, r);
}

void WxWindowHost::OnAreaMouse(wxMouseEvent& e) {
    if (!Client())
        return;
    MouseEvent m;
    const wxEventType t = e.GetEventType();
    m.action = t == wxEVT_LEFT_DOWN      ? MouseAction::LeftDown
               : t == wxEVT_LEFT_UP      ? MouseAction::LeftUp
               : t == wxEVT_LEFT_DCLICK  ? MouseAction::LeftDouble
               : t == wxEVT_RIGHT_DOWN   ? MouseAction::RightDown
               : t == wxEVT_RIGHT_UP     ? MouseAction::RightUp
               : t == wxEVT_RIGHT_DCLICK ? MouseAction::RightDouble
               // The window knows no middle double click: it is the press it stands for.
               : t == wxEVT_MIDDLE_DOWN || t == wxEVT_MIDDLE_DCLICK ? MouseAction::MiddleDown
               : t == wxEVT_MIDDLE_UP                               ? MouseAction::MiddleUp
               : t == wxEVT_LEAVE_WINDOW
                   ? MouseAction::Leave
                   // The pointer's coming in is a move to where it came: a quick hand or a
                   // window that went from over the area may bring it in with no motion after.
                   : MouseAction::Move;
    m.pos = {e.GetX(), e.GetY()};
    TakeKeysAndButtons(m, e);
    SendMouse(m);
    if (m.action == MouseAction::Move && !pointerReadQueued_) {
        // The toolkit reports motion by hints: after one it delivers no further motion
        // until it has asked for more, at the end of its handling, and a motion that came
        // in between is never reported, nor is the place of a hint handled late. Where the
        // pointer rests is read once the toolkit has asked, and told if it differs.
        pointerReadQueued_ = true;
        CallAfter([this] {
            pointerReadQueued_ = false;
            ReadPointer();
        });
    }
    e.Skip(t == wxEVT_LEAVE_WINDOW || t == wxEVT_ENTER_WINDOW);
}

void WxWindowHost::ReadPointer() {
    if (!Client())
        return;
    const wxMouseState state = wxGetMouseState();
    const wxPoint at = area_->ScreenToClient(state.GetPosition());
    const wxSize client = area_->GetClientSize();
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < client.x && at.y < client.y;
    // Outside the area the leave tells it, unless the area holds the mouse.
    if (Point{at.x, at.y} == lastMove_ || (!inside && !area_->HasCapture()))
        return;
    MouseEvent m;
    m.action = MouseAction::Move;
    m.pos = {at.x, at.y};
    TakeKeysAndButtons(m, state);
    SendMouse(m);
}

void WxWindowHost::SendMouse(MouseEvent m) {
    if (m.action == MouseAction::Move)
        lastMove_ = m.pos;
    // What the player did, as it was when the event came: whether the point lay in the
    // window, what the window showed there, where its content stood.
    const wxSize client = area_->GetClientSize();
    m.inside = m.pos.x >= 0 && m.pos.y >= 0 && m.pos.x < client.x && m.pos.y < client.y;
    Client()->NoteMouse(m);
    const Point offset = Client()->ContentOffset();
    Deliver([this, m, offset]() mutable {
        if (m.action == MouseAction::LeftDown || m.action == MouseAction::RightDown)
            area_->SetFocus();
        if (!Client())
            return;
        // The same point of the content as when it came, should the window have scrolled.
        const Point now = Client()->ContentOffset();
        m.pos = {m.pos.x + offset.x - now.x, m.pos.y + offset.y - now.y};
        // The handlers read Ctrl, Alt and Shift as the event came with them.
        WxInputKeys::Scope keys({m.shift, m.control, m.alt});
        Client()->OnMouse(m);
    });
}

void WxWindowHost::OnAreaWheel(wxMouseEvent& e) {
    if (!Client())
        return;
    const bool sideways = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    const Orientation o =
        sideways || e.ShiftDown() ? Orientation::Horizontal : Orientation::Vertical;
    // The toolkit counts a turn away from the user (up), or to the right on a sideways
    // wheel, as positive; the window counts towards the map's end.
    const int towardsEnd = sideways ? e.GetWheelRotation() : -e.GetWheelRotation();
    const int notch = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : 120;
    int& rest = wheelRest_[o == Orientation::Vertical];
    rest += towardsEnd;
    const int steps = rest / notch;
    rest -= steps * notch;
    if (steps != 0)
        Deliver([this, o, steps] {
            if (Client())
                Client()->OnMouseWheel(o, steps);
        });
}

void WxWindowHost::OnAreaSetCursor(wxSetCursorEvent& e) {
    if (Client() && Client()->OnSetCursor() && cursor_)
        e.SetCursor(*cursor_);
    else
        e.Skip();
}

void WxWindowHost::OnCaptureLost(wxMouseCaptureLostEvent&) {
    Deliver([this] {
        MouseEvent lost;
        lost.action = MouseAction::CaptureLost;
        if (Client())
            Client()->OnMouse(lost);
    });
}

void WxWindowHost::OnScroll(wxScrollEvent& e) {
    if (!Client())
        return;
    const wxEventType t = e.GetEventType();
    const ScrollCode code = t == wxEVT_SCROLL_LINEUP         ? ScrollCode::LineUp
                            : t == wxEVT_SCROLL_LINEDOWN     ? ScrollCode::LineDown
                            : t == wxEVT_SCROLL_PAGEUP       ? ScrollCode::PageUp
                            : t == wxEVT_SCROLL_PAGEDOWN     ? ScrollCode::PageDown
                            : t == wxEVT_SCROLL_THUMBTRACK   ? ScrollCode::ThumbTrack
                            : t == wxEVT_SCROLL_THUMBRELEASE ? ScrollCode::ThumbPosition
                            : t == wxEVT_SCROLL_TOP          ? ScrollCode::Top
                            : t == wxEVT_SCROLL_BOTTOM       ? ScrollCode::Bottom
                                                             : ScrollCode::EndScroll;
    const bool horizontal = e.GetEventObject() == hbar_;
    const int pos = e.GetPosition();
    Deliver([this, horizontal, code, pos] {
        if (!Client())
            return;
        if (horizontal)
            Client()->OnHScroll(code, pos);
        else
            Client()->OnVScroll(code, pos);
    });
}

Size WxWindowHost::ClientSize() const {
    const wxSize sz = area_->GetClientSize();
    return {sz.x, sz.y};
}

void WxWindowHost::StartTimer(int id, unsigned periodMs) {
    timers_.Start(id, periodMs);
}

void WxWindowHost::StopTimer(int id) {
    timers_.Stop(id);
}

void WxWindowHost::Present(const Surface& buffer, const Rect& r) {
    const Rect part = r.Intersect(shown_.Bounds());
    if (part.IsEmpty())
        return;
    shown_.Blit(part, buffer, {part.left, part.top});
    if (painting_)
        return; // the paint under way draws it
    area_->RefreshRect(wxRect(part.left, part.top, part.Width(), part.Height()), false);
    area_->Update();
}

void WxWindowHost::ScrollContents(int dx, int dy) {
    const Rect all = shown_.Bounds();
    shown_.CopyWithin(all.Offset(dx, dy).Intersect(all), {std::max(0, -dx), std::max(0, -dy)});
    area_->Refresh(false);
}

void WxWindowHost::Invalidate(const Rect& r) {
    if (!r.IsEmpty())
        area_->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
}

// The toolkit cannot take an area back out of a pending repaint; repainting it again from
// the kept copy is harmless.
void WxWindowHost::Validate(const Rect&) {}

void WxWindowHost::Update() {
    area_->Update();
}

void WxWindowHost::SetScrollRange(Orientation o, int max, bool) {
    wxScrollBar* bar = ScrollBar(o);
    max_[o == Orientation::Vertical] = std::max(0, max);
    bar->SetScrollbar(std::min(bar->GetThumbPosition(), std::max(0, max)), 1, std::max(0, max) + 1,
                      1);
}

void WxWindowHost::SetScrollPos(Orientation o, int pos, bool) {
    ScrollBar(o)->SetThumbPosition(std::clamp(pos, 0, max_[o == Orientation::Vertical]));
}

void WxWindowHost::ShowScrollBars(bool show) {
    if (show == barsShown_)
        return;
    barsShown_ = show;
    LayoutChildren();
}

void WxWindowHost::SetCursor(const Cursor* cursor) {
    if (!cursor) {
        cursor_.reset();
        area_->SetCursor(wxNullCursor);
        return;
    }
    cursor_ = std::make_unique<wxCursor>(MakeCursor(*cursor));
    area_->SetCursor(*cursor_);
}

void WxWindowHost::CaptureMouse() {
    if (!area_->HasCapture())
        area_->CaptureMouse();
}

void WxWindowHost::ReleaseMouse() {
    if (area_->HasCapture())
        area_->ReleaseMouse();
}

bool WxWindowHost::HasCapture() const {
    return area_->HasCapture();
}

Point WxWindowHost::CursorScreenPos() const {
    const wxPoint p = wxGetMousePosition();
    return {p.x, p.y};
}

Size WxWindowHost::ScreenSize() const {
    const wxSize s = wxGetDisplaySize();
    return {s.x, s.y};
}

Point WxWindowHost::ClientOrigin() const {
    const wxPoint p = area_->ClientToScreen(wxPoint(0, 0));
    return {p.x, p.y};
}

void WxWindowHost::EndDialog(DialogResult result) {
    // Checked before it converts: the host may sit in a frame.
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(this));
    if (dialog && dialog->IsModal())
        dialog->EndModal(result == DialogResult::Ok ? wxID_OK : wxID_CANCEL);
}
