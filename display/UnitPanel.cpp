/*
 * Shows the stack of one map hex as a row of cards, followed by a hex pane and two shift buttons,
 * and keeps the selection among its units. ShowHexSelection sets the hex, chooses the first card,
 * fills the selection list and refreshes. Positions in stackList_ are stack positions; shown_
 * lists the stack positions of the known units, and firstShown_ is an index into shown_. Layout
 * collects these again at each drawing and records the cards it drew, and clicks are matched
 * against that record by unit serial. Refresh draws and then reports the selection, or notes both
 * for FlushDrawing while drawing is deferred.
 */
#include "display/UnitPanel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "display/TerrainView.h"
#include "display/UnitPanelPictures.h"
#include "rules/FireCheck.h"

UnitPanel::UnitPanel(const FireCheck& battle)
    : DirectDrawWindow(0, 0), battle_(battle), pictures_(std::make_unique<Pictures>()) {
    // The game's special-charge name is an application-wide text (empty in this game).
    std::string word = " " + ProgramSettings::Current().chargeName.str() + " ";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold for accented letters.
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    specialChargeWord_ = word;
}

// Defined here, where Pictures is a complete type, because the unique_ptr needs that to delete it.
UnitPanel::~UnitPanel() = default;

int UnitPanel::OnCreate() {
    if (DirectDrawWindow::OnCreate() < 0)
        return -1;
    // The strip never scrolls: its shift buttons move the cards.
    ShowScrollBars(false);
    TakeSymbolSheet();
    stackList_.Clear();
    LoadPictures();
    return 0;
}

// Asks the source afresh on creation and on each Reset; with no source set the sheet is null.
void UnitPanel::TakeSymbolSheet() {
    symbolSheet_ = symbolSource_ ? symbolSource_() : nullptr;
}

// ---- Pictures -----------------------------------------------------------------------------

std::unique_ptr<BitmapSurface> UnitPanel::LoadPicture(const std::string& name, bool keyed,
                                                      bool onlyWhenPresent) {
    // Sought as the map view seeks its sheets.
    const std::optional<std::string> found = TerrainView::FindArtFile(name);
    // An optional picture that is not found gives null, while a required one gives an object that
    // may be empty. Users therefore test both the pointer and Exists().
    if (!found && onlyWhenPresent)
        return nullptr;
    auto picture = std::make_unique<BitmapSurface>();
    // A missing file shows its failure and leaves the picture empty.
    if (picture->Load(found ? *found : name) && keyed)
        picture->SetColourKeyFromFirstPixel();
    return picture;
}

void UnitPanel::LoadPictures() {
    Pictures& p = *pictures_;
    // Drops the old pictures and sizes before loading, so nothing from an earlier load remains
    // where a file is now absent.
    p = Pictures{};
    p.units = LoadPicture("Info/Units.bmp", true, false);
    p.unitsAlt = LoadPicture("Info/UnitsAlt.bmp", true, true);
    p.weapons = LoadPicture("Info/Weapons.bmp", true, false);
    p.misc = LoadPicture("Info/Misc.bmp", true, false);
    p.guns = LoadPicture("Info/Guns.bmp", true, false);
    p.heavyWeapons = LoadPicture("Info/HvyWeapons.bmp", true, false);
    p.vehicleWeapons = LoadPicture("Info/VehWeapons.bmp", true, false);
    p.vehicles = LoadPicture("Info/Vehicles.bmp", true, false);
    p.hexPane = LoadPicture("Info/TerrainH.bmp", false, false);
    p.blankBox = LoadPicture("Info/BlankboxH.bmp", false, false);
    static const char* const kBoxFiles[4] = {"/Unitbox.bmp", "/Leaderbox.bmp", "/Weaponbox.bmp",
                                             "/VehicleBox.bmp"};
    for (int nation = 0; nation < kNationCount; ++nation)
        for (int kind = 0; kind < 4; ++kind) {
            auto box =
                LoadPicture(std::string(NationKeyword(nation)) + kBoxFiles[kind], false, true);
            // A card is half as wide as its sheet: a 240 by 150 sheet gives a card of 120 by 150.
            // The size is kept per kind and not per nation, so the last nation with a sheet sets
            // it, and the sheets of one kind need equal sizes.
            if (box && box->Exists())
                p.boxSize[kind] = {box->Width() / 2, box->Height()};
            p.boxes[kind][nation] = std::move(box);
        }
    p.namePlate = LoadPicture("Info/UnitName.bmp", false, false);
    p.weaponNamePlate = LoadPicture("Info/WeaponName.bmp", false, false);
    p.wreckBox = LoadPicture("Info/WreckBox.bmp", false, false);
    static const char* const kShiftFiles[6] = {"Info/ShiftLeftU.bmp",  "Info/ShiftLeftD.bmp",
                                               "Info/ShiftLeftX.bmp",  "Info/ShiftRightU.bmp",
                                               "Info/ShiftRightD.bmp", "Info/ShiftRightX.bmp"};
    for (int i = 0; i < 6; ++i)
        p.shift[i] = LoadPicture(kShiftFiles[i], false, false);
}

// Gives null for a nation out of range or without a sheet. The kind is not checked and must be 0
// to 3.
const BitmapSurface* UnitPanel::NationBox(int kind, std::int32_t nation) const {
    if (nation < 0 || nation >= kNationCount)
        return nullptr;
    const BitmapSurface* box = pictures_->boxes[kind][nation].get();
    return box && box->Exists() ? box : nullptr;
}

// The whole cell must lie on the sheet: on one 100 wide, a cell 20 wide is drawn from 80 but not
// from 81.
void UnitPanel::DrawPicture(const BitmapSurface* sheet, Point at, Size size, Point source) {
    if (!sheet || !sheet->Exists() || size.width <= 0 || size.height <= 0)
        return;
    // A cell outside the sheet (a picture number out of range) draws nothing.
    if (source.x < 0 || source.y < 0 || source.x + size.width > sheet->Width() ||
        source.y + size.height > sheet->Height())
        return;
    BlitToBufferAt(Rect::FromSize(at.x, at.y, size.width, size.height), *sheet, source,
                   BlitFlags::SourceColourKey, false);
}

// ---- The shown hex ------------------------------------------------------------------------

bool UnitPanel::OnMapHex() const {
    return battle_.ScenarioState::OnMap(hexX_, hexY_);
}

bool UnitPanel::HexListsUnits() const {
    return OnMapHex() &&
           (battle_.HexShowsUnits(hexX_, hexY_) || battle_.HexHasFlyingAircraft(hexX_, hexY_));
}

int UnitPanel::StackSize() const {
    return OnMapHex() ? static_cast<int>(battle_.StackAt(hexX_, hexY_).Count()) : 0;
}

// Walks the list from its head, so the cost grows with the index. In a stack of three, index 2
// gives the last node and 3 gives null.
const UnitPanel::Node* UnitPanel::StackNode(int index) const {
    if (!OnMapHex() || index < 0)
        return nullptr;
    const Node* n = battle_.StackAt(hexX_, hexY_).Head();
    for (; n && index > 0; --index)
        n = n->next;
    return n;
}

// Fills two parallel lists: entry k of shown_ is the stack position of the node in shownNodes_[k].
// The nodes belong to the battle's stack, so the lists must be collected again before use once the
// battle may have changed. The clamp at the end keeps firstShown_ usable: 4 with three units left
// becomes 2, and with none left 0.
void UnitPanel::CollectShownUnits() {
    shown_.clear();
    shownNodes_.clear();
    if (!OnMapHex())
        return;
    int i = 0;
    for (const Node* n = battle_.StackAt(hexX_, hexY_).Head(); n; n = n->next, ++i)
        if (battle_.IsUnitKnown(n, hexX_, hexY_)) {
            shown_.push_back(i);
            shownNodes_.push_back(n);
        }
    // The stack may have changed since the first card was chosen.
    firstShown_ = std::clamp(firstShown_, 0, std::max(0, static_cast<int>(shown_.size()) - 1));
}

bool UnitPanel::IsSingleUseWeapon(const Node* unit) const {
    if (!unit || !unit->value.type || unit->value.type->Kind() != OobKind::kWeapon)
        return false;
    const WeaponRecord* r = unit->value.type->WeaponRecord();
    return r && r->HasFlag(WeaponFlags::kSingleUse);
}

// Widths depend on the kind of box, so a card's place in the row is found by adding up the widths
// before it, not by multiplying.
int UnitPanel::CardWidth(const Node* unit) const {
    return pictures_->boxSize[CardBoxKind(unit)].width;
}

void UnitPanel::ChooseFirstCard() {
    CollectShownUnits();
    firstShown_ = 0;
    const int width = ClientSize().width;
    const int pane = pictures_->hexPane ? pictures_->hexPane->Width() : 0;
    const int last = static_cast<int>(shown_.size()) - 1;
    // Leading weapon cards are scrolled out while the rest does not fit; the last shown
    // card always stays.
    while (firstShown_ < last) {
        int sum = 0;
        for (int k = firstShown_; k <= last; ++k)
            sum += CardWidth(shownNodes_[k]);
        // With a width of 800, a pane of 200 and cards of 250, 200 and 200, the row needs 850. If
        // the first card is a weapon it is scrolled out, and the remaining 600 fits.
        if (sum + pane <= width)
            break;
        // The first card that is not a weapon stops the scrolling, even if the row is still too
        // wide; Layout then counts the rest as hidden on the right.
        const Node* first = shownNodes_[firstShown_];
        if (!first || first->value.type->Kind() != OobKind::kWeapon)
            break;
        ++firstShown_;
    }
}

// Adds an entry for each unit of the stack, known or not, so that a list position is also the
// stack position StackNode expects. Rebuilding the list drops the old selection, and the given
// indexes are then selected.
void UnitPanel::FillStackList(const int* indexes, int count) {
    stackList_.Clear();
    if (!HexListsUnits())
        return;
    for (const PlacedUnit& u : battle_.StackAt(hexX_, hexY_))
        stackList_.Add(u.type ? u.type->Name().str() : std::string());
    for (int k = 0; k < count && indexes; ++k) {
        // An index of -1 means the last entry. On an empty list it stays -1, which
        // SelectStackEntry ignores.
        const int index = indexes[k] == -1 ? stackList_.Count() - 1 : indexes[k];
        SelectStackEntry(index, true);
    }
}

// Only selecting is refused for single-use weapons, and only while selectSingleUse_ is off.
// Deselecting goes through for them too.
void UnitPanel::SelectStackEntry(int index, bool selected) {
    if (index < 0 || index >= stackList_.Count())
        return;
    if (selected && !selectSingleUse_ && IsSingleUseWeapon(StackNode(index)))
        return;
    stackList_.SetSelected(index, selected);
}

void UnitPanel::ShowHex(std::int32_t x, std::int32_t y) {
    ShowHexSelection(x, y, nullptr, 0);
}

void UnitPanel::ShowHexSelection(std::int32_t x, std::int32_t y, const int* indexes, int count) {
    hexX_ = x;
    hexY_ = y;
    // The first card and the list must be settled before Refresh, which draws from both and lets
    // the callback read the new selection.
    ChooseFirstCard();
    FillStackList(indexes, count);
    Refresh();
}

// Runs over the whole stack, including cards scrolled out of the row.
void UnitPanel::SelectAllUnits() {
    for (int i = 0; i < stackList_.Count(); ++i)
        SelectStackEntry(i, true);
    Refresh();
}

void UnitPanel::CallSelectionCallback() {
    if (selectionCallback_)
        selectionCallback_->Invoke();
}

// While drawing is deferred, any number of calls leaves just two flags set, so the flush draws and
// reports once.
void UnitPanel::Refresh() {
    if (DrawingDeferred()) {
        redrawPending_ = callbackPending_ = true;
        return;
    }
    Redraw();
    CallSelectionCallback();
}

// Draws without reporting the selection, for changes that leave it alone, such as the detail view.
// When deferred it leaves the callback flag as it was.
void UnitPanel::Redraw() {
    if (DrawingDeferred()) {
        redrawPending_ = true;
        return;
    }
    Layout();
    PresentAll();
}

// Deferrals nest: from a depth of 2 the first call draws nothing and the second flushes. A call at
// depth 0 does nothing.
void UnitPanel::EndDeferredDrawing() {
    // What the flush asks in turn (the selection callback's redraws) is drawn at once.
    if (deferDepth_ > 0 && --deferDepth_ == 0)
        FlushDrawing();
}

void UnitPanel::FlushDrawing() {
    // Both flags are cleared before any work, so a request made during the drawing or the callback
    // is kept and not wiped out afterwards.
    const bool redraw = std::exchange(redrawPending_, false);
    const bool callback = std::exchange(callbackPending_, false);
    if (redraw) {
        Layout();
        PresentAll();
    }
    if (callback)
        CallSelectionCallback();
}

// Carries out what is pending, then lifts the deferral whatever its depth. The returned depth must
// be handed to ResumeDeferredDrawing to restore it.
int UnitPanel::SuspendDeferredDrawing() {
    FlushDrawing();
    return std::exchange(deferDepth_, 0);
}

void UnitPanel::ResumeDeferredDrawing(int depth) {
    FlushDrawing();
    deferDepth_ = depth;
}

void UnitPanel::OnSize(int width, int height) {
    DirectDrawWindow::OnSize(width, height);
    Layout();
}

// The frame's own selections take single-use weapons as given.
void UnitPanel::SelectEntry(int index) {
    // Adds to the present selection without clearing it, and reports the change without redrawing
    // the cards.
    stackList_.SetSelected(index, true);
    CallSelectionCallback();
}

void UnitPanel::SetSelection(const int* indexes, int count) {
    stackList_.ClearSelection();
    for (int k = 0; k < count && indexes; ++k)
        stackList_.SetSelected(indexes[k] == -1 ? stackList_.Count() - 1 : indexes[k], true);
    Refresh();
    CallSelectionCallback();
}

void UnitPanel::Reset() {
    hexX_ = 0;
    hexY_ = 0;
    firstShown_ = 0;
    stackList_.Clear();
    TakeSymbolSheet();
    Refresh();
}

// Turns selected positions into nodes of the present stack; a position past its end is left out.
// The nodes still belong to the battle.
void UnitPanel::GetSelectedUnits(PtrList<const Node>& out) const {
    for (int index : stackList_.SelectedIndexes())
        if (const Node* n = StackNode(index))
            out.Append(n);
}

// Serials stay meaningful when stack positions shift, so a selection can be taken here and put
// back later with SelectUnits.
std::vector<std::uint64_t> UnitPanel::SelectedSerials() const {
    std::vector<std::uint64_t> serials;
    for (int index : stackList_.SelectedIndexes())
        if (const Node* n = StackNode(index))
            serials.push_back(n->value.serial);
    return serials;
}

// Finds the present positions of the serials; those no longer in the hex are dropped. Since
// FillStackList does the selecting, single-use weapons are left out unless allowed.
void UnitPanel::SelectUnits(const std::vector<std::uint64_t>& serials) {
    std::vector<int> indexes;
    if (OnMapHex()) {
        int i = 0;
        for (const Node* n = battle_.StackAt(hexX_, hexY_).Head(); n; n = n->next, ++i)
            if (std::find(serials.begin(), serials.end(), n->value.serial) != serials.end())
                indexes.push_back(i);
    }
    FillStackList(indexes.data(), static_cast<int>(indexes.size()));
    Refresh();
}

void UnitPanel::ToggleCarriedSelection(int index, bool selected) {
    const Node* carrier = StackNode(index);
    if (!carrier)
        return;
    // The riders are the shown units right after the carrier that it can carry.
    const auto at = std::find(shown_.begin(), shown_.end(), index);
    if (at == shown_.end())
        return;
    // Stops at the first unit the carrier cannot take. With shown_ holding 0, 2, 3 and 5 and a
    // carrier at 2, it tries 3 and then 5; if 3 does not fit, 5 is not tried.
    for (auto k = at + 1; k != shown_.end(); ++k) {
        const Node* rider = shownNodes_[k - shown_.begin()];
        if (!rider || !CanCarry(carrier->value.type, rider->value.type))
            break;
        if (selected)
            SelectStackEntry(*k, true);
        else
            stackList_.SetSelected(*k, false);
    }
}

void UnitPanel::ScrollCardsLeft() {
    if (firstShown_ > 0)
        --firstShown_;
    Refresh();
}

void UnitPanel::ScrollCardsRight() {
    // The last shown card can become the first but cannot be scrolled out itself.
    if (firstShown_ + 1 < static_cast<int>(shown_.size()))
        ++firstShown_;
    Refresh();
}

// ---- Drawing ------------------------------------------------------------------------------

void UnitPanel::Layout() {
    // The nodes kept from the last drawing may be out of date, so they are collected before
    // anything reads them.
    CollectShownUnits();
    const Pictures& p = *pictures_;
    const int width = ClientSize().width;
    ClientBufferDC dc(*this, false);
    // 1. Background.
    if (p.blankBox && p.blankBox->Exists())
        for (int x = 0; x < width; x += p.blankBox->Width())
            DrawPicture(p.blankBox.get(), {x, 0}, {p.blankBox->Width(), p.blankBox->Height()},
                        {0, 0});
    cursor_ = {0, 0};
    // 2. Cards.
    hiddenRight_ = 0;
    drawnCards_.clear();
    const int pane = p.hexPane ? p.hexPane->Width() : 0;
    if (HexListsUnits())
        for (int k = firstShown_; k < static_cast<int>(shown_.size()); ++k) {
            const Node* unit = shownNodes_[k];
            const int w = CardWidth(unit);
            // A card is drawn only if the hex pane still fits after it. With a width of 800, a
            // pane of 200 and five cards of 250, the third would need 950, so two are drawn and
            // hiddenRight_ is 3.
            if (width < cursor_.x + w + pane) {
                hiddenRight_ = static_cast<int>(shown_.size()) - k;
                break;
            }
            DrawCard(dc, unit, stackList_.IsSelected(shown_[k]));
            // Records the card's span, left edge included and right edge not, with the serial, so
            // a later click finds the unit that was drawn there even if the stack has changed.
            drawnCards_.push_back({cursor_.x, cursor_.x + w, unit->value.serial});
            cursor_.x += w;
        }
    // A click counts left of the shift button's width before the row's end.
    rowEnd_ = cursor_.x - (ShiftButtonsShown() ? p.ShiftSize(0).width : 0);
    // 3. Hex pane.
    DrawHexPane(dc);
    cursor_.x += pane;
    // 4. Shift buttons.
    if (!ShiftButtonsShown())
        return;
    // Pictures 0 to 2 belong to the left button and 3 to 5 to the right: normal, pressed, and
    // nothing to scroll to. A pressed right button with cards still hidden thus uses picture 4.
    const BitmapSurface* left = p.shift[firstShown_ == 0 ? 2 : leftPressed_ ? 1 : 0].get();
    const BitmapSurface* right = p.shift[3 + (hiddenRight_ == 0 ? 2 : rightPressed_ ? 1 : 0)].get();
    const Size leftSize = p.ShiftSize(0), rightSize = p.ShiftSize(3);
    const int x = width - rightSize.width;
    DrawPicture(left, {x, cursor_.y}, leftSize, {0, 0});
    DrawPicture(right, {x, leftSize.height}, rightSize, {0, 0});
    // The counts in white on the buttons' pictures.
    dc.SetFont(cardNameFont_);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kWhite);
    auto count = [&](int n, const Rect& r) {
        dc.DrawText(std::to_string(n), r, TextFormat::Centre | TextFormat::VCentre);
    };
    if (firstShown_ > 0)
        count(firstShown_, Rect::FromSize(x, cursor_.y, leftSize.width, leftSize.height));
    if (hiddenRight_ > 0)
        count(hiddenRight_, Rect::FromSize(x, leftSize.height, rightSize.width, rightSize.height));
}

// ---- Mouse --------------------------------------------------------------------------------

int UnitPanel::CardIndexAt(int x) const {
    // Gives a stack position, not a place in the row: with shown_ holding 1 and 3 and cards 100
    // wide, x = 150 gives 3. Past the last card it gives the stack's size, one beyond the last
    // valid position.
    int sum = 0;
    for (int k = firstShown_; k < static_cast<int>(shown_.size()); ++k) {
        sum += CardWidth(shownNodes_[k]);
        if (x < sum)
            return shown_[k];
    }
    return StackSize();
}

bool UnitPanel::OverLeftShift(Point p) const {
    // The area matches where Layout puts the button. With no cards hidden on the left it never
    // counts as hit, so such a press is treated as a click on the row.
    const Size left = pictures_->ShiftSize(0), right = pictures_->ShiftSize(3);
    const int x0 = ClientSize().width - right.width;
    return firstShown_ > 0 && p.y >= 0 && p.y < left.height && p.x >= x0 && p.x < x0 + left.width;
}

bool UnitPanel::OverRightShift(Point p) const {
    // The right button lies under the left one and the test takes both to be equally high: at 40
    // pixels each, it covers rows 40 to 79.
    const Size right = pictures_->ShiftSize(3);
    const int width = ClientSize().width;
    return hiddenRight_ > 0 && p.y >= right.height && p.y < 2 * right.height &&
           p.x >= width - right.width && p.x < width;
}

void UnitPanel::OnMouse(const MouseEvent& e) {
    switch (e.action) {
    case MouseAction::LeftDown:
        // Stays set until the release or the loss of the mouse, so a double-click event for a
        // press already handled is ignored, while one that arrives alone counts as a press.
        leftDownOpen_ = true;
        OnLeftDown(e);
        break;
    case MouseAction::LeftDouble:
        // The toolkit may report the second press of a double click twice.
        if (!leftDownOpen_) {
            leftDownOpen_ = true;
            OnLeftDown(e);
        }
        break;
    case MouseAction::LeftUp:
        leftDownOpen_ = false;
        OnLeftUp(e.pos);
        break;
    case MouseAction::RightDouble:
        // A second press soon after the first comes as a double click: it holds the button
        // as the first did (unless the toolkit reported that press already).
        if (detailView_)
            break;
        [[fallthrough]];
    case MouseAction::RightDown:
        // The detail view lasts as long as the button is held; the capture brings the release here
        // even if the pointer has left the window.
        CaptureMouse();
        detailView_ = true;
        cursor_ = {0, 0};
        Redraw();
        break;
    case MouseAction::RightUp:
        ReleaseMouse();
        detailView_ = false;
        Redraw();
        break;
    case MouseAction::CaptureLost:
        OnCaptureLost();
        break;
    default:
        break;
    }
}

void UnitPanel::NoteMouse(MouseEvent& e) {
    if (e.action != MouseAction::LeftDown && e.action != MouseAction::LeftDouble)
        return;
    // The card the player saw there: the row as drawn, whatever the battle has become.
    e.noted = true;
    // The hex is noted with the unit so that SelectByClick can drop the click if another hex is
    // shown by the time it is handled.
    e.note[0] = hexX_;
    e.note[1] = hexY_;
    e.note[2] = static_cast<std::int64_t>(CardUnitAt(e.pos.x));
}

void UnitPanel::OnLeftDown(const MouseEvent& e) {
    const Point p = e.pos;
    CollectShownUnits();
    // Pressing a shift button moves no card yet: the step comes from the timer while it is held,
    // or from the release.
    if (OverLeftShift(p) || OverRightShift(p)) {
        (OverLeftShift(p) ? leftPressed_ : rightPressed_) = true;
        CaptureMouse();
        Refresh();
        StartTimer(kShiftTimer, kShiftRepeatMs);
        return;
    }
    SelectByClick(e);
}

// Serial 0 stands for no unit, as CardUnitAt returns it, and is never looked up.
int UnitPanel::IndexOf(std::uint64_t serial) const {
    if (!OnMapHex() || serial == 0)
        return -1;
    int k = 0;
    for (const Node* n = battle_.StackAt(hexX_, hexY_).Head(); n; n = n->next, ++k)
        if (n->value.serial == serial)
            return k;
    return -1;
}

std::uint64_t UnitPanel::CardUnitAt(int x) const {
    // With shift buttons 30 wide and a row ending at 500, rowEnd_ is 470, so a click on the last
    // 30 pixels of the last card selects nothing.
    if (x >= rowEnd_)
        return 0;
    for (const DrawnCard& card : drawnCards_)
        if (x >= card.left && x < card.right)
            return card.unit;
    return 0;
}

void UnitPanel::SelectByClick(const MouseEvent& e) {
    // The unit whose card the player clicked, of the hex shown then.
    if (e.noted && (e.note[0] != hexX_ || e.note[1] != hexY_))
        return;
    const std::uint64_t unit =
        e.noted ? static_cast<std::uint64_t>(e.note[2]) : CardUnitAt(e.pos.x);
    if (unit == 0 || !OnMapHex())
        return;
    const std::int32_t side = battle_.HexOwnerSide(hexX_, hexY_);
    // A hex without an owning side, or whose owner is hidden by fog, takes no selection.
    if (side == -1 || battle_.IsHiddenByFog(side))
        return;
    if (battle_.IsHiddenByFog(OtherSide(side)) && !battle_.HexHasCombatUnits(hexX_, hexY_))
        return;
    // The unit must still be there, with its card in the row as it stands now.
    const int i = IndexOf(unit);
    if (i < 0 || std::none_of(drawnCards_.begin(), drawnCards_.end(),
                              [&](const DrawnCard& c) { return c.unit == unit; }))
        return;
    // The clicked card toggles whatever it is, a single-use weapon too; only the units it
    // carries leave single-use weapons out (unless "Select Single Use" is on).
    const bool selected = !stackList_.IsSelected(i);
    stackList_.SetSelected(i, selected);
    // The riders follow the carrier's new state rather than each being toggled, and the single
    // Refresh afterwards reports the whole change at once.
    ToggleCarriedSelection(i, selected);
    Refresh();
}

void UnitPanel::OnLeftUp(Point p) {
    ReleaseMouse();
    StopTimer(kShiftTimer);
    if (repeated_) {
        // The hold has stepped already: no further step, and the selection has not changed,
        // so only the released button is drawn again.
        repeated_ = leftPressed_ = rightPressed_ = false;
        Redraw();
        return;
    }
    if (leftPressed_) {
        // The pressed flag is cleared before the step, because the step refreshes and must draw
        // the button released. Letting go outside the button cancels the step but still redraws
        // it.
        const bool over = OverLeftShift(p);
        leftPressed_ = false;
        if (over)
            ScrollCardsLeft();
        else
            Refresh();
    } else if (rightPressed_) {
        const bool over = OverRightShift(p);
        rightPressed_ = false;
        if (over)
            ScrollCardsRight();
        else
            Refresh();
    }
}

void UnitPanel::OnCaptureLost() {
    // Another window took the mouse: a release that makes no step.
    StopTimer(kShiftTimer);
    leftDownOpen_ = false;
    // The states are read before they are cleared, since they decide what to draw. Refresh draws
    // too, so a held shift button needs no second drawing for the detail view.
    const bool wasDetail = detailView_;
    const bool wasPressed = leftPressed_ || rightPressed_;
    repeated_ = leftPressed_ = rightPressed_ = detailView_ = false;
    if (wasPressed)
        Refresh();
    else if (wasDetail)
        Redraw();
}

void UnitPanel::OnTimer(int id) {
    if (id != kShiftTimer)
        return;
    // The stack may have changed between ticks, so the cards are collected again before stepping.
    CollectShownUnits();
    if (leftPressed_ && firstShown_ > 0) {
        ScrollCardsLeft();
        // Tells OnLeftUp that the hold has already stepped: three ticks that each move a card make
        // three steps, and the release adds none. A hold released before the first tick makes its
        // one step there.
        repeated_ = true;
    } else if (rightPressed_ && hiddenRight_ > 0) {
        ScrollCardsRight();
        repeated_ = true;
    }
}
