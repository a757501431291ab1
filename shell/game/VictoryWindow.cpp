#include "shell/game/VictoryWindow.h"

#include <wx/app.h>

#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameFrame.h"

VictoryWindow::VictoryWindow(GameFrame& frame, const std::string& songPath,
                             const std::string& pictureFile, unsigned displayMs) {
    const Size screen = frame.ScreenSize();
    auto* window =
        new wxFrame(&frame, wxID_ANY, "", wxPoint(0, 0), wxSize(screen.width, screen.height),
                    wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT);
    window->SetBackgroundColour(*wxBLACK);
    window_ = window;
    auto* host = new WxWindowHost(window);
    // The picture fills the screen: nothing to scroll.
    host->ShowScrollBars(false);
    host_ = host;
    // The song ends on the streamer's refill thread; its notice is handled on the
    // user-interface thread, where a picture already gone is not reached.
    NoticeMaker notices = [](std::function<void()> onUi) {
        return std::make_unique<SoundNotice>([onUi] { wxTheApp->CallAfter(onUi); });
    };
    picture_ = std::make_unique<VictoryPicture>(songPath, pictureFile, frame.Streamer(), displayMs,
                                                notices);
    // The picture's end hides the window; it never ends a modal run.
    picture_->SetOnCancel([this] {
        if (window_)
            window_->Hide();
    });
    host->DrawingArea()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { picture_->Cancel(); });
    window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            picture_->Cancel();
        else
            e.Skip();
    });
    if (!picture_->Create(*host))
        picture_->Cancel();
    if (!picture_->IsCancelled()) {
        window->Show();
        window->Raise();
    }
}

VictoryWindow::~VictoryWindow() {
    // The song stops and the timer goes while the window is still there.
    picture_.reset();
    if (window_)
        window_->Destroy();
}

bool VictoryWindow::IsShown() const {
    return window_ && window_->IsShown() && !picture_->IsCancelled();
}
