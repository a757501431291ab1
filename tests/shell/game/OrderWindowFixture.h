/*
 * Sends simulated mouse input and menu events into a frame with a loaded battle and keeps what
 * comes out as plain string lists. SetUp hands the frame its effects, sink and input sources
 * before CreateFrame, then pumps events until StartUp has run and the map area has its size. A
 * test empties the map, places units and clicks by hex; the map callbacks pass the input to the
 * order code, whose broadcasts land in the sink and whose sounds land in the effects. The fixture
 * owns these recorders while the frame holds pointers to them, so TearDown closes the frame while
 * they still exist.
 */
#pragma once
// The order layers through the real chain: a frame on ViewFrame whose start-up starts
// "demo.scn" with the map's click, right-click and drag-end callbacks bound as the main
// frame binds them; a sink and effects that record what the orders broadcast and play; and
// a fixture that opens it at 1280 x 800 in the run folder with scripted prompts. Tests
// clear the map and place their own small battle on it.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/MemberCallback.h"
#include "common/ProgramSettings.h"
#include "display/UnitPanel.h"
#include "platform/AudioDevice.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/game/ViewFrame.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/game/DemoGameFrame.h"

// Every broadcast by name.
class OrderSink : public BroadcastSink {
public:
    // Names in order of arrival. Hexes, unit lists and texts are dropped, so a test can check
    // which broadcasts came and in what order, but not where they pointed.
    std::vector<std::string> calls;
    void BroadcastMove(const HexPos&, const HexPos&) override { calls.push_back("move"); }
    void BroadcastMoveSound(const HexPos&, const std::vector<int>&, bool, bool) override {
        calls.push_back("move sound");
    }
    void BroadcastHexView(const HexPos&) override { calls.push_back("hex view"); }
    void BroadcastHexStack(const HexPos&) override { calls.push_back("hex stack"); }
    void BroadcastHexStacks(const std::vector<HexPos>&) override { calls.push_back("hex stacks"); }
    void BroadcastObjective(const HexPos&) override { calls.push_back("objective"); }
    void BroadcastMineExplosion(const HexPos&) override { calls.push_back("mine"); }
    void BroadcastFire(const std::vector<int>&, const HexPos&, const HexPos&) override {
        calls.push_back("fire");
    }
    void BroadcastFireResult(const HexPos&, const HexPos&, std::int32_t, const String&) override {
        calls.push_back("fire result");
    }
    void BroadcastAssault(const HexPos&, const String&) override { calls.push_back("assault"); }
    void BroadcastCombatSounds() override { calls.push_back("combat sounds"); }
    void BroadcastCharge(const HexPos&) override { calls.push_back("charge"); }
    void BroadcastRally(const HexPos&, std::int32_t) override { calls.push_back("rally"); }
};

// Appends to the base class's played list, so these cues keep their order relative to the sounds
// the base records.
class OrderEffects : public RecordingEffects {
public:
    void PlayMoveSoundFor(int, int, const std::vector<int>&, bool tunnel) override {
        played.push_back(tunnel ? "tunnel move" : "move");
    }
    void PlayAssaultCue(int, int) override { played.push_back("assault"); }
    void AnimateFire(const std::vector<int>&, HexPos, HexPos) override { played.push_back("fire"); }
    void PlayCrashSound() override { played.push_back("crash"); }
    void PlayRallySound(int) override { played.push_back("rally"); }
};

class OrderTestFrame : public ViewFrame {
public:
    explicit OrderTestFrame(SettingsStore& settings) : ViewFrame(settings) {
        // The source yields a null device, so the frame gets no AudioDevice from it and sound
        // shows up just through the effects.
        SetAudioDeviceSource([]() -> std::unique_ptr<AudioDevice> { return nullptr; });
        SetIntroHook({});
    }
    bool StartUp() override {
        // Counted before anything can fail: startUps == 1 tells that start-up was reached, not
        // that the scenario loaded.
        ++startUps;
        const AiSideControl sides[2] = {};
        if (!Battle().StartScenarioFile("demo.scn", sides, Battle().options))
            return false;
        using Self = MemberCallbackFor<OrderTestFrame>;
        // Bound before OnBattleLoaded, so the handlers are in place when it runs. If the scenario
        // fails to start, the early return leaves them unbound.
        Map().SetClickCallback(std::make_unique<Self>(this, &OrderTestFrame::OnMapClick));
        Map().SetRightClickCallback(std::make_unique<Self>(this, &OrderTestFrame::OnMapRightClick));
        Map().SetDragEndCallback(std::make_unique<Self>(this, &OrderTestFrame::OnMapDragEnd));
        return OnBattleLoaded();
    }
    int OnMapClick() {
        ClearTargetMarks();
        DiscardUndoMarks();
        SyncPanelToSelection();
        return 0;
    }
    int OnMapRightClick() {
        // Old target marks go before the order is carried out, so marks the order itself sets
        // survive. The drag handler leaves the marks alone and passes true instead of false.
        ClearTargetMarks();
        CarryOutMapOrder(false);
        return 0;
    }
    int OnMapDragEnd() {
        CarryOutMapOrder(true);
        return 0;
    }
    ModeState& TestModes() { return MutableModes(); }
    int startUps = 0;
};

class OrderWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override {
        // The working folder belongs to the whole process, so it is kept here and put back in
        // TearDown; otherwise later tests would start in the run folder.
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts);
        frame = new OrderTestFrame(settings);
        frame->SetEffects(&effects);
        frame->SetBroadcastSink(&sink);
        frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
        // The lambdas read ctrl and alt at the moment of the call, so a test can hold or release a
        // key between two clicks by setting the flag.
        frame->SetControlKeySource([this] { return ctrl; });
        frame->SetAltKeySource([this] { return alt; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)));
        // The size given to CreateFrame includes borders and title; this makes the client area
        // itself 1280 x 800.
        frame->SetClientSize(kWidth, kHeight);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->startUps == 1; }, 10000));
        // Hex positions on the screen depend on the finished layout, so the tests wait until the
        // map area is more than 300 pixels high.
        ASSERT_TRUE(RunEventsUntil(
            [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 300; }, 5000));
        RunEventsFor(50);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, and frame is still null if that ended before
        // creating it.
        if (frame) {
            frame->StopAi();
            frame->SetModified(false);
            frame->Close(true);
        }
        // Closing a top-level window defers its deletion to the event loop, so events run before
        // the prompts and settings are taken away.
        RunEventsFor(20);
        Prompts::Install(nullptr);
        ProgramSettings::Reset();
        std::filesystem::current_path(previousFolder_);
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        // Handled synchronously: the command's effects are in place when this returns, unless its
        // handler posts further events.
        frame->ProcessWindowEvent(e);
    }
    bool Checked(int id) {
        wxUpdateUIEvent e(id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        // GetSetChecked is true once a handler has called Check, so an id that nobody updates
        // counts as unchecked.
        return e.GetSetChecked() && e.GetChecked();
    }
    std::string MessageLine() const {
        return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    // The message line shows a refusal rather than the battle's status text.
    bool RefusalShown() const {
        std::string status;
        frame->GetStatusText(status);
        const std::string line = MessageLine();
        return !line.empty() && line != status;
    }
    void ClearRecords() {
        sink.calls.clear();
        effects.played.clear();
        // With the line empty, RefusalShown stays false until something writes a new message.
        frame->SetStatusText("");
    }

    // ---- A small battle on the demo's map ------------------------------------------------
    void ClearMap() {
        AiControl& b = frame->Battle();
        for (int y = 0; y < b.map.Height(); ++y)
            for (int x = 0; x < b.map.Width(); ++x)
                b.StackAt(x, y).Clear();
        // The qualified name picks the Clear of the MoveUndo base. Recorded moves would otherwise
        // outlast the units just removed.
        b.MoveUndo::Clear();
    }
    // The first unit of the kind with a name containing the text, of a nation of the side.
    const UnitNode* TypeOf(std::int32_t side, std::int32_t kind, const char* name = "") {
        for (const auto& top : frame->Battle().oob.TopNodes())
            if (NationSide(top->Nation()) == side)
                if (const UnitNode* u = Find(*top, kind, name))
                    return u;
        return nullptr;
    }
    static const UnitNode* Find(const OobNode& n, std::int32_t kind, const char* name) {
        // Depth first, a node before its children. An empty name matches at position 0 of any
        // string, so it accepts the first node of the kind. The kind must be a unit kind, because
        // the cast is unchecked.
        if (n.Kind() == kind && std::string(n.Name().c_str()).find(name) != std::string::npos)
            return static_cast<const UnitNode*>(&n);
        if (const auto* f = dynamic_cast<const FormationNode*>(&n))
            for (const auto& c : f->Children())
                if (const UnitNode* u = Find(*c, kind, name))
                    return u;
        return nullptr;
    }
    void Place(int x, int y, const UnitNode* type, std::uint32_t status = 0) {
        // A failed ASSERT leaves just this function; the calling test runs on without the unit.
        ASSERT_NE(type, nullptr);
        PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
        u.status |= status;
        frame->Battle().PlaceUnit(u, x, y);
    }
    std::size_t UnitsAt(int x, int y) { return frame->Battle().StackAt(x, y).Count(); }
    // Selects the hex and all of its units in the panel.
    void SelectAll(int x, int y) {
        frame->SelectHex(x, y);
        frame->SelectAllInPanel();
    }
    std::int32_t Side() { return frame->Battle().turn.side; }

    // The screen point of a hex's centre on the map.
    wxPoint HexOnScreen(int x, int y) {
        const GameMapView& map = frame->Map();
        // Map coordinates minus the scroll offset give client coordinates: a centre at x 900 with
        // the map scrolled by 600 lies at 300 in the drawing area.
        return frame->MapWindow()->DrawingArea()->ClientToScreen(
            wxPoint(map.HexCentreX(x, y) - map.ScrollOffsetX(),
                    map.HexCentreY(x, y) - map.ScrollOffsetY()));
    }
    void RightClickHex(int x, int y) {
        const wxPoint p = HexOnScreen(x, y);
        sim.MouseMove(p);
        // Simulated moves arrive asynchronously; clicking before the pointer has got there would
        // hit the wrong hex.
        RunEventsUntil([&] { return wxGetMousePosition() == p; });
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        RunEventsFor(60);
    }
    void DragHex(int x1, int y1, int x2, int y2) {
        // Both points are computed before the button goes down, so a map that scrolled during the
        // drag would make the second one stale.
        const wxPoint a = HexOnScreen(x1, y1), b = HexOnScreen(x2, y2);
        sim.MouseMove(a);
        RunEventsUntil([&] { return wxGetMousePosition() == a; });
        sim.MouseDown();
        RunEventsFor(30);
        sim.MouseMove(b);
        RunEventsUntil([&] { return wxGetMousePosition() == b; });
        sim.MouseUp();
        RunEventsFor(60);
    }

    MemorySettings settings;
    ScriptedPrompts prompts;
    OrderEffects effects;
    OrderSink sink;
    // Not deleted here: wxWidgets destroys the window after Close.
    OrderTestFrame* frame = nullptr;
    wxUIActionSimulator sim;
    bool ctrl = false, alt = false;

private:
    std::filesystem::path previousFolder_;
};
