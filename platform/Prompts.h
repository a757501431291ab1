#pragma once
// Asking and telling the user: message boxes, the beep and the busy cursor, behind one
// small interface so that logic which asks the user runs in tests with scripted answers.
// The window build installs the toolkit's prompts at start-up; until then (and with no
// display) the silent prompts answer every box with its first button.

#include <deque>
#include <functional>
#include <string>
#include <vector>

// OverwriteCancel: "Overwrite" and "Cancel", Cancel the default (Enter), for a question
// whose first answer destroys something.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, OverwriteCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No, Retry, Overwrite };

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MessageResult ShowMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) = 0;
    virtual void Beep() = 0;
    // Busy cursor on and off; the calls nest.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    // The prompts in use; Install (not owned) replaces them, null restores the silent ones.
    static Prompts& Current();
    static void Install(Prompts* prompts);

    // The answer a box gets when nobody can give one: its first button.
    static MessageResult FirstButton(MessageButtons buttons);
};

// Shorthand for Prompts::Current().ShowMessage.
MessageResult ShowMessage(const std::string& text, const std::string& caption,
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::Warning);

// Answers from a script, for tests: every box is recorded; each takes the next scripted
// answer, or its first button when the script has run out.
class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        std::string text;
        std::string caption;
        MessageButtons buttons;
        MessageIcon icon;
    };

    void Script(MessageResult answer) { answers_.push_back(answer); }
    // Run with each box's text as the box comes, before it is answered (as while a modal
    // box is open).
    std::function<void(const std::string&)> onMessage;
    const std::vector<Asked>& Messages() const { return asked_; }
    int Beeps() const { return beeps_; }
    int BusyDepth() const { return busy_; }

    MessageResult ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    void Beep() override { ++beeps_; }
    void BeginBusy() override { ++busy_; }
    void EndBusy() override {
        if (busy_ > 0)
            --busy_;
    }

private:
    std::deque<MessageResult> answers_;
    std::vector<Asked> asked_;
    int beeps_ = 0;
    int busy_ = 0;
};
