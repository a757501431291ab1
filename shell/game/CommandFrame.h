#pragma once
// Orders: the Command and Leader menus, the keypad moves and the road of every order into
// the rules. Each order reads the selection (the hot spot and the unit panel's selected
// entries as 1-based stack positions), checks that the local player commands it, calls the
// rule's command (an empty text is success, any other text the refusal shown on the
// message line), and on success refreshes the panel and the map, plays the sound,
// broadcasts the change and lets mines and opportunity fire answer a move.
//
// The layer owns the targetting dialog that holds a pending support mission between the
// support dialog's Target and the right click on the map that fires it.

#include <functional>
#include <memory>
#include <vector>

#include "common/HexPos.h"
#include "shell/game/TurnFrame.h"

class TargettingDialog;

class CommandFrame : public TurnFrame {
public:
    // Command menu.
    static constexpr int kUnload = 301;
    static constexpr int kLoad = 302;
    static constexpr int kTurnClockwise = 303;
    static constexpr int kTurnCounterclockwise = 304;
    static constexpr int kToggleGround = 305;
    static constexpr int kSelectLoad = 306;
    static constexpr int kToggleHoldFire = 307;
    static constexpr int kRemoveFromMap = 308;
    static constexpr int kUndoMove = 309;
    // Leader menu; 403 only by its key.
    static constexpr int kRally = 401;
    static constexpr int kSupport = 402;
    static constexpr int kBerserkCharge = 403;
    // Keypad moves SW, S, SE, NW, N, NE.
    static constexpr int kFirstKeypadMove = 1601;
    static constexpr int kLastKeypadMove = 1606;
    // The pause after a rally's count is shown.
    static constexpr unsigned kRallyPauseMs = 1000;

    explicit CommandFrame(SettingsStore& settings);
    ~CommandFrame() override;

    // Frame-level operations: a panel refresh abandons a pending mission.
    void RefreshPanels() override;
    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;
    void ResetView() override;
    bool OnBattleLoaded() override;
    // Drops the pending support mission; the file layer calls it before a scenario start
    // or a read replaces the order of battle the mission points into.
    void AbandonSupportMission();

    // ---- What the map's right click and drag end order ------------------------------------
    void FireOrder(int x, int y);
    void MoveTo(int x, int y);
    void MoveAlongPath(int x, int y);
    void FireSupportAtTarget(int x, int y);
    // One step of a move into the adjacent (x, y); true when neither mines nor opportunity
    // fire answered it (and it was not refused).
    bool MoveStep(int x, int y, bool tunnelsAllowed);

    TargettingDialog* Targetting() const { return targetting_; }
    bool SupportPending() const;

    // The panel's selection as 1-based stack positions (at most 128) in an array with room
    // for the whole stack of the panel's hex, which the rules may complete in place.
    struct Selection {
        HexPos hex;
        std::vector<int> positions;
        int count = 0;
        int* Data() { return positions.data(); }
        std::vector<int> Used() const { return {positions.begin(), positions.begin() + count}; }
    };
    Selection ReadSelection() const;
    // The panel shows the hex with the 1-based positions selected.
    void SelectPositions(int x, int y, const int* positions, int count);

protected:
    int OnCreate() override;
    // The refusal when the selection is not the local player's; false when refused.
    bool CheckCommandable(Selection& s);

private:
    void OnUnload(wxCommandEvent& e);
    void OnLoad(wxCommandEvent& e);
    void OnTurn(wxCommandEvent& e);
    void OnToggleGround(wxCommandEvent& e);
    void OnSelectLoad(wxCommandEvent& e);
    void OnToggleHoldFire(wxCommandEvent& e);
    void OnRemoveFromMap(wxCommandEvent& e);
    void OnUndoMove(wxCommandEvent& e);
    void OnRally(wxCommandEvent& e);
    void OnSupport(wxCommandEvent& e);
    void OnBerserkCharge(wxCommandEvent& e);
    void OnKeypadMove(wxCommandEvent& e);

    void FireAt(Selection& s, HexPos target);
    int OnSupportCancelled();
    // After a refusal by the hex's owner or remote control; shows it and answers false.
    bool Refused(const char* text);

    TargettingDialog* targetting_ = nullptr; // a child window, destroyed with the layer's windows

    wxDECLARE_EVENT_TABLE();
};
