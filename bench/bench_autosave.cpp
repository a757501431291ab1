// Auto Save's write of the large benchmark battle (the battle's writer through the save
// that writes beside the target and renames over it) against writing the same bytes
// through that save; and reading the battle back against a plain read of the files the
// read opens (the battle file, its map, order of battle and parameter data, and the unit
// database). Goal: each within 8 times its floor.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ai/AiControl.h"
#include "bench/BenchSupport.h"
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

void BM_AutoSaveWrite(benchmark::State& state) {
    AiControl& b = Battle();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SaveFileReplacing(SavePath(), [&b](std::ostream& out) { return b.WriteBattle(out); }));
    state.SetBytesProcessed(state.iterations() * BattleBytes().size());
}
BENCHMARK(BM_AutoSaveWrite)->Unit(benchmark::kMillisecond);

void BM_WriteFloor(benchmark::State& state) {
    const std::string& bytes = BattleBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFileReplacing(SavePath(), [&bytes](std::ostream& out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return static_cast<bool>(out);
        }));
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

void BM_BattleRead(benchmark::State& state) {
    SaveFileReplacing(SavePath(), [](std::ostream& out) {
        out << BattleBytes();
        return static_cast<bool>(out);
    });
    AiControl b;
    b.SetDataFolder(bench::RunDir());
    for (auto _ : state)
        if (!b.ReadBattleFile(SavePath(), false))
            state.SkipWithError("the saved battle did not read");
}
BENCHMARK(BM_BattleRead)->Unit(benchmark::kMillisecond);

void BM_ReadFloor(benchmark::State& state) {
    const std::string run = bench::RunDir();
    const std::string files[] = {SavePath(),           run + "/valley.map", run + "/valley.oob",
                                 run + "/demo.pdt",    run + "/Loads.dat", run + "/Weapons.dat",
                                 run + "/Vehicles.dat"};
    for (auto _ : state)
        for (const std::string& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            benchmark::DoNotOptimize(bytes.data());
        }
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const int result =
        bench::RunAndPrintRatios(argc, argv,
                                 {{"Auto Save write / its bytes through the same save",
                                   "BM_AutoSaveWrite", "BM_WriteFloor", " (goal: at most 8)"},
                                  {"Battle read / a plain read of its files", "BM_BattleRead",
                                   "BM_ReadFloor", " (goal: at most 8)"}});
    std::error_code ec;
    fs::remove(SavePath(), ec);
    return result;
}
