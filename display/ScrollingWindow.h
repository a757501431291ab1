#pragma once
// The base of every drawing window: scrolls in whole cells (the position on each axis is
// a cell index; a derived layer sets the cell size and the largest position), owns the two
// scroll bars, the edge auto-scroll timer (id 1) and the pair of cursors shown over the
// client area; the mouse wheel scrolls it by lines, as the scroll bars' arrows do. It draws
// nothing: five virtual operations tell the derived layers how far the picture moved, so that they
// shift their buffers and repaint only the uncovered strip.

#include <memory>

#include "platform/Cursor.h"
#include "platform/SurfaceWindow.h"

class ScrollingWindow : public SurfaceWindow {
public:
    static constexpr int kEdgeScrollTimer = 1;
    static constexpr unsigned kEdgeScrollPeriodMs = 50;

    ScrollingWindow() = default;

    int OnCreate() override;
    void OnTimer(int id) override;
    void OnHScroll(ScrollCode code, int pos) override;
    void OnVScroll(ScrollCode code, int pos) override;
    // One line step along the axis for each notch, then the window is painted at once.
    void OnMouseWheel(Orientation o, int steps) override;
    bool OnSetCursor() override;

    void SetHorizontalRange(int cellWidth, int max);
    void SetVerticalRange(int cellHeight, int max);
    // Set a position without drawing (the caller redraws everything afterwards).
    void SetColumnPos(int column);
    void SetRowPos(int row);
    // Scroll to a position, shifting the picture and repainting the uncovered strip.
    void ScrollToColumn(int column);
    void ScrollToRow(int row);
    void LineLeft();
    void LineRight();
    void LineUp();
    void LineDown();
    void ScrollTo(int column, int row);

    void SetAutoScroll(bool on);
    void SuspendEdgeScroll(bool suspended) { edgeScrollSuspended = suspended; }
    void SetCursorIndex(int index);
    void EdgeScrollTick();

    // Called before the picture moves by dx pixels (positive: to the right).
    virtual void ScrollBuffersX(int /*dx*/) {}
    virtual void ScrollBuffersY(int /*dy*/) {}
    // Called after the move: fill the uncovered strip of width |dx|.
    virtual void PresentStripX(int /*dx*/) {}
    virtual void PresentStripY(int /*dy*/) {}
    // Redraw everything (instead of the four above, when the position jumps).
    virtual void RedrawAll() {}
    // Called before the position moves by a scroll: a layer whose buffers lag behind the
    // position catches them up here.
    virtual void BeforeScroll() {}

    int HPos() const { return hPos; }
    int VPos() const { return vPos; }
    int HMax() const { return hMax; }
    int VMax() const { return vMax; }
    int CellWidth() const { return cellWidth; }
    int CellHeight() const { return cellHeight; }
    int PageCols() const { return pageCols; }
    int PageRows() const { return pageRows; }
    bool AutoScroll() const { return autoScroll; }
    int CursorIndex() const { return cursorIndex; }
    void SetThumbTrack(bool on) { thumbTrack = on; }
    void SetFullRedraw(bool on) { fullRedraw = on; }

protected:
    // The two cursors shown over the client area (index 0 and 1).
    void SetCursors(const Cursor& first, const Cursor& second);

    int vPos = 0;
    int cellHeight = 0;
    int vMax = 0;
    int pageRows = 0;
    int hPos = 0;
    int cellWidth = 0;
    int hMax = 0;
    int pageCols = 0;
    bool autoScroll = false;
    bool edgeScrollSuspended = false;
    bool thumbTrack = true;
    bool fullRedraw = false;
    std::unique_ptr<Cursor> cursors[2];
    int cursorIndex = 0;

private:
    void ScrollAxis(Orientation o, int p);
    void OnScroll(Orientation o, ScrollCode code, int pos);
    const Cursor* shownCursor_ = nullptr;
};
