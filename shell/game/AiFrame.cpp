#include "shell/game/AiFrame.h"

#include <wx/eventfilter.h>

#include <functional>
#include <utility>

#include "ai/AiControl.h"
#include "display/DeferredDrawing.h"
#include "display/UnitPanel.h"
#include "shell/game/AiFrameView.h"
#include "shell/game/GameMapView.h"

namespace {
// The settings of the three items of a side, in menu order.
constexpr AiStepLoop::SideSetting kSettings[] = {AiStepLoop::SideSetting::kManual,
                                                 AiStepLoop::SideSetting::kAutomatic,
                                                 AiStepLoop::SideSetting::kAutomaticWithFog};

// The events that leave the held drawing held: the ticks' own timer events and the calls
// that arm them, idle time, menu updates and paints (which show the buffers as they are).
bool LeavesDrawingHeld(wxEventType type) {
    return type == wxEVT_TIMER || type == wxEVT_ASYNC_METHOD_CALL || type == wxEVT_IDLE ||
           type == wxEVT_UPDATE_UI || type == wxEVT_PAINT || type == wxEVT_ERASE_BACKGROUND ||
           type == wxEVT_NC_PAINT || type == wxEVT_SET_CURSOR;
}
} // namespace

// Every other event of the program, the player's input and commands first, a box opening,
// a size change or a message from the network, finds the held drawing presented before
// its handler runs, so that nothing is acted on or shown over a picture behind the state.
class AiFrame::HeldDrawingFilter : public wxEventFilter {
public:
    explicit HeldDrawingFilter(AiFrame& frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }
    ~HeldDrawingFilter() override { wxEvtHandler::RemoveFilter(this); }
    HeldDrawingFilter(const HeldDrawingFilter&) = delete;
    HeldDrawingFilter& operator=(const HeldDrawingFilter&) = delete;

    int FilterEvent(wxEvent& e) override {
        if (frame_.DrawingHeld() && !LeavesDrawingHeld(e.GetEventType()))
            frame_.PresentHeldDrawing();
        return Event_Skip;
    }

private:
    AiFrame& frame_;
};

wxBEGIN_EVENT_TABLE(AiFrame, ModeFrame)
    EVT_MENU_RANGE(AiFrame::kFirstSideItem, AiFrame::kLastSideItem, AiFrame::OnSideCommand)
        EVT_MENU(AiFrame::kFastAiProcessing,
                 AiFrame::OnFastAiProcessing) EVT_MENU(AiFrame::kActivateAi, AiFrame::OnActivateAi)
            EVT_MENU_RANGE(AiFrame::kSpeedFastest, AiFrame::kSpeedSlower, AiFrame::OnSpeedCommand)
                EVT_UPDATE_UI_RANGE(AiFrame::kFirstSideItem, AiFrame::kActivateAi,
                                    AiFrame::OnUpdateAiMenu) wxEND_EVENT_TABLE()

                    AiFrame::AiFrame(SettingsStore& settings)
    : ModeFrame(settings), view_(std::make_unique<AiFrameView>(*this)),
      loop_(std::make_unique<AiStepLoop>(Battle(), *view_)),
      heldFilter_(std::make_unique<HeldDrawingFilter>(*this)) {}

AiFrame::~AiFrame() {
    KillStepTimer();
}

int AiFrame::OnCreate() {
    if (ModeFrame::OnCreate() < 0)
        return -1;
    // The options have set the map's animation delays ("fast" makes them 0): the core takes
    // them, so a fast start gives instant steps from the first battle on. From here on the
    // map's delays follow the core's.
    loop_->Speed().SetAnimationDelays(Map().TracerDelay(), Map().ExplosionDelay());
    return 0;
}

void AiFrame::OnCloseAccepted() {
    // The window goes: a step still under way (one that opened a box) arms nothing more.
    closeAccepted_ = true;
    StopAi();
    ModeFrame::OnCloseAccepted();
}

// ---- Operations ----------------------------------------------------------------------------
// Each is asked by the player's command or a phase's start: what steps held is shown first.
// The two that run the loop start a run of steps: their step is held like a tick's.

AiStepLoop::Outcome AiFrame::RunAiSteps() {
    PresentHeldDrawing();
    AiStepLoop::Outcome outcome = AiStepLoop::Outcome::kStopped;
    StartRun([&] { outcome = loop_->RunAiSteps(); });
    // Each of the computer's actions is one order.
    EndOrder();
    return outcome;
}

bool AiFrame::RunAiIfActive() {
    PresentHeldDrawing();
    bool active = false;
    StartRun([&] { active = loop_->RunAiIfActive(); });
    EndOrder();
    return active;
}

void AiFrame::StopAi() {
    loop_->StopAi();
}

bool AiFrame::CheckMines(const int* positions, int count, std::int32_t x, std::int32_t y) {
    PresentHeldDrawing();
    DeferredDrawing step(Map(), Panel());
    return loop_->CheckMines(positions, count, x, y);
}

bool AiFrame::CheckOpportunityFire(std::int32_t x, std::int32_t y) {
    PresentHeldDrawing();
    DeferredDrawing step(Map(), Panel());
    return loop_->CheckOpportunityFire(x, y);
}

void AiFrame::ExecuteSupportMission(const UnitNode* unit, int impacts, int weapon, int load,
                                    std::int32_t targetX, std::int32_t targetY,
                                    std::int32_t callerX, std::int32_t callerY) {
    PresentHeldDrawing();
    DeferredDrawing step(Map(), Panel());
    loop_->ExecuteSupportMission(unit, impacts, weapon, load, HexPos(targetX, targetY),
                                 HexPos(callerX, callerY));
}

void AiFrame::LandAirborneUnits() {
    PresentHeldDrawing();
    DeferredDrawing step(Map(), Panel());
    loop_->LandAirborneUnits();
}

bool AiFrame::MayChangeAi(std::int32_t side) const {
    return IsLocalMode() || side == LocalSide();
}

void AiFrame::PresentHeldDrawing() {
    if (!held_)
        return;
    if (stepDepth_ > 0) {
        presentWanted_ = true; // the held scope is the step's: its end presents
        return;
    }
    held_.reset();
    pacer_.Presented();
}

bool AiFrame::OnBattleLoaded() {
    // A step armed for the battle that went must not run on this one, whatever loaded it.
    StopAi();
    loop_->OnBattleLoaded();
    return ModeFrame::OnBattleLoaded();
}

void AiFrame::ResetView() {
    // The battle is emptied (a read that failed, a change of mode): no step armed for what
    // it held may run on what is left.
    StopAi();
    loop_->OnBattleLoaded();
    ModeFrame::ResetView();
}

void AiFrame::OnTimer(int id) {
    if (id != kStepTimer) {
        // Another timer's work (a message of the session, a sound) may load, wait or show.
        PresentHeldDrawing();
        ModeFrame::OnTimer(id);
        return;
    }
    // The tick's timer stops; what the steps before drew stays held for this one.
    CancelStepTimer();
    if (closeAccepted_) {
        PresentHeldDrawing();
        return;
    }
    // Timer 10 started from outside a step: the run's display frame counts from here.
    if (stepDepth_ == 0 && std::exchange(runStarting_, false))
        pacer_.Start();
    RunHeldStep([this] { loop_->RunAiSteps(); });
    EndOrder();
}

void AiFrame::StartRun(const std::function<void()>& step) {
    // The screen is up to date: the run's first display frame counts from its first step.
    if (stepDepth_ == 0)
        pacer_.Start();
    RunHeldStep(step);
}

void AiFrame::RunHeldStep(const std::function<void()>& step) {
    const bool outermost = stepDepth_ == 0;
    if (outermost && !held_)
        held_ = std::make_unique<DeferredDrawing>(Map(), Panel());
    {
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(d) { ++depth; }
            ~Depth() { --depth; }
        } depth(stepDepth_);
        // A step draws its end result once, not every request on the way.
        DeferredDrawing scope(Map(), Panel());
        step();
    }
    if (!outermost)
        return;
    // Shown now after a step with a delay, when no step follows, when something inside
    // the step asked for it; else at the first tick a display frame after the run's start
    // or the last present.
    if (std::exchange(presentWanted_, false) ||
        pacer_.PresentDue(loop_->Speed().StepDelay(), StepTimerPending()))
        PresentHeldDrawing();
}

void AiFrame::OnKeyDown(int key, bool autoRepeat) {
    ModeFrame::OnKeyDown(key, autoRepeat);
    if (key == WXK_ESCAPE)
        StopAi();
}

// ---- Timer 10 ------------------------------------------------------------------------------

void AiFrame::ArmStepTimer(std::int32_t ms) {
    if (closeAccepted_)
        return;
    const unsigned generation = ++armGeneration_;
    armPending_ = true;
    if (stepDepth_ == 0)
        runStarting_ = true; // not a step's next tick: a run starts at its first tick
    const unsigned period = ms > 0 ? static_cast<unsigned>(ms) : 1u;
    // Queued behind the events already waiting (the player's input, the paints of this
    // step), so that instant steps never starve the window.
    CallAfter([this, generation, period] {
        if (!armPending_ || generation != armGeneration_)
            return;
        armPending_ = false;
        StartFrameTimer(kStepTimer, period);
    });
}

void AiFrame::KillStepTimer() {
    CancelStepTimer();
    runStarting_ = false;
    // No step follows to show what the last ones drew.
    PresentHeldDrawing();
}

void AiFrame::CancelStepTimer() {
    ++armGeneration_;
    armPending_ = false;
    StopFrameTimer(kStepTimer);
}

// ---- The A/I menu ------------------------------------------------------------------------

void AiFrame::OnSideCommand(wxCommandEvent& e) {
    const int item = e.GetId() - kFirstSideItem;
    const std::int32_t side = item / 3;
    StartRun(
        [&] { loop_->ChangeSide(side, kSettings[item % 3], MayChangeAi(side), TestSwitch()); });
    RedrawSelectedHex();
}

void AiFrame::OnFastAiProcessing(wxCommandEvent&) {
    loop_->ToggleFastProcessing();
}

void AiFrame::OnActivateAi(wxCommandEvent&) {
    if (IsReplaying()) {
        loop_->ActivateAi(true); // refused with its own message
        return;
    }
    // The remote side's weapons are not this machine's to fire.
    if (!LocalSideMayAct()) {
        ShowMessage("Invalid command while under Remote Control");
        return;
    }
    ClearTargetMarks();
    StartRun([&] { loop_->ActivateAi(false); });
}

void AiFrame::OnSpeedCommand(wxCommandEvent& e) {
    switch (e.GetId()) {
    case kSpeedFastest:
        loop_->SpeedFastest();
        break;
    case kSpeedFaster:
        loop_->SpeedFaster();
        break;
    case kSpeedNormal:
        loop_->SpeedNormal();
        break;
    case kSpeedSlower:
        loop_->SpeedSlower();
        break;
    default:
        break;
    }
}

void AiFrame::OnUpdateAiMenu(wxUpdateUIEvent& e) {
    const int id = e.GetId();
    e.Enable(true);
    if (id >= kFirstSideItem && id <= kLastSideItem) {
        const int item = id - kFirstSideItem;
        e.Check(loop_->SettingOf(item / 3) == kSettings[item % 3]);
    } else if (id == kFastAiProcessing) {
        e.Check(loop_->Speed().IsFast());
    }
}
