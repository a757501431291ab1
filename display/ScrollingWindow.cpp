/*
 * Keeps a cell position for each axis and turns scroll bar events, wheel notches, edge timer ticks
 * and direct calls into moves of it. A scroll along one axis ends in ScrollAxis, which limits the
 * target, lets the derived layer shift its buffers, moves the window's contents and has the
 * uncovered strip filled. ScrollTo uses that path when one axis changes and redraws everything
 * when both do. The scroll bars are told the position after the move.
 */
#include "display/ScrollingWindow.h"

#include <algorithm>
#include <cstdlib>

int ScrollingWindow::OnCreate() {
    if (SurfaceWindow::OnCreate() < 0)
        return -1;
    SetScrollRange(Orientation::Horizontal, hMax, false);
    SetScrollPos(Orientation::Horizontal, hPos, true);
    SetScrollRange(Orientation::Vertical, vMax, false);
    SetScrollPos(Orientation::Vertical, vPos, true);
    return 0;
}

void ScrollingWindow::SetHorizontalRange(int cell, int max) {
    cellWidth = cell;
    hMax = std::max(0, max);
    // A smaller range pulls the position back with it, so hPos stays within 0 to hMax.
    hPos = std::min(hPos, hMax);
    // Whole cells only: a client 850 pixels wide with cells of 100 gives a page of 8. A cell size
    // of 0 gives a page of 0 instead of a division by zero.
    pageCols = cellWidth > 0 ? ClientSize().width / cellWidth : 0;
    // During auto-scroll the bars are hidden and keep their old range; SetAutoScroll(false) sends
    // them the current one.
    if (!autoScroll)
        SetScrollRange(Orientation::Horizontal, hMax, false);
}

void ScrollingWindow::SetVerticalRange(int cell, int max) {
    cellHeight = cell;
    vMax = std::max(0, max);
    vPos = std::min(vPos, vMax);
    pageRows = cellHeight > 0 ? ClientSize().height / cellHeight : 0;
    if (!autoScroll)
        SetScrollRange(Orientation::Vertical, vMax, false);
}

void ScrollingWindow::SetColumnPos(int column) {
    hPos = std::clamp(column, 0, hMax);
    SetScrollPos(Orientation::Horizontal, hPos, true);
}

void ScrollingWindow::SetRowPos(int row) {
    vPos = std::clamp(row, 0, vMax);
    SetScrollPos(Orientation::Vertical, vPos, true);
}

void ScrollingWindow::ScrollAxis(Orientation o, int p) {
    // Comes before the position is read or changed, so that lagging buffers are caught up against
    // the old position.
    BeforeScroll();
    const bool horizontal = o == Orientation::Horizontal;
    int& pos = horizontal ? hPos : vPos;
    const int max = horizontal ? hMax : vMax;
    if (p <= 0 || max <= 0)
        p = 0;
    else if (p >= max)
        p = max;
    // At either end of the range a further step is limited to the current position, and nothing is
    // drawn.
    if (p == pos)
        return;
    const int old = pos;
    // Set before any drawing, so that RedrawAll and the strip operations see the new position.
    pos = p;
    if (fullRedraw) {
        RedrawAll();
    } else {
        // The picture moves against the position: going from column 5 to 7 with cells 40 wide
        // gives -80, a shift to the left that uncovers 80 pixels on the right.
        const int d = (old - p) * (horizontal ? cellWidth : cellHeight);
        if (horizontal) {
            ScrollBuffersX(d);
            ScrollContents(d, 0);
            PresentStripX(d);
        } else {
            ScrollBuffersY(d);
            ScrollContents(0, d);
            PresentStripY(d);
        }
    }
    SetScrollPos(o, p, true);
}

void ScrollingWindow::ScrollToColumn(int column) {
    ScrollAxis(Orientation::Horizontal, column);
}
void ScrollingWindow::ScrollToRow(int row) {
    ScrollAxis(Orientation::Vertical, row);
}

void ScrollingWindow::OnScroll(Orientation o, ScrollCode code, int pos) {
    const bool horizontal = o == Orientation::Horizontal;
    const int current = horizontal ? hPos : vPos;
    const int page = horizontal ? pageCols : pageRows;
    const int max = horizontal ? hMax : vMax;
    int p;
    switch (code) {
    case ScrollCode::LineUp:
        p = current - 1;
        break;
    case ScrollCode::LineDown:
        p = current + 1;
        break;
    case ScrollCode::PageUp:
        p = current - page;
        break;
    case ScrollCode::PageDown:
        p = current + page;
        break;
    case ScrollCode::ThumbPosition:
        p = pos;
        break;
    case ScrollCode::ThumbTrack:
        // With tracking off, dragging the thumb leaves the picture alone until a ThumbPosition
        // event arrives.
        if (!thumbTrack)
            return;
        p = pos;
        break;
    case ScrollCode::Top:
        p = 0;
        break;
    case ScrollCode::Bottom:
        p = max;
        break;
    default:
        return;
    }
    ScrollAxis(o, p);
}

void ScrollingWindow::OnHScroll(ScrollCode code, int pos) {
    OnScroll(Orientation::Horizontal, code, pos);
}
void ScrollingWindow::OnVScroll(ScrollCode code, int pos) {
    OnScroll(Orientation::Vertical, code, pos);
}

void ScrollingWindow::OnMouseWheel(Orientation o, int steps) {
    // Each notch is the scroll bar's own line step, so every layer that follows a scroll
    // (the buffers, the hot spot, the jump map's frame) follows the wheel too.
    const ScrollCode code = steps < 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (o == Orientation::Horizontal)
            OnHScroll(code, 0);
        else
            OnVScroll(code, 0);
    }
    Update();
}

void ScrollingWindow::LineLeft() {
    OnHScroll(ScrollCode::LineUp, 0);
    Update();
}
void ScrollingWindow::LineRight() {
    OnHScroll(ScrollCode::LineDown, 0);
    Update();
}
void ScrollingWindow::LineUp() {
    OnVScroll(ScrollCode::LineUp, 0);
    Update();
}
void ScrollingWindow::LineDown() {
    OnVScroll(ScrollCode::LineDown, 0);
    Update();
}

void ScrollingWindow::ScrollTo(int c, int r) {
    BeforeScroll();
    // Only the upper limit is applied here; a negative target becomes 0 in ScrollAxis or in the
    // two-axis branch below.
    c = std::min(c, hMax);
    r = std::min(r, vMax);
    // Single steps go through the line methods and so through the virtual scroll handlers, where a
    // derived layer can follow them.
    if (c == hPos && r == vPos + 1)
        return LineDown();
    if (c == hPos && vPos == r + 1)
        return LineUp();
    if (c == hPos + 1 && r == vPos)
        return LineRight();
    if (hPos == c + 1 && r == vPos)
        return LineLeft();
    if (c == hPos) {
        // ThumbPosition rather than ThumbTrack, because it works whatever thumbTrack says. A
        // target equal to the current position also lands here and moves nothing.
        OnVScroll(ScrollCode::ThumbPosition, r);
        Update();
    } else if (r != vPos) {
        // Both axes change, so no single strip would cover what is uncovered: the positions are
        // set first, then the whole picture is redrawn and the whole window invalidated.
        hPos = std::max(0, c);
        vPos = std::max(0, r);
        SetScrollPos(Orientation::Horizontal, hPos, true);
        SetScrollPos(Orientation::Vertical, vPos, true);
        RedrawAll();
        InvalidateAll();
        Update();
    } else {
        OnHScroll(ScrollCode::ThumbPosition, c);
        Update();
    }
}

void ScrollingWindow::SetAutoScroll(bool on) {
    autoScroll = on;
    if (on) {
        StartTimer(kEdgeScrollTimer, kEdgeScrollPeriodMs);
        ShowScrollBars(false);
    } else {
        StopTimer(kEdgeScrollTimer);
        // Ranges may have changed while the bars were hidden, so both are sent again before the
        // bars reappear.
        SetScrollRange(Orientation::Horizontal, hMax, false);
        SetScrollPos(Orientation::Horizontal, hPos, true);
        SetScrollRange(Orientation::Vertical, vMax, false);
        SetScrollPos(Orientation::Vertical, vPos, true);
        ShowScrollBars(true);
    }
}

void ScrollingWindow::OnTimer(int id) {
    if (id == kEdgeScrollTimer)
        EdgeScrollTick();
}

void ScrollingWindow::EdgeScrollTick() {
    if (!autoScroll || edgeScrollSuspended)
        return;
    const Size screen = ScreenSize();
    const Point p = CursorScreenPos();
    // One direction per tick, tested in this order: in the top left corner it goes left, not up.
    // On a screen 1920 wide the right edge starts at x = 1919.
    if (p.x < 1)
        LineLeft();
    else if (p.y < 1)
        LineUp();
    else if (p.x >= screen.width - 1)
        LineRight();
    else if (p.y >= screen.height - 1)
        LineDown();
}

void ScrollingWindow::SetCursors(const Cursor& first, const Cursor& second) {
    cursors[0] = std::make_unique<Cursor>(first);
    cursors[1] = std::make_unique<Cursor>(second);
}

void ScrollingWindow::SetCursorIndex(int index) {
    index = index ? 1 : 0;
    // The cursor is swapped at once only if the old one of the pair was the last one shown here;
    // otherwise the new index waits for the next OnSetCursor.
    if (index != cursorIndex && cursors[cursorIndex] &&
        shownCursor_ == cursors[cursorIndex].get() && cursors[index]) {
        SurfaceWindow::SetCursor(cursors[index].get());
        shownCursor_ = cursors[index].get();
    }
    cursorIndex = index;
}

bool ScrollingWindow::OnSetCursor() {
    const Cursor* c = cursors[cursorIndex].get();
    if (!c)
        return SurfaceWindow::OnSetCursor();
    SurfaceWindow::SetCursor(c);
    shownCursor_ = c;
    return true;
}
