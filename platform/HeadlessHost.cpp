/*
 * Plays the window system's part in memory: calls such as Resize, SendMouse and FireTimer are
 * passed to the attached client, and what the client asks for in return is kept as plain state.
 * Painting runs through one invalid region: Invalidate and ScrollContents add to it, Validate
 * takes away from it, and Update hands its bounding box to OnPaint.
 */
#include "platform/HeadlessHost.h"

HeadlessHost::HeadlessHost(int width, int height)
    : screen_(width, height), screenSize_{width, height} {}

HeadlessHost::~HeadlessHost() {
    // Detached here, while this class's members and its ClientGone override still exist.
    DetachClient();
}

void HeadlessHost::ClientGone() {
    timers_.clear();
    captured_ = false;
    cursor_ = nullptr;
}

void HeadlessHost::Resize(int width, int height) {
    Surface next(width, height);
    next.Blit(next.Bounds(), screen_, {0, 0});
    // Swapped in before OnSize, because ClientSize reads screen_ and must already give the new
    // size.
    screen_ = std::move(next);
    if (Client())
        Client()->OnSize(width, height);
}

bool HeadlessHost::FireTimer(int id) {
    if (!TimerRunning(id) || !Client())
        return false;
    Client()->OnTimer(id);
    return true;
}

unsigned HeadlessHost::TimerPeriod(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second;
}

void HeadlessHost::SendMouse(const MouseEvent& e) {
    if (Client())
        Client()->OnMouse(e);
}

void HeadlessHost::SendScroll(Orientation o, ScrollCode code, int pos) {
    if (!Client())
        return;
    if (o == Orientation::Horizontal)
        Client()->OnHScroll(code, pos);
    else
        Client()->OnVScroll(code, pos);
}

void HeadlessHost::SendWheel(Orientation o, int steps) {
    if (Client())
        Client()->OnMouseWheel(o, steps);
}

bool HeadlessHost::HoverCursor() {
    if (!Client() || !Client()->OnSetCursor()) {
        cursor_ = nullptr;
        return false;
    }
    return true;
}

void HeadlessHost::Present(const Surface& buffer, const Rect& r) {
    const Rect part = r.Intersect(screen_.Bounds());
    if (part.IsEmpty())
        return;
    screen_.Blit(part, buffer, {part.left, part.top});
    presented_.push_back(part);
}

void HeadlessHost::ScrollContents(int dx, int dy) {
    ++scrolls_;
    const Rect all = screen_.Bounds();
    // The source point is where the part still on screen came from. On a 100 by 80 screen, dx =
    // -10 fills columns 0 to 89 from column 10, and the strip {90, 0, 100, 80} becomes invalid.
    screen_.CopyWithin(all.Offset(dx, dy).Intersect(all), {std::max(0, -dx), std::max(0, -dy)});
    // The uncovered part: the columns the move left empty, and the rows beside them.
    const Rect moved = all.Offset(dx, dy).Intersect(all);
    if (moved.IsEmpty()) {
        invalid_ = Region::FromRect(all);
        return;
    }
    const Rect strips[4] = {{all.left, all.top, all.right, moved.top},
                            {all.left, moved.bottom, all.right, all.bottom},
                            {all.left, moved.top, moved.left, moved.bottom},
                            {moved.right, moved.top, all.right, moved.bottom}};
    for (const Rect& strip : strips)
        if (!strip.IsEmpty())
            invalid_ = invalid_.Union(Region::FromRect(strip));
}

void HeadlessHost::Invalidate(const Rect& r) {
    invalid_ = invalid_.Union(Region::FromRect(r.Intersect(screen_.Bounds())));
}

void HeadlessHost::Validate(const Rect& r) {
    invalid_ = invalid_.Subtract(Region::FromRect(r));
}

void HeadlessHost::Update() {
    if (invalid_.IsEmpty() || !Client())
        return;
    const Rect box = invalid_.BoundingBox();
    // Emptied before OnPaint, so whatever the client invalidates while painting stays for the next
    // Update.
    invalid_ = Region();
    ++paints_;
    Client()->OnPaint(box);
}

void HeadlessHost::SetScrollRange(Orientation o, int max, bool) {
    ScrollBar& b = bars_[o == Orientation::Vertical];
    b.max = std::max(0, max);
    // A shrinking range pulls the position down with it: 50 becomes 30 when max drops to 30.
    b.pos = std::min(b.pos, b.max);
}

void HeadlessHost::SetScrollPos(Orientation o, int pos, bool) {
    ScrollBar& b = bars_[o == Orientation::Vertical];
    // max starts at 0, so a position set before its range ends up 0.
    b.pos = std::clamp(pos, 0, b.max);
}
