#pragma once
// The modifier keys of the input being carried out. A click, a key or a command reads Ctrl,
// Alt and Shift as they were when the player made it, whether it runs at once or was held
// through a wait (WxEventWait) and runs later: whoever delivers the input opens a Scope with
// the keys the input came with, and the readers ask Current() first. Outside any input the
// keys are the keyboard's as it is now.

#include <optional>

struct ModifierKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const ModifierKeys&, const ModifierKeys&) = default;
};

class WxInputKeys {
public:
    // The keys of the input under way, if any.
    static std::optional<ModifierKeys> Current();
    // The keyboard's state now.
    static ModifierKeys Now();
    // The keys of the input under way, else the keyboard's now.
    static ModifierKeys OfInput() { return Current().value_or(Now()); }

    // While it lives, Current() answers `keys`; scopes nest, the inner one answering.
    class Scope {
    public:
        explicit Scope(ModifierKeys keys);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::optional<ModifierKeys> outer_;
    };
};
