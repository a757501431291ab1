// The boxes of the scenario editor's saves that write nothing, over the editor on a copy of
// the demo in a scratch folder: Save As onto the scenario's own order-of-battle file,
// Save As into a folder that lacks the scenario's map, and the question asked before a
// file is saved in place with the copy of its text on another file system.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "common/ProgramSettings.h"
#include "common/SafeFile.h"
#include "display/MapView.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxPrompts.h"
#include "rules/PhaseControl.h"
#include "scened/wx/EditorMainFrame.h"
#include "shell/wx/FileDialogs.h"
#include "tools/screenshots/BoxPicture.h"
#include "tools/screenshots/ScreenshotRun.h"
#include "tools/screenshots/TitleRowScope.h"

namespace {

namespace fs = std::filesystem;

// The box of that title over the frame while `show` runs it; false, with a note, when it
// was not shown or not drawn in full.
bool SaveBox(ScreenshotRun& run, wxWindow* frame, const char* title, const char* fileName,
             const std::function<void()>& show) {
    BoxPicture picture(run, frame, title, fileName);
    show();
    if (!picture.saved)
        std::fprintf(stderr, "screenshots: the box \"%s\" for %s was %s\n", title, fileName,
                     picture.answered ? "never drawn in full" : "never shown");
    return picture.saved;
}

bool SaveBoxShots(ScreenshotRun& run) {
    char pattern[] = "/tmp/kv-screenshots-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "screenshots: no scratch folder for the save boxes\n");
        return false;
    }
    const fs::path dir = pattern;
    std::error_code ec;
    for (const char* name : {"demo.scn", "demo.map", "demo.oob", "demo.pdt"})
        fs::copy_file(name, dir / name, ec);
    // The same files under names the data folder does not hold, and a folder without them.
    for (const char* ext : {".map", ".oob", ".pdt"})
        fs::copy_file(dir / ("demo" + std::string(ext)), dir / ("mine" + std::string(ext)), ec);
    fs::create_directory(dir / "empty", ec);

    const TitleRowScope titleRow(0);
    MemorySettings settings;
    settings.SetInt("Options", "prompt", 0);
    auto* frame = new EditorMainFrame(settings, (dir / "demo.scn").string());
    frame->SetScreenSizeSource([] { return Size{1280, 800}; });
    const bool created =
        frame->CreateFrame(nullptr, "Tessarok Scenario Editor", wxPoint(0, 0), wxSize(1280, 800));
    bool ok = created && !ec;
    if (ok) {
        frame->SetClientSize(1280, 800);
        ok = run.ShowFrame(frame, 1280, 800) &&
             ScreenshotRun::WaitFor([&] { return frame->FirstPaintDone(); }, 10000) &&
             frame->FileName() == (dir / "demo.scn").string();
    }
    if (ok) {
        frame->Map().SetBlinkHotSpot(false);
        ScreenshotRun::WaitForSteadyPicture(frame, 2000);
        WxPrompts prompts;
        prompts.SetParent(frame);
        Prompts::Install(&prompts);
        ScriptedFileDialogs files;
        FileDialogs::Install(&files);
        frame->SetModified(true);
        files.Script((dir / "demo.oob").string());
        ok = SaveBox(run, frame, "File Write Error", "scened-save-over-oob.png",
                     [&] { frame->SaveAs(); });
        PhaseControl& s = frame->Scenario();
        s.mapPath = "mine.map";
        s.oobPath = "mine.oob";
        s.pdtPath = "mine.pdt";
        files.Script((dir / "empty" / "moved.scn").string());
        ok = SaveBox(run, frame, "File Write Error", "scened-save-missing-module.png",
                     [&] { frame->SaveAs(); }) &&
             ok;
        // The question as a save in place asks it: a file in a folder that takes no new
        // file, on a file system where no folder takes the copy.
        InPlaceWrite write;
        write.file = "/media/usb/scenarios/river.scn";
        write.why = "its folder takes no new file";
        write.copy = "/var/tmp/%2Fmedia%2Fusb%2Fscenarios%2Friver.scn.kept-Qx3v9a";
        write.copyOnFileSystem = false;
        ok = SaveBox(run, frame, "Save in Place", "scened-save-in-place.png",
                     [&] {
                         ShowMessage(DocFrame::InPlaceQuestion(write), "Save in Place",
                                     MessageButtons::OverwriteCancel, MessageIcon::Warning);
                     }) &&
             ok;
        FileDialogs::Install(nullptr);
        Prompts::Install(nullptr);
        // Nothing was written: the demo's copy stays as it was, under its own name.
        ok = ok && frame->FileName() == (dir / "demo.scn").string() &&
             fs::is_empty(dir / "empty") && fs::file_size(dir / "demo.oob", ec) > 0 &&
             fs::file_size(dir / "demo.oob", ec) == fs::file_size("demo.oob", ec);
    } else {
        std::fprintf(stderr, "screenshots: the scenario editor never opened %s\n",
                     (dir / "demo.scn").c_str());
    }
    if (created) {
        frame->SetModified(false);
        frame->Close(true);
        ScreenshotRun::WaitFor([] { return false; }, 50);
    }
    fs::remove_all(dir, ec);
    return ok;
}

const ScreenshotRun::Registration kSaveBoxes("scened save boxes", SaveBoxShots);

} // namespace
