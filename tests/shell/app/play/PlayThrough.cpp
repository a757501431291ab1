// kv_playthrough [--shots FOLDER] SCRATCH: the game played through as a new player meets it.
// A fresh home and XDG folders under SCRATCH, no settings, started from an empty folder,
// with the game's own application object and main loop; a driver that acts only through
// X events (mouse and keys, and the close request a window manager sends) from a timer,
// which also runs inside modal dialogs and the file chooser. It reads the windows to find
// where to click and the battle only to check what happened: the introduction, the file
// selection, the demo with the computer on side 1, turn boxes, moves, a fire, zoom, F1,
// Next (Auto Save asks a name), the computer's first phase slowed by F6 and F5 for its
// picture, then its phases at F8, the end of the battle with its
// victory dialog and picture; then Save As, Open it, Save As again (the two files the same
// bytes) and Exit. A picture of the screen at each step goes into the shots folder
// (SCRATCH/shots unless given). Exit code 0 when every step passed and the game's main loop
// ended with 0.

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/html/helpfrm.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiSpeed.h"
#include "common/HexGeometry.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "display/UnitPanel.h"
#include "net/BattleChecksum.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/app/GameApp.h"
#include "shell/game/ChooseDialog.h"
#include "shell/game/FileSelDialog.h"
#include "shell/game/GameMapView.h"
#include "shell/game/MainFrame.h"
#include "shell/game/TurnBox.h"
#include "shell/game/VictoryWindow.h"
#include "tests/shell/app/play/DrivenGameApp.h"
#include "tests/shell/app/play/FrameInputWatch.h"
#include "tests/shell/app/play/ModalWatch.h"
#include "tests/shell/app/play/ScreenWindows.h"
#include "tests/shell/app/play/StepRunner.h"

namespace fs = std::filesystem;

namespace {

// The whole run may take this long; then the watchdog ends it (a hung toolkit call).
constexpr int kWatchdogSeconds = 360;
// A phase of the computer's, and the wait for anything to happen between two steps.
constexpr int kPhaseDeadlineMs = 90000;

// What the run knew when the game's main loop ended (the application object is gone then),
// and the step waited for, for the watchdog.
std::atomic<bool> allDone{false};
std::mutex pendingMutex;
std::string pendingStep = "start-up";
// The seeds the seed source gave, in order.
std::vector<std::int32_t> seedsGiven;

// Ends the process when the run takes too long, naming the step it waited for.
class Watchdog {
public:
    Watchdog(int seconds, std::function<std::string()> pending)
        : pending_(std::move(pending)), thread_([this, seconds] { Run(seconds); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void Run(int seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stopped_; }))
            return;
        std::fprintf(stderr, "play-through: FAILED: watchdog after %d s, waiting for: %s\n",
                     seconds, pending_().c_str());
        std::fflush(nullptr);
        std::_Exit(3);
    }
    std::function<std::string()> pending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::thread thread_;
};

class PlayThrough {
public:
    PlayThrough(fs::path shots, fs::path gameFolder)
        : shots_(std::move(shots)), gameFolder_(std::move(gameFolder)),
          runner_([this](const std::string& step) { Fail("no progress: " + step); }) {}

    void Start() {
        runner_.SetOnCurrent([](const std::string& step) {
            std::lock_guard<std::mutex> lock(pendingMutex);
            pendingStep = step;
        });
        // The game has seeded its generator by now and drawn nothing yet: from the seed
        // source, so that the battle is the same on every run.
        drawCursor_.Seed(GlobalRandom().CurrentSeed());
        Check(std::find(seedsGiven.begin(), seedsGiven.end(), drawCursor_.CurrentSeed()) !=
                  seedsGiven.end(),
              "the game's generator took its seed from the seed source");
        record_.open(shots_ / "play-record.txt", std::ios::trunc);
        std::printf("play-through: the game's generator starts at seed %d\n",
                    static_cast<int>(drawCursor_.CurrentSeed()));
        PlanStartUp();
        runner_.Start();
        std::printf("play-through: started\n");
        std::fflush(stdout);
    }

private:
    // ---- Reading the screen and the game --------------------------------------------------
    static MainFrame* Frame() { return static_cast<GameApp*>(wxTheApp)->Frame(); }
    static AiControl& Battle() { return Frame()->Battle(); }
    static bool Shown(wxWindow* w) { return w && w->IsShownOnScreen(); }
    wxDialog* Modal() const { return watch_.Top(); }
    template <class T>
    T* ModalAs() const {
        return dynamic_cast<T*>(Modal());
    }
    bool ModalTitled(const char* title) const {
        return Shown(Modal()) && Modal()->GetTitle() == title;
    }
    static wxPoint Centre(const wxRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static wxPoint CentreOf(wxWindow* w) { return Centre(w->GetScreenRect()); }
    static std::string MessageLine() {
        return std::string(Frame()->GetStatusBar()->GetStatusText(0).utf8_str());
    }
    static wxWindow* MapArea() { return Frame()->MapWindow()->DrawingArea(); }
    // The screen point of a hex's centre; none when the map does not show it.
    static std::optional<wxPoint> HexOnScreen(HexPos h) {
        const GameMapView& map = Frame()->Map();
        const wxPoint p(map.HexCentreX(h.x, h.y) - map.ScrollOffsetX(),
                        map.HexCentreY(h.x, h.y) - map.ScrollOffsetY());
        const wxSize area = MapArea()->GetClientSize();
        if (p.x < 24 || p.y < 24 || p.x > area.x - 24 || p.y > area.y - 24)
            return std::nullopt;
        return MapArea()->ClientToScreen(p);
    }
    wxPoint HexPoint(HexPos h) {
        const std::optional<wxPoint> p = HexOnScreen(h);
        if (!p)
            Fail("the map does not show hex " + std::to_string(h.x) + "," + std::to_string(h.y));
        return *p;
    }
    static wxHtmlHelpFrame* HelpWindow() {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(w); help && help->IsShownOnScreen())
                return help;
        return nullptr;
    }
    static bool VictoryShown() { return Frame()->Victory() && Frame()->Victory()->IsShown(); }
    // The game frame takes input: started, nothing modal, no turn box, no menu open, no
    // victory picture over it.
    bool FrameIdle() const {
        return Frame() && Frame()->StartUpDone() && watch_.None() && !input_.MenuOpen() &&
               !Frame()->GetTurnBox().IsOpen() && !VictoryShown();
    }

    // ---- The battle's record ---------------------------------------------------------------
    // One line for each stage of the script: turn, side, the battle's checksum and how many
    // values the game's generator has drawn since the start. The same seeds and inputs give
    // the same lines on every run (play-record.txt in the shots folder), so that two runs
    // compare line by line.
    void Record(const std::string& stage) {
        if (!Frame() || Battle().title.str().empty())
            return;
        // The generator's state after n draws from the start: step a copy until it matches
        // (a full period generator, so the count is unique). Too far means it was re-seeded.
        constexpr long long kMostDraws = 1LL << 26;
        const std::int32_t now = GlobalRandom().CurrentSeed();
        long long steps = 0;
        while (drawCursor_.CurrentSeed() != now && steps < kMostDraws) {
            drawCursor_.Next();
            ++steps;
        }
        std::string draws;
        if (drawCursor_.CurrentSeed() == now) {
            draws_ += steps;
            draws = std::to_string(draws_);
        } else {
            drawCursor_.Seed(now);
            draws_ = 0;
            draws = "re-seeded";
        }
        const AiControl& b = Battle();
        char line[256];
        std::snprintf(line, sizeof line, "turn %d side %d checksum %016llx draws %s  %s",
                      static_cast<int>(b.turn.turn), static_cast<int>(b.turn.side),
                      static_cast<unsigned long long>(BattleChecksum(b)), draws.c_str(),
                      stage.c_str());
        std::printf("play-through: record: %s\n", line);
        std::fflush(stdout);
        record_ << line << '\n' << std::flush;
    }

    // ---- Acting: X events only ------------------------------------------------------------
    void Click(wxPoint p, int button = wxMOUSE_BTN_LEFT) {
        sim_.MouseMove(p);
        sim_.MouseClick(button);
    }
    void DoubleClick(wxPoint p) {
        sim_.MouseMove(p);
        sim_.MouseDblClick();
    }
    // Keys go to the window under the pointer (the display has no window manager to give
    // the focus): the pointer rests on the map first.
    void KeyToFrame(int key, int modifiers = wxMOD_NONE) {
        sim_.MouseMove(CentreOf(Frame()->GetStatusBar()));
        sim_.Char(key, modifiers);
    }
    void KeyTo(const wxRect& window, int key, int modifiers = wxMOD_NONE) {
        sim_.MouseMove(Centre(window));
        sim_.Char(key, modifiers);
    }
    void TypeTo(const wxRect& window, const std::string& text) {
        sim_.MouseMove(Centre(window));
        for (char c : text)
            sim_.Char(static_cast<unsigned char>(c));
    }

    // ---- Results --------------------------------------------------------------------------
    void Fail(const std::string& what) {
        std::fprintf(stderr, "play-through: FAILED: %s\n%s", what.c_str(),
                     screen_.Describe().c_str());
        ScreenWindows::SaveScreen((shots_ / "play-failure.png").string());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    void Check(bool ok, const std::string& what) {
        if (!ok)
            Fail(what);
        std::printf("play-through: ok: %s\n", what.c_str());
        std::fflush(stdout);
    }
    // A picture of the screen once it shows the same thing twice running, with the map's
    // hot spot lit and the battle unchanged between the two grabs (anything else that keeps
    // it changing: the tenth grab). A step that waits for more gives it as ready: grabs
    // count from when it holds.
    void Picture(const std::string& name, std::function<bool()> ready = {}) {
        auto previous = std::make_shared<std::vector<std::uint32_t>>();
        auto previousSeed = std::make_shared<std::int32_t>(0);
        auto grabs = std::make_shared<int>(0);
        runner_.Add(
            "picture " + name,
            [previous, previousSeed, grabs, ready] {
                // The blinking hot spot is pictured lit: a grab while it is dark starts the
                // count again (the same picture on every run, whenever the blink fell).
                if ((ready && !ready()) ||
                    (Frame() && Frame()->MapWindow() && !Frame()->Map().HotSpotShown())) {
                    previous->clear();
                    return false;
                }
                const wxRect r = wxDisplay(0u).GetGeometry();
                const Surface s = GrabScreenRect(Rect::FromSize(r.x, r.y, r.width, r.height));
                std::vector<std::uint32_t> pixels;
                pixels.reserve(static_cast<std::size_t>(s.Width()) * s.Height());
                for (int y = 0; y < s.Height(); ++y)
                    for (int x = 0; x < s.Width(); ++x)
                        pixels.push_back(s.Pixel(x, y));
                const std::int32_t seed = GlobalRandom().CurrentSeed();
                const bool same =
                    !previous->empty() && pixels == *previous && seed == *previousSeed;
                *previous = std::move(pixels);
                *previousSeed = seed;
                return same || ++*grabs >= 10;
            },
            [this, name] {
                Record("picture " + name);
                char file[96];
                std::snprintf(file, sizeof file, "play-%02d-%s.png", ++pictures_, name.c_str());
                Check(ScreenWindows::SaveScreen((shots_ / file).string()),
                      std::string("picture ") + file);
            });
    }

    // ---- Start-up -------------------------------------------------------------------------
    void PlanStartUp() {
        // A new player sees the introduction first: its video, then the cover picture; a
        // click ends each (a screen that ended by itself is not clicked).
        PlanIntroScreen();
        runner_.Add(
            "file selection dialog", [this] { return Shown(ModalAs<FileSelDialog>()); },
            [this] {
                auto* d = ModalAs<FileSelDialog>();
                Check(introScreens_ == 2, "the introduction showed its video and cover (" +
                                              std::to_string(introScreens_) + " screens)");
                Check(d->GetTitle() == FileSelDialog::kCaption, "file selection dialog caption");
                Check(d->List()->FindString("demo.scn") != wxNOT_FOUND, "the demo is listed");
                Check(fs::exists(gameFolder_ / "demo.scn"),
                      "the demo was copied into the game folder");
                // Click the demo's line of the list.
                wxListBox* list = d->List();
                const int demo = list->FindString("demo.scn");
                const wxSize size = list->GetClientSize();
                for (int y = 2; y < size.y; y += 3)
                    if (list->HitTest(wxPoint(20, y)) == demo) {
                        Click(list->ClientToScreen(wxPoint(20, y + 4)));
                        return;
                    }
                Fail("the demo's line of the list is not on the screen");
            });
        runner_.Add(
            "the demo is selected",
            [this] {
                auto* d = ModalAs<FileSelDialog>();
                return d && d->List()->GetStringSelection() == "demo.scn" &&
                       d->Field(FileSelDialog::kTitle)->GetValue() == "Crossing at Ban Tor";
            },
            [this] { Check(true, "a click on demo.scn shows its title"); });
        Picture("file-selection");
        runner_.Add(
            "file selection OK", [] { return true; },
            [this] { Click(CentreOf(ModalAs<FileSelDialog>()->FindWindow(wxID_OK))); });

        runner_.Add(
            "A/I selection dialog", [this] { return ModalTitled("A/I Selection Dialog"); }, [] {});
        Picture("ai-selection");
        runner_.Add(
            "the computer on side 1", [] { return true; },
            [this] { Click(CentreOf(ModalAs<ChooseDialog>()->Radio(1, 1))); });
        runner_.Add(
            "A/I selection OK",
            [this] {
                return ModalAs<ChooseDialog>() && ModalAs<ChooseDialog>()->Radio(1, 1)->GetValue();
            },
            [this] { Click(CentreOf(ModalAs<ChooseDialog>()->FindWindow(wxID_OK))); });
        runner_.Add(
            "the demo starts", [] { return Frame() && !Battle().title.str().empty(); },
            [this] {
                Check(Battle().IsAiSide(1) && !Battle().IsAiSide(0),
                      "the computer plays side 1, the player side 0");
            });
        input_.Attach(*Frame(), *MapArea());
        PlanPlay();
    }

    void PlanIntroScreen() {
        runner_.Add(
            "the introduction",
            [this] {
                return Shown(ModalAs<FileSelDialog>()) ||
                       (Shown(ModalAs<SurfaceDialog>()) && watch_.TopSerial() > introSerial_);
            },
            [this] {
                if (!ModalAs<SurfaceDialog>())
                    return;
                introSerial_ = watch_.TopSerial();
                ++introScreens_;
                Picture(introScreens_ == 1 ? "intro-video" : "intro-cover");
                runner_.Add(
                    "click the introduction's screen", [] { return true; },
                    [this] {
                        if (watch_.TopSerial() == introSerial_)
                            Click(CentreOf(Modal()));
                        else
                            std::printf("play-through: note: the screen ended by itself\n");
                    });
                PlanIntroScreen();
            });
    }

    // ---- The battle -----------------------------------------------------------------------
    // One look at the screen: answers what is up, or plays the player's phase, or waits for
    // the computer's; then looks again.
    void PlanPlay() {
        runner_.Add(
            "the battle goes on (turn " + std::to_string(Battle().turn.turn) + ", side " +
                std::to_string(Battle().turn.side) + ")",
            [this] { return SomethingToDo(); }, [this] { Play(); }, kPhaseDeadlineMs);
    }
    bool SomethingToDo() const {
        if (input_.MenuOpen())
            return false;
        if (wxDialog* d = Modal()) {
            if (dynamic_cast<wxMessageDialogBase*>(d))
                return screen_.Find(MessageCaption(d)).has_value();
            if (dynamic_cast<wxFileDialogBase*>(d))
                return screen_.Find("Save As").has_value() || screen_.Find("Open").has_value();
            return Shown(d);
        }
        if (!FrameIdle())
            return false;
        if (HelpWindow())
            return false;
        if (battleOver_)
            return true;
        // The computer's first phase once it is under way: its picture.
        return !Battle().IsAiSide(Battle().turn.side) || (firstPhaseDone_ && !computerPictured_);
    }
    // A window of the toolkit's own (message box, file chooser) by its title.
    wxRect Native(const std::string& title) {
        const std::optional<wxRect> r = screen_.Find(title);
        if (!r)
            Fail("no window \"" + title + "\" on the screen");
        return *r;
    }
    static std::string MessageCaption(wxDialog* d) {
        auto* box = dynamic_cast<wxMessageDialogBase*>(d);
        return box ? std::string(box->GetCaption().utf8_str()) : std::string();
    }
    // The first picture of each kind of window.
    void FirstPicture(const std::string& name) {
        if (std::find(pictured_.begin(), pictured_.end(), name) != pictured_.end())
            return;
        pictured_.push_back(name);
        Picture(name);
    }
    static std::string FileNameOf(std::string text) {
        for (char& c : text)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '-';
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    void Play() {
        wxDialog* d = Modal();
        if (d && Frame() && d == Frame()->GetTurnBox().Window()) {
            ++turnBoxes_;
            phaseStartSeed_ = GlobalRandom().CurrentSeed();
            Record("turn box");
            FirstPicture("turn-box");
            runner_.Add(
                "click the turn box", [] { return true; }, [this, d] { Click(CentreOf(d)); });
            runner_.Add(
                "the turn box closes", [this, d] { return !watch_.IsOpen(d); }, [] {});
        } else if (auto* box = dynamic_cast<wxMessageDialogBase*>(d)) {
            AnswerMessage(box);
        } else if (dynamic_cast<wxFileDialogBase*>(d)) {
            AnswerFileDialog();
        } else if (d && d->GetTitle() == "Victory Dialog") {
            EndOfBattle(d);
        } else if (d) {
            // Anything else the battle brings up (arrived reinforcements): Esc.
            const std::string title(d->GetTitle().utf8_str());
            std::printf("play-through: note: dialog \"%s\" answered with Esc\n", title.c_str());
            FirstPicture(FileNameOf(title));
            runner_.Add(
                "Esc to " + title, [] { return true; },
                [this, d] { KeyTo(d->GetScreenRect(), WXK_ESCAPE); });
            runner_.Add(
                title + " closes", [this, d] { return !watch_.IsOpen(d); }, [] {});
        } else if (battleOver_) {
            AfterTheBattle();
            return;
        } else if (Battle().IsAiSide(Battle().turn.side)) {
            // The computer's first phase runs slowly: after its first step that changed the
            // battle, the battle stands still for seconds, and the picture shows that step
            // on every run however the timers fell. Then F8 makes it the fastest.
            computerPictured_ = true;
            const std::int32_t start = phaseStartSeed_;
            Picture("computer-phase", [start] { return GlobalRandom().CurrentSeed() != start; });
            runner_.Add(
                "F8: the computer at its fastest", [] { return true; },
                [this] { KeyToFrame(WXK_F8); });
            runner_.Add(
                "the speed is the fastest", [] { return Frame()->Loop().Speed().StepDelay() == 0; },
                [this] { Check(true, "F8 sets the computer's fastest speed"); });
        } else {
            PlayersPhase();
        }
        PlanPlay();
    }

    void AnswerMessage(wxMessageDialogBase* box) {
        const std::string caption(box->GetCaption().utf8_str());
        const std::string text(box->GetMessage().utf8_str());
        messages_.push_back(text);
        Record("message: " + text);
        std::printf("play-through: message \"%s\": %s\n", caption.c_str(), text.c_str());
        FirstPicture(text == "Time limit reached in scenario" ? "time-limit-reached"
                                                              : FileNameOf(caption));
        // Return takes the default button (OK, Yes).
        runner_.Add(
            "Return to " + caption, [] { return true; },
            [this, caption] { KeyTo(Native(caption), WXK_RETURN); });
        runner_.Add(
            caption + " closes", [this, box] { return !watch_.IsOpen(box); }, [] {});
    }

    void AnswerFileDialog() {
        const bool save = screen_.Find("Save As").has_value();
        const std::string caption = save ? "Save As" : "Open";
        if (save && fileToType_.empty()) {
            // Auto Save's first save asks for the battle's name: the offered one.
            Check(!autoSaveAsked_, "Auto Save asks for a name once");
            autoSaveAsked_ = true;
            Picture("auto-save-asks");
            runner_.Add(
                "accept battle.btl", [] { return true; },
                [this] { KeyTo(Native("Save As"), WXK_RETURN); });
        } else {
            Check(!fileToType_.empty(), "a file dialog was expected: " + caption);
            const std::string name = fileToType_;
            fileToType_.clear();
            Picture(save ? "save-as-" + FileNameOf(name) : "open-" + FileNameOf(name));
            // Save: replace the offered name; Open: the location entry (Ctrl+L) takes it.
            runner_.Add(
                caption + " " + name, [] { return true; },
                [this, caption, save, name] {
                    const wxRect r = Native(caption);
                    KeyTo(r, save ? 'a' : 'l', wxMOD_CONTROL);
                    TypeTo(r, name);
                });
            runner_.Add(
                caption + " " + name + ": Return", [] { return true; },
                [this, caption] { KeyTo(Native(caption), WXK_RETURN); });
        }
        runner_.Add(
            caption + " closes",
            [this] { return !screen_.Find("Save As") && !screen_.Find("Open"); }, [] {});
    }

    // ---- The player's phases ----------------------------------------------------------------
    void PlayersPhase() {
        const std::int32_t turn = Battle().turn.turn;
        if (!firstPhaseDone_) {
            firstPhaseDone_ = true;
            Picture("player-phase");
            PlanMove();
            PlanZoom();
            PlanHelp();
        }
        if (!fired_ && fireTries_ < 40)
            PlanFire();
        if (!computerPictured_)
            PlanSlowComputer();
        // Next: Turn > Next through the menu's keys.
        runner_.Add(
            "Alt+T", [this] { return FrameIdle(); }, [this] { KeyToFrame('t', wxMOD_ALT); });
        runner_.Add(
            "the Turn menu opens", [this] { return input_.MenuOpen(); },
            [this] { sim_.Char('n'); });
        const std::int32_t side = Battle().turn.side;
        runner_.Add(
            "Next ends the phase",
            [this, turn, side] {
                return !watch_.None() || Battle().turn.turn != turn || Battle().turn.side != side;
            },
            [] {});
    }

    // F6 and F5 twice: the computer at four times its normal step delay, for the picture
    // of its first phase.
    void PlanSlowComputer() {
        runner_.Add(
            "F6: the computer at its normal speed", [this] { return FrameIdle(); },
            [this] { KeyToFrame(WXK_F6); });
        for (const int delay : {AiSpeed::kNormalStep, 2 * AiSpeed::kNormalStep}) {
            runner_.Add(
                "the step delay is " + std::to_string(delay) + " ms",
                [delay] { return Frame()->Loop().Speed().StepDelay() == delay; },
                [this] { KeyToFrame(WXK_F5); });
        }
        runner_.Add(
            "the step delay is " + std::to_string(4 * AiSpeed::kNormalStep) + " ms",
            [] { return Frame()->Loop().Speed().StepDelay() == 4 * AiSpeed::kNormalStep; },
            [this] { Check(true, "F6 and F5 set the computer's normal and slower speeds"); });
    }

    // Own stacks and enemy ones the map shows.
    std::vector<HexPos> StacksOf(std::int32_t side) const {
        std::vector<HexPos> found;
        const AiControl& b = Battle();
        for (std::int32_t y = 0; y < b.map.Height(); ++y)
            for (std::int32_t x = 0; x < b.map.Width(); ++x)
                if (b.HexHasCombatUnits(x, y) && b.HexOwnerSide(x, y) == side &&
                    HexOnScreen(HexPos(x, y)))
                    found.emplace_back(x, y);
        return found;
    }

    // Selects the stack with a double click (every unit in the panel).
    void PlanSelect(HexPos h) {
        runner_.Add(
            "double-click the stack at " + Name(h), [this] { return FrameIdle(); },
            [this, h] { DoubleClick(HexPoint(h)); });
        runner_.Add(
            "the stack at " + Name(h) + " is selected",
            [h] {
                return Frame()->Map().HotSpot() == h && !Frame()->Panel().SelectedIndexes().empty();
            },
            [] {});
    }
    static std::string Name(HexPos h) { return std::to_string(h.x) + "," + std::to_string(h.y); }

    void PlanMove() {
        // The first own stack with an empty neighbour on the screen moves there (a right
        // click); a refusal on the message line tries the next.
        const AiControl& b = Battle();
        std::vector<std::pair<HexPos, HexPos>> tries;
        for (const HexPos& from : StacksOf(0))
            for (std::int32_t d = HexsideSet::N; d <= HexsideSet::NW; d <<= 1) {
                std::int32_t nx = 0, ny = 0;
                if (b.map.Neighbour(d, from.x, from.y, nx, ny) && b.StackAt(nx, ny).Count() == 0 &&
                    HexOnScreen(HexPos(nx, ny)))
                    tries.emplace_back(from, HexPos(nx, ny));
            }
        Check(!tries.empty(), "the player has a stack to move");
        PlanMoveTry(tries, 0);
    }
    void PlanMoveTry(const std::vector<std::pair<HexPos, HexPos>>& tries, std::size_t i) {
        if (i >= tries.size() || i >= 12)
            Fail("no move was carried out");
        const auto [from, to] = tries[i];
        PlanSelect(from);
        auto clicks = std::make_shared<int>(0);
        auto units = std::make_shared<std::size_t>(0);
        runner_.Add(
            "right-click " + Name(to), [] { return true; },
            [this, from, to, clicks, units] {
                *clicks = input_.RightClicks();
                *units = Battle().StackAt(from.x, from.y).Count();
                Click(HexPoint(to), wxMOUSE_BTN_RIGHT);
            });
        runner_.Add(
            "the move to " + Name(to) + " is carried out or refused",
            [this, clicks] { return input_.RightClicks() > *clicks; },
            [this, tries, i, from, to, units] {
                if (Battle().StackAt(to.x, to.y).Count() == 0) {
                    std::printf("play-through: note: move %s -> %s refused: %s\n",
                                Name(from).c_str(), Name(to).c_str(), MessageLine().c_str());
                    PlanMoveTry(tries, i + 1);
                    return;
                }
                Check(true, "a right click moved " +
                                std::to_string(Battle().StackAt(to.x, to.y).Count()) + " of " +
                                std::to_string(*units) + " units from " + Name(from) + " to " +
                                Name(to));
                Picture("move");
            });
    }

    void PlanFire() {
        // The nearest enemy stack in reach of an own stack: Ctrl + right click fires.
        std::vector<std::pair<HexPos, HexPos>> tries;
        for (const HexPos& own : StacksOf(0))
            for (const HexPos& enemy : StacksOf(1))
                if (HexDistance(own.x, own.y, enemy.x, enemy.y) <= 8)
                    tries.emplace_back(own, enemy);
        std::stable_sort(tries.begin(), tries.end(), [](const auto& a, const auto& b) {
            return HexDistance(a.first.x, a.first.y, a.second.x, a.second.y) <
                   HexDistance(b.first.x, b.first.y, b.second.x, b.second.y);
        });
        if (tries.size() > 4)
            tries.resize(4);
        for (const auto& [own, enemy] : tries)
            PlanFireTry(own, enemy);
    }
    void PlanFireTry(HexPos own, HexPos enemy) {
        ++fireTries_;
        runner_.Add(
            "a fire from " + Name(own) + " at " + Name(enemy), [] { return true; },
            [this, own, enemy] {
                if (!fired_)
                    PlanFireSteps(own, enemy);
            });
    }
    void PlanFireSteps(HexPos own, HexPos enemy) {
        PlanSelect(own);
        auto clicks = std::make_shared<int>(0);
        runner_.Add(
            "hold Ctrl", [] { return true; }, [this] { sim_.KeyDown(WXK_CONTROL); });
        runner_.Add(
            "Ctrl is down", [] { return wxGetKeyState(WXK_CONTROL); },
            [this, enemy, clicks] {
                *clicks = input_.RightClicks();
                Click(HexPoint(enemy), wxMOUSE_BTN_RIGHT);
            });
        runner_.Add(
            "the fire at " + Name(enemy) + " is carried out or refused",
            [this, clicks] { return input_.RightClicks() > *clicks; },
            [this, own, enemy] {
                sim_.KeyUp(WXK_CONTROL);
                if (!Frame()->Map().FloatingTextShown()) {
                    std::printf("play-through: note: fire %s -> %s refused: %s\n",
                                Name(own).c_str(), Name(enemy).c_str(), MessageLine().c_str());
                    return;
                }
                fired_ = true;
                Record("fired from " + Name(own) + " at " + Name(enemy));
                Check(true, "Ctrl + right click fired from " + Name(own) + " at " + Name(enemy));
                Picture("fire");
            });
        runner_.Add(
            "Ctrl is up", [] { return !wxGetKeyState(WXK_CONTROL); }, [] {});
    }

    void PlanZoom() {
        runner_.Add(
            "1: the zoomed-out view", [this] { return FrameIdle(); }, [this] { KeyToFrame('1'); });
        runner_.Add(
            "the map is zoomed out",
            [] { return Frame()->Map().GetViewMode() == ViewMode::Half2D; }, [] {});
        Picture("zoomed-out");
        runner_.Add(
            "2: the normal view", [this] { return FrameIdle(); }, [this] { KeyToFrame('2'); });
        runner_.Add(
            "the map is back at its normal size",
            [] { return Frame()->Map().GetViewMode() == ViewMode::Normal2D; },
            [this] { Check(true, "1 and 2 zoom the map out and back"); });
    }

    void PlanHelp() {
        runner_.Add(
            "F1", [this] { return FrameIdle(); }, [this] { KeyToFrame(WXK_F1); });
        runner_.Add(
            "the help window opens", [] { return HelpWindow() != nullptr; },
            [this] { Check(true, "F1 opens the help window"); });
        Picture("help");
        runner_.Add(
            "close the help window", [] { return true; },
            [this] {
                const std::string title(HelpWindow()->GetTitle().utf8_str());
                Check(screen_.RequestClose(title), "the help window is on the screen: " + title);
            });
        runner_.Add(
            "the help window closes", [] { return HelpWindow() == nullptr; }, [] {});
    }

    // ---- The end ------------------------------------------------------------------------------
    void EndOfBattle(wxDialog* dialog) {
        Check(std::find(messages_.begin(), messages_.end(), "Time limit reached in scenario") !=
                  messages_.end(),
              "the battle ended at its time limit");
        battleOver_ = true;
        runner_.Add(
            "the victory picture is shown",
            [] { return Frame()->Victory() && Frame()->Victory()->Window()->IsShownOnScreen(); },
            [] {});
        Picture("victory");
        runner_.Add(
            "OK to the Victory Dialog", [] { return true; },
            [this, dialog] { Click(CentreOf(dialog->FindWindow(wxID_OK))); });
        runner_.Add(
            "the Victory Dialog closes", [this, dialog] { return !watch_.IsOpen(dialog); }, [] {});
        // The picture stays over the map until it ends: a click ends it.
        runner_.Add(
            "click the victory picture", [] { return true; },
            [this] {
                if (VictoryShown())
                    Click(CentreOf(Frame()->Victory()->Window()));
            });
        runner_.Add(
            "the victory picture closes", [] { return !VictoryShown(); }, [] {});
    }

    void AfterTheBattle() {
        switch (afterStep_++) {
        case 0:
            Check(autoSaveAsked_ && fs::exists(gameFolder_ / "battle.btl"),
                  "Auto Save wrote battle.btl into the game folder");
            Check(fired_, "a fire was carried out");
            Check(turnBoxes_ >= 2 * Battle().turn.finalTurn, "a turn box opened every phase");
            FileCommand('a', "first.btl");
            break;
        case 1:
            Check(fs::exists(gameFolder_ / "first.btl"), "Save As wrote first.btl");
            FileCommand('o', "first.btl");
            break;
        case 2:
            Check(SameFile(Frame()->FileName(), gameFolder_ / "first.btl"),
                  "Open read first.btl: " + Frame()->FileName());
            FileCommand('a', "second.btl");
            break;
        case 3: {
            Check(fs::exists(gameFolder_ / "second.btl"), "Save As wrote second.btl");
            Check(ReadAll(gameFolder_ / "first.btl") == ReadAll(gameFolder_ / "second.btl"),
                  "the battle saved, opened and saved again is byte for byte the same");
            // File > Exit.
            runner_.Add(
                "Alt+F", [this] { return FrameIdle(); }, [this] { KeyToFrame('f', wxMOD_ALT); });
            runner_.Add(
                "the File menu opens", [this] { return input_.MenuOpen(); },
                [this] {
                    exitAsked_ = true;
                    sim_.Char('x');
                });
            // Nothing may stop it (a save prompt would be a fault: the battle was saved).
            runner_.Add(
                "the game closes", [] { return false; }, [] {});
            return;
        }
        default:
            return;
        }
        PlanPlay();
    }
    // File > (item) with its mnemonic; the file dialog it opens is given the name.
    void FileCommand(char mnemonic, const std::string& name) {
        runner_.Add(
            std::string("Alt+F for ") + name, [this] { return FrameIdle(); },
            [this] { KeyToFrame('f', wxMOD_ALT); });
        runner_.Add(
            "the File menu opens", [this] { return input_.MenuOpen(); },
            [this, mnemonic, name] {
                fileToType_ = name;
                sim_.Char(mnemonic);
            });
        runner_.Add(
            "the file dialog opens", [this] { return !watch_.None(); }, [] {});
    }
    static bool SameFile(const fs::path& a, const fs::path& b) {
        std::error_code ec;
        return fs::equivalent(a, b, ec);
    }
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

public:
    bool ExitAsked() const { return exitAsked_; }
    bool AllDone() const { return exitAsked_; }

private:
    fs::path shots_;
    fs::path gameFolder_;
    StepRunner runner_;
    ModalWatch watch_{"play-through"};
    ScreenWindows screen_;
    wxUIActionSimulator sim_;
    std::vector<std::string> pictured_;
    std::vector<std::string> messages_;
    std::ofstream record_;
    Random drawCursor_{0};
    long long draws_ = 0;
    // The game's generator when the last turn box opened.
    std::int32_t phaseStartSeed_ = 0;
    std::string fileToType_;
    int pictures_ = 0;
    int introSerial_ = 0, introScreens_ = 0;
    int turnBoxes_ = 0;
    int fireTries_ = 0;
    int afterStep_ = 0;
    FrameInputWatch input_;
    bool firstPhaseDone_ = false;
    bool computerPictured_ = false;
    bool fired_ = false;
    bool autoSaveAsked_ = false;
    bool battleOver_ = false;
    bool exitAsked_ = false;
};

bool SetUpNewPlayer(const fs::path& scratch) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    for (const char* sub :
         {"home", "home/data", "home/config", "home/cache", "home/state", "start"})
        if (!fs::create_directories(scratch / sub, ec) && ec)
            return false;
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "home/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "home/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (scratch / "home/cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch / "home/state").c_str(), 1);
    unsetenv("KV_DATA_DIR");
    // No sound device on a test machine: the audio library's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("GDK_BACKEND", "x11", 1);
    // The file chooser keeps its settings in memory (no session bus on a test machine).
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // A desktop whose pictures do not hang on the moment they are taken: no blinking text
    // cursor, no animated focus rings and buttons.
    if (!fs::create_directories(scratch / "home/config/gtk-3.0", ec) && ec)
        return false;
    std::ofstream gtk(scratch / "home/config/gtk-3.0/settings.ini");
    gtk << "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n";
    if (!gtk)
        return false;
    fs::current_path(scratch / "start", ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    fs::path shots;
    fs::path scratch;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--shots" && i + 1 < argc)
            shots = fs::absolute(argv[++i]);
        else
            scratch = fs::absolute(a);
    }
    if (scratch.empty()) {
        std::fprintf(stderr, "usage: kv_playthrough [--shots FOLDER] SCRATCH\n");
        return 2;
    }
    if (shots.empty())
        shots = scratch / "shots";
    if (!SetUpNewPlayer(scratch)) {
        std::fprintf(stderr, "play-through: cannot set up %s\n", scratch.c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(shots, ec);
    // The same battle every run: the computer's dice from a fixed seed.
    ScopedSeedProvider seeds([next = ScopedSeedProvider::Counting(1)] {
        seedsGiven.push_back(next());
        return seedsGiven.back();
    });
    auto* app = new DrivenGameApp<PlayThrough>(
        [&] { return std::make_unique<PlayThrough>(shots, scratch / "home/data/kv"); },
        [](const PlayThrough& play) { allDone = play.AllDone(); });
    wxApp::SetInstance(app);
    Watchdog watchdog(kWatchdogSeconds, [] {
        std::lock_guard<std::mutex> lock(pendingMutex);
        return pendingStep;
    });
    char* args[] = {argv[0], nullptr};
    int wxArgc = 1;
    const int code = wxEntry(wxArgc, args);
    // wxEntry deleted the application object: what it knew was read in OnExit.
    std::printf("play-through: the game's main loop ended with %d\n", code);
    if (!allDone) {
        std::fprintf(stderr, "play-through: FAILED: the game ended before the last step\n");
        return 1;
    }
    std::printf("play-through: passed\n");
    return code;
}
