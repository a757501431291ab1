// The game on a scenario the editor made: a new scenario of the demo's map, order of battle
// and parameters, made by the editor's window-free operations (its header, four units of
// each side placed from the palette), saved as the editor saves it into a scratch folder
// beside copies of those files; then the game's frame started on that file at 1280 x 800
// ("kv-new-scenario.png").
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/OobNode.h"
#include "common/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/HeaderDialogState.h"
#include "scened/HeldUnits.h"
#include "scened/PaletteAccess.h"
#include "scened/ScenarioFileLines.h"
#include "scened/UnitPlacement.h"
#include "tests/shell/game/DemoGameFrame.h"
#include "tools/screenshots/ScreenshotRun.h"
#include "tools/screenshots/TitleRowScope.h"

namespace fs = std::filesystem;

namespace {

// A palette offering one unit.
class OneUnitPalette : public PaletteAccess {
public:
    explicit OneUnitPalette(const OobNode* unit) : unit_(unit) {}
    const OobNode* Selected() const override { return unit_; }
    void TakeSelected() override { unit_ = nullptr; }

private:
    const OobNode* unit_;
};

// Places up to `count` free units of the side, one to a hex, in the first hexes from
// (x, y) stepping east that take them; the hexes used are added to `placed`.
void PlaceSide(PhaseControl& s, std::int32_t side, int count, int x, int y,
               std::vector<HexPos>& placed) {
    const UnitPlacement placement;
    for (const OobNode* unit : AvailableUnits(s)) {
        if (count == 0)
            break;
        // Weapons go with the men who carry them: the palette's loose ones stay off the map.
        if (NationSide(unit->Nation()) != side || unit->Kind() == OobKind::kWeapon)
            continue;
        for (int tries = 0; tries < 12; ++tries) {
            const int hx = x + tries % 4, hy = y + tries / 4;
            if (!static_cast<const ScenarioState&>(s).OnMap(hx, hy) || s.HexHasUnits(hx, hy))
                continue;
            OneUnitPalette palette(unit);
            if (placement.PlaceFromPalette(s, palette, hx, hy).Placed()) {
                placed.push_back({hx, hy});
                x = hx + 1;
                y = hy;
                --count;
                break;
            }
        }
    }
}

// The new scenario written into `path`; false when a step fails.
bool MakeScenario(const fs::path& folder, const fs::path& path, std::vector<HexPos>& placed) {
    PhaseControl s;
    s.Reset();
    s.SetDataFolder(".");
    s.SetScenarioFolder(folder.string());
    s.mapPath = "demo.map";
    s.oobPath = "demo.oob";
    s.pdtPath = "demo.pdt";
    if (!s.LoadData())
        return false;
    HeaderDialogState header = HeaderDialogState::FromScenario(s);
    header.title = "Crossroads at Dawn";
    header.turn.date.month = 6;
    header.turn.date.day = 14;
    header.turn.date.hour = 5;
    header.turn.date.minute = 30;
    header.turn.lastTurn = header.turn.finalTurn = 8;
    header.ApplyTo(s);
    const int cx = s.map.Width() / 2, cy = s.map.Height() / 2;
    PlaceSide(s, 0, 4, cx - 4, cy, placed);
    PlaceSide(s, 1, 4, cx + 2, cy - 1, placed);
    if (placed.size() != 8)
        return false;
    std::ofstream out(path);
    ScenarioFileLines lines;
    lines.author = "A Designer";
    return out && lines.Write(s, out) && out.flush();
}

bool SaveNewScenarioShot(ScreenshotRun& run) {
    const TitleRowScope titleRow(0);
    ProgramSettings::Current().dataFolder = ".";
    const fs::path folder =
        fs::temp_directory_path() / ("kv-new-scenario-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    for (const char* name : {"demo.map", "demo.oob", "demo.pdt"})
        fs::copy_file(name, folder / name, ec);
    const fs::path path = folder / "crossroads.scn";
    std::vector<HexPos> placed;
    bool ok = MakeScenario(folder, path, placed);
    if (!ok)
        std::fprintf(stderr, "screenshots: kv-new-scenario.png: the editor's scenario failed\n");
    TestGameFrame* frame = nullptr;
    if (ok) {
        MemorySettings settings;
        settings.SetInt("Options", "blink", 0); // the hot spot stays drawn
        frame = new TestGameFrame(settings);
        frame->scenarioFile = path.string();
        frame->SetScreenSizeSource([] { return Size{1280, 800}; });
        ok = frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(1280, 800));
        if (ok) {
            frame->SetClientSize(1280, 800);
            frame->Show();
            frame->Raise();
            ok = ScreenshotRun::WaitFor([&] { return frame->startUps == 1; }, 10000) &&
                 ScreenshotRun::WaitFor([&] {
                     return frame->GetClientSize() == wxSize(1280, 800) &&
                            frame->MapWindow()->DrawingArea()->GetClientSize().y > 100;
                 });
            // The started battle holds the scenario's title and every unit placed.
            ok = ok && frame->Battle().title == String("Crossroads at Dawn");
            for (const HexPos h : placed)
                ok = ok && frame->Battle().HexHasUnits(h.x, h.y);
            if (ok) {
                const HexPos h = placed.front();
                frame->CenterOnHex(h.x + 3, h.y, true);
                frame->SelectHex(h.x, h.y);
                frame->SelectAllInPanel();
                ScreenshotRun::WaitFor([] { return false; }, 300);
                ok = run.SaveFrame(frame, "kv-new-scenario.png");
            } else {
                std::fprintf(stderr, "screenshots: kv-new-scenario.png: the game did not start "
                                     "on the editor's scenario\n");
            }
            frame->SetModified(false);
        }
        frame->Close(true);
        ScreenshotRun::WaitFor([] { return false; }, 50);
    }
    fs::remove_all(folder, ec);
    return ok;
}

const ScreenshotRun::Registration kNewScenario("kv new scenario", SaveNewScenarioShot);

} // namespace
