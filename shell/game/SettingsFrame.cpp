#include "shell/game/SettingsFrame.h"

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "shell/GameEffects.h"
#include "shell/game/GameMapView.h"
#include "shell/game/RuleDialog.h"

namespace {
constexpr int kFirstToggle = 1201, kLastToggle = 1220, kOptionalRules = 1221;
constexpr int kLastView = 1301, kFirstView = 1302, kLastViewItem = 1305;
} // namespace

wxBEGIN_EVENT_TABLE(SettingsFrame, GameFrame)
    EVT_MENU_RANGE(kFirstToggle, kLastToggle, SettingsFrame::OnSetting)
        EVT_MENU(kOptionalRules, SettingsFrame::OnOptionalRulesCommand)
            EVT_MENU_RANGE(kLastView, kLastViewItem, SettingsFrame::OnInitialView)
                EVT_UPDATE_UI_RANGE(kFirstToggle, kLastViewItem, SettingsFrame::OnUpdateSettings)
                    wxEND_EVENT_TABLE()

                        void SettingsFrame::OnSetting(wxCommandEvent& e) {
    GameOptions& o = RootOptions();
    GameMapView& m = Map();
    switch (e.GetId()) {
    case 1201:
        o.intro = !o.intro;
        break;
    case 1202:
        o.prompt = !o.prompt;
        break;
    case 1203:
        m.SetBeepOnError(!m.BeepOnError());
        break;
    case 1204:
        m.SetBlinkHotSpot(!m.BlinkHotSpot());
        break;
    case 1205:
        m.SetSmoothScroll(!m.SmoothScroll());
        break;
    case 1206:
        m.SetAutoScroll(!m.AutoScroll());
        break;
    case 1207:
        o.sound = !o.sound;
        break;
    case 1208:
        o.background = !o.background;
        if (o.background)
            Effects().PlayBackgroundMusic();
        else
            Effects().StopBackgroundMusic();
        break;
    case 1209:
        o.song = !o.song;
        if (!o.song)
            CloseVictoryPicture();
        break;
    case 1210:
        m.ShowHexOutlines(!m.HexOutlinesShown());
        break;
    case 1211:
        o.save = !o.save;
        break;
    case 1212:
        o.complete = !o.complete;
        RebuildToolBar();
        break;
    case 1213:
        m.SetAlternativeHighlighting(!m.AlternativeHighlighting());
        break;
    case 1214:
        o.encrypt = !o.encrypt;
        break;
    case 1215:
        o.ask = !o.ask;
        break;
    case 1216:
        o.unload = !o.unload;
        break;
    case 1217:
        m.UseNatoSymbols(!m.NatoSymbols());
        break;
    case 1218:
        m.SetAltLabelStyle(!m.AltLabelStyle());
        break;
    case 1219:
        Panel().SetSelectSingleUse(!Panel().SelectSingleUse());
        break;
    case 1220:
        Battle().leadersOnTop = !Battle().leadersOnTop;
        break;
    default:
        break;
    }
}

void SettingsFrame::OnInitialView(wxCommandEvent& e) {
    GameOptions& o = RootOptions();
    if (e.GetId() == kLastView) {
        o.last = true;
        return;
    }
    o.initial = e.GetId() - kFirstView;
    o.last = false;
}

void SettingsFrame::OnOptionalRulesCommand(wxCommandEvent&) {
    OnOptionalRules();
}

void SettingsFrame::OnOptionalRules() {
    RuleDialog dialog(this, static_cast<std::int32_t>(Battle().options), true);
    dialog.ShowModal();
}

bool SettingsFrame::SettingShown(int id) const {
    const GameOptions& o = RootOptions();
    const GameMapView& m = Map();
    switch (id) {
    case 1201:
        return o.intro;
    case 1202:
        return o.prompt;
    case 1203:
        return m.BeepOnError();
    case 1204:
        return m.BlinkHotSpot();
    case 1205:
        return m.SmoothScroll();
    case 1206:
        return m.AutoScroll();
    case 1207:
        return o.sound;
    case 1208:
        return o.background;
    case 1209:
        return o.song;
    case 1210:
        return m.HexOutlinesShown();
    case 1211:
        return o.save;
    case 1212:
        return o.complete;
    case 1213:
        return m.AlternativeHighlighting();
    case 1214:
        return o.encrypt;
    case 1215:
        return o.ask;
    case 1216:
        return o.unload;
    case 1217:
        return m.NatoSymbols();
    case 1218:
        return m.AltLabelStyle();
    case 1219:
        return Panel().SelectSingleUse();
    case 1220:
        return Battle().leadersOnTop;
    case kLastView:
        return o.last;
    default:
        return id >= kFirstView && id <= kLastViewItem && !o.last && o.initial == id - kFirstView;
    }
}

void SettingsFrame::OnUpdateSettings(wxUpdateUIEvent& e) {
    e.Enable(true);
    if (e.GetId() != kOptionalRules)
        e.Check(SettingShown(e.GetId()));
}
