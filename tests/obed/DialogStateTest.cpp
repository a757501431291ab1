// The unit and organisation dialogs' state: the lists they offer, their enabling, the
// quality mapping, the picture-set cycle, the up-down walk and their results.
#include <gtest/gtest.h>

#include "ObedFixture.h"
#include "common/FormationNode.h"
#include "common/SeedSource.h"
#include "obed/EditOrgDialogState.h"
#include "obed/OrgUnitDialogState.h"

namespace {

// A North-Kalvaroese company (1) with a platoon of squads (2: squads 3 and 4, a leader 5
// of quality 0), an American company (6) with a weapon (7) and a tank (8).
const char* const kDialogOob = "1\n9\n"
                               "North-Kalvaroese C 1 1st Company\n Begin\n"
                               "  P 2 1st Platoon\n   Begin\n"
                               "   S 3 9 4 12 Squad\n"
                               "   S 4 9 7 31 Squad\n"
                               "   L 5 0 10 Leader\n"
                               "   End\n"
                               " End\n"
                               "American C 6 A Company\n Begin\n"
                               "  W 7 2 Mortar\n"
                               "  V 8 3 Tank\n"
                               " End\n";

std::vector<std::string> Texts(const DialogList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list)
        texts.push_back(item.text);
    return texts;
}

class DialogStateTest : public ::testing::Test {
protected:
    DialogStateTest() : seeds(ScopedSeedProvider::Counting(3)), oob(ObedTestDatabase()) {
        std::istringstream in(kDialogOob);
        EXPECT_TRUE(oob.Read(in));
        // Pictures 0..9 North-Kalvaroese (25), 10..19 Kalvaro-Cong (26), 20..22 its set a,
        // 23 and 24 its set c.
        std::string entries;
        for (int i = 0; i < 10; ++i)
            entries += "25\n";
        for (int i = 0; i < 10; ++i)
            entries += "26\n";
        entries += "26a\n26a\n26a\n26c\n26c\n";
        ReadCatalog(catalog, entries, "25 26 a\n");
        folders.Set(15);
        folders.Set(25);
        folders.Set(26);
        folders.Set(27);
        OrgUnitDialogState::SharedQuality() = 4;
    }
    OrgUnitDialogState Add(int parentId) {
        return OrgUnitDialogState::ForAdd(parentId < 0 ? nullptr : oob.FindNode(parentId),
                                          oob.Weapons(), oob.Vehicles(), catalog, folders);
    }
    OrgUnitDialogState Edit(int id) {
        return OrgUnitDialogState::ForEdit(*oob.FindNode(id)->AsUnit(), oob.Weapons(),
                                           oob.Vehicles(), catalog, folders);
    }

    ScopedSeedProvider seeds;
    OrderOfBattle oob;
    UnitPictureCatalog catalog;
    NationFolders folders;
};

TEST_F(DialogStateTest, AddOffersNationsOfThePartnersSideAndFittingCategories) {
    OrgUnitDialogState top = Add(-1);
    EXPECT_EQ(Texts(top.Nations()), (std::vector<std::string>{"American", "North-Kalvaroese",
                                                              "Kalvaro-Cong", "South-Kalvaroese"}));
    EXPECT_EQ(top.NationSelection(), 0);
    EXPECT_EQ(Texts(top.Categories()),
              (std::vector<std::string>{"Division", "Brigade", "Regiment", "Battalion", "Company",
                                        "Platoon", "Unit"}));
    OrgUnitDialogState under = Add(1);
    EXPECT_EQ(Texts(under.Nations()),
              (std::vector<std::string>{"North-Kalvaroese", "Kalvaro-Cong"}));
    EXPECT_EQ(under.Nations()[under.NationSelection()].data, 25);
    EXPECT_EQ(Texts(under.Categories()), (std::vector<std::string>{"Platoon", "Unit"}));
    EXPECT_EQ(Texts(Add(2).Categories()), (std::vector<std::string>{"Unit"}));
    // The weapons offered leave out those mounted on vehicles and mark indirect fire.
    EXPECT_EQ(Texts(top.Weapons()), (std::vector<std::string>{"Rifle", "Mortar*", "Special"}));
    EXPECT_EQ(Texts(top.Vehicles()), (std::vector<std::string>{"Truck", "Tank"}));
}

TEST_F(DialogStateTest, TheNodesOwnNationIsOfferedWithoutItsFolder) {
    NationFolders none;
    OrgUnitDialogState s =
        OrgUnitDialogState::ForAdd(nullptr, oob.Weapons(), oob.Vehicles(), catalog, none);
    EXPECT_TRUE(s.Nations().empty());
    EXPECT_FALSE(s.Enabled().ok); // no nation chosen
    OrgUnitDialogState edit = OrgUnitDialogState::ForEdit(*oob.FindNode(3)->AsUnit(), oob.Weapons(),
                                                          oob.Vehicles(), catalog, none);
    EXPECT_EQ(Texts(edit.Nations()), std::vector<std::string>{"North-Kalvaroese"});
    EXPECT_EQ(edit.NationSelection(), 0);
}

TEST_F(DialogStateTest, EnablingPerKind) {
    using E = OrgUnitDialogState::Enabling;
    struct Case {
        int category;
        int kind;
        E expected;
    };
    // nation, category, type, name, strength, quality, picture, weapon, vehicle, set, ok
    const Case cases[] = {
        {5, 2, E{true, true, false, true, false, false, false, false, false, false, true}},
        {6, 0, E{true, true, true, false, false, true, false, false, true, false, true}},
        {6, 1, E{true, true, true, true, true, true, true, false, false, true, true}},
        {6, 2, E{true, true, true, true, false, true, true, false, false, true, true}},
        {6, 3, E{true, true, true, false, true, false, false, true, false, false, true}},
    };
    for (const Case& c : cases) {
        OrgUnitDialogState s = Add(1);
        s.SelectionChanged(25, c.category, c.kind);
        EXPECT_EQ(s.Enabled(), c.expected) << c.category << " " << c.kind;
    }
    // Editing a unit: no type or category change.
    const E edit = Edit(7).Enabled();
    EXPECT_FALSE(edit.type);
    EXPECT_FALSE(edit.category);
    EXPECT_TRUE(edit.weapon);
    EXPECT_FALSE(edit.name);
}

TEST_F(DialogStateTest, QualityListsAndTheirMapping) {
    OrgUnitDialogState leader = Add(2);
    leader.SelectionChanged(25, 6, 2);
    EXPECT_EQ(Texts(leader.Qualities()),
              (std::vector<std::string>{"A+", "A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(leader.QualitySelection(), 3); // shared quality 4 = "C"
    leader.SelectQuality(0);
    EXPECT_EQ(leader.Collect().quality, 7);
    // The next dialog starts with the quality chosen last, held to a squad's maximum.
    OrgUnitDialogState squad = Add(2);
    squad.SelectionChanged(25, 6, 1);
    EXPECT_EQ(squad.Qualities().size(), 6u);
    EXPECT_EQ(squad.QualitySelection(), 0);
    EXPECT_EQ(squad.Collect().quality, 6);
    // A leader of quality 0 selects nothing; OK keeps the 0.
    OrgUnitDialogState zero = Edit(5);
    EXPECT_EQ(zero.QualitySelection(), -1);
    EXPECT_EQ(zero.Collect().quality, 0);
    // A squad of quality 7 shows A and stores 6.
    OrgUnitDialogState seven = Edit(4);
    EXPECT_EQ(seven.QualitySelection(), 0);
    EXPECT_EQ(seven.Collect().quality, 6);
}

TEST_F(DialogStateTest, PictureSetsCycleThroughSetsWithPictures) {
    OrgUnitDialogState s = Add(2); // North-Kalvaroese borrow Kalvaro-Cong's set a
    s.SelectionChanged(25, 6, 1);
    EXPECT_TRUE(s.Enabled().pictureSet);
    EXPECT_EQ(s.PictureSetText(), "Default");
    EXPECT_LT(s.Picture(), 20);
    s.StepPictureSet();
    EXPECT_EQ(s.PictureSetText(), "Alt 1");
    EXPECT_GE(s.Picture(), 20);
    EXPECT_LE(s.Picture(), 22);
    s.StepPictureSet(); // set c is not borrowed: back to the default set
    EXPECT_EQ(s.PictureSetText(), "Default");
    // Kalvaro-Cong's own units have sets a and c.
    OrgUnitDialogState own = Add(-1);
    own.SelectionChanged(26, 6, 2);
    own.StepPictureSet();
    own.StepPictureSet();
    EXPECT_EQ(own.PictureSetText(), "Alt 3");
    // Without alternate sets the button stays disabled.
    OrgUnitDialogState american = Add(-1);
    american.SelectionChanged(15, 6, 1);
    EXPECT_FALSE(american.Enabled().pictureSet);
    american.StepPictureSet();
    EXPECT_EQ(american.PictureSetText(), "Default");
}

TEST_F(DialogStateTest, UpDownWalksToFittingPicturesOnce) {
    OrgUnitDialogState s = Edit(3); // picture 12: Kalvaro-Cong default, fits nation 25
    EXPECT_EQ(s.Picture(), 12);
    EXPECT_EQ(s.MovePicture(13), 13);
    EXPECT_EQ(s.MovePicture(14), 14);
    s.MovePicture(19);
    EXPECT_EQ(s.MovePicture(20), 0);  // 20..24 are other sets: wraps to 0
    EXPECT_EQ(s.MovePicture(-1), 19); // backward from 0 wraps to the last fitting
    // A nation with no fitting picture: the walk ends where it began.
    OrgUnitDialogState none = Add(-1);
    none.SelectionChanged(15, 6, 1);
    EXPECT_EQ(none.MovePicture(3), 3);
    // An empty catalogue disables the control.
    UnitPictureCatalog empty;
    OrgUnitDialogState e =
        OrgUnitDialogState::ForAdd(nullptr, oob.Weapons(), oob.Vehicles(), empty, folders);
    e.SelectionChanged(25, 6, 1);
    EXPECT_FALSE(e.Enabled().picture);
    EXPECT_FALSE(e.ShowsPortrait());
    EXPECT_EQ(e.MovePicture(1), 0);
}

TEST_F(DialogStateTest, ResultsOnOk) {
    OrgUnitDialogState weapon = Add(2);
    weapon.SelectionChanged(25, 6, 3);
    weapon.SelectWeapon(1);
    weapon.SetName("ignored");
    weapon.SetStrengthText("  12x");
    UnitChoice c = weapon.Collect();
    EXPECT_EQ(c.name, "Mortar"); // a weapon takes its record's name
    EXPECT_EQ(c.strength, 12);
    EXPECT_EQ(c.weapon->name, "Mortar");
    // The strength is held to what the file may hold: 0..1000.
    for (const auto& [text, strength] :
         {std::pair{"5000", 1000}, std::pair{"-3", 0}, std::pair{"1000", 1000}}) {
        weapon.SetStrengthText(text);
        EXPECT_EQ(weapon.Collect().strength, strength) << text;
    }
    struct Number {
        const char* text;
        std::int32_t value;
    };
    const Number numbers[] = {{"7", 7},
                              {"-3", -3},
                              {"abc", 0},
                              {"", 0},
                              {"99999999999", 2147483647},
                              {"-99999999999", -2147483647 - 1}};
    for (const Number& n : numbers)
        EXPECT_EQ(OrgUnitDialogState::ParseNumber(n.text), n.value) << n.text;
    OrgUnitDialogState named = Add(-1);
    named.SetName(std::string(300, 'x'));
    EXPECT_EQ(named.Collect().name.Length(), 255u);
}

TEST_F(DialogStateTest, OrganisationDialogListsAndResults) {
    auto& platoon = static_cast<FormationNode&>(*oob.FindNode(2));
    EditOrgDialogState s(platoon, catalog, folders);
    EXPECT_EQ(Texts(s.Nations()), (std::vector<std::string>{"North-Kalvaroese", "Kalvaro-Cong"}));
    EXPECT_EQ(Texts(s.Categories()), std::vector<std::string>{"Platoon"});
    EXPECT_EQ(Texts(s.Qualities()), (std::vector<std::string>{"", "A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(Texts(s.PictureSets()), (std::vector<std::string>{"", "Default", "Alt 1"}));
    OrgChoice unchanged = s.Collect();
    EXPECT_EQ(unchanged.quality, -1);
    EXPECT_EQ(unchanged.pictureSet, 0);
    s.SelectNation(1); // Kalvaro-Cong: sets a and c of its own
    EXPECT_EQ(Texts(s.PictureSets()), (std::vector<std::string>{"", "Default", "Alt 1", "Alt 3"}));
    s.SelectQuality(1);
    s.SelectPictureSet(3);
    OrgChoice c = s.Collect();
    EXPECT_EQ(c.nation, 26);
    EXPECT_EQ(c.quality, 6);
    EXPECT_EQ(c.pictureSet, 'c');
    s.SelectPictureSet(1);
    EXPECT_EQ(s.Collect().pictureSet, '@');
    // A company over a platoon offers only the levels between its parent and children,
    // and always its own.
    auto& company = static_cast<FormationNode&>(*oob.FindNode(1));
    EditOrgDialogState top(company, catalog, folders);
    EXPECT_EQ(Texts(top.Categories()), (std::vector<std::string>{"Division", "Brigade", "Regiment",
                                                                 "Battalion", "Company"}));
    company.SetLevel(5); // out of order: a platoon over a platoon
    EditOrgDialogState odd(company, catalog, folders);
    EXPECT_EQ(Texts(odd.Categories()),
              (std::vector<std::string>{"Division", "Brigade", "Regiment", "Battalion", "Company",
                                        "Platoon"}));
    EXPECT_EQ(odd.CategorySelection(), 5);
}

} // namespace
