// Reads e-mail and hot-seat battle files over a small battle: the input's first byte picks
// play by e-mail or hot-seat, the rest is the file. Every password prompt is cancelled and
// the replay question answered by the first byte too. A file that is refused must leave
// the battle as it was; one that is read must leave a battle that saves.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ai/AiControl.h"
#include "fuzz/FixtureBattle.h"
#include "net/ModeState.h"
#include "net/PbemGame.h"
#include "net/SodiumPasswordHasher.h"
#include "net/TextCipher.h"
#include "net/TurnLog.h"

namespace {

using fuzz_fixture::Check;

class CancellingHost : public PbemGame::Host {
public:
    bool AskPassword(std::int32_t, std::string&) override { return false; }
    void ShowMessage(const std::string&, const std::string&) override {}
    PbemGame::ReplayAnswer AskReplay(const std::string&) override { return answer; }
    bool StartReplay(const std::string&) override { return true; }
    PbemGame::ReplayAnswer answer = PbemGame::ReplayAnswer::kNo;
};

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/kv-fuzz-pbem-XXXXXX";
        const char* made = ::mkdtemp(name);
        Check(made != nullptr);
        return std::string(made);
    }();
    return folder;
}

std::string Saved(const AiControl& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz_fixture::UseFixtureFolder();
    AiControl battle;
    fuzz_fixture::ReadFixtureBattle(battle);
    ModeState modes;
    modes.mode = (data[0] & 1) ? GameMode::kHotSeat : GameMode::kEmail;
    TurnLog log;
    SodiumPasswordHasher hasher;
    CancellingHost host;
    host.answer = static_cast<PbemGame::ReplayAnswer>((data[0] >> 1) % 3);
    PbemGame game(battle, modes, log, hasher, host);
    game.SetFolder(Folder());
    game.SetKeyWord(TextCipher::kDefaultKey);
    const std::string before = Saved(battle);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!game.Read(in)) {
        Check(Saved(battle) == before);
    } else {
        std::ostringstream out;
        Check(battle.WriteBattle(out));
    }
    log.Close();
    return 0;
}
