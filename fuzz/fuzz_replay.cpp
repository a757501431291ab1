// Plays replay files over a small battle through the message dispatcher, as a recording is
// played in plain play: the input is the file. After each message the stacks must be sound.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "ai/AiControl.h"
#include "fuzz/FixtureBattle.h"
#include "net/ModeState.h"
#include "net/RemoteReceiver.h"
#include "net/RemoteView.h"
#include "net/ReplayPlayer.h"
#include "net/SidePlayerLists.h"

namespace {

using fuzz_fixture::Check;

const std::string& File() {
    static const std::string path = [] {
        char name[] = "/tmp/kv-fuzz-replay-XXXXXX";
        const int fd = ::mkstemp(name);
        Check(fd >= 0);
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_fixture::UseFixtureFolder();
    AiControl battle;
    fuzz_fixture::ReadFixtureBattle(battle);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ModeState modes;
    SidePlayerLists roster;
    RemoteView view;
    RemoteReceiver receiver(battle, modes, roster, view);
    ReplayPlayer player(modes);
    Check(player.Open(File()));
    auto execute = [&](const std::string& text) {
        const RemoteReceiver::Result r = receiver.Execute(text);
        fuzz_fixture::CheckStacksKnowTheirTypes(battle);
        return r;
    };
    std::int32_t pause = 0;
    std::string why;
    while (player.Run(execute, pause, why) == ReplayPlayer::Outcome::kPause) {
    }
    player.Close();
    Check(!modes.replaying);
    return 0;
}
