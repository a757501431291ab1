#pragma once
// The millisecond clock and sleeping. Animations, pauses and timeouts read time through
// the installed clock, so a test can install a ManualClock and run without waiting.

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit counter.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;

    // The clock in use: the system clock unless another has been installed.
    static Clock& Current();
    // Installs a clock (not owned); null puts the system clock back.
    static void Install(Clock* clock);
};

// A clock that only moves when told to; sleeping moves it by the time slept.
class ManualClock : public Clock {
public:
    std::uint32_t Milliseconds() override { return now_; }
    void Sleep(std::uint32_t ms) override {
        now_ += ms;
        slept_ += ms;
    }
    void Advance(std::uint32_t ms) { now_ += ms; }
    std::uint32_t TotalSlept() const { return slept_; }

private:
    std::uint32_t now_ = 0;
    std::uint32_t slept_ = 0;
};
