// kv_game_driver ROLE [kv's arguments...]: one machine of a network game as a player meets
// it. The game's own application object and main loop run with the arguments the program
// kv would be given (`-h demo.scn`, `-c`, or none, which shows the file selection); a
// driver acts only through X events on the process's own display (mouse and keys), as the
// play-through's does, and reads the game's windows to find where to click and what
// happened. ROLE is "host" or "caller". The test that runs two of these processes talks to
// them by lines: the driver prints "driver: ..." lines (its progress, "ok: ..." checks and
// one "FAILED: ..." line when a check fails, ending the process with 1) and reads commands
// from its standard input once its battle is up:
//   "move X0 Y0 X1 Y1"   moves a stack of its side by clicks within those hexes, once its
//                        side may act, then prints "moved FX FY TX TY"
//   "watch"              keeps the pictures of its map and unit panel, to compare a move of
//                        the other machine with, and prints "watching X0 Y0 X1 Y1" with
//                        the hexes its map shows
//   "moved FX FY TX TY"  checks that its map shows that move and its unit panel the moved
//                        stack, and that the panel showed it all the time the map had the
//                        hex selected since the watch (pictured every few frames, the
//                        move's animations included), then prints "saw the move"
//   "next"               ends its phase with the Turn menu's Next (Alt+T, N), then prints
//                        "ended TURN SIDE" with the phase that began
//   "report TURN SIDE"   once that phase is on, prints "support ..." (its battle's support
//                        entries), "refusals N" (the messages its session refused, each on a
//                        "refused: ..." line before) and "mismatches N" (the callers'
//                        phase-end checksums that differed from the host's)
// The host prints "listening" once its session waits for the caller's key (after New was
// refused) and "loaded" when its battle started; the caller prints "loaded" with the hexes
// its map shows ("shows X0 Y0 X1 Y1") once the host's battle has come. While it waits for a
// command, a driver answers what the other machine's phase end brings up: the turn box by a
// click, a message box by Return. With KV_DRIVER_FAILURE_SHOT set, a failure saves a
// picture of the screen there.

#include <poll.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/AiControl.h"
#include "display/StackList.h"
#include "display/UnitPanel.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/app/GameApp.h"
#include "shell/game/CommDialog.h"
#include "shell/game/FileSelDialog.h"
#include "shell/game/GameMapView.h"
#include "shell/game/HostAddressDialog.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/MainFrame.h"
#include "shell/game/NetworkPlay.h"
#include "shell/game/PlayerDialog.h"
#include "shell/game/SessionDialog.h"
#include "shell/game/TurnBox.h"
#include "shell/wx/HexStatusBar.h"
#include "tests/shell/app/MapClicks.h"
#include "tests/shell/app/play/DrivenGameApp.h"
#include "tests/shell/app/play/FrameInputWatch.h"
#include "tests/shell/app/play/ModalWatch.h"
#include "tests/shell/app/play/ScreenWindows.h"
#include "tests/shell/app/play/StepRunner.h"

namespace {

// A phase of waiting for the other machine.
constexpr int kOtherMachineMs = 120000;
// How often the panel is pictured while a move of the other machine is awaited.
constexpr int kSampleMs = 40;

// The game's state is only read: where to click and what happened.
MainFrame* Frame() {
    return static_cast<GameApp*>(wxTheApp)->Frame();
}

std::string Name(HexPos h) {
    return std::to_string(h.x) + " " + std::to_string(h.y);
}

class GameDriver {
public:
    GameDriver(std::string role, bool selection)
        : role_(std::move(role)), selection_(selection),
          runner_([this](const std::string& step) { Fail("no progress: " + step); }) {
        sampler_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeSample(); });
    }

    void Start() {
        input_.Attach(*Frame(), *Frame()->MapWindow()->DrawingArea());
        if (role_ == "host")
            PlanHost();
        else
            PlanCaller();
        runner_.Start();
    }

private:
    // ---- Output and input ---------------------------------------------------------------
    void Say(const std::string& line) {
        std::printf("driver: %s\n", line.c_str());
        std::fflush(stdout);
    }
    void Check(bool ok, const std::string& what) {
        if (!ok)
            Fail(what);
        Say("ok: " + what);
    }
    [[noreturn]] void Fail(const std::string& what) {
        // The picture first: the test ends the process once it reads the failure.
        if (const char* shot = std::getenv("KV_DRIVER_FAILURE_SHOT"))
            Say(std::string(ScreenWindows::SaveScreen(shot) ? "the screen is in "
                                                            : "no picture: ") +
                shot);
        Say("FAILED: " + what);
        std::fprintf(stderr, "%s", screen_.Describe().c_str());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    // The next line of standard input, when one has come.
    std::optional<std::string> InputLine() {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                break;
            stdinText_.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t end = stdinText_.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = stdinText_.substr(0, end);
        stdinText_.erase(0, end + 1);
        return line;
    }

    // ---- Reading the windows -------------------------------------------------------------
    wxDialog* Modal() const { return watch_.Top(); }
    bool ModalTitled(const char* title) const {
        return Modal() && Modal()->IsShownOnScreen() && Modal()->GetTitle() == title;
    }
    static wxPoint Centre(const wxRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static std::string MessageLine() {
        return std::string(Frame()->StatusBar()->GetStatusText(0).utf8_str());
    }
    static bool Loaded() { return !Frame()->Battle().title.str().empty(); }
    bool FrameIdle() const {
        return Frame() && Frame()->StartUpDone() && watch_.None() && !input_.MenuOpen() &&
               !Frame()->GetTurnBox().IsOpen();
    }
    static CommDialog* Chat() { return Frame()->Network().Chat(); }
    // Whether a screen point is on the map and under no other window of the game.
    static bool Clear(wxPoint p) {
        for (wxWindow* w : wxTopLevelWindows)
            if (w != Frame() && w->IsShownOnScreen() && w->GetScreenRect().Contains(p))
                return false;
        return true;
    }
    // The distinct colours of a rectangle of the map area's picture, every `step` pixels.
    static std::size_t Colours(const Surface& s, const Rect& r, int step) {
        std::set<Colour> seen;
        for (int y = std::max(0, r.top); y < std::min(s.Height(), r.bottom); y += step)
            for (int x = std::max(0, r.left); x < std::min(s.Width(), r.right); x += step)
                seen.insert(s.Pixel(x, y));
        return seen.size();
    }
    // The map area's left strip, which the dialogs (centred) and the chat dialog (at three
    // quarters of the frame) leave clear.
    static Rect LeftStrip(const Surface& s) {
        return Rect::FromSize(0, 0, std::min(300, s.Width()), s.Height());
    }
    static Surface MapPixels() { return GrabClientArea(Frame()->MapWindow()->DrawingArea()); }
    // A hex's centre in the map area's client pixels, as the map is scrolled now.
    static wxPoint HexInArea(HexPos h) {
        const GameMapView& map = Frame()->Map();
        return {map.HexCentreX(h.x, h.y) - map.ScrollOffsetX(),
                map.HexCentreY(h.x, h.y) - map.ScrollOffsetY()};
    }

    // ---- Acting: X events only ------------------------------------------------------------
    void Click(wxPoint p, int button = wxMOUSE_BTN_LEFT) {
        sim_.MouseMove(p);
        sim_.MouseClick(button);
    }
    void ClickButton(wxWindow* dialog, int id) {
        wxWindow* button = dialog ? dialog->FindWindow(id) : nullptr;
        if (!button)
            Fail("no button " + std::to_string(id));
        Click(Centre(button->GetScreenRect()));
    }
    // A control's mark at its left end (a radio button, a check box).
    void ClickMark(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        Click(wxPoint(r.x + 8, r.y + r.height / 2));
    }
    // Keys go to the window under the pointer (no window manager gives the focus).
    void KeyTo(const wxRect& window, int key, int modifiers = wxMOD_NONE) {
        sim_.MouseMove(Centre(window));
        sim_.Char(key, modifiers);
    }
    void KeyToFrame(int key, int modifiers = wxMOD_NONE) {
        KeyTo(Frame()->StatusBar()->GetScreenRect(), key, modifiers);
    }
    // Steps: the modal dialog of that title comes up, and its OK button is clicked.
    void PlanOk(const char* title, int deadline = StepRunner::kDefaultDeadlineMs) {
        runner_.Add(
            std::string(title) + ": OK", [this, title] { return ModalTitled(title); },
            [this] { ClickButton(Modal(), wxID_OK); }, deadline);
        runner_.Add(
            std::string(title) + " closes", [this, title] { return !ModalTitled(title); }, [] {});
    }
    // Steps: a message box of the toolkit (no window of the program's own) is answered with
    // Return once it shows; with a text, that must be the box's.
    void PlanMessageBox(const std::string& title, const std::string& text) {
        const std::string name = text.empty() ? title : text;
        runner_.Add(
            "the box \"" + name + "\"",
            [this, title] {
                return dynamic_cast<wxMessageDialog*>(Modal()) && screen_.Find(title).has_value();
            },
            [this, title, text] {
                auto* box = dynamic_cast<wxMessageDialog*>(Modal());
                if (!text.empty())
                    Check(std::string(box->GetMessage().utf8_str()) == text,
                          "the box says \"" + text + "\"");
                KeyTo(*screen_.Find(title), WXK_RETURN);
            },
            kOtherMachineMs);
        runner_.Add(
            "the box \"" + name + "\" closes",
            [this] { return !dynamic_cast<wxMessageDialog*>(Modal()); }, [] {});
    }
    // Steps: the chat dialog that a session opens is closed by its close box (the close
    // request a window manager sends).
    void PlanChatAway() {
        runner_.Add(
            "the chat dialog shows", [] { return Chat() && Chat()->IsShownOnScreen(); },
            [this] {
                if (!screen_.RequestClose(CommDialog::kCaption))
                    Fail("no chat dialog on the screen");
            });
        runner_.Add(
            "the close box puts the chat dialog away", [] { return !Chat()->IsShown(); }, [] {});
    }
    // Steps: the session's start: the player and the connection dialogs, OK as they come.
    void PlanSessionStart() {
        PlanOk(PlayerDialog::kCaption);
        PlanOk(HostAddressDialog::kCaption);
    }

    // ---- The host -----------------------------------------------------------------------
    void PlanHost() {
        if (selection_)
            PlanSelection();
        PlanSessionStart();
        PlanChatAway();
        runner_.Add(
            "the host's session waits", [this] { return FrameIdle(); },
            [this] {
                Check(Frame()->Mode() == GameMode::kHost, "the game is the network host");
                Check(Frame()->Modes().hostWaitsForKey, "the host waits for the caller's key");
                Check(!Loaded(), "nothing is loaded before the key");
                KeyToFrame('f', wxMOD_ALT);
            });
        runner_.Add(
            "the File menu opens", [this] { return input_.MenuOpen(); },
            [this] { sim_.Char('n'); });
        runner_.Add(
            "New is refused", [this] { return !input_.MenuOpen() && FrameIdle(); },
            [this] {
                Check(MessageLine() == "Waiting for connection from Modem Caller",
                      "New is refused while the host waits: \"" + MessageLine() + "\"");
                Check(!Loaded(), "New loaded nothing");
                Say("listening " + std::to_string(Frame()->Network().Session().Port()));
            });
        // The key came: the scenario's start-up choice, the turn box, the command report.
        PlanOk("New Scenario Dialog", kOtherMachineMs);
        runner_.Add(
            "the turn box opens",
            [] {
                TurnBox& box = Frame()->GetTurnBox();
                return box.IsOpen() && box.Window() && box.Window()->IsShownOnScreen();
            },
            [this] { Click(Centre(Frame()->GetTurnBox().Window()->GetScreenRect())); });
        PlanMessageBox("Command Report", "");
        runner_.Add(
            "the host's battle is up", [this] { return FrameIdle() && Loaded(); },
            [this] {
                Check(!Frame()->Modes().hostWaitsForKey, "the key ended the wait");
                Say("loaded");
            });
        PlanCommands();
    }
    // The file selection chooses "Direct-Play Host" and the demo scenario.
    void PlanSelection() {
        runner_.Add(
            "the file selection: Direct-Play Host",
            [this] { return ModalTitled(FileSelDialog::kCaption); },
            [this] { ClickMark(Selection()->ModeButton(1)); });
        runner_.Add(
            "Direct-Play Host chosen", [this] { return Selection()->ModeButton(1)->GetValue(); },
            [this] {
                wxListBox* list = Selection()->List();
                const int row =
                    list->FindString("demo.scn") != wxNOT_FOUND ? list->FindString("demo.scn") : 0;
                ClickRow(list, row);
            });
        runner_.Add(
            "the demo chosen",
            [this] {
                const std::string& name = Selection()->FileName();
                return name.size() >= 8 && name.compare(name.size() - 8, 8, "demo.scn") == 0;
            },
            [this] { ClickButton(Modal(), wxID_OK); });
        runner_.Add(
            "the file selection closes", [this] { return !ModalTitled(FileSelDialog::kCaption); },
            [] {});
    }
    FileSelDialog* Selection() const { return dynamic_cast<FileSelDialog*>(Modal()); }
    void ClickRow(wxListBox* list, int row) {
        const wxSize size = list->GetClientSize();
        for (int y = 0; y < size.y; ++y)
            if (list->HitTest(wxPoint(size.x / 2, y)) == row) {
                Click(list->ClientToScreen(wxPoint(size.x / 2, y + 4)));
                return;
            }
        Fail("the list shows no row " + std::to_string(row));
    }
    bool InBounds(HexPos h) const {
        return h.x >= bounds_[0] && h.y >= bounds_[1] && h.x <= bounds_[2] && h.y <= bounds_[3];
    }
    // A stack of the side moves by clicks: a double click selects it, a right click on an
    // empty neighbour moves it; a refused move tries the next.
    void PlanMove(std::int32_t side) {
        std::vector<std::pair<HexPos, HexPos>> tries;
        for (const auto& t : map_clicks::MoveTries(*Frame(), side))
            if (InBounds(t.first) && InBounds(t.second) &&
                Clear(*map_clicks::HexOnScreen(*Frame(), t.first)) &&
                Clear(*map_clicks::HexOnScreen(*Frame(), t.second)))
                tries.push_back(t);
        Check(!tries.empty(), "a stack can move where both machines show it");
        PlanMoveTry(tries, 0);
    }
    void PlanMoveTry(const std::vector<std::pair<HexPos, HexPos>>& tries, std::size_t i) {
        if (i >= tries.size() || i >= 12)
            Fail("no move was carried out");
        const auto [from, to] = tries[i];
        runner_.Add(
            "double-click " + Name(from), [this] { return FrameIdle(); },
            [this, from] {
                sim_.MouseMove(*map_clicks::HexOnScreen(*Frame(), from));
                sim_.MouseDblClick();
            });
        runner_.Add(
            "the stack at " + Name(from) + " is selected",
            [from] {
                return Frame()->Map().HotSpot() == from &&
                       !Frame()->Panel().SelectedIndexes().empty();
            },
            [this, to] {
                clicks_ = input_.RightClicks();
                Click(*map_clicks::HexOnScreen(*Frame(), to), wxMOUSE_BTN_RIGHT);
            });
        runner_.Add(
            "the move to " + Name(to) + " is carried out or refused",
            [this] { return input_.RightClicks() > clicks_ && FrameIdle(); },
            [this, tries, i, from, to] {
                if (Frame()->Battle().StackAt(to.x, to.y).Count() == 0) {
                    Say("note: move " + Name(from) + " -> " + Name(to) +
                        " refused: " + MessageLine());
                    PlanMoveTry(tries, i + 1);
                    return;
                }
                Say("moved " + Name(from) + " " + Name(to));
            });
    }

    // ---- The caller ---------------------------------------------------------------------
    void PlanCaller() {
        PlanSessionStart();
        PlanOk(SessionDialog::kCaption);
        // Joined on the other side, the first there: that side's commander, asked for the
        // key. The host has sent no battle yet.
        runner_.Add(
            "the commander's box",
            [this] { return dynamic_cast<wxMessageDialog*>(Modal()) != nullptr; },
            [this] {
                Check(!Loaded(), "the caller holds no battle before its key");
                const Surface s = MapPixels();
                // An empty battle: one hex at the top left, nothing beside it.
                Rect beside = LeftStrip(s);
                beside.left = std::min(beside.right, 120);
                const std::size_t colours = Colours(s, beside, 8);
                Check(colours <= 2, "the caller's map shows nothing before its key (" +
                                        std::to_string(colours) + " colours)");
            },
            kOtherMachineMs);
        PlanMessageBox("Multi-Player Message", "You are the Commander for your side");
        runner_.Add(
            "the key dialog", [this] { return ModalTitled(KeyDialog::kCaption); },
            [this] {
                auto* key = dynamic_cast<KeyDialog*>(Modal());
                Click(Centre(key->Edit()->GetScreenRect()));
            });
        runner_.Add(
            "the key's edit has the focus",
            [this] {
                auto* key = dynamic_cast<KeyDialog*>(Modal());
                return key && key->Edit()->HasFocus();
            },
            [this] {
                for (const char c : std::string("moon river"))
                    sim_.Char(static_cast<unsigned char>(c));
            });
        runner_.Add(
            "the key typed",
            [this] {
                auto* key = dynamic_cast<KeyDialog*>(Modal());
                return key && key->Edit()->GetValue() == "moon river";
            },
            [this] { ClickButton(Modal(), wxID_OK); });
        PlanChatAway();
        runner_.Add(
            "the host's battle comes", [this] { return FrameIdle() && Loaded(); },
            [this] {
                Check(Frame()->Mode() == GameMode::kCaller, "the game is a network caller");
                Check(Frame()->LocalSide() == 1, "the caller plays side 1");
            },
            kOtherMachineMs);
        runner_.Add(
            "the caller's map shows the battle",
            [] {
                const Surface s = MapPixels();
                return Colours(s, LeftStrip(s), 8) > 16;
            },
            [this] {
                CheckHostsUnits();
                PlanCommands();
            });
    }
    // The hexes the map shows clear of other windows, as the box of their columns and rows.
    static std::string ShownBounds() {
        const AiControl& b = Frame()->Battle();
        HexPos low{1 << 20, 1 << 20}, high{-1, -1};
        for (std::int32_t x = 0; x < b.map.Width(); ++x)
            for (std::int32_t y = 0; y < b.map.Height(); ++y) {
                const std::optional<wxPoint> p = map_clicks::HexOnScreen(*Frame(), HexPos(x, y));
                if (!p || !Clear(*p))
                    continue;
                low = {std::min(low.x, x), std::min(low.y, y)};
                high = {std::max(high.x, x), std::max(high.y, y)};
            }
        return Name(low) + " " + Name(high);
    }
    // The map shows the battle, and the hexes of the host's units that it shows are drawn
    // with counters; the hexes it shows are told, and the pictures kept for the move.
    void CheckHostsUnits() {
        const Surface s = MapPixels();
        const AiControl& b = Frame()->Battle();
        int shown = 0;
        for (std::int32_t x = 0; x < b.map.Width(); ++x)
            for (std::int32_t y = 0; y < b.map.Height(); ++y) {
                const std::optional<wxPoint> p = map_clicks::HexOnScreen(*Frame(), HexPos(x, y));
                if (!p || !Clear(*p))
                    continue;
                if (b.HexHasCombatUnits(x, y) && b.HexOwnerSide(x, y) == 0) {
                    const wxPoint c = HexInArea(HexPos(x, y));
                    Check(Colours(s, Rect::FromSize(c.x - 10, c.y - 10, 20, 20), 1) > 3,
                          "the host's units at " + Name(HexPos(x, y)) + " are drawn");
                    ++shown;
                }
            }
        Check(shown > 0,
              "the caller's map shows " + std::to_string(shown) + " hexes of the host's units");
        KeepPictures();
        Say("loaded");
        Say("shows " + ShownBounds());
    }
    void PlanSeeMove() {
        runner_.Add(
            "the move arrives",
            [this] { return Frame()->Battle().StackAt(to_.x, to_.y).Count() > 0 && FrameIdle(); },
            [] {}, kOtherMachineMs);
        runner_.Add(
            "the map shows the move", [this] { return MoveShown(false); },
            [this] { MoveShown(true); });
        // 'x' selects the hex moved into: the panel shows its stack, as the map's hot spot.
        runner_.Add(
            "the unit panel shows the moved stack", [this] { return PanelShowsMove(false); },
            [this] {
                PanelShowsMove(true);
                Say("saw the move");
            });
    }
    // The unit panel's pictures: what the screen shows of it.
    static Surface PanelPixels() { return GrabClientArea(Frame()->PanelWindow()->DrawingArea()); }
    // The names the panel's list holds and those of the hex's stack.
    static std::vector<std::string> PanelNames() {
        const StackList& list = Frame()->Panel().List();
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.Name(i));
        return names;
    }
    static std::vector<std::string> StackNames(HexPos h) {
        std::vector<std::string> names;
        for (const PlacedUnit& u : Frame()->Battle().StackAt(h.x, h.y))
            names.push_back(u.type ? u.type->Name().str() : std::string());
        return names;
    }
    // The panel shows the hex moved into: the map's hot spot is there, the panel lists that
    // hex's units, and what the screen shows of the panel is a picture of them (a fresh
    // drawing of the panel gives the same pixels) and not the picture kept before the move.
    // With `report` the pixels are compared and the checks told.
    bool PanelShowsMove(bool report) {
        UnitPanel& panel = Frame()->Panel();
        const bool listed = Frame()->Map().HotSpot() == to_ && panel.HexX() == to_.x &&
                            panel.HexY() == to_.y && PanelNames() == StackNames(to_);
        if (!report)
            return listed;
        Check(listed, "the panel lists the units at " + Name(to_));
        const Surface shown = PanelPixels();
        panel.Redraw();
        Frame()->PanelWindow()->DrawingArea()->Update();
        const long fresh = Differing(shown, PanelPixels());
        Check(fresh == 0, "the panel's picture is that of the stack at " + Name(to_) + " (" +
                              std::to_string(fresh) + " pixels differ from a fresh drawing)");
        Check(Differing(shown, panelBefore_) > 0, "the panel's picture changed with the move");
        // And so it was all the time the map had the hex selected, its animations included.
        sampler_.Stop();
        int atHex = 0, old = 0;
        for (const Sample& sample : samples_)
            if (sample.hot == to_) {
                ++atHex;
                old += sample.oldPicture;
            }
        Check(old == 0, "while the map's hot spot was at " + Name(to_) +
                            " the panel showed its units (" + std::to_string(old) + " of " +
                            std::to_string(atHex) +
                            " pictures taken then showed the stack it showed before)");
        return true;
    }
    // The pixels that differ between two pictures (all of them for pictures of two sizes): a
    // channel apart by more than a few steps, as the toolkit blends the frame's rounded corners
    // over the drawing a shade differently from one drawing to the next.
    static long Differing(const Surface& a, const Surface& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return static_cast<long>(a.Width()) * a.Height() + 1;
        const auto apart = [](Colour p, Colour q) {
            return std::abs(RedOf(p) - RedOf(q)) > 8 || std::abs(GreenOf(p) - GreenOf(q)) > 8 ||
                   std::abs(BlueOf(p) - BlueOf(q)) > 8;
        };
        long n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                n += apart(a.Pixel(x, y), b.Pixel(x, y));
        return n;
    }
    // While a move of the other machine is awaited, a picture of the panel every few display
    // frames with the map's hot spot: the timer runs inside the animations and the judging of
    // an order too, which the steps wait out.
    struct Sample {
        HexPos hot;
        bool oldPicture; // the panel as it was when the watch began
    };
    void StartSampling() {
        samples_.clear();
        sampler_.Start(kSampleMs);
    }
    void TakeSample() {
        if (Frame())
            samples_.push_back(
                {Frame()->Map().HotSpot(), Differing(PanelPixels(), panelBefore_) == 0});
    }
    // The pictures that a move of the other machine is compared with.
    void KeepPictures() {
        before_ = MapPixels();
        beforeOffset_ = {Frame()->Map().ScrollOffsetX(), Frame()->Map().ScrollOffsetY()};
        panelBefore_ = PanelPixels();
    }

    // ---- The test's commands --------------------------------------------------------------
    // What the other machine's phase end (or this phase's start) brings up and a player
    // answers before going on: the turn box, a message box.
    bool PassiveModal() const {
        const TurnBox& box = Frame()->GetTurnBox();
        if (box.IsOpen())
            return box.Window() && box.Window()->IsShownOnScreen();
        auto* d = dynamic_cast<wxMessageDialog*>(Modal());
        return d && screen_.Find(std::string(d->GetCaption().utf8_str())).has_value();
    }
    void AnswerPassive() {
        TurnBox& box = Frame()->GetTurnBox();
        if (box.IsOpen()) {
            Say("note: the turn box of turn " + std::to_string(Frame()->Battle().turn.turn) +
                ", side " + std::to_string(Frame()->Battle().turn.side));
            Click(Centre(box.Window()->GetScreenRect()));
            runner_.Add(
                "the turn box closes", [] { return !Frame()->GetTurnBox().IsOpen(); }, [] {});
            return;
        }
        auto* d = dynamic_cast<wxMessageDialog*>(Modal());
        const std::string caption(d->GetCaption().utf8_str());
        Say("note: the box \"" + caption + "\": " + std::string(d->GetMessage().utf8_str()));
        KeyTo(*screen_.Find(caption), WXK_RETURN);
        runner_.Add(
            "the box \"" + caption + "\" closes", [this, d] { return !watch_.IsOpen(d); }, [] {});
    }
    // Steps: once the frame is idle and `ready` holds, `then` acts; what comes up meanwhile
    // is answered first.
    void PlanWhenIdle(const std::string& name, std::function<bool()> ready,
                      std::function<void()> then, int deadline = kOtherMachineMs) {
        runner_.Add(
            name, [this, ready] { return PassiveModal() || (FrameIdle() && ready()); },
            [this, name, ready, then, deadline] {
                if (PassiveModal()) {
                    AnswerPassive();
                    PlanWhenIdle(name, ready, then, deadline);
                    return;
                }
                then();
            },
            deadline);
    }
    void PlanCommands() {
        PlanWhenIdle(
            "the test's next command",
            [this] {
                if (command_.empty())
                    command_ = InputLine().value_or(std::string());
                return !command_.empty();
            },
            [this] { RunCommand(); });
    }
    void RunCommand() {
        const std::string line = std::exchange(command_, std::string());
        std::istringstream in(line);
        std::string word;
        in >> word;
        const auto four = [&](std::int32_t(&n)[4]) {
            if (!(in >> n[0] >> n[1] >> n[2] >> n[3]))
                Fail("not \"" + word + " X Y X Y\": " + line);
        };
        const auto phase = [this] {
            return std::to_string(Frame()->Battle().turn.turn) + " " +
                   std::to_string(Frame()->Battle().turn.side);
        };
        if (word == "move") {
            four(bounds_);
            PlanWhenIdle(
                "this side may act", [] { return Frame()->LocalSideMayAct(); },
                [this] { PlanMove(Frame()->LocalSide()); });
        } else if (word == "watch") {
            KeepPictures();
            StartSampling();
            Say("watching " + ShownBounds());
        } else if (word == "moved") {
            std::int32_t n[4];
            four(n);
            from_ = HexPos(n[0], n[1]);
            to_ = HexPos(n[2], n[3]);
            PlanSeeMove();
        } else if (word == "next") {
            const std::string was = phase();
            PlanWhenIdle(
                "Alt+T", [] { return Frame()->LocalSideMayAct(); },
                [this] { KeyToFrame('t', wxMOD_ALT); });
            runner_.Add(
                "the Turn menu opens", [this] { return input_.MenuOpen(); },
                [this] { sim_.Char('n'); });
            runner_.Add(
                "Next ends the phase", [this, was, phase] { return FrameIdle() && phase() != was; },
                [this, phase] { Say("ended " + phase()); });
        } else if (word == "report") {
            std::string wanted;
            std::getline(in >> std::ws, wanted);
            PlanWhenIdle(
                "the phase " + wanted + " to report", [phase, wanted] { return phase() == wanted; },
                [this] { Report(); });
        } else {
            Fail("no such command: " + line);
        }
        PlanCommands();
    }
    // The battle's support entries, the session's refusals and its checksums that differed.
    void Report() {
        std::string support;
        for (const SupportEntry& e : Frame()->Battle().support) {
            std::ostringstream out;
            e.Write(out);
            support += out.str() + ";";
        }
        Say("support " + support);
        const SessionPeer* peer = Frame()->Network().Session().Peer();
        if (!peer)
            Fail("no session to report");
        for (const std::string& r : peer->Refusals())
            Say("refused: " + r);
        Say("refusals " + std::to_string(peer->Refusals().size()));
        Say("mismatches " + std::to_string(peer->ChecksumMismatches()));
    }
    // How many of the middle pixels of a hex differ between the picture kept at the load
    // and the map now (it may have scrolled to the action since), of how many both show.
    std::pair<int, int> ChangedPixels(HexPos h) const {
        const Surface now = MapPixels();
        const GameMapView& map = Frame()->Map();
        const wxPoint c(map.HexCentreX(h.x, h.y), map.HexCentreY(h.x, h.y));
        int differ = 0, total = 0;
        for (int dy = -10; dy < 10; ++dy)
            for (int dx = -10; dx < 10; ++dx) {
                const int bx = c.x - beforeOffset_.x + dx, by = c.y - beforeOffset_.y + dy;
                const int nx = c.x - map.ScrollOffsetX() + dx, ny = c.y - map.ScrollOffsetY() + dy;
                if (bx < 0 || by < 0 || bx >= before_.Width() || by >= before_.Height() || nx < 0 ||
                    ny < 0 || nx >= now.Width() || ny >= now.Height())
                    continue;
                ++total;
                if (before_.Pixel(bx, by) != now.Pixel(nx, ny))
                    ++differ;
            }
        return {differ, total};
    }
    // An empty hex that the map showed at the load and shows now, away from the move and
    // the hot spot: what the move must leave as it was.
    std::optional<HexPos> ControlHex() const {
        const AiControl& b = Frame()->Battle();
        const HexPos hot = Frame()->Map().HotSpot();
        for (std::int32_t x = 0; x < b.map.Width(); ++x)
            for (std::int32_t y = 0; y < b.map.Height(); ++y) {
                const HexPos h(x, y);
                const auto far = [&](HexPos o) {
                    return std::abs(o.x - x) > 2 || std::abs(o.y - y) > 2;
                };
                if (b.StackAt(x, y).Count() == 0 && far(from_) && far(to_) && far(hot) &&
                    ChangedPixels(h).second == 400)
                    return h;
            }
        return std::nullopt;
    }
    // The hex moved to changed in most of its middle, and a hex away from the move did not:
    // the pictures are compared hex for hex. With `report` the counts are checked and told.
    bool MoveShown(bool report) {
        const auto [differ, total] = ChangedPixels(to_);
        const std::optional<HexPos> control = ControlHex();
        const int controlDiffer = control ? ChangedPixels(*control).first : 400;
        const bool shown = total > 200 && differ * 5 > total && controlDiffer == 0;
        if (report) {
            Check(total > 200, "the hex moved to is on the caller's map");
            Check(control.has_value(), "a hex away from the move is on the caller's map");
            Check(controlDiffer == 0,
                  "the hex " + Name(*control) + " away from the move is as it was");
            Check(shown, "the caller's map shows the moved units at " + Name(to_) + " (" +
                             std::to_string(differ) + " of " + std::to_string(total) +
                             " pixels changed)");
        }
        return shown;
    }

    std::string role_;
    bool selection_;
    ModalWatch watch_{"driver"};
    ScreenWindows screen_;
    StepRunner runner_;
    wxUIActionSimulator sim_;
    std::string stdinText_; // read but not yet a whole line
    FrameInputWatch input_;
    int clicks_ = 0;
    std::int32_t bounds_[4] = {};
    HexPos from_, to_;
    Surface before_, panelBefore_;
    wxPoint beforeOffset_;
    std::string command_; // the test's command line being waited on
    wxTimer sampler_;
    std::vector<Sample> samples_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::string(argv[1]) != "host" && std::string(argv[1]) != "caller")) {
        std::fprintf(stderr, "usage: kv_game_driver host|caller [kv arguments...]\n");
        return 2;
    }
    setenv("GDK_BACKEND", "x11", 1);
    // The game's own arguments: the program's name, then what kv would be given.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    const std::string role = argv[1];
    const bool selection = argc == 2 && role == "host";
    auto* app = new DrivenGameApp<GameDriver>(
        [&] { return std::make_unique<GameDriver>(role, selection); });
    wxApp::SetInstance(app);
    int wxArgc = static_cast<int>(args.size()) - 1;
    return wxEntry(wxArgc, args.data());
}
