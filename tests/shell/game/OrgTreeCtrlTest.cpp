// The organisation tree over the demo's order of battle: the root and top organisations,
// units only when asked, grouping by nation without empty nations, hidden sides, the
// image slots (a missing flag keeps its slot with the first picture), finding items with
// and without the index, and no selection reported while it is refilled.

#include <wx/dialog.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "GameWindowFixture.h"
#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "display/TerrainView.h"
#include "shell/wx/OrgTreeCtrl.h"

namespace {

// Hosts the tree in a dialog that stays hidden unless a test shows it. The tree reads the battle's
// own list of top nodes, so node pointers taken from the battle can be looked up in it directly.
// The fixture does not fill it: a test sets its options first and then calls Fill.
class OrgTreeCtrlTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        host = new wxDialog(frame, wxID_ANY, "tree");
        tree = new OrgTreeCtrl(host, 101, "Organizations", &frame->Battle().oob.TopNodes());
        tree->SetSize(300, 400);
    }
    void TearDown() override {
        // Takes the child tree along, and comes before the base class tears down the parent frame.
        host->Destroy();
        GameWindowTest::TearDown();
    }
    int CountItems(const wxTreeItemId& item) const {
        // Starts at 1 for the item itself, so a root with two childless children gives 1 + 1 + 1 =
        // 3. The cookie is local because each level of the recursion keeps its own place.
        int n = 1;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
             c = tree->GetNextChild(item, cookie))
            n += CountItems(c);
        return n;
    }
    // The deepest last unit of the order of battle.
    const OobNode* SomeUnit() const {
        const OobNode* n = frame->Battle().oob.TopNodes().Tail()->value.get();
        // Follows the last child down until the node is no formation. This needs at least one top
        // node and no empty formation on the way, as an empty list has no last element to read.
        while (const auto* f = dynamic_cast<const FormationNode*>(n))
            n = f->Children().Tail()->value.get();
        return n;
    }
    std::vector<std::int32_t> TopNations() const {
        std::vector<std::int32_t> out;
        for (const auto& top : frame->Battle().oob.TopNodes())
            out.push_back(top->Nation());
        return out;
    }
    wxDialog* host = nullptr;
    OrgTreeCtrl* tree = nullptr;
};

TEST_F(OrgTreeCtrlTest, FormationsUnderTheRootAndUnitsOnlyWhenAsked) {
    tree->Fill();
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(root), "Organizations");
    // With false the count covers direct children and not their descendants.
    EXPECT_EQ(tree->GetChildrenCount(root, false), frame->Battle().oob.TopNodes().Count());
    EXPECT_TRUE(tree->IsExpanded(root));
    const OobNode* unit = SomeUnit();
    EXPECT_FALSE(tree->FindItem(unit).IsOk());
    const int formationsOnly = CountItems(root);

    tree->includeUnits = true;
    tree->Fill();
    EXPECT_GT(CountItems(tree->GetRootItem()), formationsOnly);
    // Without an index the tree is walked.
    EXPECT_FALSE(tree->HasItemIndex());
    // The item has to be looked up anew after Fill, since ids from before a refill may no longer
    // be valid.
    const wxTreeItemId item = tree->FindItem(unit);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->NodeOf(item), unit);
    EXPECT_EQ(tree->GetItemText(item), wxString::FromUTF8(unit->Name().c_str()));
    // With one, the same answer; a deleted item is forgotten.
    tree->CreateItemIndex();
    tree->Fill();
    const wxTreeItemId indexed = tree->FindItem(unit);
    ASSERT_TRUE(indexed.IsOk());
    EXPECT_EQ(tree->NodeOf(indexed), unit);
    tree->DeleteItem(indexed);
    EXPECT_FALSE(tree->FindItem(unit).IsOk());

    // Units carrying data only: formations show but cannot be picked.
    tree->unitsCarryDataOnly = true;
    tree->Fill();
    const wxTreeItemId top = tree->FindItem(frame->Battle().oob.TopNodes().Head()->value.get());
    EXPECT_FALSE(top.IsOk());
    EXPECT_TRUE(tree->FindItem(unit).IsOk());
}

TEST_F(OrgTreeCtrlTest, GroupingShowsOnlyNationsWithOrganisationsAndHiddenSidesAreLeftOut) {
    tree->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    tree->groupByNation = true;
    tree->Fill();
    std::vector<std::int32_t> nations = TopNations();
    // unique removes equal neighbours only, so the sort must come first: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3. The loop below pairs the i-th child with nations[i], which also demands that
    // the tree lists nations in ascending number.
    std::sort(nations.begin(), nations.end());
    nations.erase(std::unique(nations.begin(), nations.end()), nations.end());
    const wxTreeItemId root = tree->GetRootItem();
    // Fatal on a mismatch, because the loop indexes nations by the child's position and would run
    // past its end.
    ASSERT_EQ(tree->GetChildrenCount(root, false), nations.size());
    wxTreeItemIdValue cookie;
    std::size_t i = 0;
    for (wxTreeItemId c = tree->GetFirstChild(root, cookie); c.IsOk();
         c = tree->GetNextChild(root, cookie), ++i) {
        EXPECT_EQ(tree->GetItemText(c), NationName(nations[i]));
        EXPECT_EQ(tree->GetItemImage(c), OrgTreeCtrl::kFirstFlag + nations[i]);
        EXPECT_TRUE(tree->IsExpanded(c));
    }
    // Grouped, a top organisation shows its echelon.
    const OobNode* first = frame->Battle().oob.TopNodes().Head()->value.get();
    // Slot 0 holds the star picture, so echelon pictures start one later: level 0 uses slot 1,
    // level 3 uses slot 4.
    EXPECT_EQ(tree->GetItemImage(tree->FindItem(first)), first->Level() + 1);

    const std::int32_t side = NationSide(first->Nation());
    tree->hideSide[side] = true;
    tree->groupByNation = false;
    tree->Fill();
    EXPECT_FALSE(tree->FindItem(first).IsOk());
    // Checks both directions: nodes of the hidden side must be gone and those of the other side
    // must still be found.
    for (const auto& top : frame->Battle().oob.TopNodes())
        EXPECT_EQ(tree->FindItem(top.get()).IsOk(), NationSide(top->Nation()) != side);
}

TEST_F(OrgTreeCtrlTest, AMissingFlagKeepsItsSlotWithTheFirstPicture) {
    tree->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    wxImageList* images = tree->GetImageList();
    ASSERT_NE(images, nullptr);
    // One star, the echelon slots, one slot per nation and the unit kinds. The kinds add one slot
    // fewer than their number because the vehicle picture is already the last of the echelon
    // slots.
    ASSERT_EQ(images->GetImageCount(),
              1 + OrgTreeCtrl::kEchelonImages + kNationCount + OrgTreeCtrl::kUnitKinds - 1);
    const wxImage star = images->GetBitmap(0).ConvertToImage();
    bool sawMissing = false, sawPresent = false;
    for (int n = 0; n < kNationCount; ++n) {
        const bool present =
            TerrainView::FindArtFile(std::string(NationKeyword(n)) + "/Flag.bmp").has_value();
        const wxImage flag = images->GetBitmap(OrgTreeCtrl::kFirstFlag + n).ConvertToImage();
        // Three bytes per pixel, 18 * 12 * 3 = 648 in all. The comparison relies on both pictures
        // having the full 18 x 12 size.
        const bool same = memcmp(flag.GetData(), star.GetData(), 18 * 12 * 3) == 0;
        // Works both ways: a missing flag must equal the star, and a flag that was found must
        // differ from it.
        EXPECT_EQ(same, !present) << NationKeyword(n);
        (present ? sawPresent : sawMissing) = true;
    }
    // Without one nation of each sort, half of the comparison above would pass untested. The
    // demo's art therefore has to lack at least one flag and contain at least one.
    EXPECT_TRUE(sawMissing);
    EXPECT_TRUE(sawPresent);
    // A top node without grouping shows its flag.
    tree->Fill();
    const OobNode* first = frame->Battle().oob.TopNodes().Head()->value.get();
    EXPECT_EQ(tree->GetItemImage(tree->FindItem(first)), OrgTreeCtrl::kFirstFlag + first->Nation());
}

// Every unit kind shows its own picture of the organisation pictures (six echelons, then
// vehicle, squad, leader and weapon), not the vehicle's for all of them.
TEST_F(OrgTreeCtrlTest, EachUnitKindShowsItsOwnPicture) {
    tree->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    wxImageList* images = tree->GetImageList();
    ASSERT_NE(images, nullptr);
    tree->includeUnits = true;
    tree->Fill();
    const std::optional<std::string> orgsFile = TerrainView::FindArtFile("res/Orgs.bmp");
    ASSERT_TRUE(orgsFile.has_value());
    wxImage orgs;
    ASSERT_TRUE(orgs.LoadFile(*orgsFile, wxBITMAP_TYPE_BMP));
    // Ten columns of 18 pixels, 180 in all: the six echelons and the four unit kinds.
    ASSERT_GE(orgs.GetWidth(), 18 * 10);
    std::map<std::int32_t, int> imageOfKind;
    // A std::function because the lambda calls itself, which a plain auto lambda cannot do by
    // name.
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
        const OobNode* node = tree->NodeOf(item);
        // Units of another nation than their parent are passed over, so nothing is claimed about
        // their picture.
        if (node && node->IsUnit() && node->Parent() &&
            node->Parent()->Nation() == node->Nation()) {
            const int image = tree->GetItemImage(item);
            // emplace keeps an existing entry, so at->second is the image of the first unit of
            // that kind and later ones are compared with it. The pixel check runs once per kind,
            // when added is true.
            const auto [at, added] = imageOfKind.emplace(node->Kind(), image);
            EXPECT_EQ(at->second, image) << node->Name().str();
            if (added) {
                const wxImage shown = images->GetBitmap(image).ConvertToImage();
                // Cuts the kind's column out of the source strip: kind 2 starts at x = 18 * (6 +
                // 2) = 144.
                const wxImage own = orgs.GetSubImage(wxRect(18 * (6 + node->Kind()), 0, 18, 12));
                // Wrong sizes would send GetRed out of range below. The ASSERT leaves this call of
                // walk, not the whole test.
                ASSERT_EQ(shown.GetWidth(), 18);
                ASSERT_EQ(shown.GetHeight(), 12);
                // The white of the pictures is their mask: only the drawn pixels count.
                int differing = 0, drawn = 0;
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 18; ++x) {
                        const bool white = own.GetRed(x, y) == 255 && own.GetGreen(x, y) == 255 &&
                                           own.GetBlue(x, y) == 255;
                        if (white)
                            continue;
                        ++drawn;
                        // Adds 1 for a pixel that differs, whether in one channel or in all three.
                        differing += shown.GetRed(x, y) != own.GetRed(x, y) ||
                                     shown.GetGreen(x, y) != own.GetGreen(x, y) ||
                                     shown.GetBlue(x, y) != own.GetBlue(x, y);
                    }
                // An empty source picture would give zero differing pixels too, so a minimum of
                // drawn ones is required.
                EXPECT_GT(drawn, 20) << "kind " << node->Kind();
                EXPECT_EQ(differing, 0) << "kind " << node->Kind();
            }
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
             c = tree->GetNextChild(item, cookie))
            walk(c);
    };
    walk(tree->GetRootItem());
    // The demo has units of all four kinds, each with a picture of its own.
    ASSERT_EQ(imageOfKind.size(), 4u);
    std::set<int> distinct;
    for (const auto& [kind, image] : imageOfKind)
        distinct.insert(image);
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(imageOfKind[OobKind::kVehicle], OrgTreeCtrl::kEchelonImages);
    // Formations keep their echelons.
    const OobNode* first = frame->Battle().oob.TopNodes().Head()->value.get();
    const auto* formation = dynamic_cast<const FormationNode*>(first);
    ASSERT_NE(formation, nullptr);
    for (const auto& child : formation->Children()) {
        // Subformations of the parent's own nation follow the same level + 1 rule; those of other
        // nations are not checked.
        if (!child->IsUnit() && child->Nation() == first->Nation()) {
            EXPECT_EQ(tree->GetItemImage(tree->FindItem(child.get())), child->Level() + 1);
        }
    }
}

TEST_F(OrgTreeCtrlTest, RefillingReportsNoSelection) {
    int reported = 0;
    // Counts selection events that arrive while Filling() is false. The refill may still raise
    // events; what matters is that a handler can tell them apart by that flag.
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { reported += !tree->Filling(); });
    host->Show();
    tree->Fill();
    tree->SelectItem(tree->FindItem(frame->Battle().oob.TopNodes().Head()->value.get()));
    RunEventsFor(20);
    const int afterSelect = reported;
    // Proves that the handler does count a real selection; otherwise the unchanged count after the
    // refill would mean nothing.
    EXPECT_EQ(afterSelect, 1);
    tree->Fill();
    // Lets queued events through: one that arrived after Fill had returned would find Filling()
    // false and be counted.
    RunEventsFor(20);
    EXPECT_EQ(reported, afterSelect);
}

} // namespace
