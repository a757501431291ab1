#pragma once
// The toolkit's message boxes, beep and busy cursor.

#include <wx/window.h>
// After the window header: the weak reference needs its declarations.
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "platform/Prompts.h"

class WxPrompts : public Prompts {
public:
    WxPrompts();
    ~WxPrompts() override;
    WxPrompts(const WxPrompts&) = delete;
    WxPrompts& operator=(const WxPrompts&) = delete;

    // Boxes are centred over the parent (the program's main window) once it is on the
    // screen. A box with only OK asked for while the parent is not shown yet (while the
    // program starts) opens as soon as the parent is shown, so that it lands over it; its
    // answer, OK, is given at once. Another parent, or none, shows what waits at once.
    void SetParent(wxWindow* parent);

    MessageResult ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    void Beep() override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    struct Waiting {
        std::string text, caption;
        MessageIcon icon;
    };
    MessageResult ShowBox(const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon);
    void OnParentShown(wxShowEvent& e);
    void ShowWaiting();

    wxWeakRef<wxWindow> parent_;
    std::vector<Waiting> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int busy_ = 0;
};
