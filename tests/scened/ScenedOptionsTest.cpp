// The editor's options in the settings: the defaults, the keys it writes (its fifteen and
// no other, so the game's own keys stay as the game left them), the Last View rule and an
// out-of-range initial view.

#include "scened/ScenedOptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/SettingsStore.h"
#include "shell/GameOptions.h"

namespace {

// Memory settings that remember which keys were written and whether they were flushed.
class RecordingSettings : public MemorySettings {
public:
    void SetInt(const std::string& section, const std::string& key, int value) override {
        // The key is noted as "section/key", the form the expected set below uses. A set drops
        // order and repeats, so writing a key twice looks the same as writing it once.
        written.insert(section + "/" + key);
        MemorySettings::SetInt(section, key, value);
    }
    bool Flush() override {
        ++flushes;
        return true;
    }
    std::set<std::string> written;
    int flushes = 0;
};

TEST(ScenedOptions, AFreshStoreGivesTheDefaults) {
    MemorySettings store;
    ScenedOptions o;
    // These three start at the opposite of their defaults, so the test fails if Load leaves a
    // field alone when its key is missing from the store.
    o.prompt = false;
    o.nato = true;
    o.initial = 3;
    o.Load(store);
    EXPECT_TRUE(o.prompt && o.beep && o.blink && o.outlines && o.autoScroll && o.confirm);
    EXPECT_FALSE(o.smooth || o.last || o.complete || o.highlight || o.company || o.contours ||
                 o.nato || o.altlabels);
    EXPECT_EQ(o.initial, 0);
}

TEST(ScenedOptions, WritesItsFifteenKeysAndLeavesTheGamesAlone) {
    RecordingSettings store;
    // What the game saved: every key of its own, some not at their defaults.
    GameOptions game;
    game.intro = false;
    game.sound = false;
    game.single = false;
    game.leaders = true;
    game.Write(store);
    // Only the record of keys is cleared; the game's values stay in the store, so written holds
    // just what the editor's Save touches.
    store.written.clear();
    ScenedOptions o;
    o.Load(store);
    o.Save(store, 0);
    const std::set<std::string> expected = {
        "Options/prompt",   "Options/beep",     "Options/blink",     "Options/smooth",
        "Options/outlines", "Options/initial",  "Options/last",      "Options/auto",
        "Options/confirm",  "Options/complete", "Options/highlight", "Options/company",
        "Options/contours", "Options/nato",     "Options/altlabels"};
    EXPECT_EQ(store.written, expected);
    // The counter is not reset together with written, so this single flush covers the game's Write
    // and the editor's Save taken together.
    EXPECT_EQ(store.flushes, 1);
    GameOptions after;
    after.Read(store);
    EXPECT_FALSE(after.intro);
    EXPECT_FALSE(after.sound);
    EXPECT_FALSE(after.single);
    EXPECT_TRUE(after.leaders);
}

TEST(ScenedOptions, InitialIsTheViewInUseWithLastViewElseTheChosenOne) {
    struct Case {
        bool last;
        int chosen, inUse, stored;
    };
    // With last on, the view in use wins: chosen 2, in use 3 stores 3. With last off, the choice
    // stays: chosen 2, in use 1 stores 2. A view in use of 7 is out of range and is stored as 0.
    for (const Case c : {Case{true, 0, 1, 1}, Case{true, 2, 3, 3}, Case{false, 2, 1, 2},
                         Case{false, 0, 3, 0}, Case{true, 1, 7, 0}}) {
        MemorySettings store;
        ScenedOptions o;
        o.last = c.last;
        o.initial = c.chosen;
        o.Save(store, c.inUse);
        // The fallback of -1 is none of the expected values, so a key that was not written fails
        // here instead of passing as 0.
        EXPECT_EQ(store.GetInt("Options", "initial", -1), c.stored)
            << c.last << ' ' << c.chosen << ' ' << c.inUse;
        ScenedOptions back;
        back.Load(store);
        EXPECT_EQ(back.initial, c.stored);
        EXPECT_EQ(back.last, c.last);
    }
}

TEST(ScenedOptions, AnInitialViewOutsideItsRangeCountsAsNormal) {
    // -1 and 4 are the nearest values on either side of the accepted 0 to 3.
    for (const int stored : {-1, 4, 7, 1 << 20}) {
        MemorySettings store;
        store.SetInt("Options", "initial", stored);
        ScenedOptions o;
        o.Load(store);
        EXPECT_EQ(o.initial, 0) << stored;
    }
    MemorySettings store;
    store.SetInt("Options", "initial", 3);
    ScenedOptions o;
    o.Load(store);
    EXPECT_EQ(o.initial, 3);
}

TEST(ScenedOptions, TruthValuesReadAsOnAndAreWrittenAsOne) {
    MemorySettings store;
    store.SetInt("Options", "confirm", 0);
    // Any nonzero number would do here: 9 loads as true, and since the field is a bool the 9 is
    // lost, so Save writes 1.
    store.SetInt("Options", "altlabels", 9);
    ScenedOptions o;
    o.Load(store);
    EXPECT_FALSE(o.confirm);
    EXPECT_TRUE(o.altlabels);
    o.Save(store, 0);
    EXPECT_EQ(store.GetInt("Options", "altlabels", -1), 1);
    EXPECT_EQ(store.GetInt("Options", "confirm", -1), 0);
}

} // namespace
