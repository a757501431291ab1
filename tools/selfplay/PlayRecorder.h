#pragma once
// The window of a computer-against-computer battle: shows nothing and tallies what the step
// loop announces into a PlayReport. After every step, `AfterStep` walks the hexes that the
// step touched to see which units changed hex, got out of a carrier or flew.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "ai/AiControl.h"
#include "ai/AiStepView.h"
#include "tools/selfplay/PlayReport.h"

class PlayRecorder : public AiStepView {
public:
    PlayRecorder(AiControl& battle, PlayReport& report);

    void Broadcast(const AiChange& c) override;
    void AdvancePhase() override;

    // The tallies of the step just run.
    void AfterStep();
    // The units lost so far, counted into the turn just ended.
    void CountLosses();

    bool Ended() const { return ended_; }

private:
    struct Seen {
        HexPos hex;
        bool riding = false;
    };

    SideTally& Tally(std::int32_t side);
    void Touch(const HexPos& h);
    void WalkStack(const HexPos& h);

    AiControl& battle_;
    PlayReport& report_;
    std::map<const UnitNode*, Seen> seen_;
    std::set<const UnitNode*> lost_;
    std::set<std::pair<std::int32_t, std::int32_t>> touched_;
    std::int32_t stepSide_ = 0;
    int stepHexes_ = 0;
    bool ended_ = false;
};
