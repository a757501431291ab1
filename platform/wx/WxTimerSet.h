#pragma once
// Timers by id for a window: each fires one handler with its id. A period is at least
// 1 ms, and a timer runs once and is armed again only after its handler, once the toolkit
// has handled pending input and paints, so that a short period never starves painting (a
// toolkit timer re-armed at 0 ms would run before every redraw). A tick that comes while a
// wait runs (WxEventWait) is held and fires after it, unless the set is told otherwise.

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>

class WxTimerSet : public wxEvtHandler {
public:
    explicit WxTimerSet(std::function<void(int id)> fire);
    ~WxTimerSet() override;

    // Starts the timer (again, with the new period when it runs).
    void Start(int id, unsigned periodMs);
    void Stop(int id);
    void StopAll();
    bool IsRunning(int id) const { return timers_.count(id) != 0; }
    unsigned Period(int id) const;
    // Whether ticks during a wait are held until it ends (the default) or fire at once.
    void SetHeldDuringWaits(bool held) { heldDuringWaits_ = held; }

private:
    void OnTimerEvent(wxTimerEvent& e);
    // Fires timer id when it still runs as armed then (same generation), and arms it again.
    void Fire(int id, unsigned generation);

    struct Entry {
        std::unique_ptr<wxTimer> timer;
        unsigned periodMs = 0;
        unsigned generation = 0;
    };
    std::function<void(int)> fire_;
    std::map<int, Entry> timers_;
    unsigned generation_ = 0;
    bool heldDuringWaits_ = true;
};
