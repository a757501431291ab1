/*
 * Plays tracers, explosions and floating text over the map view. Tracers and explosions suspend
 * deferred drawing, then repeat one cycle: step the picture in the composite buffer, present it,
 * and sleep for what is left of the frame time; a small guard object resumes deferred drawing on
 * every way out. The frame times come from two adjustable delays that count only during an AI
 * side's turn, with the defaults used otherwise. Floating text instead keeps a state, the text,
 * its hex and a shown flag, and is drawn at once or, while drawing is deferred, as an overlay.
 */
#include "display/AnimationView.h"

#include <algorithm>
#include <utility>

#include "common/GameTables.h"
#include "common/MapTables.h"
#include "platform/Clock.h"

AnimationView::AnimationView(FireCheck& battle) : ContentsView(battle) {
    for (auto& p : players)
        p = std::make_unique<SpriteAnimation>(64, 64);
}

AnimationView::~AnimationView() = default;

// ---- Delays ----

void AnimationView::DisableAnimationDelays() {
    // Zero makes SleepRest return without waiting; halving or doubling leaves it zero, so of these
    // methods only ResetAnimationDelays brings the delays back.
    tracerDelay = explosionDelay = 0;
}
void AnimationView::HalveAnimationDelays() {
    // Whole division: 50 goes to 25, 12, 6, 3, 1 and 0, and doubling afterwards does not restore
    // the lost part.
    tracerDelay /= 2;
    explosionDelay /= 2;
}
void AnimationView::ResetAnimationDelays() {
    tracerDelay = kDefaultTracerDelay;
    explosionDelay = kDefaultExplosionDelay;
}
void AnimationView::DoubleAnimationDelays() {
    tracerDelay *= 2;
    explosionDelay *= 2;
}

int AnimationView::TracerFrameTime() const {
    return battle.IsAiSide(battle.turn.side) ? tracerDelay : kDefaultTracerDelay;
}

int AnimationView::ExplosionFrameTime() const {
    return battle.IsAiSide(battle.turn.side) ? explosionDelay : kDefaultExplosionDelay;
}

// The subtraction is unsigned, so the time spent stays right when the millisecond counter wraps
// past zero between the two readings.
void AnimationView::SleepRest(std::uint32_t since, int frameTime) {
    // The host waits: on the screen the program keeps answering meanwhile, and only paints
    // from what was presented, so the frame shown stays the animation's.
    const std::uint32_t spent = Clock::Current().Milliseconds() - since;
    // A frame time below zero is ruled out before the cast, which would turn it into a huge wait.
    if (frameTime > 0 && spent < static_cast<std::uint32_t>(frameTime))
        Wait(static_cast<std::uint32_t>(frameTime) - spent);
}

// ---- Tracer ----

bool AnimationView::ShouldShowTracer(const LoadRecord& load, HexPos firing, HexPos target,
                                     int sightMode) {
    if (load.lethality == 0 && !load.HasFlag(LoadFlags::kIllumination) &&
        !load.HasFlag(LoadFlags::kSmoke))
        return false;
    const int side = battle.HexOwnerSide(firing.x, firing.y);
    if (!battle.IsHiddenByFog(side))
        return true;
    // From here the firing side is hidden by fog: the shot shows if the other side has spotted the
    // firing hex, or if it is aimed at that side along a clear path.
    if (battle.IsSpotted(firing.x, firing.y, side == 0 ? 1 : side == 1 ? 0 : -1))
        return true;
    const int targetSide = battle.HexOwnerSide(target.x, target.y);
    if ((targetSide != 0 && targetSide != 1) || targetSide == side)
        return false;
    // The blocked hex is put back after the path test, so asking whether to show a tracer leaves
    // the battle's value as it was.
    const HexPos blocked = battle.BlockedHex();
    const bool clear = battle.PathClear(firing.x, firing.y, target.x, target.y, sightMode);
    battle.SetBlockedHex(blocked);
    return clear;
}

// Slides only the start along the line to the view's edge it is beyond, and only when the end is
// not beyond the same edge, which also keeps the divisors from being zero. With left at 0, a start
// of (-100, 0) and an end of (100, 100) give (0, 50).
void AnimationView::ClipToView(Point& s, Point e) const {
    const Size c = ClientSize();
    const int left = ScrollOffsetX(), right = left + c.width;
    const int top = ScrollOffsetY(), bottom = top + c.height;
    auto toX = [&](int edge) {
        // The other coordinate goes first, as it needs the old s.x.
        s.y += (e.y - s.y) * (edge - s.x) / (e.x - s.x);
        s.x = edge;
    };
    auto toY = [&](int edge) {
        s.x += (e.x - s.x) * (edge - s.y) / (e.y - s.y);
        s.y = edge;
    };
    if (s.x < left && e.x >= left)
        toX(left);
    else if (s.x > right && e.x <= right)
        toX(right);
    if (s.y < top && e.y >= top)
        toY(top);
    else if (s.y > bottom && e.y <= bottom)
        toY(bottom);
}

void AnimationView::AnimateFire(const LoadRecord& load, HexPos firing, HexPos target,
                                HexsideSet firerPlace, int strength, int sightMode) {
    if (!hexMap->Contains(firing.x, firing.y) || !hexMap->Contains(target.x, target.y) ||
        !CompositeBuffer())
        return;
    // The animation is shown as it plays, over what was asked before it.
    const int depth = SuspendDeferredDrawing();
    // Its destructor runs on each return below, the early one of a hidden shot included, so the
    // suspended depth is always given back.
    struct Resume {
        AnimationView& view;
        int depth;
        ~Resume() { view.ResumeDeferredDrawing(depth); }
    } resume{*this, depth};
    const int frame = TracerFrameTime();
    Clock& clock = Clock::Current();
    Point start{HexCentreX(firing.x, firing.y), HexCentreY(firing.x, firing.y)};
    // In a 3D view a firer placed on a single hexside shoots from that side's anchor instead of
    // the hex centre.
    if (Is3D(viewMode) && firerPlace.IsSingleDirection())
        start = HexsideAnchors(firing.x, firing.y)[firerPlace.IndexOf()];
    const Point end{HexCentreX(target.x, target.y), HexCentreY(target.x, target.y)};
    // A hidden fire, and a fire into its own hex (no line to draw), take the tracer's time.
    if (!ShouldShowTracer(load, firing, target, sightMode) || start == end) {
        for (int i = 0; i < kTracerFrames; ++i)
            Wait(static_cast<std::uint32_t>(std::max(frame, 0)));
        return;
    }
    ClipToView(start, end);
    const int side = battle.HexOwnerSide(firing.x, firing.y);
    // Strength is divided by 25, rounded up and capped at 4: 25 gives 1, 26 gives 2, and 76 or
    // more gives 4.
    tracer.Start(start, end, FireTracer::kMaxDash, std::min((strength + 24) / 25, 4),
                 side == 1 ? 1 : 0);
    for (;;) {
        const std::uint32_t t0 = clock.Milliseconds();
        if (!tracer.Step(*CompositeBuffer(), {ScrollOffsetX(), ScrollOffsetY()}))
            break;
        PresentAll();
        SleepRest(t0, frame);
    }
    // Shows the buffer as the final Step left it, which the loop ended without presenting.
    PresentAll();
}

// ---- Explosions ----

void AnimationView::ShowFireResult(const LoadRecord& load, HexPos hex) {
    if (load.explosionPicture == -1 || !hexMap->Contains(hex.x, hex.y))
        return;
    const int terrain = hexMap->TerrainAt(hex.x, hex.y);
    // On water the explosion plays without its blast ellipse, since an area of 0 skips it.
    const bool wet = terrain == kTerrainWater || terrain == kTerrainShallow;
    PlayExplosions(load.explosionPicture, hex, load.explosionLength, wet ? 0 : load.explosionRadius,
                   HexsideSet::NoDirection);
}

void AnimationView::ShowHexsideExplosion(HexPos hex, HexsideSet direction) {
    PlayExplosions(1, hex, 0, 0, direction);
}

void AnimationView::ShowHexExplosion(HexPos hex) {
    PlayExplosions(3, hex, 0, 0, HexsideSet::NoDirection);
}

// One of the six directions gives the middle of that hexside; any other value, no direction
// included, gives the hex centre.
Point AnimationView::ExplosionPoint(HexPos h, HexsideSet placement) const {
    const int cx = HexCentreX(h.x, h.y), cy = HexCentreY(h.x, h.y);
    const int Hh = HalfHexHeight(), hp = HalfColumnPitch();
    switch (placement.Value()) {
    case HexsideSet::N:
        return {cx, cy - Hh};
    case HexsideSet::NE:
        return {cx + hp, cy - Hh / 2};
    case HexsideSet::SE:
        return {cx + hp, cy + Hh / 2};
    case HexsideSet::S:
        return {cx, cy + Hh};
    case HexsideSet::SW:
        return {cx - hp, cy + Hh / 2};
    case HexsideSet::NW:
        return {cx - hp, cy - Hh / 2};
    default:
        return {cx, cy};
    }
}

// Plays up to four explosions at once: on the hex and on up to `count` (0 to 3) further hexes
// along the battle's fixed scatter direction, each with the next row of the sheet. `area` sizes
// the blast, 0 for none.
void AnimationView::PlayExplosions(int row, HexPos hex, int count, int area, HexsideSet placement) {
    started = 0;
    if (!hexMap->Contains(hex.x, hex.y) || !CompositeBuffer())
        return;
    const int depth = SuspendDeferredDrawing();
    struct Resume {
        AnimationView& view;
        int depth;
        ~Resume() { view.ResumeDeferredDrawing(depth); }
    } resume{*this, depth};
    Surface& composite = *CompositeBuffer();
    const int n = std::clamp(count, 0, 3);
    const int cell = ExplosionCellSize();
    const HexsideSet d = battle.FixedScatterDirection();
    // A frame changes the players' squares and the blast's ellipses, which only grow: only
    // that is presented, so that a frame costs what it draws, whatever the window's size.
    const auto join = [](const Rect& a, const Rect& b) {
        // An empty rectangle is left out, or its zeros would stretch the union to the top left
        // corner.
        if (a.IsEmpty())
            return b;
        if (b.IsEmpty())
            return a;
        return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    };
    Rect squares{};
    HexPos chain[4];
    HexPos current = hex;
    for (int i = 0; i <= n; ++i) {
        const Point p = ExplosionPoint(current, placement);
        const Rect dst = Rect::FromSize(p.x - cell / 2 - ScrollOffsetX(),
                                        p.y - cell / 2 - ScrollOffsetY(), cell, cell);
        players[i] = std::make_unique<SpriteAnimation>(cell, cell);
        players[i]->Start(composite, dst, ExplosionSheet(), {0, (row + i) * cell}, kExplosionFrames,
                          -1);
        chain[i] = current;
        squares = join(squares, dst);
        // Counted before the neighbour is looked up, so a chain that stops at the map's edge still
        // plays what it started.
        started = i + 1;
        std::int32_t nx = 0, ny = 0;
        if (!hexMap->Neighbour(d, current.x, current.y, nx, ny) || !hexMap->Contains(nx, ny))
            break;
        current = {nx, ny};
    }
    const int H = HexHeight();
    // The blast grows by a whole number of pixels per frame: with H 64 and area 1, (64 + 32) / 20
    // gives 4, so the radius is 0 at first and 76 in the last frame with a blast. In 3D the
    // horizontal radius grows twice as fast.
    const int g = (area * H + H / 2) / kExplosionFrames;
    int r1 = 0, r2 = 0;
    const int frame = ExplosionFrameTime();
    Clock& clock = Clock::Current();
    const Size client = ClientSize();
    const Rect window{0, 0, client.width, client.height};
    Rect blasted{}; // where a blast was shown
    for (int i = 0; i <= kExplosionFrames; ++i) {
        const std::uint32_t t0 = clock.Milliseconds();
        for (int k = 0; k < started; ++k)
            players[k]->RestoreAndStep(composite);
        if (i < kExplosionFrames && area != 0) {
            // The blast goes over the map for its present only: what it covers is kept
            // and put back at once, so the composite buffer keeps only the map.
            const int rx = Is3D(viewMode) ? r2 : r1;
            constexpr int kPenMargin = 4;
            Rect covered{};
            for (int k = 0; k < started; ++k) {
                const int cx = HexCentreX(chain[k].x, chain[k].y) - ScrollOffsetX();
                const int cy = HexCentreY(chain[k].x, chain[k].y) - ScrollOffsetY();
                covered = join(covered, {cx - rx - kPenMargin, cy - r1 - kPenMargin,
                                         cx + rx + kPenMargin, cy + r1 + kPenMargin});
            }
            covered = covered.Intersect(composite.Bounds());
            // Grows in each direction only as needed and never shrinks, so a smaller blast uses
            // just the top left part, which `kept` marks out.
            if (blastUnder.Width() < covered.Width() || blastUnder.Height() < covered.Height())
                blastUnder = Surface(std::max(blastUnder.Width(), covered.Width()),
                                     std::max(blastUnder.Height(), covered.Height()));
            const Rect kept = Rect::FromSize(0, 0, covered.Width(), covered.Height());
            if (!covered.IsEmpty())
                blastUnder.Blit(kept, composite, {covered.left, covered.top});
            {
                Canvas dc(composite);
                dc.SetBrush({BrushStyle::Null, 0});
                for (int k = 0; k < started; ++k) {
                    const int cx = HexCentreX(chain[k].x, chain[k].y) - ScrollOffsetX();
                    const int cy = HexCentreY(chain[k].x, chain[k].y) - ScrollOffsetY();
                    dc.Ellipse({cx - rx, cy - r1, cx + rx, cy + r1});
                }
            }
            const Rect changed = join(squares, covered).Intersect(window);
            blasted = join(blasted, changed);
            if (!changed.IsEmpty())
                PresentBuffer(composite, changed);
            // Has to follow the present and precede the next RestoreAndStep, or the ellipse would
            // stay in the map's picture.
            if (!covered.IsEmpty())
                composite.Blit(covered, blastUnder, {0, 0});
        } else {
            // The last blast, if any, is taken off too.
            Present(join(squares, blasted));
        }
        SleepRest(t0, frame);
        r1 += g;
        r2 += 2 * g;
    }
    PresentAll();
}

// ---- Floating text ----

void AnimationView::ShowFloatingText(const std::string& text, int x, int y, bool small) {
    // Comes before the new hex is stored, because the old text is erased at the old floatingHex; a
    // call with a hex off the map thus only removes the old text.
    SetFloatingTextShown(false);
    if (!hexMap->Contains(x, y))
        return;
    floatingText = text;
    floatingHex = {x, y};
    backdropCell = small ? 37 : 67;
    floatingTextShown = true;
    if (!DrawingDeferred()) {
        DrawFloatingText();
        PresentAll();
        return;
    }
    // Drawn over the picture at the flush and presented there: the band of rows of the hex,
    // which a long text may cross from side to side.
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int P = ColumnPitch(), H = HexHeight();
    DeferOverlay(
        {cx - P, cy - H, cx + P, cy + H},
        {0, cy - H, std::max(MapPixelWidth(), ScrollOffsetX() + ClientSize().width), cy + H});
}

void AnimationView::DrawOverlay() {
    DrawFloatingText();
}

void AnimationView::SetFloatingTextShown(bool shown) {
    // The flag is cleared before the redraw, so DrawFloatingText would draw nothing if called
    // during it. Showing only sets the flag; drawing is left to the caller.
    const bool wasShown = std::exchange(floatingTextShown, shown);
    // A text already taken away left nothing to repaint.
    if (!shown && wasShown)
        RedrawHex(floatingHex.x, floatingHex.y);
}

void AnimationView::DrawFloatingText() {
    if (!floatingTextShown || floatingText.empty() ||
        !hexMap->Contains(floatingHex.x, floatingHex.y))
        return;
    const int cx = HexCentreX(floatingHex.x, floatingHex.y);
    const int cy = HexCentreY(floatingHex.x, floatingHex.y);
    DrawSymbol(backdropCell, {cx, cy});
    MapBufferDC dc(*this, false);
    dc.SetFont(floatingFont);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int P = ColumnPitch(), H = HexHeight();
    const Rect box = Rect::FromSize(cx - P / 2, cy - H / 2, P, H);
    // Black first, then white one pixel up and to the left, which leaves the black as a shadow at
    // the lower right.
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.DrawText(floatingText, box, TextFormat::Centre | TextFormat::VCentre);
    dc.SetTextColour(Rgb(255, 255, 255));
    dc.DrawText(floatingText, box.Offset(-1, -1), TextFormat::Centre | TextFormat::VCentre);
}
