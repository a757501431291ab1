#pragma once
// A host for the sound effects that records, in one log in order, every sound started or
// stopped, every timer, pause and animation, and every hex selected, centred or repainted;
// the battle is the test's (none unless given). And a catalogue of the files named.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "shell/SoundCatalogue.h"
#include "shell/SoundEffectsHost.h"

class RecordingSoundHost : public SoundEffectsHost {
public:
    bool combat = true;
    bool background = true;
    bool fast = false;
    int set = 0;
    int nextStream = 1;
    FireCombat* battle = nullptr;
    std::vector<std::string> played; // the paths started, in order
    std::vector<int> stopped;
    std::vector<std::pair<int, unsigned>> timers;
    std::vector<int> killed;
    std::vector<std::string> log; // everything, in order
    int lastStrength = -1;        // the last tracer's fire strength

    bool CombatSounds() override { return combat; }
    bool BackgroundSounds() override { return background; }
    bool FastComputerTurn() override { return fast; }
    int BackgroundSet() override { return set; }
    int PlaySound(const std::string& path, bool) override {
        played.push_back(path);
        log.push_back("play " + path);
        return nextStream++;
    }
    void StopSound(int n) override {
        stopped.push_back(n);
        log.push_back("stop " + std::to_string(n));
    }
    void StartTimer(int id, unsigned ms) override { timers.push_back({id, ms}); }
    void KillTimer(int id) override { killed.push_back(id); }
    void Pause(unsigned ms) override { log.push_back("pause " + std::to_string(ms)); }
    FireCombat* Battle() override { return battle; }
    // A load is named by its weapon-sound class.
    void DrawTracer(const LoadRecord& load, HexPos from, HexPos at, HexsideSet slot, int strength,
                    int tracerKind) override {
        lastStrength = strength;
        log.push_back("tracer " + std::to_string(load.fireSound) + " " + Hex(from) + "->" +
                      Hex(at) + " slot " + std::to_string(slot.Value()) + " kind " +
                      std::to_string(tracerKind));
    }
    void DrawFireResult(const LoadRecord& load, HexPos at) override {
        log.push_back("explosions " + std::to_string(load.fireSound) + " " + Hex(at));
    }
    void DrawHexsideExplosion(HexPos hex, HexsideSet direction) override {
        log.push_back("hexside explosion " + Hex(hex) + " " + std::to_string(direction.Value()));
    }
    void DrawHexExplosion(HexPos hex) override { log.push_back("hex explosion " + Hex(hex)); }
    void RepaintHex(HexPos hex) override { log.push_back("repaint " + Hex(hex)); }
    void CenterOnHex(HexPos hex, bool force) override {
        log.push_back("centre " + Hex(hex) + (force ? " forced" : ""));
    }
    void SelectHex(HexPos hex) override { log.push_back("select " + Hex(hex)); }
    void SelectAndScrollTo(HexPos hex, bool force) override {
        log.push_back("scroll " + Hex(hex) + (force ? " forced" : ""));
    }

    static std::string Hex(HexPos h) { return std::to_string(h.x) + "," + std::to_string(h.y); }
};

// The catalogue of a sounds folder "S" and a background folder "B" that hold the files
// named ("S/Mine0.wav"), with "sounds.dat" holding the marks' lines. The marks file is this
// process's own and gone once read: the tests run as parallel processes, and a shared file
// would let one test read another's marks.
inline SoundCatalogue CatalogueOf(const std::set<std::string>& files,
                                  const std::string& marks = "") {
    static int made = 0;
    const std::string marksFile = ::testing::TempDir() + "kv_sounds_" + std::to_string(::getpid()) +
                                  "_" + std::to_string(made++) + ".dat";
    std::ofstream(marksFile) << marks;
    SoundCatalogue catalogue(
        "S", "B", [&](const std::string& p) { return files.count(p) > 0; }, marksFile);
    std::remove(marksFile.c_str());
    return catalogue;
}
