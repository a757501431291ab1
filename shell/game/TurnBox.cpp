/*
 * Announces the side to move and the turn in a borderless modal box and returns OK or Cancel.
 * DoModal builds the dialog, its host and the drawing window anew for each run, while the picture
 * and the auto-close setting stay with the TurnBox object. Clicks, keys, the timer and EndWithOk
 * all meet in End, which closes a running box once. window_ and screen_ are set only around the
 * modal loop.
 */
#include "shell/game/TurnBox.h"

#include <wx/dialog.h>
#include <wx/display.h>

#include "common/ScenarioState.h"
#include "platform/SurfaceWindow.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/TurnBoxPainter.h"

// The drawing window inside the box.
class TurnBox::Screen : public SurfaceWindow {
public:
    explicit Screen(TurnBox& box) : box_(box) {}

    int OnCreate() override {
        if (SurfaceWindow::OnCreate() < 0)
            return -1;
        if (box_.autoClose_)
            StartTimer(kCloseTimer, kCloseMs);
        return 0;
    }
    void OnPaint(const Rect& invalid) override {
        Surface buffer(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight);
        // The turn is read at each paint, so a box run again after a phase change shows the new
        // side.
        const TurnRecord& turn = box_.battle_.turn;
        TurnBoxPainter::Paint(buffer, box_.picture_.Bitmap(), turn.side, turn.turn, turn.lastTurn);
        PresentBuffer(buffer, invalid);
    }
    void OnTimer(int id) override {
        if (id == kCloseTimer)
            box_.End(wxID_OK);
    }
    void OnMouse(const MouseEvent& e) override {
        // A click soon after the last one (the previous box's) comes as a double click.
        if (e.action == MouseAction::LeftDown || e.action == MouseAction::LeftDouble)
            box_.End(wxID_OK);
        else if (e.action == MouseAction::RightDown || e.action == MouseAction::RightDouble)
            box_.OnRightClick();
    }
    void StopCloseTimer() { StopTimer(kCloseTimer); }

private:
    TurnBox& box_;
};

TurnBox::TurnBox(wxWindow* parent, const ScenarioState& battle)
    : parent_(parent), battle_(battle), picture_("TurnBox.bmp") {}

TurnBox::~TurnBox() = default;

bool TurnBox::IsOpen() const {
    return window_ && window_->IsModal();
}

int TurnBox::DoModal() {
    // A nested call gets Cancel at once, because window_ stays set until the outer ShowModal has
    // returned.
    if (window_)
        return wxID_CANCEL;
    const Size screen = screenSize_ ? screenSize_() : [] {
        const wxRect r = wxDisplay(0u).GetGeometry();
        return Size{r.width, r.height};
    }();
    // Half of the spare space goes to each side: on a 1920 x 1080 screen a 266 x 137 box starts at
    // (827, 471).
    wxDialog dialog(parent_, wxID_ANY, "",
                    wxPoint((screen.width - TurnBoxPainter::kWidth) / 2,
                            (screen.height - TurnBoxPainter::kHeight) / 2),
                    wxDefaultSize, wxBORDER_NONE);
    dialog.SetClientSize(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight);
    auto* host = new WxWindowHost(&dialog, wxID_ANY, wxPoint(0, 0),
                                  wxSize(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight));
    host->ShowScrollBars(false);
    // The host's sunken border lies outside the box: its drawing area fills the box exactly.
    // (A dialog's only child is resized to its client area: the box places it itself.)
    const wxSize border = host->GetSize() - host->GetClientSize();
    // With a border of 4 pixels in all each way, the host is placed at (-2, -2) and made 4 larger,
    // so its client area starts at (0, 0).
    auto place = [host, border] {
        host->SetSize(-border.x / 2, -border.y / 2, TurnBoxPainter::kWidth + border.x,
                      TurnBoxPainter::kHeight + border.y);
    };
    place();
    dialog.Bind(wxEVT_SIZE, [place](wxSizeEvent&) { place(); });
    // A dialog without controls gets no key events on GTK: keys are caught here.
    dialog.Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        End(e.GetKeyCode() == WXK_ESCAPE ? wxID_CANCEL : wxID_OK);
    });
    dialog.Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { End(wxID_CANCEL); });
    // Declared after the dialog and so destroyed before it, while the host it draws in still
    // exists.
    Screen screenWindow(*this);
    if (!screenWindow.Create(*host))
        return wxID_CANCEL;
    window_ = &dialog;
    screen_ = &screenWindow;
    ending_ = false;
    const int result = dialog.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
    screenWindow.StopCloseTimer();
    screen_ = nullptr;
    window_ = nullptr;
    return result;
}

void TurnBox::EndWithOk() {
    End(wxID_OK);
}

void TurnBox::End(int result) {
    // A click and the timer can both ask for the end before the loop returns; ending_ lets the
    // first result stand.
    if (!window_ || !window_->IsModal() || ending_)
        return;
    ending_ = true;
    window_->EndModal(result);
}

void TurnBox::OnRightClick() {
    if (autoClose_) {
        autoClose_ = false;
        if (screen_)
            screen_->StopCloseTimer();
        return;
    }
    autoClose_ = true;
    End(wxID_OK);
}
