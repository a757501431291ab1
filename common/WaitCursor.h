#pragma once
// The busy cursor for the scope of a long action. With no display it does nothing; the
// window layer installs hooks that show the wait cursor and put the old one back.

#include <functional>

class WaitCursor {
public:
    // `show` makes the wait cursor current and returns a token for the cursor it replaced
    // (null when it could not load one); `restore` makes that cursor current again.
    struct Hooks {
        std::function<void*()> show;
        std::function<void(void*)> restore;
    };
    static void InstallHooks(Hooks hooks);

    WaitCursor();
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Puts the kept cursor back once; a second call does nothing.
    void Restore();

private:
    void* kept_ = nullptr;
};
