/*
 * Keeps one toolkit timer per id and passes their ticks to a single handler. A tick goes from
 * OnTimerEvent to Fire, at once or through the hold of a running wait, then to the handler, and a
 * queued call arms the timer again. Each Start takes a new generation number, which the tick and
 * the queued call carry along, so that whatever is left over from a stopped or restarted timer
 * finds another number, or no entry, and does nothing.
 */
#include "platform/wx/WxTimerSet.h"

#include <algorithm>

#include "platform/wx/WxEventWait.h"

WxTimerSet::WxTimerSet(std::function<void(int)> fire) : fire_(std::move(fire)) {
    Bind(wxEVT_TIMER, &WxTimerSet::OnTimerEvent, this);
}

WxTimerSet::~WxTimerSet() {
    WxEventWait::Forget(this);
    StopAll();
}

void WxTimerSet::Start(int id, unsigned periodMs) {
    Entry& t = timers_[id];
    if (!t.timer)
        t.timer = std::make_unique<wxTimer>(this);
    t.periodMs = std::max(1u, periodMs);
    t.generation = ++generation_;
    t.timer->StartOnce(static_cast<int>(t.periodMs));
}

void WxTimerSet::Stop(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) {
        it->second.timer->Stop();
        timers_.erase(it);
    }
}

void WxTimerSet::StopAll() {
    for (auto& [id, t] : timers_)
        t.timer->Stop();
    timers_.clear();
}

unsigned WxTimerSet::Period(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.periodMs;
}

void WxTimerSet::OnTimerEvent(wxTimerEvent& e) {
    for (auto& [timerId, t] : timers_)
        if (t.timer.get() == &e.GetTimer()) {
            // Copied out of the entry, because the handler may stop the timer and erase it while
            // the call still needs both values.
            const int id = timerId;
            const unsigned generation = t.generation;
            if (!heldDuringWaits_ ||
                !WxEventWait::Hold(this, [this, id, generation] { Fire(id, generation); }))
                Fire(id, generation);
            return;
        }
}

void WxTimerSet::Fire(int id, unsigned generation) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.generation != generation)
        return; // stopped or restarted since it ticked
    fire_(id);
    // Armed again after pending events, unless the handler stopped or restarted it.
    CallAfter([this, id, generation] {
        auto it = timers_.find(id);
        if (it != timers_.end() && it->second.generation == generation &&
            !it->second.timer->IsRunning())
            it->second.timer->StartOnce(static_cast<int>(it->second.periodMs));
    });
}
