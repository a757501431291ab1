// The find dialog's search and its result: names containing the text, the first line of
// the edit only, and the row chosen among equal or contained names.

#include <gtest/gtest.h>

#include <memory>

#include "common/FormationNode.h"
#include "common/OrderOfBattle.h"
#include "common/SquadNode.h"
#include "shell/OobSearch.h"

namespace {

class OobSearchTest : public ::testing::Test {
protected:
    OobSearchTest() {
        auto company = std::make_unique<FormationNode>(15, nullptr, 4);
        company->SetName("A Company");
        for (const char* name : {"Rifle Squad A", "Rifle Squad", "Rifle Squad", "MG Team"}) {
            auto s = std::make_unique<SquadNode>(15, company.get());
            s->SetName(name);
            squads.push_back(s.get());
            company->Children().Append(std::move(s));
        }
        oob.TopNodes().Append(std::move(company));
    }
    OrderOfBattle oob;
    std::vector<OobNode*> squads;
};

TEST_F(OobSearchTest, SearchListsEveryNameContainingTheFirstLine) {
    EXPECT_EQ(SearchOob(oob, "Squad").size(), 3u);
    EXPECT_EQ(SearchOob(oob, "Squad A\r\nMG").size(), 1u);
    EXPECT_TRUE(SearchOob(oob, "").empty());
    EXPECT_TRUE(SearchOob(oob, "\nSquad").empty());
    EXPECT_TRUE(SearchOob(oob, "Tank").empty());
    EXPECT_EQ(SearchText(std::string(100, 'a')).size(), 80u);
}

TEST_F(OobSearchTest, TheSelectedRowIsReturnedWhileTheEditHoldsItsText) {
    // The second of two equal names, as selected.
    EXPECT_EQ(FindResult(oob, "Rifle Squad", squads[2], "Rifle Squad"), squads[2]);
    // A name inside an earlier one.
    EXPECT_EQ(FindResult(oob, "Rifle Squad", squads[1], "Rifle Squad"), squads[1]);
    // The edit changed after the selection: the first name containing it.
    EXPECT_EQ(FindResult(oob, "Rifle", squads[2], "Rifle Squad"), squads[0]);
    EXPECT_EQ(FindResult(oob, "Rifle Squad", nullptr, ""), squads[0]);
    EXPECT_EQ(FindResult(oob, "MG", nullptr, ""), squads[3]);
    EXPECT_EQ(FindResult(oob, "Tank", nullptr, ""), nullptr);
    EXPECT_EQ(FindResult(oob, "", squads[1], ""), nullptr);
}

} // namespace
