// Auto Save's write of the large benchmark battle (the battle's writer through the save
// that writes beside the target and renames over it) against writing the same bytes
// through that save; and reading the battle back against a plain read of the files the
// read opens (the battle file, its map, order of battle and parameter data, and the unit
// database). Goal: each within 8 times its floor, the two measured interleaved by the wall
// clock (the work waits on the file system).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ai/AiControl.h"
#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "common/SafeFile.h"

namespace {

namespace fs = std::filesystem;

const std::string& SavePath() {
    static const std::string path =
        (fs::temp_directory_path() / ("kv-bench-autosave-" + std::to_string(::getpid()) + ".btl"))
            .string();
    return path;
}

AiControl& Battle() {
    static std::unique_ptr<AiControl> battle = [] {
        ProgramSettings::Current().dataFolder = bench::RunDir().c_str();
        auto b = std::make_unique<AiControl>();
        b->SetDataFolder(bench::RunDir());
        const AiSideControl sides[2] = {};
        if (!b->StartScenarioFile(bench::RunDir() + "/valley.scn", sides, 0))
            std::fprintf(stderr, "cannot read %s/valley.scn\n", bench::RunDir().c_str());
        return b;
    }();
    return *battle;
}

const std::string& BattleBytes() {
    static const std::string bytes = [] {
        std::ostringstream out;
        Battle().WriteBattle(out);
        return out.str();
    }();
    return bytes;
}

bool AutoSaveWrite() {
    AiControl& b = Battle();
    return SaveFileReplacing(SavePath(), [&b](std::ostream& out) { return b.WriteBattle(out); });
}

// The floor of the write: the same bytes through the same save.
bool WriteFloor() {
    const std::string& bytes = BattleBytes();
    return SaveFileReplacing(SavePath(), [&bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
}

// The battle the reads read, saved once; the reads leave the file as it is.
const std::string& SavedBattle() {
    static const std::string& path = []() -> const std::string& {
        SaveFileReplacing(SavePath() + ".read", [](std::ostream& out) {
            out << BattleBytes();
            return static_cast<bool>(out);
        });
        static const std::string saved = SavePath() + ".read";
        return saved;
    }();
    return path;
}

AiControl& Reader() {
    static AiControl& reader = []() -> AiControl& {
        static AiControl b;
        b.SetDataFolder(bench::RunDir());
        return b;
    }();
    return reader;
}

bool BattleRead() {
    return Reader().ReadBattleFile(SavedBattle(), false);
}

// The floor of the read: each file the read opens, read whole.
void ReadFloor() {
    const std::string run = bench::RunDir();
    const std::string files[] = {SavedBattle(),        run + "/valley.map", run + "/valley.oob",
                                 run + "/demo.pdt",    run + "/Loads.dat",  run + "/Weapons.dat",
                                 run + "/Vehicles.dat"};
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_AutoSaveWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoSaveWrite());
    state.SetBytesProcessed(state.iterations() * BattleBytes().size());
}
BENCHMARK(BM_AutoSaveWrite)->Unit(benchmark::kMillisecond);

void BM_WriteFloor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFloor());
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

void BM_BattleRead(benchmark::State& state) {
    for (auto _ : state)
        if (!BattleRead())
            state.SkipWithError("the saved battle did not read");
}
BENCHMARK(BM_BattleRead)->Unit(benchmark::kMillisecond);

void BM_ReadFloor(benchmark::State& state) {
    for (auto _ : state)
        ReadFloor();
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals(bench::Timing::kWall);
    const int result = bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        const int write = g.Add("Auto Save write", [] { AutoSaveWrite(); });
        const int writeFloor = g.Add("its bytes through the same save", [] { WriteFloor(); });
        const int read = g.Add("battle read", [] { BattleRead(); });
        const int readFloor = g.Add("a plain read of its files", ReadFloor);
        g.Ratio("Auto Save write / its bytes through the same save", write, writeFloor,
                Bound::kAtMost, 8);
        g.Ratio("Battle read / a plain read of its files", read, readFloor, Bound::kAtMost, 8);
    });
    std::error_code ec;
    fs::remove(SavePath(), ec);
    fs::remove(SavePath() + ".read", ec);
    return result;
}
