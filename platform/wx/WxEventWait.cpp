#include "platform/wx/WxEventWait.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/Clock.h"

namespace {

// The longest sleep between two runs of the events: well under a display frame.
constexpr std::uint32_t kSliceMs = 4;

struct HeldWork {
    const void* owner;
    std::function<void()> work;
};

int depth = 0;
bool flushing = false;
bool flushQueued = false;
std::deque<HeldWork> held;

void Flush() {
    // Inside a wait the work stays held; the wait's end asks again. A flush already under
    // way (its work opened a dialog whose loop came here) goes on by itself.
    if (depth > 0 || flushing)
        return;
    flushing = true;
    while (!held.empty() && depth == 0) {
        HeldWork next = std::move(held.front());
        held.pop_front();
        next.work();
    }
    flushing = false;
}

void QueueFlush() {
    if (flushQueued || held.empty() || !wxTheApp)
        return;
    flushQueued = true;
    wxTheApp->CallAfter([] {
        flushQueued = false;
        Flush();
    });
}

} // namespace

void WxEventWait::Run(std::uint32_t ms) {
    if (ms == 0)
        return;
    Clock& clock = Clock::Current();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        clock.Sleep(ms);
        return;
    }
    ++depth;
    const std::uint32_t start = clock.Milliseconds();
    for (;;) {
        loop->YieldFor(wxEVT_CATEGORY_ALL);
        const std::uint32_t spent = clock.Milliseconds() - start;
        if (spent >= ms)
            break;
        clock.Sleep(std::min(ms - spent, kSliceMs));
    }
    --depth;
    if (depth == 0)
        QueueFlush();
}

WxEventWait::Scope::Scope() {
    ++depth;
}

WxEventWait::Scope::~Scope() {
    if (--depth == 0)
        QueueFlush();
}

void WxEventWait::Answer() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (depth > 0 && loop)
        loop->YieldFor(wxEVT_CATEGORY_ALL);
}

bool WxEventWait::Active() {
    return depth > 0;
}

bool WxEventWait::Hold(const void* owner, std::function<void()> work) {
    if (depth == 0)
        return false;
    held.push_back({owner, std::move(work)});
    return true;
}

bool WxEventWait::HoldsInput() {
    return depth > 0 || (!held.empty() && !flushing);
}

bool WxEventWait::HoldInput(const void* owner, std::function<void()> work) {
    if (!HoldsInput())
        return false;
    held.push_back({owner, std::move(work)});
    if (depth == 0)
        QueueFlush(); // the wait that held the work before this asked for its flush
    return true;
}

void WxEventWait::Forget(const void* owner) {
    std::erase_if(held, [owner](const HeldWork& h) { return h.owner == owner; });
}

std::size_t WxEventWait::HeldCount() {
    return held.size();
}
