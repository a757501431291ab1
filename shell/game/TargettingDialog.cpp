/*
 * Shows a support mission's picture with its weapon and load lists, in a window opened with Show
 * rather than a modal loop. ShowForSupport stores the mission, fills the lists, then sizes and
 * places the window; choosing a weapon refills the loads, and painting composes the picture from
 * the stored mission. Hide and CancelMission clear the unit and battle pointers, and the fill and
 * paint code takes null as no mission. Cancel, Esc and the close box lead to CancelMission, which
 * informs the owner through a callback.
 */
#include "shell/game/TargettingDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "common/GameTables.h"
#include "common/ScenarioState.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "platform/Surface.h"
#include "shell/DialogPlacement.h"
#include "shell/TargettingPicture.h"
#include "shell/UnitCommandRows.h"
#include "shell/wx/CancelButtonMeansCancel.h"
#include "shell/wx/HelpBook.h"

namespace {

// The picture area in dialog units: the rectangles of the picture lie inside it.
constexpr int kPictureWidth = 236, kPictureHeight = 160;

// wxImage holds packed RGB bytes row by row from the top, so with y outside and x inside one
// pointer runs through the buffer: a 2 x 2 surface writes 12 bytes in order.
wxBitmap ToBitmap(const Surface& s) {
    wxImage img(s.Width(), s.Height());
    unsigned char* out = img.GetData();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Colour p = s.Pixel(x, y);
            *out++ = RedOf(p);
            *out++ = GreenOf(p);
            *out++ = BlueOf(p);
        }
    return wxBitmap(img);
}

} // namespace

TargettingDialog::TargettingDialog(wxWindow* parent, std::unique_ptr<MemberCallback> cancelCallback)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX),
      pictures_(std::make_unique<TargettingPicture>()), cancelCallback_(std::move(cancelCallback)) {
    picture_ = new wxPanel(this, wxID_ANY, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(kPictureWidth, kPictureHeight)));
    // The system no longer erases this panel before painting, so OnPaintPicture must cover all of
    // it.
    picture_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    picture_->Bind(wxEVT_PAINT, &TargettingDialog::OnPaintPicture, this);
    weapons_ = new wxChoice(this, kWeapons, wxDefaultPosition, wxSize(200, -1));
    loads_ = new wxChoice(this, kLoads, wxDefaultPosition, wxSize(200, -1));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(picture_, 0);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(weapons_, 1, wxALL, 4);
    lists->Add(loads_, 1, wxALL, 4);
    top->Add(lists, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(cancel, 0, wxALL, 4);
    row->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    top->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    weapons_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // Set before FillLoads, which picks the weapon by this row.
        weaponRow_ = SupportRow(weapons_->GetSelection());
        FillLoads();
        picture_->Refresh();
    });
    loads_->Bind(wxEVT_CHOICE,
                 [this](wxCommandEvent&) { loadRow_ = SupportRow(loads_->GetSelection()); });
    // The button (and Esc, which clicks it) drops the mission rather than ending a modal loop.
    CancelButtonMeansCancel(*cancel, [this] { CancelMission(); });
    Bind(wxEVT_BUTTON, &TargettingDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &TargettingDialog::OnClose, this);
}

TargettingDialog::~TargettingDialog() = default;

// The battle and unit are kept by address and read again at each repaint, so they must live until
// Hide or CancelMission. A null unit leaves both lists empty and the picture area at its previous
// size.
void TargettingDialog::ShowForSupport(ScenarioState& battle, const UnitNode* unit,
                                      std::int32_t count, std::int32_t hexX, std::int32_t hexY) {
    battle_ = &battle;
    unit_ = unit;
    count_ = count;
    hex_ = HexPos(hexX, hexY);
    FillWeapons();
    // The picture area fits the unit's picture, so that no empty band stands between the
    // picture and the lists.
    if (unit) {
        const Size used = pictures_->UsedArea(*unit);
        picture_->SetMinSize(ConvertDialogToPixels(wxSize(used.width, used.height)));
        picture_->SetSize(picture_->GetMinSize());
        // Refits the window around the panel's new minimum and replaces the window's own minimum,
        // so a smaller picture than the last one can shrink it.
        GetSizer()->SetSizeHints(this);
        Layout();
    }
    Size screen = screen_;
    // A positive size in screen_ takes precedence; otherwise the display showing the parent is
    // measured, or display 0 if the parent is on none.
    if (screen.width <= 0 || screen.height <= 0) {
        const int index = wxDisplay::GetFromWindow(GetParent());
        const wxRect r =
            wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
        screen = Size{r.width, r.height};
    }
    // In the screen's bottom-right corner, and whole: the buttons below the picture must
    // not fall off the screen.
    const wxSize size = GetSize();
    // The position depends on the window's final size, so this has to follow the layout above.
    const Point at = PlaceInScreenCorner(screen, Size{size.x, size.y});
    Move(at.x, at.y);
    Show();
    // If the window is already visible with another mission, Show changes nothing and the repaint
    // must be asked for.
    picture_->Refresh();
}

// Drops the mission without invoking the callback, unlike CancelMission. The lists keep their old
// rows until the next ShowForSupport.
bool TargettingDialog::Hide() {
    unit_ = nullptr;
    battle_ = nullptr;
    hex_ = HexPos();
    return wxDialog::Hide();
}

void TargettingDialog::CancelMission() {
    hex_ = HexPos();
    unit_ = nullptr;
    battle_ = nullptr;
    // The mission is cleared by now, so a callback that looks at this dialog finds none.
    if (cancelCallback_)
        cancelCallback_->Invoke();
    wxDialog::Hide();
}

void TargettingDialog::FillWeapons() {
    weapons_->Clear();
    // SetSelection sends no wxEVT_CHOICE, so the row has to be reset by hand to match the first
    // item selected below.
    weaponRow_ = 0;
    if (unit_) {
        for (const WeaponRecord* w : SupportWeapons(*unit_))
            weapons_->Append(wxString::FromUTF8(w->name.c_str()));
    }
    if (weapons_->GetCount() > 0)
        weapons_->SetSelection(0);
    // Helicopter support shows its weapons but locks the list on the first one; FillLoads does the
    // same for the loads.
    weapons_->Enable(!unit_ || !IsHelicopterSupport(*unit_));
    FillLoads();
}

void TargettingDialog::FillLoads() {
    loads_->Clear();
    loadRow_ = 0;
    if (unit_ && battle_) {
        const std::vector<const WeaponRecord*> weapons = SupportWeapons(*unit_);
        // A unit without weapons fails this test, as row 0 is not below 0, and the load list stays
        // empty.
        if (weaponRow_ < static_cast<std::int32_t>(weapons.size())) {
            // An answer other than 1 counts as side 0, so the allowance index is 0 or 1.
            const int side = NationSide(unit_->Nation()) == 1 ? 1 : 0;
            for (const LoadRecord& l : weapons[static_cast<std::size_t>(weaponRow_)]->loads)
                loads_->Append(wxString::FromUTF8(
                    TargettingLoadRowText(*unit_, l, battle_->smokeAllowance[side],
                                          battle_->illuminationAllowance[side])));
        }
    }
    if (loads_->GetCount() > 0)
        loads_->SetSelection(0);
    loads_->Enable(!unit_ || !IsHelicopterSupport(*unit_));
}

void TargettingDialog::OnPaintPicture(wxPaintEvent&) {
    // wxWidgets requires a wxPaintDC in a paint handler even when nothing is drawn, so it comes
    // before the early return.
    wxPaintDC dc(picture_);
    const wxSize size = picture_->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    const wxColour bg = GetBackgroundColour();
    // Starting in the dialog's colour lets the undrawn parts blend in and leaves a plain panel
    // when there is no mission.
    Surface s(size.x, size.y, Rgb(bg.Red(), bg.Green(), bg.Blue()));
    if (unit_ && battle_) {
        // Four by eight dialog units make one base cell, so this conversion yields the font's
        // scale: with a base of 6 x 13 pixels, a width of 236 units is 236 * 6 / 4 = 354 pixels.
        const wxSize base = ConvertDialogToPixels(wxSize(4, 8));
        const int side = NationSide(unit_->Nation()) == 1 ? 1 : 0;
        pictures_->Compose(s, DialogScale{base.x, base.y}, *unit_, side, hex_.x, hex_.y,
                           battle_->FixedScatterDirection().IndexOf());
    }
    dc.DrawBitmap(ToBitmap(s), 0, 0);
}

void TargettingDialog::OnButton(wxCommandEvent& e) {
    if (e.GetId() == kHelp)
        HelpBook::ShowKeyword(kCaption);
    else
        e.Skip();
}

void TargettingDialog::OnClose(wxCloseEvent& e) {
    // A close that can be refused, as from the close box, cancels the mission and only hides the
    // window, so it can be shown again. A forced close goes to the default handling without the
    // callback.
    if (e.CanVeto()) {
        e.Veto();
        CancelMission();
        return;
    }
    e.Skip();
}
