#pragma once
// What executing a command message asks of the game's frame: the cues through the frame's
// effects, the map's scrolling and redraws, the phase end and the battle's reload through
// the frame's own operations, boxes through the prompts. A replay uses it as it stands; network
// play builds on it.

#include "net/RemoteView.h"

class ModeFrame;

class FrameRemoteView : public RemoteView {
public:
    explicit FrameRemoteView(ModeFrame& frame) : frame_(frame) {}

    void PlayCrashSound() override;
    void PlayMovementSound(const HexPos& hex, std::int32_t position, bool flag1,
                           bool flag2) override;
    void PlayImpactSound() override;
    void PlayHitSound() override;
    void ShowChargeAt(const HexPos& hex) override;
    void ShowFloatingText(const HexPos& hex, const std::string& text) override;
    void PlayRallySound(const HexPos& hex, std::int32_t nation) override;
    void PlayAssaultCue(const HexPos& hex) override;
    void PlayMineCue(const HexPos& hex) override;
    void AnimateFire(const HexPos& firer, const HexPos& target,
                     const std::vector<int>& positions) override;
    void ShowSupportMission(const UnitNode* unit, std::int32_t weapon, std::int32_t load,
                            const HexPos& hex, bool arrival) override;

    void SelectAndScrollTo(const HexPos& hex) override;
    void CenterOnHex(const HexPos& hex) override;
    void RedrawHexAndPanel(const HexPos& hex) override;
    void RedrawHexAround(const HexPos& hex) override;
    void RedrawMap() override;
    void ShowHexInPanel(const HexPos& hex) override;
    HexPos SelectedHex() const override;
    bool ShowsObjectives() const override;

    void SetModified() override;
    bool AdvancePhase(bool announce) override;
    bool OnBattleLoaded() override;
    void ShowLine(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;

protected:
    ModeFrame& frame_;
};
