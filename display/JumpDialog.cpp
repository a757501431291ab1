/*
 * Shows the miniature, refreshes it on a timer and turns a click into a map pixel. Paint and timer
 * take the same path: the view draws into copy_, which is then presented whole. A left click stops
 * the timer, stores the scaled point and ends the dialog.
 */
#include "display/JumpDialog.h"

#include <algorithm>

#include "platform/Canvas.h"

Size JumpDialog::DialogSize(int mapWidth, int mapHeight) {
    // A map without columns or rows is sized as one of a single hex.
    const long long w = std::max(1, mapWidth), h = std::max(1, mapHeight);
    // Hexes count as 100 wide and 120 high, and 640 * 120 = 76800. A 100 x 80 map gives 614, over
    // 480, so it becomes 500 x 480.
    long long c = h * 76800 / (w * 100);
    long long d = 640;
    if (c > 480) {
        d = w * 48000 / (h * 120);
        c = 480;
    }
    // Both sides must be small: 40 x 30 hexes give 533 x 480, halved to 266 x 240.
    if (w < 64 && h < 48) {
        d /= 2;
        c /= 2;
    } else if (w < 96 && h < 72) {
        d = d * 3 / 4;
        c = c * 3 / 4;
    }
    // A very wide or tall map would give no height or width, and the click divides by it.
    return {static_cast<int>(std::max(1LL, d)), static_cast<int>(std::max(1LL, c))};
}

Size JumpDialog::DialogSize() const {
    return DialogSize(view_.Map().Width(), view_.Map().Height());
}

int JumpDialog::OnCreate() {
    StartTimer(kRedrawTimer, kRedrawMs);
    return 0;
}

void JumpDialog::OnSize(int width, int height) {
    copy_ = Surface(std::max(1, width), std::max(1, height));
}

void JumpDialog::DrawMiniature() {
    const Size client = ClientSize();
    // The copy follows the client size even if no size event came before the paint.
    if (copy_.GetSize() != client)
        OnSize(client.width, client.height);
    Canvas dc(copy_);
    view_.DrawMiniature(dc, copy_.Width(), copy_.Height());
}

void JumpDialog::OnPaint(const Rect&) {
    DrawMiniature();
    PresentBuffer(copy_, copy_.Bounds());
}

void JumpDialog::OnTimer(int id) {
    if (id == kRedrawTimer)
        OnPaint(copy_.Bounds());
}

Point JumpDialog::ToMapPixel(Point p) const {
    const Size client = ClientSize();
    const long long cw = std::max(1, client.width), ch = std::max(1, client.height);
    return {static_cast<int>(p.x * static_cast<long long>(view_.MapPixelWidth()) / cw),
            static_cast<int>(p.y * static_cast<long long>(view_.MapPixelHeight()) / ch)};
}

void JumpDialog::OnMouse(const MouseEvent& e) {
    if (e.action != MouseAction::LeftDown)
        return;
    StopTimer(kRedrawTimer);
    result_ = ToMapPixel(e.pos);
    EndDialog(DialogResult::Ok);
}
