#pragma once
// The toolkit's message boxes, beep and busy cursor.

#include "platform/Prompts.h"

class wxWindow;

class WxPrompts : public Prompts {
public:
    // Boxes are centred over the parent when one is set.
    void SetParent(wxWindow* parent) { parent_ = parent; }

    MessageResult ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    void Beep() override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    wxWindow* parent_ = nullptr;
    int busy_ = 0;
};
