// The order-of-battle editor on the demo order of battle: its frame with the tree of both
// battalions (flags at the top, echelon and unit images below), the unit dialog of a squad
// with its portrait, and the question a Save asks when another program replaced the file
// since it was opened.
#include <wx/treectrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/UnitNode.h"
#include "obed/wx/OobEditorFrame.h"
#include "obed/wx/OrgUnitDialog.h"
#include "platform/wx/WxPrompts.h"
#include "tools/screenshots/BoxPicture.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

namespace fs = std::filesystem;

// A copy of the demo in a scratch folder, open and changed in the editor, replaced by
// another program; Save asks whether to overwrite it, and the picture shows the question
// over the frame. The answer, Cancel, leaves the other program's file.
bool SaveFileChangedShot(ScreenshotRun& run) {
    char pattern[] = "/tmp/kv-screenshots-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "screenshots: no scratch folder for the changed file\n");
        return false;
    }
    const fs::path dir = pattern;
    const fs::path file = dir / "demo.oob";
    std::error_code ec;
    fs::copy_file("demo.oob", file, ec);
    auto* frame = new OobEditorFrame(file.string(), ".");
    bool ok = !ec && frame->CreateFrame(nullptr, "Tessarok Order of Battle Editor", wxPoint(0, 0),
                                        wxSize(900, 760));
    if (ok) {
        frame->SetClientSize(900, 760);
        frame->Show();
        frame->Raise();
        ok = ScreenshotRun::WaitFor([&] { return frame->FirstShowDone(); }, 10000) &&
             !frame->Document().TopNodes().IsEmpty();
    }
    if (ok) {
        frame->SetModified(true);
        // Another program puts a new file in its place, as editors and version control do.
        {
            std::ofstream theirs(dir / "theirs.tmp");
            theirs << "changed by another program\n";
        }
        fs::rename(dir / "theirs.tmp", file, ec);
        ScreenshotRun::WaitForSteadyPicture(frame, 2000);
        WxPrompts prompts;
        prompts.SetParent(frame);
        Prompts::Install(&prompts);
        BoxPicture picture(run, frame, "File Changed", "obed-file-changed.png");
        frame->Save();
        Prompts::Install(nullptr);
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        ok = !ec && picture.saved && frame->IsModified() && first == "changed by another program";
        if (!ok)
            std::fprintf(stderr, "screenshots: the File Changed question was %s\n",
                         !picture.answered ? "never shown"
                         : !picture.saved  ? "never drawn in full"
                                           : "not answered with Cancel");
    } else {
        std::fprintf(stderr, "screenshots: the order-of-battle editor never opened %s\n",
                     file.c_str());
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    fs::remove_all(dir, ec);
    return ok;
}

bool SaveObedShots(ScreenshotRun& run) {
    // The working folder is the run folder: the demo order of battle and its art.
    auto* frame = new OobEditorFrame("demo.oob", ".");
    if (!frame->CreateFrame(nullptr, "Tessarok Order of Battle Editor", wxPoint(0, 0),
                            wxSize(900, 760)))
        return false;
    frame->SetClientSize(900, 760);
    frame->Show();
    frame->Raise();
    bool ok = ScreenshotRun::WaitFor([&] { return frame->FirstShowDone(); }, 10000);
    ok = ok && !frame->Document().TopNodes().IsEmpty();
    if (ok) {
        // The first company and its first platoon open, to show the echelons and units.
        wxTreeCtrl* tree = frame->Tree();
        wxTreeItemIdValue cookie;
        wxTreeItemId battalion = tree->GetFirstChild(tree->GetRootItem(), cookie);
        for (wxTreeItemId item = tree->GetFirstChild(battalion, cookie); item.IsOk();
             item = tree->GetNextChild(battalion, cookie))
            if (tree->GetItemText(item) == "A Company") {
                tree->Expand(item);
                wxTreeItemIdValue inner;
                for (wxTreeItemId p = tree->GetFirstChild(item, inner); p.IsOk();
                     p = tree->GetNextChild(item, inner))
                    if (tree->GetItemText(p) == "1st Platoon")
                        tree->Expand(p);
            }
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = run.SaveFrame(frame, "obed-demo.png");
        // A squad of the demo: the first platoon's first squad.
        if (OobNode* squad = frame->Document().FindNode(11); squad && squad->AsUnit()) {
            UnitPictureCatalog& catalog = frame->Catalog();
            auto* dialog = new OrgUnitDialog(
                frame,
                OrgUnitDialogState::ForEdit(*squad->AsUnit(), frame->Document().Weapons(),
                                            frame->Document().Vehicles(), catalog,
                                            NationFolders::Scan(".")),
                OrgUnitDialog::LoadSheet("Info/Units.bmp"));
            dialog->Show();
            dialog->Raise();
            ok = ok && ScreenshotRun::WaitFor([&] { return dialog->IsShownOnScreen(); });
            ScreenshotRun::WaitFor([] { return false; }, 300);
            ok = ok && run.SaveWindow(dialog, "obed-unit-dialog.png");
            dialog->Destroy();
        } else {
            std::fprintf(stderr, "screenshots: the demo order of battle has no squad 11\n");
            ok = false;
        }
    } else {
        std::fprintf(stderr, "screenshots: the order-of-battle editor never opened the demo\n");
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return SaveFileChangedShot(run) && ok;
}

const ScreenshotRun::Registration kObed("obed", SaveObedShots);

} // namespace
