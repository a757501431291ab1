#pragma once
// What the computer opponent's step loop shows through the game frame: each request goes
// to the frame's common operations, its effects, the map's floating text and animation
// delays, the broadcasts, the document's changed mark, the phase's end and the step timer.
// A pause shows what was drawn, then sleeps on the clock; it runs no events, so the player
// cannot act or close the window inside a step.

#include "ai/AiStepView.h"

class AiFrame;

class AiFrameView : public AiStepView {
public:
    explicit AiFrameView(AiFrame& frame) : frame_(frame) {}

    void RedrawHex(const HexPos& h) override;
    void RedrawHexAround(const HexPos& h) override;
    void RedrawHexesWithin(const HexPos& h, std::int32_t radius) override;
    void RedrawMap() override;
    void ResetShading() override;
    void SelectHex(const HexPos& h) override;
    void SelectUnits(const HexPos& h, const int* positions, int count) override;
    void CentreOn(const HexPos& h) override;
    void RefreshPanels() override;

    void AnimateFire(const HexPos& from, const HexPos& to, const int* positions,
                     int count) override;
    void ShowSupportArrival(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                            const HexPos& target) override;
    void ShowImpact(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                    const HexPos& hex) override;
    void ShowText(const HexPos& h, const String& text) override;
    void ShowFireResult(const HexPos& firer, const HexPos& target, std::int32_t radius) override;
    void PlaySound(AiSound sound, const HexPos& h, std::int32_t value) override;
    void PlayMovementSound(const HexPos& h, const int* positions, int count, bool tunnel) override;
    void ShowMessage(const String& text) override;
    void Pause(std::int32_t ms) override;
    void SetAnimationDelays(std::int32_t tracer, std::int32_t explosion) override;

    void Broadcast(const AiChange& change) override;
    void SetModified() override;
    void AdvancePhase() override;
    void ArmTimer(std::int32_t ms) override;
    void KillTimer() override;

private:
    bool OnMap(const HexPos& h) const;

    AiFrame& frame_;
};
