/*
 * Routes message boxes to the installed prompts, or to silent ones while none are installed. The
 * free ShowMessage looks up Current on each call, so an Install takes effect from the next box.
 * FirstButton supplies the answer both for the silent prompts and for a script that has run out.
 */
#include "platform/Prompts.h"

#include <cstdio>

namespace {

// With nobody to ask, a box is written to standard error and takes its first button.
class SilentPrompts : public Prompts {
public:
    MessageResult ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return FirstButton(buttons);
    }
    void Beep() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

SilentPrompts silent;
Prompts* installed = nullptr;

} // namespace

Prompts& Prompts::Current() {
    return installed ? *installed : silent;
}
void Prompts::Install(Prompts* prompts) {
    installed = prompts;
}

MessageResult Prompts::FirstButton(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageResult::Yes;
    case MessageButtons::RetryCancel:
        return MessageResult::Retry;
    case MessageButtons::OverwriteCancel:
        return MessageResult::Overwrite;
    default:
        // Ok and OkCancel both land here.
        return MessageResult::Ok;
    }
}

MessageResult ShowMessage(const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon) {
    return Prompts::Current().ShowMessage(text, caption, buttons, icon);
}

MessageResult ScriptedPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                           MessageButtons buttons, MessageIcon icon) {
    // The callback runs before the box is recorded and before the script is checked, so it may
    // still Script the answer to this very box, and Messages() does not list the box yet.
    if (onMessage)
        onMessage(text);
    asked_.push_back({text, caption, buttons, icon});
    if (answers_.empty())
        return FirstButton(buttons);
    const MessageResult r = answers_.front();
    answers_.pop_front();
    return r;
}
