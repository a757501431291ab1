#pragma once
// Waiting on the user-interface thread while the window keeps answering: the toolkit's
// events run until the time has passed on the installed clock (painting, resizing, menus,
// tool tips, the window's close box and the desktop's "are you alive" ping), in short
// slices with a sleep between them, never busy. What would change the program's state in
// the middle of the wait (a command, a click on a drawing window, a key, a timer's tick) is
// held by whoever receives it and runs in the order it came, after the outermost wait has
// ended, once the thread is back in its own loop. Input that comes after the wait while held
// work is still queued lines up behind it, so that a release never overtakes its press.

#include <cstdint>
#include <functional>

class WxEventWait {
public:
    // Waits ms milliseconds; a wait of 0 returns at once and handles nothing. With no event
    // loop running (a program that has not entered its loop, a test outside one) it only
    // sleeps.
    static void Run(std::uint32_t ms);
    // Work in the middle of a handler that takes longer than a display frame and is done
    // in pieces (a network host judging a long order message by message): while one lives,
    // everything is held as during a wait, and Answer() runs the toolkit's pending events
    // between two pieces. Scopes and waits nest; the held work runs after the outermost.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // Inside a Scope: runs the events that are pending now, once, and returns (nothing when
    // no scope or wait runs, or with no event loop).
    static void Answer();
    // Whether a wait or a scope is running.
    static bool Active();
    // While a wait runs, keeps `work` of `owner` to run after it; false when no wait runs
    // (the caller does the work at once).
    static bool Hold(const void* owner, std::function<void()> work);
    // Whether the player's input must be held now: while a wait runs, and after it while
    // held work waits for its turn (not while that work runs: a dialog it opens answers).
    static bool HoldsInput();
    // Keeps the input's `work` of `owner` when HoldsInput(); false otherwise (the caller
    // carries the input out at once).
    static bool HoldInput(const void* owner, std::function<void()> work);
    // The owner goes: its held work is dropped.
    static void Forget(const void* owner);
    // How much work is held (for tests).
    static std::size_t HeldCount();
};
