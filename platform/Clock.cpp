/*
 * Hands out one process-wide clock: the installed one, or a steady system clock that changes to
 * the wall time do not disturb.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock : public Clock {
public:
    std::uint32_t Milliseconds() override {
        using namespace std::chrono;
        // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

SystemClock systemClock;
Clock* installed = nullptr;

} // namespace

Clock& Clock::Current() {
    return installed ? *installed : systemClock;
}
void Clock::Install(Clock* clock) {
    installed = clock;
}
