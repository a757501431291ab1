/*
 * Lays out, draws and runs a strip of command buttons in one or more rows. SetButtons turns the
 * entries into placed buttons, which drawing and hit testing both use; id 0 stands for a separator
 * or for no button. Drawing goes into buffer_ and painting only copies from it, so a change of
 * state, images or size must redraw the buffer before the window can show it. Mouse events move
 * hover_ and pressed_, which decide how a button looks and whether its command is sent.
 */
#include "shell/wx/ToolBarStrip.h"

#include <wx/window.h>

#include <algorithm>

#include "platform/Canvas.h"

namespace {

const Colour kLight = Rgb(255, 255, 255);
const Colour kShadow = Rgb(128, 128, 128);
const Colour kDark = Rgb(64, 64, 64);
const Colour kGrey = Rgb(160, 160, 160);

// The initials of a command's text, for a button without an image.
std::string Initials(const std::string& text) {
    // A letter or digit counts only after a break, and an apostrophe is no break: "Don't Fire"
    // gives "DF", not "Dt".
    std::string out;
    bool start = true;
    for (char c : text) {
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter && start && out.size() < 2)
            out += c;
        start = !letter && c != '\'';
    }
    return out;
}

} // namespace

void ToolBarStrip::SetButtons(std::vector<int> entries, std::vector<bool> wraps) {
    entries_ = std::move(entries);
    wraps_ = std::move(wraps);
    wraps_.resize(entries_.size(), false);
    Layout();
    Draw();
    InvalidateAll();
}

void ToolBarStrip::SetImages(const Surface* sheet) {
    // Only the pointer is kept: the sheet must live until another is set, and null brings the
    // initials back.
    sheet_ = sheet;
    Draw();
    InvalidateAll();
}

void ToolBarStrip::SetState(int id, ButtonState state) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s.first == id; });
    if (it == states_.end())
        states_.emplace_back(id, state);
    else if (it->second == state)
        return;
    else
        it->second = state;
    RedrawButton(id);
}

void ToolBarStrip::UpdateStates(wxWindow& owner) {
    for (const int id : entries_) {
        if (id == 0)
            continue;
        wxUpdateUIEvent e(id);
        e.SetEventObject(&owner);
        ButtonState s;
        // What a handler does not set, and the whole state when nobody handles the event, keeps
        // ButtonState's defaults.
        if (owner.ProcessWindowEvent(e)) {
            if (e.GetSetEnabled())
                s.enabled = e.GetEnabled();
            if (e.GetSetChecked())
                s.checked = e.GetChecked();
        }
        SetState(id, s);
    }
}

ToolBarStrip::ButtonState ToolBarStrip::State(int id) const {
    for (const auto& [sid, s] : states_)
        if (sid == id)
            return s;
    return {};
}

int ToolBarStrip::RowCount() const {
    return rows_;
}

int ToolBarStrip::StripHeight() const {
    return rows_ * kRowHeight + 2;
}

void ToolBarStrip::Layout() {
    buttons_.clear();
    rows_ = 1;
    int x = 0;
    int image = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // An entry flagged as a wrap starts a new row and makes no button itself; neither it nor a
        // separator uses up a picture. Entries 10, 0, 20, 0, 30 with the fourth flagged put 10 and
        // 20 in the first row with pictures 0 and 1, and 30 at the left of the second with picture
        // 2.
        if (wraps_[i]) {
            ++rows_;
            x = 0;
            continue;
        }
        if (entries_[i] == 0) {
            x += kSeparatorWidth;
            continue;
        }
        const int y = 2 + (rows_ - 1) * kRowHeight;
        buttons_.push_back({entries_[i], image++, Rect{x, y, x + kButtonWidth, y + kButtonHeight}});
        x += kButtonWidth;
    }
}

int ToolBarStrip::CommandAt(Point p) const {
    for (const Button& b : buttons_)
        if (b.rect.Contains(p.x, p.y))
            return b.id;
    return 0;
}

Rect ToolBarStrip::ButtonRect(int id) const {
    for (const Button& b : buttons_)
        if (b.id == id)
            return b.rect;
    return {};
}

void ToolBarStrip::OnSize(int width, int height) {
    buffer_ = Surface(std::max(width, 0), std::max(height, 0), kFace);
    Draw();
    InvalidateAll();
}

void ToolBarStrip::Draw() {
    if (buffer_.IsEmpty())
        return;
    buffer_.Fill(kFace);
    // The line that parts the strip from the map below it.
    buffer_.Fill(Rect{0, buffer_.Height() - 1, buffer_.Width(), buffer_.Height()}, kShadow);
    for (const Button& b : buttons_)
        DrawButton(b);
}

void ToolBarStrip::DrawButton(const Button& b) {
    if (buffer_.IsEmpty())
        return;
    const ButtonState s = State(b.id);
    // A held button sinks only while the pointer is on it, where letting go would count as a
    // click.
    const bool down = s.checked || (pressed_ == b.id && hover_ == b.id);
    const Rect& r = b.rect;
    // A checked button is sunk and lighter, as the toolkit draws a pressed check button.
    buffer_.Fill(r, s.checked ? Rgb(236, 234, 230) : kFace);
    Canvas c(buffer_);
    c.SetPen(Pen{PenStyle::Solid, 1, down ? kShadow : kLight});
    c.MoveTo(r.left, r.bottom - 1);
    c.LineTo(r.left, r.top);
    c.LineTo(r.right - 1, r.top);
    c.SetPen(Pen{PenStyle::Solid, 1, down ? kLight : kDark});
    c.LineTo(r.right - 1, r.bottom - 1);
    c.LineTo(r.left - 1, r.bottom - 1);
    const int shift = down ? 1 : 0;
    const Rect image{r.left + 3 + shift, r.top + 3 + shift, r.left + 3 + shift + kImageSize,
                     r.top + 3 + shift + kImageSize};
    // The sheet must hold the whole picture: picture 2 needs three picture widths. A narrower
    // sheet, or none, gives the initials.
    if (sheet_ && sheet_->Width() >= (b.image + 1) * kImageSize) {
        BlitOptions keyed;
        keyed.keyed = true;
        keyed.key = Rgb(255, 255, 255);
        buffer_.Blit(image, *sheet_, Point{b.image * kImageSize, 0}, keyed);
    } else {
        c.SetFont(Font{"Arial", 11, Font::kBold});
        c.SetBackgroundMode(BackgroundMode::Transparent);
        c.SetTextColour(s.enabled ? Rgb(0, 0, 96) : kGrey);
        c.DrawText(text_ ? Initials(text_(b.id)) : std::string(), image,
                   TextFormat::Centre | TextFormat::VCentre);
    }
    // The start shifts by one on odd rows, which makes a checkerboard; without a sheet the grey
    // text colour is enough.
    if (!s.enabled && sheet_) {
        // Grey out the image: every other pixel takes the face colour.
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left + (y & 1); x < image.right; x += 2)
                buffer_.SetPixel(x, y, kFace);
    }
}

void ToolBarStrip::RedrawButton(int id) {
    // No stop at the first match: a command placed twice is redrawn in both places, and id 0
    // matches no button.
    for (const Button& b : buttons_)
        if (b.id == id) {
            DrawButton(b);
            if (IsCreated())
                PresentBuffer(buffer_, b.rect);
        }
}

void ToolBarStrip::OnPaint(const Rect& invalid) {
    PresentBuffer(buffer_, invalid);
}

void ToolBarStrip::OnMouse(const MouseEvent& e) {
    const int id = e.action == MouseAction::Leave ? 0 : CommandAt(e.pos);
    if (id != hover_) {
        const int old = hover_;
        hover_ = id;
        RedrawButton(old);
        RedrawButton(id);
        if (onHover)
            onHover(id);
    }
    switch (e.action) {
    case MouseAction::LeftDown:
    case MouseAction::LeftDouble:
        if (id != 0 && State(id).enabled) {
            pressed_ = id;
            // The capture brings the release here even when the pointer has left the strip.
            CaptureMouse();
            RedrawButton(id);
        }
        break;
    case MouseAction::LeftUp: {
        const int was = pressed_;
        pressed_ = 0;
        if (was == 0)
            break;
        ReleaseMouse();
        RedrawButton(was);
        // Sliding off before letting go cancels the click, and so does the button being disabled
        // meanwhile.
        if (was == id && State(id).enabled && onCommand)
            onCommand(id);
        break;
    }
    case MouseAction::CaptureLost:
        // The capture is already gone, so it is not released here and no command is sent; a later
        // LeftUp finds 0 and stops.
        pressed_ = 0;
        Draw();
        InvalidateAll();
        break;
    default:
        break;
    }
}
