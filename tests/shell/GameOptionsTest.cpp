/*
 * Checks that the options survive the trip through the settings store: defaults from an empty
 * store, truth values, the range of the initial view, and the rule bits, which are kept under two
 * keys. Most tests write or set values in a MemorySettings, read them into a GameOptions and
 * compare.
 */
#include "shell/GameOptions.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

TEST(GameOptions, FreshStoreGivesTheDefaults) {
    MemorySettings store;
    GameOptions o;
    // These three start away from their defaults, so Read has to assign them even when the store
    // has no such key.
    o.intro = false;
    o.nato = true;
    o.initial = 2;
    o.Read(store);
    EXPECT_TRUE(o.intro && o.prompt && o.beep && o.blink && o.outlines && o.sound && o.background &&
                o.song && o.save && o.autoScroll && o.single);
    EXPECT_FALSE(o.smooth || o.last || o.complete || o.highlight || o.encrypt || o.ask ||
                 o.unload || o.company || o.contours || o.nato || o.altlabels || o.leaders ||
                 o.fast);
    EXPECT_EQ(o.initial, 0);
}

TEST(GameOptions, TruthValuesReadAsOnAndAreWrittenAsOne) {
    MemorySettings store;
    // Any value but 0 reads as on, negative ones included. Writing then stores 1, so the 5 and the
    // -3 do not survive.
    store.SetInt("Options", "intro", 5);
    store.SetInt("Options", "fast", -3);
    store.SetInt("Options", "sound", 0);
    GameOptions o;
    o.Read(store);
    EXPECT_TRUE(o.intro);
    EXPECT_TRUE(o.fast);
    EXPECT_FALSE(o.sound);
    o.Write(store);
    // The fallback of -1 tells a key that was never written from one written as 0.
    EXPECT_EQ(store.GetInt("Options", "intro", -1), 1);
    EXPECT_EQ(store.GetInt("Options", "fast", -1), 1);
    EXPECT_EQ(store.GetInt("Options", "sound", -1), 0);
}

TEST(GameOptions, InitialViewOutsideItsRangeReadsAsNormal) {
    // The valid views are 0 to 3. A value outside falls back to 0 and is not moved to the nearest
    // end, so 4 gives 0 and not 3.
    for (const int stored : {-1, 4, 99, 1 << 20}) {
        MemorySettings store;
        store.SetInt("Options", "initial", stored);
        GameOptions o;
        o.Read(store);
        EXPECT_EQ(o.initial, 0) << stored;
    }
    MemorySettings store;
    store.SetInt("Options", "initial", 3);
    GameOptions o;
    o.Read(store);
    EXPECT_EQ(o.initial, 3);
}

TEST(GameOptions, WrittenValuesReadBackAndEveryKeyIsWritten) {
    MemorySettings store;
    GameOptions o;
    // Each value set here differs from its default, so a key that is not written or not read back
    // shows up below.
    o.last = true;
    o.initial = 1;
    o.fast = true;
    o.autoScroll = false;
    o.complete = true;
    o.Write(store);
    for (const char* key :
         {"intro",     "prompt",   "beep",    "blink",   "smooth",  "sound",    "background",
          "song",      "outlines", "save",    "initial", "last",    "auto",     "complete",
          "highlight", "encrypt",  "ask",     "unload",  "company", "contours", "nato",
          "altlabels", "single",   "leaders", "fast"})
        EXPECT_TRUE(store.Has("Options", key)) << key;
    GameOptions back;
    back.Read(store);
    EXPECT_TRUE(back.last);
    EXPECT_EQ(back.initial, 1);
    EXPECT_TRUE(back.fast);
    EXPECT_FALSE(back.autoScroll);
    EXPECT_TRUE(back.complete);
}

TEST(GameOptions, RuleBitsKeepTheirHighHalf) {
    struct Case {
        std::int32_t rules;
        int low, high;
    };
    // "rules" holds the whole value and "rules32" the value shifted right by 16 with its sign:
    // 0x00030005 gives 3, and 0x80000001 gives 0xFFFF8000.
    const Case cases[] = {
        {0, 0, 0},
        {0x1F, 0x1F, 0},
        {0x00030005, 0x00030005, 3},
        {static_cast<std::int32_t>(0x80000001u), static_cast<std::int32_t>(0x80000001u),
         static_cast<std::int32_t>(0xFFFF8000u)},
    };
    for (const Case& c : cases) {
        MemorySettings store;
        WriteRuleOptions(store, c.rules);
        EXPECT_EQ(store.GetInt("Options", "rules", 7), c.low);
        EXPECT_EQ(store.GetInt("Options", "rules32", 7), c.high);
        // The high half is in both keys, so reading must not add it twice: a sum for 0x00030005
        // would give 0x00060005.
        EXPECT_EQ(ReadRuleOptions(store), c.rules);
    }
    MemorySettings store;
    EXPECT_EQ(ReadRuleOptions(store), 0);
    store.SetInt("Options", "rules", 0x11);
    store.SetInt("Options", "rules32", 0x2);
    // With the high half only in "rules32", 0x2 moves up 16 bits and joins 0x11 to give 0x20011.
    EXPECT_EQ(ReadRuleOptions(store), 0x20011);
}
