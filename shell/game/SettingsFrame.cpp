/*
 * Connects menu items to the options they switch through a table of getter and setter pairs. A
 * command finds its row, inverts the value it reads, and for a few ids adds an immediate effect.
 * The update handler reads the same getters for the check marks, so no separate menu state can
 * drift from the options. The initial-view items act as a radio group over two option fields.
 */
#include "shell/game/SettingsFrame.h"

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "shell/GameEffects.h"
#include "shell/game/GameMapView.h"
#include "shell/game/RuleDialog.h"

namespace {
// The update handler is bound from kFirstToggle through kLastViewItem, so an item given an id
// between 1222 and 1300 would be enabled and unchecked by it as well.
constexpr int kFirstToggle = 1201, kLastToggle = 1220, kOptionalRules = 1221;
constexpr int kLastView = 1301, kFirstView = 1302, kLastViewItem = 1305;
} // namespace

// With GameFrame named as the base table, events that match no entry here go on to that frame's
// entries.
wxBEGIN_EVENT_TABLE(SettingsFrame, GameFrame)
    EVT_MENU_RANGE(kFirstToggle, kLastToggle, SettingsFrame::OnSetting)
        EVT_MENU(kOptionalRules, SettingsFrame::OnOptionalRulesCommand)
            EVT_MENU_RANGE(kLastView, kLastViewItem, SettingsFrame::OnInitialView)
                EVT_UPDATE_UI_RANGE(kFirstToggle, kLastViewItem, SettingsFrame::OnUpdateSettings)
                    wxEND_EVENT_TABLE()

                        namespace {

    // Each toggle of the Settings menu: how its holder is read and set.
    struct Toggle {
        int id;
        // Plain function pointers suffice because the lambdas in the table capture nothing; the
        // frame comes in as an argument.
        bool (*get)(const SettingsFrame&);
        void (*set)(SettingsFrame&, bool);
    };

// For options that are fields of RootOptions(): one `field` argument goes into both the reader and
// the writer, so the two cannot name different options.
#define KV_ROOT_TOGGLE(id, field)                                                                  \
    {                                                                                              \
        id, [](const SettingsFrame& f) { return f.RootOptions().field; },                          \
            [](SettingsFrame& f, bool on) { f.RootOptions().field = on; }                          \
    }
// For options reached through an object: `holder` names a frame method such as Map, and `get` and
// `set` name methods of what it returns, not the members of Toggle.
#define KV_HOLDER_TOGGLE(id, holder, get, set)                                                     \
    {                                                                                              \
        id, [](const SettingsFrame& f) { return f.holder().get(); },                               \
            [](SettingsFrame& f, bool on) { f.holder().set(on); }                                  \
    }

    // A new toggle needs a row here and an id within the bound range; an id in the range without a
    // row does nothing on a click and shows unchecked.
    const Toggle kToggles[] = {
        KV_ROOT_TOGGLE(1201, intro),
        KV_ROOT_TOGGLE(1202, prompt),
        KV_HOLDER_TOGGLE(1203, Map, BeepOnError, SetBeepOnError),
        KV_HOLDER_TOGGLE(1204, Map, BlinkHotSpot, SetBlinkHotSpot),
        KV_HOLDER_TOGGLE(1205, Map, SmoothScroll, SetSmoothScroll),
        KV_HOLDER_TOGGLE(1206, Map, AutoScroll, SetAutoScroll),
        KV_ROOT_TOGGLE(1207, sound),
        KV_ROOT_TOGGLE(1208, background),
        KV_ROOT_TOGGLE(1209, song),
        KV_HOLDER_TOGGLE(1210, Map, HexOutlinesShown, ShowHexOutlines),
        KV_ROOT_TOGGLE(1211, save),
        KV_ROOT_TOGGLE(1212, complete),
        KV_HOLDER_TOGGLE(1213, Map, AlternativeHighlighting, SetAlternativeHighlighting),
        KV_ROOT_TOGGLE(1214, encrypt),
        KV_ROOT_TOGGLE(1215, ask),
        KV_ROOT_TOGGLE(1216, unload),
        KV_HOLDER_TOGGLE(1217, Map, NatoSymbols, UseNatoSymbols),
        KV_HOLDER_TOGGLE(1218, Map, AltLabelStyle, SetAltLabelStyle),
        KV_HOLDER_TOGGLE(1219, Panel, SelectSingleUse, SetSelectSingleUse),
        {1220, [](const SettingsFrame& f) { return f.Battle().leadersOnTop; },
         [](SettingsFrame& f, bool on) { f.Battle().leadersOnTop = on; }},
    };

#undef KV_ROOT_TOGGLE
#undef KV_HOLDER_TOGGLE

    // Null means that the id has no row, which SettingShown takes as the sign to try the view
    // items.
    const Toggle* FindToggle(int id) {
        for (const Toggle& t : kToggles)
            if (t.id == id)
                return &t;
        return nullptr;
    }

} // namespace

void SettingsFrame::OnSetting(wxCommandEvent& e) {
    const Toggle* t = FindToggle(e.GetId());
    if (!t)
        return;
    // The new value comes from the option itself, not from the event's check state.
    const bool on = !t->get(*this);
    t->set(*this, on);
    // What follows at once from a few of them.
    switch (t->id) {
    // The setter only stores the flag, so the music has to be started or stopped here.
    case 1208:
        if (on)
            Effects().PlayBackgroundMusic();
        else
            Effects().StopBackgroundMusic();
        break;
    case 1209:
        if (!on)
            CloseVictoryPicture();
        break;
    case 1212:
        RebuildToolbar();
        break;
    default:
        break;
    }
}

// Last View raises its flag and leaves the stored view alone. Another item stores its offset, 1304
// giving 2, and must clear the flag, which otherwise keeps precedence in SettingShown.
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
    // The `true` makes the dialog view-only, so neither its result nor its mask is used.
    RuleDialog dialog(this, static_cast<std::int32_t>(Battle().options), true);
    dialog.ShowModal();
}

bool SettingsFrame::SettingShown(int id) const {
    if (const Toggle* t = FindToggle(id))
        return t->get(*this);
    const GameOptions& o = RootOptions();
    if (id == kLastView)
        return o.last;
    // The views show unchecked while `last` is set, so two items are not checked together.
    return id >= kFirstView && id <= kLastViewItem && !o.last && o.initial == id - kFirstView;
}

void SettingsFrame::OnUpdateSettings(wxUpdateUIEvent& e) {
    e.Enable(true);
    // This id lies inside the bound range but opens a dialog and has no on/off state to show.
    if (e.GetId() != kOptionalRules)
        e.Check(SettingShown(e.GetId()));
}
