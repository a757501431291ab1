// Orders and views on the demo battle: the battle in fire mode with the targetting dialog of
// a pending support mission in the map's bottom-right corner, the organisation dialog over
// the map with the chosen company's units highlighted, and the map with that highlight kept
// after OK.
#include <wx/app.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ai/AiControl.h"
#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/MemberCallback.h"
#include "common/ProgramSettings.h"
#include "common/SupportEntry.h"
#include "display/UnitPanel.h"
#include "platform/AudioDevice.h"
#include "platform/SettingsStore.h"
#include "shell/game/GameMapView.h"
#include "shell/game/TargettingDialog.h"
#include "shell/game/TurnBox.h"
#include "shell/game/ViewFrame.h"
#include "shell/wx/OrgDialog.h"
#include "shell/wx/OrgTreeCtrl.h"
#include "tests/shell/game/DemoTurnFrame.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The frame up to the View layer on the demo, started as the main frame starts it.
class OrderShotFrame : public ViewFrame {
public:
    explicit OrderShotFrame(SettingsStore& settings) : ViewFrame(settings) {
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }
    bool loaded = false;
    bool StartUp() override {
        const AiSideControl sides[2] = {};
        if (!Battle().StartScenarioFile("demo.scn", sides, Battle().options))
            return false;
        Map().SetClickCallback(
            std::make_unique<MemberCallbackFor<OrderShotFrame>>(this, &OrderShotFrame::OnClick));
        OnBattleLoaded();
        loaded = true;
        return true;
    }
    int OnClick() {
        ClearTargetMarks();
        SyncPanelToSelection();
        return 0;
    }
    void Save() override {}
};

// The first formation below the top nodes of the side whose units stand on the map.
const OobNode* CompanyOnMap(const AiControl& b, std::int32_t side) {
    for (const auto& top : b.oob.TopNodes()) {
        if (NationSide(top->Nation()) != side)
            continue;
        const auto* f = dynamic_cast<const FormationNode*>(top.get());
        if (!f)
            continue;
        for (const auto& c : f->Children())
            if (const auto* company = dynamic_cast<const FormationNode*>(c.get())) {
                std::int32_t x = -1, y = -1;
                for (const auto& u : company->Children())
                    if (u->Kind() != OobKind::kNone && b.FindUnitOfType(u.get(), x, y) > 0 &&
                        b.HexShowsUnits(x, y))
                        return company;
            }
    }
    return nullptr;
}

bool OrderPictures(ScreenshotRun& run) {
    ProgramSettings::Current().dataFolder = ".";
    MemorySettings settings;
    settings.SetInt("Options", "blink", 0);
    auto* frame = new OrderShotFrame(settings);
    frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    frame->GetTurnBox().SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
    if (!frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)))
        return false;
    frame->SetClientSize(kWidth, kHeight);
    ModalScript script;
    script.Add(
        "turn box", [frame] { return frame->GetTurnBox().IsOpen(); },
        [frame] { frame->GetTurnBox().EndWithOk(); });
    frame->Show();
    frame->Raise();
    if (!ScreenshotRun::WaitFor([&] { return frame->loaded && script.Done(); }, 15000)) {
        std::fprintf(stderr, "screenshots: the order frame never loaded the demo\n");
        frame->Close(true);
        return false;
    }
    AiControl& b = frame->Battle();
    bool ok = true;

    // Pending support missions of the side to move (its first two entries: air and
    // artillery in the demo), called by the leader of a company on the map.
    std::vector<const SupportEntry*> entries;
    for (const SupportEntry& e : b.support)
        if (e.type && NationSide(e.type->Nation()) == b.turn.side && entries.size() < 2)
            entries.push_back(&e);
    const OobNode* company = CompanyOnMap(b, b.turn.side);
    std::int32_t x = b.map.Width() / 2, y = b.map.Height() / 2;
    if (company) {
        const auto* f = static_cast<const FormationNode*>(company);
        for (const auto& u : f->Children())
            if (u->Kind() != OobKind::kNone && b.FindUnitOfType(u.get(), x, y) > 0)
                break;
    }
    frame->CenterOnHex(x, y, true);
    frame->SelectHex(x, y);
    const char* names[2] = {"targetting-dialog.png", "targetting-dialog-ground.png"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TargettingDialog* t = frame->Targetting();
        // Placed as on a screen of the frame's size: in the map's bottom-right corner.
        t->SetScreenSize(Size{kWidth, kHeight});
        frame->SetMoveFireMode(false);
        t->ShowForSupport(b, entries[i]->type, entries[i]->number, x, y);
        ok = ScreenshotRun::WaitFor([t] { return t->IsShownOnScreen(); }) && ok;
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = run.SaveFrame(frame, names[i], t) && ok;
        t->CancelMission();
    }
    if (entries.empty()) {
        std::fprintf(stderr, "screenshots: the demo has no support for the side to move\n");
        ok = false;
    }

    // The organisation dialog with a company chosen: its units light up behind it.
    if (company) {
        script.Add(
            "organisation dialog", [] { return ShownDialog(OrgDialog::kCaption) != nullptr; },
            [&] {
                OrgDialog* d = frame->Organizations();
                const wxTreeItemId item = d->Tree()->FindItem(company);
                if (item.IsOk()) {
                    d->Tree()->EnsureVisible(item);
                    d->Tree()->SelectItem(item);
                }
                ScreenshotRun::WaitFor([] { return false; }, 300);
                ok = run.SaveFrame(frame, "organization-dialog.png", d) && ok;
                d->EndModal(wxID_OK);
            });
        wxCommandEvent show(wxEVT_MENU, ViewFrame::kShowOrganization);
        frame->ProcessWindowEvent(show);
        ok = ScreenshotRun::WaitFor([&] { return script.Done(); }) && ok;
        ok = frame->Map().HighlightedOrg() == company && ok;
        ScreenshotRun::WaitFor([] { return false; }, 300);
        ok = run.SaveFrame(frame, "organization-highlight.png") && ok;
    } else {
        std::fprintf(stderr, "screenshots: no company of the side to move is on the map\n");
        ok = false;
    }
    frame->SetModified(false);
    frame->Close(true);
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration registration("orders and views", &OrderPictures);

} // namespace
