/*
 * Moves the options between the struct and the settings store under one set of keys, so a key
 * renamed in Load must be renamed in Save, and a default changed there should match its member
 * initializer.
 */
#include "scened/ScenedOptions.h"

#include "platform/SettingsStore.h"

namespace {

constexpr const char* kSection = "Options";

// Used in both directions: a stored 7 loads as 0, and a view mode outside the range is saved as 0.
int ViewModeOrNormal(int mode) {
    return mode >= 0 && mode <= 3 ? mode : 0;
}

} // namespace

void ScenedOptions::Load(SettingsStore& s) {
    const auto flag = [&](const char* key, bool fallback) {
        return s.GetInt(kSection, key, fallback ? 1 : 0) != 0;
    };
    prompt = flag("prompt", true);
    beep = flag("beep", true);
    blink = flag("blink", true);
    smooth = flag("smooth", false);
    outlines = flag("outlines", true);
    last = flag("last", false);
    initial = ViewModeOrNormal(s.GetInt(kSection, "initial", 0));
    autoScroll = flag("auto", true);
    confirm = flag("confirm", true);
    complete = flag("complete", false);
    highlight = flag("highlight", false);
    company = flag("company", false);
    contours = flag("contours", false);
    nato = flag("nato", false);
    altlabels = flag("altlabels", false);
}

bool ScenedOptions::Save(SettingsStore& s, int viewMode) const {
    const auto put = [&](const char* key, int v) { s.SetInt(kSection, key, v); };
    put("prompt", prompt);
    put("beep", beep);
    put("blink", blink);
    put("smooth", smooth);
    put("outlines", outlines);
    // With last on and view mode 2, 2 is stored while the member initial keeps its value; the next
    // Load picks up the 2.
    put("initial", ViewModeOrNormal(last ? viewMode : initial));
    put("last", last);
    put("auto", autoScroll);
    put("confirm", confirm);
    put("complete", complete);
    put("highlight", highlight);
    put("company", company);
    put("contours", contours);
    put("nato", nato);
    put("altlabels", altlabels);
    return s.Flush();
}
