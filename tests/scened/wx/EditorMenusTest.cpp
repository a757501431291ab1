// The editor's Settings, View and Info menus under the virtual display, by menu events
// through the frame, keys, toolbar clicks and dialog controls, judged by the pixels of the
// map: the view modes and zoom steps (the 3D ones only for a title with 3D views), Last
// View kept across a restart, settings whose checks flip, Find Unit moving the hot spot,
// the organisation highlight off and one formation up with Alt+O, and the objective and
// location lists centring the map.

#include <wx/listbox.h>

#include "common/OobNode.h"
#include "display/MapShading.h"
#include "platform/wx/FileSettings.h"
#include "platform/wx/ScreenGrab.h"
#include "scened/ScenedOptions.h"
#include "shell/GameOptions.h"
#include "shell/OobSearch.h"
#include "shell/ReportRows.h"
#include "shell/wx/FindDialog.h"
#include "tests/scened/wx/EditorWindowFixture.h"

namespace {

class EditorMenusTest : public EditorWindowTest {
protected:
    int Mode() const { return static_cast<int>(frame->Map().GetViewMode()); }
    // What the X server shows of the map window (or a part of it, in its client pixels).
    Surface MapPicture(wxRect part = wxRect()) {
        wxWindow* area = frame->MapWindow()->DrawingArea();
        if (part.IsEmpty())
            part = wxRect(wxPoint(0, 0), area->GetClientSize());
        const wxPoint at = area->ClientToScreen(part.GetPosition());
        return GrabScreenRect(Rect::FromSize(at.x, at.y, part.width, part.height));
    }
    static long Differing(const Surface& a, const Surface& b) {
        if (a.GetSize() != b.GetSize() || a.IsEmpty())
            return -1;
        long n = 0;
        for (long i = 0, end = long(a.Width()) * a.Height(); i < end; ++i)
            n += a.Data()[i] != b.Data()[i];
        return n;
    }
    // The map's picture once it stays the same for a fifth of a second.
    Surface SteadyPicture(wxRect part = wxRect()) {
        Surface last = MapPicture(part);
        RunEventsUntil(
            [&] {
                RunEventsFor(200);
                Surface now = MapPicture(part);
                const bool same = Differing(now, last) == 0;
                last = std::move(now);
                return same;
            },
            5000);
        return last;
    }
    // Waits until the map shows another picture than `before`.
    bool PictureChangesFrom(const Surface& before, wxRect part = wxRect()) {
        return RunEventsUntil([&] { return Differing(MapPicture(part), before) > 0; }, 5000);
    }
    // The client rectangle of a hex on the map window (scrolled into view first).
    wxRect HexRect(int x, int y) {
        MapView& m = frame->Map();
        const int cx = m.HexCentreX(x, y) - m.ScrollOffsetX();
        const int cy = m.HexCentreY(x, y) - m.ScrollOffsetY();
        return wxRect(cx - 32, cy - 32, 64, 64);
    }
    void CloseFrame() {
        frame->SetModified(false);
        frame->Close(true);
        frame = nullptr;
        RunEventsFor(50);
    }
    // A unit on the map whose name only it has, with its hex.
    const OobNode* UniqueUnitOnMap(HexPos& at) {
        PhaseControl& s = Scenario();
        for (int x = 0; x < s.Width(); ++x)
            for (int y = 0; y < s.Height(); ++y)
                for (const PlacedUnit& unit : s.StackAt(x, y)) {
                    const OobNode* type = unit.type;
                    if (!type || type->Name().IsEmpty() || type->Kind() == OobKind::kWeapon)
                        continue;
                    const auto found = SearchOob(s.oob, type->Name().c_str());
                    if (found.size() == 1 && found.front() == type) {
                        at = {x, y};
                        return type;
                    }
                }
        return nullptr;
    }
};

TEST_F(EditorMenusTest, ViewModesAndZoomStepsChangeTheMapPicture) {
    OpenFrame((dir / "demo.scn").string());
    ASSERT_EQ(Mode(), 0);
    EXPECT_TRUE(Checked(710));
    const Surface normal = SteadyPicture();
    Command(711);
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(Checked(711));
    EXPECT_FALSE(Checked(710));
    EXPECT_TRUE(PictureChangesFrom(normal));
    // Zoom out from 2D zoom-out does nothing; in leads back to the normal view.
    ClickTool(1401, [] { return true; });
    RunEventsFor(50);
    EXPECT_EQ(Mode(), 1);
    ClickTool(1400, [&] { return Mode() == 0; });
    // The title has 3D views: zoom in from 2D normal reaches 3D zoom-out, then 3D normal,
    // where it stops.
    ClickTool(1400, [&] { return Mode() == 3; });
    EXPECT_TRUE(Checked(713));
    ClickTool(1400, [&] { return Mode() == 2; });
    EXPECT_TRUE(Checked(712));
    const Surface normal3D = SteadyPicture();
    EXPECT_GT(Differing(normal3D, normal), 0);
    ClickTool(1400, [] { return true; });
    RunEventsFor(50);
    EXPECT_EQ(Mode(), 2);
    // Out: 3D normal, 3D zoom-out, 2D normal.
    Command(1401);
    EXPECT_EQ(Mode(), 3);
    EXPECT_TRUE(PictureChangesFrom(normal3D));
    Command(1401);
    EXPECT_EQ(Mode(), 0);
    // The keys: 2 is the normal view, 1 the zoom-out view.
    frame->MapWindow()->DrawingArea()->SetFocus();
    sim.Char('1');
    EXPECT_TRUE(RunEventsUntil([&] { return Mode() == 1; }));
    sim.Char('2');
    EXPECT_TRUE(RunEventsUntil([&] { return Mode() == 0; }));
}

TEST_F(EditorMenusTest, ATitleWithout3DViewsIgnoresThemAndAStoredOne) {
    ProgramSettings::Current().views3D = false;
    settings.SetInt("Options", "initial", 2);
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(Mode(), 0);
    for (const int id : {712, 713, 1400}) {
        Command(id);
        EXPECT_EQ(Mode(), 0) << id;
    }
    Command(1401);
    EXPECT_EQ(Mode(), 1);
    Command(1400);
    EXPECT_EQ(Mode(), 0);
    // A stored 3D zoom-out view is ignored as well.
    CloseFrame();
    settings.SetInt("Options", "initial", 3);
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(Mode(), 0);
}

TEST_F(EditorMenusTest, LastViewKeepsTheViewInUseForTheNextStart) {
    OpenFrame((dir / "demo.scn").string());
    EXPECT_TRUE(Checked(1102));
    Command(1101);
    EXPECT_TRUE(Checked(1101));
    EXPECT_FALSE(Checked(1102));
    Command(711);
    CloseFrame();
    EXPECT_EQ(settings.GetInt("Options", "initial", -1), 1);
    EXPECT_EQ(settings.GetInt("Options", "last", -1), 1);
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(Checked(711));
    EXPECT_TRUE(Checked(1101));
    // A chosen initial view turns Last View off and is what is stored, whatever is in use.
    Command(1104);
    EXPECT_TRUE(Checked(1104));
    EXPECT_FALSE(Checked(1101));
    EXPECT_EQ(Mode(), 1);
    CloseFrame();
    EXPECT_EQ(settings.GetInt("Options", "initial", -1), 2);
    EXPECT_EQ(settings.GetInt("Options", "last", -1), 0);
    OpenFrame((dir / "demo.scn").string());
    EXPECT_EQ(Mode(), 2);
}

TEST_F(EditorMenusTest, SettingsFlipTheirChecksAndWhatTheyHold) {
    OpenFrame((dir / "demo.scn").string());
    Command(1003); // a steady hot spot keeps the pictures comparable
    EXPECT_FALSE(Checked(1003));
    const Surface outlined = SteadyPicture();
    ASSERT_TRUE(Checked(1006));
    Command(1006);
    EXPECT_FALSE(Checked(1006));
    EXPECT_TRUE(PictureChangesFrom(outlined));
    // Each of the others flips its check, twice back.
    for (const int id : {1001, 1002, 1004, 1005, 1007, 1008, 1009, 1010, 1011}) {
        const bool on = Checked(id);
        Command(id);
        EXPECT_EQ(Checked(id), !on) << id;
        Command(id);
        EXPECT_EQ(Checked(id), on) << id;
    }
    EXPECT_TRUE(Enabled(1001));
    Command(1008); // the complete toolbar on
    Command(1002); // no beep on error
    // Map Contours and Company Markings of the View menu are options too.
    Command(704);
    EXPECT_TRUE(Checked(704));
    CloseFrame();
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
             {"outlines", 0}, {"blink", 0}, {"complete", 1}, {"beep", 0}, {"contours", 1}})
        EXPECT_EQ(settings.GetInt("Options", key, -1), value) << key;
}

TEST_F(EditorMenusTest, FindUnitMovesTheHotSpotToTheUnit) {
    OpenFrame((dir / "demo.scn").string());
    Command(1003); // a steady hot spot
    HexPos at;
    const OobNode* unit = UniqueUnitOnMap(at);
    ASSERT_NE(unit, nullptr);
    // The hot spot elsewhere first.
    const HexPos away{at.x + 3 < Scenario().Width() - 1 ? at.x + 3 : at.x - 3, at.y};
    frame->CenterOnHex(away.x, away.y, true);
    ASSERT_EQ(frame->Map().HotSpot(), away);
    WithDialog(706, FindDialog::kCaption, [&](wxDialog& d) {
        Type(d, FindDialog::kEdit, unit->Name().c_str());
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(frame->Map().HotSpot(), at);
    EXPECT_EQ(frame->Panel().HexX(), at.x);
    EXPECT_EQ(frame->Panel().HexY(), at.y);
    ASSERT_EQ(frame->Panel().SelectedIndexes().size(), 1u);
    EXPECT_TRUE(prompts.Messages().empty());
    // The hot spot is drawn there: its hex looks different once the hot spot moves off.
    const wxRect hex = HexRect(at.x, at.y);
    const Surface marked = SteadyPicture(hex);
    frame->SelectHex(away.x, away.y);
    EXPECT_TRUE(PictureChangesFrom(marked, hex));
    // A name nobody has: the game's message box.
    WithDialog(706, FindDialog::kCaption, [&](wxDialog& d) {
        Type(d, FindDialog::kEdit, "Zeppelin");
        ClickButton(d, wxID_OK);
    });
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().text, "Unable to find string in order-of-battle");
    EXPECT_EQ(frame->Map().HotSpot(), away);
}

TEST_F(EditorMenusTest, OrganizationTwiceRemovesTheHighlightAndAltOClimbs) {
    OpenFrame((dir / "demo.scn").string());
    HexPos at;
    const OobNode* unit = UniqueUnitOnMap(at);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Kind(), OobKind::kWeapon);
    ASSERT_NE(unit->Parent(), nullptr);
    frame->CenterOnHex(at.x, at.y, true);
    frame->ShowHotSpotUnits();
    const Surface plain = SteadyPicture();
    Command(903);
    EXPECT_EQ(frame->Map().HighlightedOrg(), unit->Parent());
    EXPECT_TRUE(Checked(903));
    EXPECT_TRUE(PictureChangesFrom(plain));
    Command(903);
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
    EXPECT_FALSE(Checked(903));
    // The key O highlights again; Alt+O steps up one formation.
    frame->MapWindow()->DrawingArea()->SetFocus();
    sim.Char('o');
    ASSERT_TRUE(RunEventsUntil([&] { return frame->Map().HighlightedOrg() == unit->Parent(); }));
    sim.KeyDown(WXK_ALT);
    ASSERT_TRUE(RunEventsUntil([] { return wxGetKeyState(WXK_ALT); }));
    sim.Char('o');
    EXPECT_TRUE(
        RunEventsUntil([&] { return frame->Map().HighlightedOrg() == unit->Parent()->Parent(); }));
    sim.KeyUp(WXK_ALT);
    RunEventsUntil([] { return !wxGetKeyState(WXK_ALT); });
    // Fixed Units is a highlight of its own; choosing it again turns it off.
    Command(902);
    EXPECT_TRUE(Checked(902));
    EXPECT_FALSE(Checked(903));
    Command(902);
    EXPECT_FALSE(Checked(902));
}

TEST_F(EditorMenusTest, ShadeItemsCheckTheirModeAndTurnOffChosenAgain) {
    OpenFrame((dir / "demo.scn").string());
    const Surface plain = SteadyPicture();
    Command(801);
    EXPECT_TRUE(Checked(801));
    EXPECT_TRUE(PictureChangesFrom(plain));
    Command(803);
    EXPECT_TRUE(Checked(803));
    EXPECT_FALSE(Checked(801));
    Command(803);
    EXPECT_FALSE(Checked(803));
    EXPECT_EQ(frame->Map().Shading().ShadeMode(), MapShading::kOff);
}

TEST_F(EditorMenusTest, InfoListsCentreTheMapOnTheChosenRow) {
    OpenFrame((dir / "demo.scn").string());
    const std::vector<ReportRows::HexRow> rows = ReportRows::Objectives(Scenario());
    ASSERT_FALSE(rows.empty());
    frame->CenterOnHex(1, 1, true);
    WithDialog(602, "Objective Dialog", [&](wxDialog& d) {
        wxListBox* list = nullptr;
        for (wxWindow* w : d.GetChildren())
            if (auto* l = dynamic_cast<wxListBox*>(w))
                list = l;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), rows.size());
        list->SetFocus();
        ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == list; }));
        sim.Char(WXK_DOWN);
        ASSERT_TRUE(RunEventsUntil([&] { return list->GetSelection() != wxNOT_FOUND; }));
        const HexPos hex = rows[list->GetSelection()].hex;
        EXPECT_TRUE(RunEventsUntil([&] { return frame->Map().HotSpot() == hex; }));
        ClickButton(d, wxID_OK);
    });
    // The locations: the map's labels are shown while the list is open, and its first row
    // centres the map on that location.
    const std::vector<ReportRows::HexRow> places = ReportRows::Locations(Scenario());
    EXPECT_FALSE(frame->Map().LocationLabelsShown());
    WithDialog(603, "Location Dialog", [&](wxDialog& d) {
        EXPECT_TRUE(frame->Map().LocationLabelsShown());
        wxListBox* list = nullptr;
        for (wxWindow* w : d.GetChildren())
            if (auto* l = dynamic_cast<wxListBox*>(w))
                list = l;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), places.size());
        if (!places.empty()) {
            list->SetFocus();
            ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == list; }));
            sim.Char(WXK_HOME);
            ASSERT_TRUE(RunEventsUntil([&] { return list->GetSelection() == 0; }));
            const HexPos hex = places[0].hex;
            if (hex != HexPos{-1, -1}) {
                EXPECT_TRUE(RunEventsUntil([&] { return frame->Map().HotSpot() == hex; }));
            }
        }
        ClickButton(d, wxID_OK);
    });
    EXPECT_FALSE(frame->Map().LocationLabelsShown());
    // The strength report opens and closes.
    WithDialog(601, nullptr, [&](wxDialog& d) { d.EndModal(wxID_OK); });
}

// The settings file the game and the editor share: the editor's save keeps what the game
// wrote there while the editor ran.
TEST(EditorOptionsFile, SavingKeepsTheGamesKeysWrittenMeanwhile) {
    const fs::path path = fs::temp_directory_path() /
                          ("kv-scened-options-" + std::to_string(::getpid())) / "settings.ini";
    fs::remove_all(path.parent_path());
    FileSettings editorFile(path.string());
    ScenedOptions editor;
    editor.Load(editorFile);
    {
        // The game, started after the editor, saves its options.
        FileSettings gameFile(path.string());
        GameOptions game;
        game.intro = false;
        game.sound = false;
        game.leaders = true;
        game.beep = false;
        game.Write(gameFile);
        ASSERT_TRUE(gameFile.Flush());
    }
    editor.nato = true;
    ASSERT_TRUE(editor.Save(editorFile, 0));
    FileSettings reread(path.string());
    GameOptions game;
    game.Read(reread);
    EXPECT_FALSE(game.intro);
    EXPECT_FALSE(game.sound);
    EXPECT_TRUE(game.leaders);
    EXPECT_TRUE(game.nato); // the editor's change
    EXPECT_TRUE(game.beep); // the editor's own value of a shared key, written last
    EXPECT_EQ(reread.GetInt("Options", "confirm", -1), 1);
    fs::remove_all(path.parent_path());
}

} // namespace
