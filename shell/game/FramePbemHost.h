#pragma once
// What the e-mail and hot-seat turn cycle asks of the game's frame: the password through
// the key dialog, boxes through the prompts, the replay of the turn's log, the music and
// the view of a new turn.

#include "net/PbemGame.h"

class ModeFrame;

class FramePbemHost : public PbemGame::Host {
public:
    explicit FramePbemHost(ModeFrame& frame) : frame_(frame) {}

    bool AskPassword(std::int32_t side, std::string& typed) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    PbemGame::ReplayAnswer AskReplay(const std::string& text) override;
    void Beep() override;
    void ResetView() override;
    void ReplacingBattle() override;
    bool StartReplay(const std::string& path) override;
    void PlayBackgroundMusic() override;
    void ShowNewTurn(bool recentre) override;
    bool BeginPhase() override;
    bool OnBattleLoaded() override;

private:
    ModeFrame& frame_;
};
