/*
 * Binds the controls of a modal dialog to an OrgUnitDialogState: the handlers pass the user's
 * choice to the state, then show what the state answers. A new nation, category or type goes
 * through Refresh, which renews the picture range, the qualities, the enabling and the preview;
 * the other handlers update only what they touch. Name and strength have no handler, so their text
 * reaches the state in Collect, which has to run while the dialog still exists. The preview is
 * drawn into an off-screen bitmap that the paint handler copies to the panel.
 */
#include "obed/wx/OrgUnitDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "obed/UnitPictureCatalog.h"
#include "obed/wx/DialogControls.h"
#include "platform/wx/WxFileNames.h"
#include "shell/wx/HelpBook.h"

OrgUnitDialog::OrgUnitDialog(wxWindow* parent, OrgUnitDialogState state, const wxBitmap& sheet)
    : wxDialog(parent, wxID_ANY, kCaption), state_(std::move(state)), sheet_(sheet) {
    Build();
    Centre();
}

void OrgUnitDialog::Build() {
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    nation_ = new wxChoice(this, kNation);
    category_ = new wxChoice(this, kCategory);
    name_ = new wxTextCtrl(this, kName, wxString::FromUTF8(state_.Name().str()));
    name_->SetMaxLength(255);
    strength_ = new wxTextCtrl(this, kStrength, wxString::Format("%d", state_.Strength()));
    quality_ = new wxChoice(this, kQuality);
    type_ = new wxChoice(this, kType);
    weapon_ = new wxChoice(this, kWeapon);
    vehicle_ = new wxChoice(this, kVehicle);
    AddRow(this, grid, "Nation", nation_);
    AddRow(this, grid, "Category", category_);
    AddRow(this, grid, "Name", name_);
    AddRow(this, grid, "Strength", strength_);
    AddRow(this, grid, "Quality", quality_);
    AddRow(this, grid, "Type", type_);
    AddRow(this, grid, "Weapon", weapon_);
    AddRow(this, grid, "Vehicle", vehicle_);

    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    preview_ = new wxPanel(this, kPreview, wxDefaultPosition,
                           wxSize(UnitPictureCatalog::kTileWidth, UnitPictureCatalog::kTileHeight),
                           wxBORDER_SUNKEN);
    // The size given to the constructor includes the sunken border; this minimum keeps a whole
    // tile visible inside it.
    preview_->SetMinClientSize(
        wxSize(UnitPictureCatalog::kTileWidth, UnitPictureCatalog::kTileHeight));
    // wxAutoBufferedPaintDC in OnPreviewPaint requires this style; it also stops the background
    // being erased before each paint, which would flicker.
    preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    picture_ = new wxSpinButton(this, kPicture, wxDefaultPosition, wxDefaultSize,
                                wxSP_VERTICAL | wxSP_WRAP);
    pictureSet_ = new wxButton(this, kPictureSet, "Type");
    auto* pictureLabel = new wxBoxSizer(wxVERTICAL);
    pictureLabel->Add(new wxStaticText(this, wxID_ANY, "Picture"));
    pictureLabel->Add(pictureSet_, 0, wxTOP, 6);
    pictureRow->Add(pictureLabel, 0, wxRIGHT, 8);
    pictureRow->Add(preview_, 0);
    pictureRow->Add(picture_, 0, wxEXPAND | wxLEFT, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    ok_ = new wxButton(this, wxID_OK, "OK");
    buttons->Add(ok_);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxLEFT, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(pictureRow, 0, wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);

    // The quality list is not filled here, because Refresh at the end of Build does it and does it
    // again after each selection.
    FillChoice(nation_, state_.Nations(), state_.NationSelection());
    FillChoice(category_, state_.Categories(), state_.CategorySelection());
    FillChoice(type_, state_.Types(), state_.TypeSelection());
    FillChoice(weapon_, state_.Weapons(), state_.WeaponSelection());
    FillChoice(vehicle_, state_.Vehicles(), state_.VehicleSelection());

    for (int id : {int(kNation), int(kCategory), int(kType)})
        Bind(wxEVT_CHOICE, &OrgUnitDialog::OnSelection, this, id);
    Bind(wxEVT_CHOICE, &OrgUnitDialog::OnRecord, this, kWeapon);
    Bind(wxEVT_CHOICE, &OrgUnitDialog::OnRecord, this, kVehicle);
    Bind(wxEVT_CHOICE, &OrgUnitDialog::OnQuality, this, kQuality);
    Bind(wxEVT_SPIN, &OrgUnitDialog::OnSpin, this, kPicture);
    Bind(wxEVT_BUTTON, &OrgUnitDialog::OnPictureSet, this, kPictureSet);
    Bind(wxEVT_BUTTON, &OrgUnitDialog::OnHelp, this, wxID_HELP);
    // Paint events do not travel up to the parent window, so this one is bound on the panel
    // itself.
    preview_->Bind(wxEVT_PAINT, &OrgUnitDialog::OnPreviewPaint, this);
    Refresh();
}

// Hides wxWindow::Refresh: a plain Refresh() in this class means this method, while
// preview_->Refresh() is still the window's request to repaint. The range is set before the value,
// as a value outside the old range could be clamped. With 12 pictures the range is 0..11.
void OrgUnitDialog::Refresh() {
    // An empty catalogue leaves the range 0..0 and the control disabled.
    picture_->SetRange(0, std::max(state_.PictureCount() - 1, 0));
    // The state's picture can be negative; the arrows then stand at 0.
    picture_->SetValue(std::max(state_.Picture(), 0));
    FillChoice(quality_, state_.Qualities(), state_.QualitySelection());
    ApplyEnabling();
    pictureSet_->SetLabel(wxString::FromUTF8(state_.PictureSetText()));
    DrawPreview();
    preview_->Refresh();
}

// Changes no value and refills no list, so OnRecord can call it alone.
void OrgUnitDialog::ApplyEnabling() {
    const OrgUnitDialogState::Enabling e = state_.Enabled();
    nation_->Enable(e.nation);
    category_->Enable(e.category);
    type_->Enable(e.type);
    name_->Enable(e.name);
    strength_->Enable(e.strength);
    quality_->Enable(e.quality);
    picture_->Enable(e.picture);
    weapon_->Enable(e.weapon);
    vehicle_->Enable(e.vehicle);
    pictureSet_->Enable(e.pictureSet);
    ok_->Enable(e.ok);
}

// Nation and category are looked up with the state's own lists, but the type goes over as its
// plain index, which is -1 when nothing is selected.
void OrgUnitDialog::OnSelection(wxCommandEvent&) {
    state_.SelectionChanged(SelectedData(nation_, state_.Nations()),
                            SelectedData(category_, state_.Categories()), type_->GetSelection());
    Refresh();
}

// Serves both lists and sends both selections, whichever one changed. Only the enabling is renewed
// afterwards.
void OrgUnitDialog::OnRecord(wxCommandEvent&) {
    state_.SelectWeapon(weapon_->GetSelection());
    state_.SelectVehicle(vehicle_->GetSelection());
    ApplyEnabling();
}

// Stored at once, because Refresh refills the list from the state: a quality held only by the
// control would be lost at the next change of nation.
void OrgUnitDialog::OnQuality(wxCommandEvent&) {
    state_.SelectQuality(quality_->GetSelection());
}

// The state decides which picture follows, and it need not be the position the arrows reached. Its
// answer is written to both the control and the event, so that the next click goes on from the
// picture shown.
void OrgUnitDialog::OnSpin(wxSpinEvent& e) {
    const int p = state_.MovePicture(e.GetPosition());
    picture_->SetValue(p);
    e.SetPosition(p);
    DrawPreview();
    preview_->Refresh();
}

void OrgUnitDialog::OnPictureSet(wxCommandEvent&) {
    state_.StepPictureSet();
    picture_->SetValue(std::max(state_.Picture(), 0));
    pictureSet_->SetLabel(wxString::FromUTF8(state_.PictureSetText()));
    DrawPreview();
    preview_->Refresh();
}

void OrgUnitDialog::OnHelp(wxCommandEvent&) {
    HelpBook::ShowKeyword(kCaption);
}

void OrgUnitDialog::DrawPreview() {
    const int w = UnitPictureCatalog::kTileWidth, h = UnitPictureCatalog::kTileHeight;
    previewImage_ = wxBitmap(w, h, 24);
    wxMemoryDC dc(previewImage_);
    const bool portrait = state_.ShowsPortrait() && sheet_.IsOk();
    // The dialog's own colour lies behind a portrait, so the masked parts of the tile blend into
    // the face; grey stands for no portrait.
    dc.SetBackground(wxBrush(portrait ? GetBackgroundColour() : wxColour(128, 128, 128)));
    dc.Clear();
    if (portrait) {
        const int p = state_.Picture();
        // Tiles run left to right, then down: picture kColumns + 2 lies in column 2 of row 1.
        // GetRight and GetBottom are inclusive, so a tile ending exactly at the sheet's edge still
        // passes the test below.
        const wxRect tile((p % UnitPictureCatalog::kColumns) * w,
                          (p / UnitPictureCatalog::kColumns) * h, w, h);
        // A picture beyond the sheet stays grey.
        if (tile.GetRight() < sheet_.GetWidth() && tile.GetBottom() < sheet_.GetHeight())
            dc.DrawBitmap(sheet_.GetSubBitmap(tile), 0, 0, true);
    }
    // Releases the bitmap, which must not stay selected in this DC when the paint handler draws
    // it.
    dc.SelectObject(wxNullBitmap);
}

// Testing for the file first keeps wxImage from logging an error about a missing one; the error
// code overload does not throw.
wxBitmap OrgUnitDialog::LoadSheet(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return wxBitmap();
    wxImage image;
    if (!image.LoadFile(FileNameToWx(path), wxBITMAP_TYPE_BMP))
        return wxBitmap();
    // Set before the conversion, which turns the mask colour into the bitmap's mask; DrawPreview
    // draws with that mask.
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
}

// A paint handler has to create its paint DC even if it draws little. The image exists by the
// first paint, since Build ends in Refresh.
void OrgUnitDialog::OnPreviewPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(preview_);
    dc.DrawBitmap(previewImage_, 0, 0);
}

// The strength is passed on as text, leaving its interpretation to the state.
UnitChoice OrgUnitDialog::Collect() {
    state_.SetName(name_->GetValue().utf8_string());
    state_.SetStrengthText(strength_->GetValue().utf8_string());
    state_.SelectQuality(quality_->GetSelection());
    state_.SelectWeapon(weapon_->GetSelection());
    state_.SelectVehicle(vehicle_->GetSelection());
    return state_.Collect();
}
