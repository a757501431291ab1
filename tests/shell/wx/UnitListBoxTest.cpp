/*
 * Draws single rows onto small in-memory surfaces and probes pixels and recorded texts, then opens
 * a real list dialog and reads its rows back. The fixture builds a squad inside a company, a
 * placed unit of it and a symbol sheet whose coloured squares show which cell was drawn and where.
 * Text is checked through a recorder that Canvas fills while the fixture lives, so a test that
 * draws repeatedly has to empty the list itself.
 */
#include "shell/wx/UnitListBox.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"
#include "common/FormationNode.h"
#include "common/SquadNode.h"
#include "display/MaskedBitmap.h"
#include "platform/Canvas.h"
#include "shell/wx/CounterListBox.h"
#include "shell/wx/CounterListDialog.h"

namespace {

constexpr Colour kKey = Rgb(255, 0, 255);
constexpr Colour kSymbol = Rgb(0, 160, 0);
constexpr Colour kPinnedMark = Rgb(200, 0, 0);
constexpr Colour kDemoralizedMark = Rgb(0, 0, 200);

// A symbol sheet of magenta (the key) with small squares in the middle of the squad's kind
// cell (1 + 42) and of the two state marks.
MaskedBitmap Sheet() {
    Surface s(UnitListBox::kCell * 12, UnitListBox::kCell * 5, kKey);
    // Cells are numbered row by row, 12 to a row: cell 43 lies in column 7 of row 3. The square
    // covers pixels 28 to 35 of its cell, so a probe 30 pixels in hits it.
    auto square = [&s](int cell, Colour c) {
        const int x = UnitListBox::kCell * (cell % 12), y = UnitListBox::kCell * (cell / 12);
        s.Fill(Rect::FromSize(x + 28, y + 28, 8, 8), c);
    };
    square(43, kSymbol);
    square(UnitListBox::kPinnedCell, kPinnedMark);
    square(UnitListBox::kDemoralizedCell, kDemoralizedMark);
    return MaskedBitmap::FromBitmap(std::move(s));
}

class UnitListBoxTest : public ::testing::Test {
protected:
    UnitListBoxTest() : company(15, nullptr, OobLevel::kCompany), squad(15, &company) {
        company.SetName("A Company");
        squad.SetName("Rifle Squad");
        squad.SetStrength(9);
        unit = PlacedUnit::PlacedUnitOfType(&squad);
        Canvas::RecordTexts(&texts);
    }
    // The recorder points at a member of this fixture, so it is detached before that member is
    // destroyed.
    ~UnitListBoxTest() override { Canvas::RecordTexts(nullptr); }

    Surface Row(const UnitListBox::RowStyle& style, int* textLeft = nullptr) {
        Surface s(200, UnitListBox::kRowHeight, Rgb(255, 255, 255));
        const int left = UnitListBox::DrawRow(s, s.Bounds(), &unit, "Rifle Squad", &sheet, style);
        if (textLeft)
            *textLeft = left;
        return s;
    }

    // The company is declared before the squad, which takes its address on construction.
    FormationNode company;
    SquadNode squad;
    PlacedUnit unit;
    MaskedBitmap sheet = Sheet();
    std::vector<CanvasText> texts;
};

TEST_F(UnitListBoxTest, SymbolMarkAndTextStartOfEachState) {
    struct Case {
        std::uint32_t status;
        Colour mark; // 0: none
        int textLeft;
    };
    // A state mark moves the text 24 pixels to the right, from 24 to 48.
    const Case cases[] = {{0, 0, 24},
                          {UnitStatus::kPinned, kPinnedMark, 48},
                          {UnitStatus::kDemoralized, kDemoralizedMark, 48}};
    for (const Case& c : cases) {
        unit.status = c.status;
        // Recorded texts pile up across draws; without this the count of one below would fail on
        // the second case.
        texts.clear();
        int left = 0;
        const Surface s = Row({}, &left);
        EXPECT_EQ(left, c.textLeft);
        // The kind's symbol: cell left edge 20 pixels left of the row, centred on it.
        EXPECT_EQ(s.Pixel(-20 + 30, 7), kSymbol);
        // The mark's cell starts at x 2, so the probe at x 32 is again 30 pixels in.
        if (c.mark) {
            // The mark 22 pixels left of the text start, one pixel higher.
            EXPECT_EQ(s.Pixel(24 - 22 + 30, 5), c.mark);
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Rifle Squad");
        EXPECT_EQ(texts[0].box.left, c.textLeft);
        EXPECT_EQ(texts[0].font.weight, Font::kBold);
        EXPECT_EQ(texts[0].font.height, 14);
        EXPECT_EQ(texts[0].background, BackgroundMode::Transparent);
        EXPECT_EQ(texts[0].colour, Rgb(0, 0, 0));
    }
}

TEST_F(UnitListBoxTest, GreyedAndSelectedRows) {
    UnitListBox::RowStyle style;
    style.greyed = true;
    style.grey = Rgb(120, 121, 122);
    Row(style);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour, Rgb(120, 121, 122));

    style.greyed = false;
    style.selected = true;
    // Selection turns the white background black from the text start on; x 190 lies in that area,
    // while x 10 is left of the start at 24.
    const Surface s = Row(style);
    EXPECT_EQ(s.Pixel(190, 1), Rgb(0, 0, 0));      // the text area inverted
    EXPECT_EQ(s.Pixel(10, 1), Rgb(255, 255, 255)); // the symbol's margin is not
    // No unit: nothing drawn.
    Surface empty(50, 14, Rgb(1, 2, 3));
    // The returned text start is 0 and the surface keeps its fill colour.
    EXPECT_EQ(UnitListBox::DrawRow(empty, empty.Bounds(), nullptr, "x", &sheet, {}), 0);
    EXPECT_EQ(empty.Pixel(30, 7), Rgb(1, 2, 3));
}

TEST_F(UnitListBoxTest, ACounterListShowsTheGroupsUnitsWithTheirFormation) {
    // With no parent formation, the row shows the name alone, without a comma.
    SquadNode loose(15, nullptr);
    loose.SetName("Loose Squad");
    UnitGroup group;
    group.units.Append(unit);
    group.units.Append(PlacedUnit::PlacedUnitOfType(&loose));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
    {
        CounterListDialog dialog(frame, group, &sheet);
        EXPECT_EQ(dialog.GetTitle(), "Unit List Dialog");
        EXPECT_EQ(dialog.FindWindow(CounterListDialog::kList), dialog.List());
        EXPECT_EQ(dialog.List()->Rows(),
                  (std::vector<std::string>{"Rifle Squad, A Company", "Loose Squad"}));
        // Index -1 gives the same unit as row 1, while index 2, one past the last row, gives null.
        EXPECT_EQ(dialog.List()->UnitAt(-1)->type, &loose);
        EXPECT_EQ(dialog.List()->UnitAt(0)->type, &squad);
        EXPECT_EQ(dialog.List()->UnitAt(2), nullptr);
        // The copies outlive the group.
        group.units.Clear();
        EXPECT_EQ(dialog.List()->UnitAt(1)->type, &loose);
    }
    // The dialog's block has ended, so the child is gone before its parent. wxWidgets defers
    // deleting a top-level window, hence the short run of events afterwards.
    frame->Destroy();
    RunEventsFor(10);
}

} // namespace
