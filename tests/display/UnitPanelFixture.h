/*
 * Sets up what a panel test needs before its first line runs: pictures on disk, unit types for
 * both sides, a battle on a small map and a panel wired to a callback counter. A test changes the
 * battle, calls Create to give the host its size and attach the panel, then shows a hex and sends
 * mouse events through the host. Results come back as pixels from the host's screen, as texts from
 * a TextRecord, or as selected indexes and callback counts. The picture set works through the
 * global program settings, and the text record through a global hook of the canvas, so both undo
 * their change when destroyed.
 */
#pragma once
// A unit panel on a headless host over a small battle, with its own picture set: every
// picture the panel reads, written into a folder of the build tree at the default art's
// sizes, each one flat colour that says which picture (and which cell or box half) it is,
// so that one pixel read back tells what landed where.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/LeaderNode.h"
#include "common/ProgramSettings.h"
#include "common/SquadNode.h"
#include "display/DibImage.h"
#include "display/UnitPanel.h"
#include "platform/Canvas.h"
#include "platform/HeadlessHost.h"
#include "rules/FireCheck.h"
#include "tests/rules/StackHelpers.h"
#include "tests/support/FogAnswered.h"

namespace panel_test {

using Battle = test_support::FogAnswered<FireCheck>;
using Node = UnitStack::Node;

// No picture id reaches a red of 255, so this colour cannot be mistaken for a cell, a box or a
// plain picture.
constexpr Colour kKey = Rgb(255, 0, 255);
constexpr std::int32_t kSide0Nation = 15; // American
constexpr std::int32_t kSide1Nation = 0;  // German

// Box sizes of the default art: unit, leader, weapon and vehicle boxes (one half each).
constexpr int kBoxWidth[4] = {212, 112, 66, 262};
constexpr int kBoxHeight = 122;
constexpr int kPaneWidth = 124;
constexpr int kPanelHeight = 125;
constexpr int kShiftWidth = 24;
constexpr int kShiftHeight = 62;

// Picture ids (the red of their pixels).
enum PictureId {
    kBlankId = 1,
    kPaneId,
    kNamePlateId,
    kWeaponPlateId,
    kWreckId,
    // The value is 6, so the six buttons take reds 6 to 11; the gap before 20 keeps them clear of
    // the sheets.
    kShiftId, // + 0..5: left U D X, right U D X
    kUnitsId = 20,
    kUnitsAltId,
    kWeaponsId,
    kMiscId,
    kGunsId,
    kHeavyId,
    kVehicleWeaponsId,
    kVehiclesId,
    kSymbolsId,
    // Four kinds times two sides take reds 40 to 47: the vehicle box (kind 3) of side 1 is 40 + 3
    // * 2 + 1 = 47.
    kBoxId = 40, // + kind * 2 + side; the halves differ in green
};

constexpr Colour ShiftColour(int i) {
    return Rgb(kShiftId + i, 0, 0);
}
// Column and row are stored plus one, so cell (0, 0) still differs from PlainColour of the same
// id. Column 2, row 1 of the units sheet is Rgb(20, 3, 2).
constexpr Colour CellColour(int id, int column, int row) {
    return Rgb(id, column + 1, row + 1);
}
constexpr Colour BoxColour(int kind, int side, bool selected) {
    return Rgb(kBoxId + kind * 2 + side, selected ? 2 : 1, 0);
}
constexpr Colour PlainColour(int id) {
    return Rgb(id, 0, 0);
}

// The assertion returns from this function alone: after a failed save the caller carries on with
// the next picture, and the test is marked failed. Being a void function also lets constructors
// use it, where a fatal assertion cannot stand directly.
inline void Write(const std::filesystem::path& file, const Surface& pixels) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(DibImage::FromSurface(pixels).Save(file.string())) << file;
}

inline Surface Plain(int w, int h, Colour c) {
    return Surface(w, h, c);
}

// The sheet holds columns times rows cells without gaps, and a cell's colour gives its position,
// so a wrongly computed source rectangle shows up as another column or row.
inline Surface Sheet(int id, int cw, int ch, int columns, int rows) {
    Surface s(cw * columns, ch * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            s.Fill(Rect::FromSize(c * cw, r * ch, cw, ch), CellColour(id, c, r));
    // Must follow the fills, which would paint over it. Pixel (0, 0) of the first cell therefore
    // reads as the key and not as CellColour(id, 0, 0).
    s.SetPixel(0, 0, kKey);
    return s;
}

// The left half is the unselected look and the right half the selected one; green 1 or 2 in a
// pixel read back tells which was drawn.
inline Surface Box(int kind, int side, int halfWidth) {
    Surface s(2 * halfWidth, kBoxHeight);
    s.Fill({0, 0, halfWidth, kBoxHeight}, BoxColour(kind, side, false));
    s.Fill({halfWidth, 0, 2 * halfWidth, kBoxHeight}, BoxColour(kind, side, true));
    return s;
}

// Writes the set under the build tree and points the data folder at it.
class PictureSet {
public:
    explicit PictureSet(const std::string& name, bool withAlternative = true)
        : folder_(std::filesystem::path(KV_BUILD_DIR) / "tests" / "panel-art" / name) {
        // Clears what an earlier run may have left. Without this an old UnitsAlt.bmp could survive
        // and a test that asks for no alternative sheet would still find one.
        std::filesystem::remove_all(folder_);
        const auto f = [&](const char* n) { return folder_ / n; };
        Write(f("Info/BlankboxH.bmp"), Plain(64, kPanelHeight, PlainColour(kBlankId)));
        Write(f("Info/TerrainH.bmp"), Plain(kPaneWidth, kPanelHeight, PlainColour(kPaneId)));
        Write(f("Info/UnitName.bmp"), Plain(100, 30, PlainColour(kNamePlateId)));
        Write(f("Info/WeaponName.bmp"), Plain(54, 30, PlainColour(kWeaponPlateId)));
        Write(f("Info/WreckBox.bmp"), Plain(2 * kBoxWidth[3], kBoxHeight, PlainColour(kWreckId)));
        // The order has to match the numbering of ShiftColour: LeftU is 0 and gets red 6, RightX
        // is 5 and gets red 11.
        const char* shifts[6] = {"LeftU", "LeftD", "LeftX", "RightU", "RightD", "RightX"};
        for (int i = 0; i < 6; ++i)
            Write(folder_ / (std::string("Info/Shift") + shifts[i] + ".bmp"),
                  Plain(kShiftWidth, kShiftHeight, ShiftColour(i)));
        Write(f("Info/Units.bmp"), Sheet(kUnitsId, 108, 94, 5, 4));
        if (withAlternative)
            Write(f("Info/UnitsAlt.bmp"), Sheet(kUnitsAltId, 108, 94, 5, 4));
        Write(f("Info/Weapons.bmp"), Sheet(kWeaponsId, 38, 130, 10, 2));
        Write(f("Info/Misc.bmp"), Sheet(kMiscId, 108, 110, 5, 2));
        Write(f("Info/Guns.bmp"), Sheet(kGunsId, 260, 120, 2, 2));
        Write(f("Info/HvyWeapons.bmp"), Sheet(kHeavyId, 179, 110, 3, 2));
        Write(f("Info/VehWeapons.bmp"), Sheet(kVehicleWeaponsId, 38, 130, 10, 2));
        Write(f("Info/Vehicles.bmp"), Sheet(kVehiclesId, 260, 120, 4, 2));
        const char* boxes[4] = {"/Unitbox.bmp", "/Leaderbox.bmp", "/Weaponbox.bmp",
                                "/VehicleBox.bmp"};
        // The boxes lie in a folder named by the nation's keyword, so the two sides need different
        // nations or the second would overwrite the first.
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < 4; ++kind)
                Write(folder_ /
                          (std::string(NationKeyword(side == 0 ? kSide0Nation : kSide1Nation)) +
                           boxes[kind]),
                      Box(kind, side, kBoxWidth[kind]));
        ProgramSettings::Current().dataFolder = folder_.string();
    }
    ~PictureSet() {
        ProgramSettings::Reset();
        // The overload with an error code does not throw for a file system error, which matters in
        // a destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy's destructor would delete the folder and reset the settings while the first object
    // still needs them.
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

private:
    std::filesystem::path folder_;
};

// Every text the canvases draw while it lives.
struct TextRecord {
    std::vector<CanvasText> texts;
    TextRecord() { Canvas::RecordTexts(&texts); }
    // Unhooks the vector before it is destroyed, so later drawing does not write into freed
    // memory.
    ~TextRecord() { Canvas::RecordTexts(nullptr); }
    TextRecord(const TextRecord&) = delete;
    TextRecord& operator=(const TextRecord&) = delete;
    void Clear() { texts.clear(); }
    // The last drawing of the text (a value line's colour over its shadow); null if none.
    const CanvasText* Last(const std::string& text) const {
        // The result points into texts, so it holds only until the next text is recorded or Clear
        // is called.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->text == text)
                return &*it;
        return nullptr;
    }
};

// Counts the calls of the selection callback.
struct CallbackCounter {
    int calls = 0;
    int OnSelection() {
        ++calls;
        return 0;
    }
};

// The cases' set-up functions take the fixture, so its parts are public.
class PanelFixture : public ::testing::Test {
public:
    // art_ is the first member, so the pictures are written and the data folder is set before the
    // panel member is constructed. Name is static because it runs before the members exist.
    explicit PanelFixture(bool withAlternative = true) : art_(Name(), withAlternative) {
        symbolSurface = Sheet(kSymbolsId, 64, 64, 12, 8);
        symbols.CreateFromBitmap(symbolSurface, "symbols");
        symbols.SetColourKeyFromFirstPixel();
        b.map = HexMap(6, 4);
        // A fatal assertion cannot be used in a constructor, so a failed load is reported and the
        // set-up goes on.
        EXPECT_TRUE(b.LoadData());
        lethal.lethality = 10;
        lethal.effectiveRange = 8;
        lethal.name = "HE";
        mgRecord.crew = 1;
        mgRecord.name = "MG";
        mgRecord.picture = 3;
        mgRecord.loads.Append(lethal);
        mortarRecord = mgRecord;
        mortarRecord.crew = 3;
        mortarRecord.name = "Mortar";
        mortarRecord.picture = 1;
        // Set before the mortar's loads are copied from this record, so its three loads have
        // penetration 4.
        lethal.penetration = 4;
        // The record began as a copy of the MG's and brought that weapon's load along; without
        // clearing, the mortar would have four loads instead of three.
        mortarRecord.loads.Clear();
        for (const char* name : {"HE", "Smoke", "WP"}) {
            LoadRecord l = lethal;
            l.name = name;
            mortarRecord.loads.Append(l);
        }
        charge = mgRecord;
        charge.flags = WeaponFlags::kSingleUse;
        charge.name = "Charge";
        truckRecord.crew = 2;
        truckRecord.speed = 6;
        truckRecord.capacity = 12;
        truckRecord.name = "Truck";
        truckRecord.picture = 5;
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kSide0Nation : kSide1Nation;
            squad[side] = std::make_unique<SquadNode>(nation, nullptr);
            squad[side]->SetStrength(6);
            squad[side]->SetQuality(4);
            squad[side]->SetName("Rifles");
            squad[side]->SetPicture(7);
            leader[side] = std::make_unique<LeaderNode>(nation, nullptr);
            leader[side]->SetName("Sgt Kay");
            leader[side]->SetQuality(5);
            truck[side] = rules_test::MakeVehicle(nation, truckRecord);
            mg[side] = rules_test::MakeWeapon(nation, mgRecord);
            chargeType[side] = rules_test::MakeWeapon(nation, charge);
            mortar[side] = rules_test::MakeWeapon(nation, mortarRecord);
        }
        panel.SetSymbolSheetSource([this] { return &symbols; });
        panel.SetSelectionCallback(std::make_unique<MemberCallbackFor<CallbackCounter>>(
            &callbacks, &CallbackCounter::OnSelection));
    }

    // A parameterised test has slashes in its suite and test names.
    // Cases/HexPane.WritesItsEntries/TerrainMarkers becomes
    // Cases_HexPane.WritesItsEntries_TerrainMarkers, one folder instead of three nested ones.
    // Needs a running test, since there is no current test info outside one.
    static std::string Name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string n = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : n)
            if (c == '/')
                c = '_';
        return n;
    }

    // Creates the panel at a client width; the buffer is the screen's size (the client's
    // unless given).
    void Create(int width, int screenWidth = 0) {
        host.Resize(width, kPanelHeight);
        host.SetScreenSize({screenWidth > 0 ? screenWidth : width, kPanelHeight});
        ASSERT_TRUE(panel.Create(host));
    }

    // The helper takes strength before status, the reverse of the order here.
    Node* Place(std::int32_t x, std::int32_t y, const UnitNode* type, std::uint32_t status = 0,
                std::int32_t strength = -1) {
        return rules_test::PlaceUnit(b, x, y, type, strength, status);
    }

    Colour At(int x, int y) const { return host.Screen().Pixel(x, y) & kColourMask; }
    std::vector<int> Selected() const { return panel.SelectedIndexes(); }
    void Mouse(MouseAction a, int x, int y) {
        MouseEvent e;
        e.action = a;
        e.pos = {x, y};
        host.SendMouse(e);
    }
    void Click(int x, int y) {
        Mouse(MouseAction::LeftDown, x, y);
        Mouse(MouseAction::LeftUp, x, y);
    }
    int Width() const { return host.ClientSize().width; }
    // The middle of the right and left shift buttons.
    Point RightShift() const { return {Width() - kShiftWidth / 2, kShiftHeight + 20}; }
    // Both points lie 12 pixels in from the right edge; the buttons are stacked, so the right
    // one's point is 62 pixels lower, at y 82 against 20.
    Point LeftShift() const { return {Width() - kShiftWidth / 2, 20}; }

    PictureSet art_;
    Surface symbolSurface;
    BitmapSurface symbols;
    LoadRecord lethal;
    WeaponRecord mgRecord, mortarRecord, charge;
    VehicleRecord truckRecord;
    std::unique_ptr<SquadNode> squad[2];
    std::unique_ptr<LeaderNode> leader[2];
    std::unique_ptr<VehicleNode> truck[2];
    std::unique_ptr<WeaponNode> mg[2], chargeType[2], mortar[2];
    std::vector<std::unique_ptr<OobNode>> formations;
    // Declared after the unit types and formations, so it is destroyed before them and its stacks
    // do not outlive the types they were placed from.
    Battle b;
    CallbackCounter callbacks;
    HeadlessHost host{1, 1};
    // Last, so it is destroyed first, while the battle, host, symbol sheet and callback counter it
    // was given still exist.
    UnitPanel panel{b};
};

} // namespace panel_test
