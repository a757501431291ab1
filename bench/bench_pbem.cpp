// An enciphered e-mail file of the large benchmark battle written and read (the whole
// turn cycle: the checks in a scratch battle, the working files, the resumed battle)
// against the plain battle writer and reader of the same battle in memory. Passwords are
// left out (hashing is meant to be slow). Goal: each within 2 times its floor. The reader
// checks the battle in a scratch battle before it replaces the real one, which then takes
// over what the scratch battle read: the battle is parsed once, as by the plain reader.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

#include "ai/AiControl.h"
#include "bench/BenchSupport.h"
#include "net/ModeState.h"
#include "net/PbemGame.h"
#include "net/SodiumPasswordHasher.h"
#include "net/TextCipher.h"
#include "net/TurnLog.h"
#include "platform/RunFolder.h"

namespace {

class SilentHost : public PbemGame::Host {
public:
    bool AskPassword(std::int32_t, std::string&) override { return false; }
    void ShowMessage(const std::string&, const std::string&) override {}
    PbemGame::ReplayAnswer AskReplay(const std::string&) override {
        return PbemGame::ReplayAnswer::kNo;
    }
    bool StartReplay(const std::string&) override { return false; }
};

// The working files where the game keeps them: a private folder of the run, under
// $XDG_RUNTIME_DIR (a memory file system on most desktops), else /dev/shm, else the XDG
// state folder.
RunFolder& Run() {
    static RunFolder folder;
    return folder;
}

const std::string& Folder() {
    static const std::string folder = [] {
        const std::string path = Run().Path();
        if (path.empty())
            std::fprintf(stderr, "cannot make the run's folder\n");
        std::printf("working files in %s\n", path.c_str());
        return path;
    }();
    return folder;
}

struct Machine {
    Machine() {
        battle.SetDataFolder(bench::RunDir());
        battle.SetScenarioFolder(bench::RunDir());
        const AiSideControl sides[2] = {};
        if (!battle.StartScenarioFile(bench::RunDir() + "/valley.scn", sides, 0))
            std::fprintf(stderr, "cannot read %s/valley.scn\n", bench::RunDir().c_str());
        battle.SetScenarioFolder(bench::RunDir());
        modes.mode = GameMode::kEmail;
        game.SetFolder(Folder());
        game.SetKeyWord(TextCipher::kDefaultKey);
        log.Open(game.LogPath(), false);
        std::ostringstream state;
        state << "s0\n";
        battle.WriteBattle(state);
        log.Append(state.str());
    }
    // The unit database is read from the run folder when the battle object is made.
    bool runFolder = (ProgramSettings::Current().dataFolder = bench::RunDir().c_str(), true);
    AiControl battle;
    ModeState modes;
    TurnLog log;
    SodiumPasswordHasher hasher;
    SilentHost host;
    PbemGame game{battle, modes, log, hasher, host};
};

Machine& Writer() {
    static Machine m;
    return m;
}

const std::string& EmailFile() {
    static const std::string file = [] {
        std::ostringstream out;
        Writer().game.Write(out, true);
        return out.str();
    }();
    return file;
}

const std::string& PlainBattle() {
    static const std::string text = [] {
        std::ostringstream out;
        Writer().battle.WriteBattle(out);
        return out.str();
    }();
    return text;
}

void BM_EmailWrite(benchmark::State& state) {
    Machine& m = Writer();
    for (auto _ : state) {
        std::ostringstream out;
        if (!m.game.Write(out, true))
            state.SkipWithError("the e-mail file was not written");
        benchmark::DoNotOptimize(out.str().data());
    }
}
BENCHMARK(BM_EmailWrite)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
    Machine& m = Writer();
    for (auto _ : state) {
        std::ostringstream out;
        m.battle.WriteBattle(out);
        benchmark::DoNotOptimize(out.str().data());
    }
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_EmailRead(benchmark::State& state) {
    static Machine reader;
    const std::string& file = EmailFile();
    for (auto _ : state) {
        std::istringstream in(file);
        if (!reader.game.Read(in))
            state.SkipWithError(reader.game.Refusal().c_str());
    }
}
BENCHMARK(BM_EmailRead)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    Writer();
    AiControl b;
    b.SetDataFolder(bench::RunDir());
    b.SetScenarioFolder(bench::RunDir());
    const std::string& text = PlainBattle();
    for (auto _ : state) {
        std::istringstream in(text);
        if (!b.ReadBattle(in, true))
            state.SkipWithError("the battle did not read");
    }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const int result =
        bench::RunAndPrintRatios(argc, argv,
                                 {{"E-mail file write / plain battle write", "BM_EmailWrite",
                                   "BM_PlainWrite", " (goal: at most 2)"},
                                  {"E-mail file read / plain battle read", "BM_EmailRead",
                                   "BM_PlainRead", " (goal: at most 2)"}});
    return result; // the run's folder goes with its object
}
