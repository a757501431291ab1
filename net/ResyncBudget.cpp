/*
 * Counts each caller's refusals in a sliding time window and its battles sent per phase, and
 * answers from both.
 */
#include "net/ResyncBudget.h"

ResyncBudget::Answer ResyncBudget::OnRefusal(std::uint32_t peer, std::uint32_t phase,
                                             Clock::time_point now) {
    Tally& t = peers_[peer];
    while (!t.recent.empty() && now - t.recent.front() >= limits_.window)
        t.recent.pop_front();
    t.recent.push_back(now);
    // With the default of 6, the seventh refusal within 20 seconds drops the caller.
    if (t.recent.size() > limits_.refusalsInWindow) {
        peers_.erase(peer);
        return Answer::kDrop;
    }
    if (t.sent == 0 || t.phase != phase) {
        t.phase = phase;
        t.sent = 0;
    }
    if (t.sent >= limits_.battlesPerPhase)
        return Answer::kHold;
    ++t.sent;
    return Answer::kSend;
}
