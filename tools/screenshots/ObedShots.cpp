// The order-of-battle editor on the demo order of battle: its frame with the tree of both
// battalions (flags at the top, echelon and unit images below), and the unit dialog of a
// squad with its portrait.
#include <wx/treectrl.h>

#include <cstdio>

#include "common/UnitNode.h"
#include "obed/wx/OobEditorFrame.h"
#include "obed/wx/OrgUnitDialog.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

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
    return ok;
}

const ScreenshotRun::Registration kObed("obed", SaveObedShots);

} // namespace
