/*
 * Flips the editor's options and shows their state as check marks in the Settings menu.
 * FlipSetting and SettingOn must take each setting from the same place: beep, smooth scrolling and
 * auto scrolling are read from the map view, the others from the options. A flip also writes the
 * options, which are what gets saved. The initial view is kept apart, as a flag for the last view
 * and a mode number.
 */
#include "scened/wx/EditorSettingsFrame.h"

#include "display/MapView.h"

EditorSettingsFrame::EditorSettingsFrame(SettingsStore& settings) : EditorFrame(settings) {
    Bind(wxEVT_MENU, &EditorSettingsFrame::OnSetting, this, kFirstSetting, kLastSetting);
    Bind(wxEVT_UPDATE_UI, &EditorSettingsFrame::OnUpdateSetting, this, kFirstSetting, kLastSetting);
    Bind(wxEVT_MENU, &EditorSettingsFrame::OnInitialView, this, kLastView, kLastInitialView);
    Bind(wxEVT_UPDATE_UI, &EditorSettingsFrame::OnUpdateInitialView, this, kLastView,
         kLastInitialView);
}

void EditorSettingsFrame::FlipSetting(int id) {
    Options& o = EditorOptions();
    MapView& m = Map();
    switch (id) {
    case 1001:
        o.prompt = !o.prompt;
        break;
    case 1002:
        // The map view's switch decides and both copies get its opposite, so they agree afterwards
        // even if they differed before.
        m.beepOnError = o.beep = !m.beepOnError;
        break;
    case 1003:
        // Here the option decides, and the map view is told the new value.
        o.blink = !o.blink;
        m.SetBlinkHotSpot(o.blink);
        break;
    case 1004:
        m.smoothScroll = o.smooth = !m.smoothScroll;
        break;
    case 1005:
        o.autoScroll = !m.AutoScroll();
        m.SetAutoScroll(o.autoScroll);
        break;
    case 1006:
        o.outlines = !o.outlines;
        m.ShowHexOutlines(o.outlines);
        break;
    case 1007:
        o.confirm = !o.confirm;
        break;
    case 1008:
        // The option changes before the toolbar is rebuilt, so the rebuild finds the new value.
        o.complete = !o.complete;
        RebuildToolbar();
        break;
    case 1009:
        o.highlight = !o.highlight;
        m.SetAlternativeHighlighting(o.highlight);
        break;
    case 1010:
        o.nato = !o.nato;
        m.UseNatoSymbols(o.nato);
        break;
    case 1011:
        o.altlabels = !o.altlabels;
        m.SetAltLabelStyle(o.altlabels);
        break;
    default:
        break;
    }
}

bool EditorSettingsFrame::SettingOn(int id) {
    const Options& o = EditorOptions();
    const MapView& m = Map();
    switch (id) {
    case 1001:
        return o.prompt;
    case 1002:
        return m.beepOnError;
    case 1003:
        return o.blink;
    case 1004:
        return m.smoothScroll;
    case 1005:
        return m.AutoScroll();
    case 1006:
        return o.outlines;
    case 1007:
        return o.confirm;
    case 1008:
        return o.complete;
    case 1009:
        return o.highlight;
    case 1010:
        return o.nato;
    case 1011:
        return o.altlabels;
    default:
        return false;
    }
}

void EditorSettingsFrame::OnSetting(wxCommandEvent& e) {
    FlipSetting(e.GetId());
}

void EditorSettingsFrame::OnUpdateSetting(wxUpdateUIEvent& e) {
    e.Enable(true);
    e.Check(SettingOn(e.GetId()));
}

void EditorSettingsFrame::OnInitialView(wxCommandEvent& e) {
    Options& o = EditorOptions();
    // The mode number is kept but its item loses the check mark while the last view is chosen.
    if (e.GetId() == kLastView) {
        o.last = true;
        return;
    }
    // Modes count from 0: 1102 stores 0 and 1105 stores 3.
    o.initial = e.GetId() - kFirstInitialView;
    o.last = false;
}

void EditorSettingsFrame::OnUpdateInitialView(wxUpdateUIEvent& e) {
    const Options& o = EditorOptions();
    e.Enable(true);
    if (e.GetId() == kLastView)
        e.Check(o.last);
    else
        e.Check(!o.last && o.initial == e.GetId() - kFirstInitialView);
}
