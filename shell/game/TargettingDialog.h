#pragma once
// The modeless window of a pending support mission: the support unit's picture, its
// weapon (combo box 1012) and load (1013) while the player right-clicks the target hex on
// the map. Shown by ShowForSupport in the screen's bottom-right corner; Hide drops the
// mission; Cancel (the button, Esc or the close box) drops it too and calls the cancel
// callback, which restores the frame's move/fire mode.

#include <wx/dialog.h>

#include <cstdint>
#include <memory>

#include "common/HexPos.h"
#include "common/MemberCallback.h"
#include "platform/Rect.h"

class ScenarioState;
class TargettingPicture;
class UnitNode;
class wxChoice;
class wxPanel;

class TargettingDialog : public wxDialog {
public:
    static constexpr int kWeapons = 1012;
    static constexpr int kLoads = 1013;
    static constexpr int kHelp = 9;
    static constexpr const char* kCaption = "Targetting Dialog";

    // Created hidden; the callback (owned, may be null) runs after a cancel.
    TargettingDialog(wxWindow* parent, std::unique_ptr<MemberCallback> cancelCallback);
    ~TargettingDialog() override;

    // Takes the mission, fills both lists and shows the window at (screen width - 520,
    // screen height - 360) of the display's size (the screen size set, when set), moved up
    // and left as far as it needs to stay whole on the screen.
    void ShowForSupport(ScenarioState& battle, const UnitNode* unit, std::int32_t count,
                        std::int32_t hexX, std::int32_t hexY);
    // No mission, no hex, the window hidden.
    bool Hide();
    // The cancel: no mission, then the callback, then hidden.
    void CancelMission();

    bool HasMission() const { return unit_ != nullptr; }
    const UnitNode* SupportUnit() const { return unit_; }
    std::int32_t Count() const { return count_; }
    HexPos LeaderHex() const { return hex_; }
    // The rows of the lists as the rules take them (0 when a list is empty).
    std::int32_t WeaponRow() const { return weaponRow_; }
    std::int32_t LoadRow() const { return loadRow_; }

    wxChoice* Weapons() const { return weapons_; }
    wxChoice* Loads() const { return loads_; }
    wxPanel* PictureArea() const { return picture_; }
    // Replaces the display's size (tests).
    void SetScreenSize(Size size) { screen_ = size; }

private:
    void FillWeapons();
    void FillLoads();
    void OnPaintPicture(wxPaintEvent& e);
    void OnButton(wxCommandEvent& e);
    void OnClose(wxCloseEvent& e);

    std::unique_ptr<TargettingPicture> pictures_;
    std::unique_ptr<MemberCallback> cancelCallback_;
    ScenarioState* battle_ = nullptr;
    const UnitNode* unit_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t weaponRow_ = 0;
    std::int32_t loadRow_ = 0;
    HexPos hex_;
    Size screen_{0, 0};
    wxPanel* picture_ = nullptr;
    wxChoice* weapons_ = nullptr;
    wxChoice* loads_ = nullptr;
};
