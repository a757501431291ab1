// An enciphered e-mail file of the large benchmark battle written and read (the whole
// turn cycle: the checks in a scratch battle, the working files, the resumed battle)
// against the plain battle writer and reader of the same battle in memory. Passwords are
// left out (hashing is meant to be slow). Goal: each within 2 times its floor, the two
// measured interleaved. The reader
// checks the battle in a scratch battle before it replaces the real one, which then takes
// over what the scratch battle read: the battle is parsed once, as by the plain reader.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

#include "ai/AiControl.h"
#include "bench/BenchSupport.h"
#include "bench/Goals.h"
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
// state folder; one for the writing machine and one for the reading one, so that neither
// changes the other's turn log.
RunFolder& Run(int machine) {
    static RunFolder folders[2];
    return folders[machine];
}

std::string Path(int machine) {
    const std::string path = Run(machine).Path();
    if (path.empty())
        std::fprintf(stderr, "cannot make the run's folder\n");
    std::printf("working files in %s\n", path.c_str());
    return path;
}

const std::string& Folder(int machine) {
    static const std::string folders[2] = {Path(0), Path(1)};
    return folders[machine];
}
struct Machine {
    explicit Machine(int machine) {
        battle.SetDataFolder(bench::RunDir());
        battle.SetScenarioFolder(bench::RunDir());
        const AiSideControl sides[2] = {};
        if (!battle.StartScenarioFile(bench::RunDir() + "/valley.scn", sides, 0))
            std::fprintf(stderr, "cannot read %s/valley.scn\n", bench::RunDir().c_str());
        battle.SetScenarioFolder(bench::RunDir());
        modes.mode = GameMode::kEmail;
        game.SetFolder(Folder(machine));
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
    static Machine m(0);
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

// Each gives false when its work failed.
bool EmailWrite() {
    std::ostringstream out;
    const bool ok = Writer().game.Write(out, true);
    benchmark::DoNotOptimize(out.str().data());
    return ok;
}

void PlainWrite() {
    std::ostringstream out;
    Writer().battle.WriteBattle(out);
    benchmark::DoNotOptimize(out.str().data());
}

Machine& Reader() {
    static Machine reader(1);
    return reader;
}

bool EmailRead() {
    std::istringstream in(EmailFile());
    return Reader().game.Read(in);
}

AiControl& PlainReader() {
    static AiControl& b = []() -> AiControl& {
        Writer();
        static AiControl battle;
        battle.SetDataFolder(bench::RunDir());
        battle.SetScenarioFolder(bench::RunDir());
        return battle;
    }();
    return b;
}

bool PlainRead() {
    std::istringstream in(PlainBattle());
    return PlainReader().ReadBattle(in, true);
}

void BM_EmailWrite(benchmark::State& state) {
    for (auto _ : state)
        if (!EmailWrite())
            state.SkipWithError("the e-mail file was not written");
}
BENCHMARK(BM_EmailWrite)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
    for (auto _ : state)
        PlainWrite();
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_EmailRead(benchmark::State& state) {
    for (auto _ : state)
        if (!EmailRead())
            state.SkipWithError(Reader().game.Refusal().c_str());
}
BENCHMARK(BM_EmailRead)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state)
        if (!PlainRead())
            state.SkipWithError("the battle did not read");
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        const int emailWrite = g.Add("e-mail file write", [] { EmailWrite(); });
        const int plainWrite = g.Add("plain battle write", PlainWrite);
        const int emailRead = g.Add("e-mail file read", [] { EmailRead(); });
        const int plainRead = g.Add("plain battle read", [] { PlainRead(); });
        g.Ratio("E-mail file write / plain battle write", emailWrite, plainWrite, Bound::kAtMost,
                2);
        g.Ratio("E-mail file read / plain battle read", emailRead, plainRead, Bound::kAtMost, 2);
    }); // the run's folder goes with its object
}
