#pragma once
// The strip below the map: the units of one hex as a row of unit cards, then a hex pane with
// what the player may know of the hex, and two shift buttons at the right edge when the
// cards do not all fit. It also owns the game's unit selection: the stack list holds one
// entry per unit of the shown hex, and its selected entries are the selected units.
//
// The panel only reads the battle. Everything is drawn into the back buffer and presented;
// after every change of what it shows it calls the selection callback. While the right
// button is held (the detail view) the cards show their types' book values and the pane a
// diagram of the hex.
//
// Units that the player may not know of get no card, though the stack list names them:
// one table of the shown units' stack positions keeps a card, its click and its list entry
// on the same unit.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/IntrusiveList.h"
#include "common/MemberCallback.h"
#include "common/PlacedUnit.h"
#include "common/String.h"
#include "display/BitmapSurface.h"
#include "display/DirectDrawWindow.h"
#include "display/StackList.h"
#include "display/UnitPanelPlateLayout.h"
#include "platform/Colour.h"
#include "platform/Font.h"

class FireCheck;
class OobNode;
class UnitNode;

class UnitPanel : public DirectDrawWindow {
public:
    using Node = UnitStack::Node;
    // Gives the map view's full-size symbol sheet (TerrainView::SymbolSurface; null while
    // it has none).
    using SymbolSheetSource = std::function<const BitmapSurface*()>;

    static constexpr int kShiftTimer = 0;
    static constexpr unsigned kShiftRepeatMs = 200;

    // The colours of the cards and the pane.
    static constexpr Colour kWhite = Rgb(255, 255, 255);
    static constexpr Colour kBlack = Rgb(0, 0, 0);
    static constexpr Colour kFeatureYellow = Rgb(235, 235, 0);
    static constexpr Colour kGoodGreen = Rgb(0, 235, 0);
    static constexpr Colour kFairYellow = Rgb(235, 235, 0);
    static constexpr Colour kPoorOrange = Rgb(235, 100, 0);
    static constexpr Colour kRed = Rgb(235, 0, 0);
    static constexpr Colour kBrightRed = Rgb(255, 0, 0);
    static constexpr Colour kAmber = Rgb(255, 128, 0);
    static constexpr Colour kGold = Rgb(235, 192, 0);

    explicit UnitPanel(const FireCheck& battle);
    ~UnitPanel() override;

    // The map view's symbol sheet, read at creation and by Reset.
    void SetSymbolSheetSource(SymbolSheetSource source) { symbolSource_ = std::move(source); }
    // Called after every Refresh; owned.
    void SetSelectionCallback(std::unique_ptr<MemberCallback> callback) {
        selectionCallback_ = std::move(callback);
    }
    void SetHighlightedOrganisation(const OobNode* node) { highlighted_ = node; }
    void SetSelectSingleUse(bool on) { selectSingleUse_ = on; }
    bool SelectSingleUse() const { return selectSingleUse_; }

    int OnCreate() override;
    void OnSize(int width, int height) override;
    void OnMouse(const MouseEvent& event) override;
    // A left press notes the hex shown and the unit whose card it was on (by the unit's
    // serial), as the row was drawn: held through a wait, it toggles that unit of that hex
    // wherever its card now lies, and nothing once the panel shows another hex or the unit
    // has no card in the row any more.
    void NoteMouse(MouseEvent& event) override;
    void OnTimer(int id) override;

    void ShowHex(std::int32_t x, std::int32_t y);
    void ShowHexSelection(std::int32_t x, std::int32_t y, const int* indexes, int count);
    void SelectAllUnits();
    void Refresh();
    void Redraw();
    // Deferred drawing: while deferred, Refresh and Redraw only note that they were asked;
    // FlushDrawing lays the panel out and presents it once, then calls the selection
    // callback once if a Refresh asked for it. Begin and End nest; the outermost End
    // flushes.
    void BeginDeferredDrawing() { ++deferDepth_; }
    void EndDeferredDrawing();
    void FlushDrawing();
    bool DrawingDeferred() const { return deferDepth_ > 0; }
    int SuspendDeferredDrawing();
    void ResumeDeferredDrawing(int depth);
    void SelectEntry(int index);
    void SetSelection(const int* indexes, int count);
    void Reset();
    // The selected units' nodes, at most 128, in list order.
    void GetSelectedUnits(PtrList<const Node>& out) const;
    // The selected units' serials, in list order: what a change of the stack (a fire that
    // frees, splits or reorders nodes) does not move to another unit.
    std::vector<std::uint64_t> SelectedSerials() const;
    // Selects exactly those units of the shown hex's stack that have one of the serials.
    void SelectUnits(const std::vector<std::uint64_t>& serials);

    // What the frame reads.
    std::int32_t HexX() const { return hexX_; }
    std::int32_t HexY() const { return hexY_; }
    const StackList& List() const { return stackList_; }
    std::vector<int> SelectedIndexes() const { return stackList_.SelectedIndexes(); }

    // Layout, for the frame and the tests.
    int CardWidth(const Node* unit) const;
    // The stack index of the card under client x; the stack size when none.
    int CardIndexAt(int x) const;
    int FirstShownCard() const { return firstShown_; }
    int HiddenOnRight() const { return hiddenRight_; }
    bool DetailView() const { return detailView_; }
    // The stack positions of the units that get cards, in stack order.
    const std::vector<int>& ShownUnits() const { return shown_; }
    bool ShiftButtonsShown() const { return firstShown_ > 0 || hiddenRight_ > 0; }
    Point LayoutCursor() const { return cursor_; }

private:
    struct Pictures;
    struct CardText;

    // Layout and selection.
    bool OnMapHex() const;
    bool HexListsUnits() const;
    void CollectShownUnits();
    void ChooseFirstCard();
    void FillStackList(const int* indexes, int count);
    void SelectStackEntry(int index, bool selected);
    bool IsSingleUseWeapon(const Node* unit) const;
    const Node* StackNode(int index) const;
    int StackSize() const;
    void ToggleCarriedSelection(int index, bool selected);
    void ScrollCardsLeft();
    void ScrollCardsRight();
    void Layout();
    void CallSelectionCallback();

    // Mouse.
    void OnLeftDown(const MouseEvent& e);
    void OnLeftUp(Point p);
    void OnCaptureLost();
    bool OverLeftShift(Point p) const;
    bool OverRightShift(Point p) const;
    // A click names the unit by its serial (PlacedUnit::serial; 0 no unit): it stays the
    // same unit while others leave the stack or join it, the stack is sorted again, or
    // pieces split off it or join it.
    // The stack index of the unit of that serial in the shown hex, -1 when it holds none.
    int IndexOf(std::uint64_t serial) const;
    // The serial of the unit of the card under x in the row as drawn last, 0 when x is not
    // on a card of the row.
    std::uint64_t CardUnitAt(int x) const;
    void SelectByClick(const MouseEvent& e);

    // Pictures.
    void LoadPictures();
    // A picture ("Info/Units.bmp", a nation's box) is sought in the working folder, then
    // under the program's data folder.
    static std::unique_ptr<BitmapSurface> LoadPicture(const std::string& name, bool keyed,
                                                      bool onlyWhenPresent);
    void TakeSymbolSheet();
    void DrawPicture(const BitmapSurface* sheet, Point at, Size size, Point source);
    const BitmapSurface* NationBox(int kind, std::int32_t nation) const;

    // Cards (UnitPanelCards.cpp).
    enum BoxKind { kUnitBox = 0, kLeaderBox = 1, kWeaponBox = 2, kVehicleBox = 3 };
    BoxKind CardBoxKind(const Node* unit) const;
    void DrawCard(Canvas& dc, const Node* unit, bool selected);
    void DrawCardPicture(const Node* unit);
    void DrawNamePlate(Canvas& dc, const Node* unit);
    // A plate picture in a rectangle, lower than the picture when the rectangle is.
    void DrawPlate(const BitmapSurface* plate, const Rect& r);
    struct PlateLine {
        std::string text;
        Colour colour;
        int type; // the type's height
    };
    // How a text is set on a plate of that size (UnitPanelPlateLayout::FitCaption), measured
    // in the card name font once for each text and plate.
    const UnitPanelPlateLayout::Caption& PlateCaption(Canvas& dc, const std::string& text,
                                                      Size plate, int maxLines, int extraLines,
                                                      int largest);
    void DrawPlateLines(Canvas& dc, const Rect& plate, const std::vector<PlateLine>& lines);
    void DrawMenLines(Canvas& dc, const Node* unit);
    void DrawLeaderLines(Canvas& dc, const Node* unit);
    void DrawCrewedWeaponLines(Canvas& dc, const Node* unit);
    void DrawOtherWeaponLines(Canvas& dc, const Node* unit);
    void DrawStatusWords(Canvas& dc, const Node* unit);
    void FireLine(const Node* unit, std::string& text, Colour& colour) const;
    bool IsHiddenSide(const Node* unit) const;
    bool IsDetailKnown(const Node* unit) const;
    // One value line: black moved by (1, 1), then the colour; relative to the card.
    void ValueLine(Canvas& dc, const std::string& text, Rect r, unsigned format, Colour colour);

    // Hex pane (UnitPanelHexPane.cpp).
    void DrawHexPane(Canvas& dc);
    void DrawHexPaneText(Canvas& dc, const Rect& pane);
    void DrawHexDiagram(Canvas& dc, const Rect& pane);
    void PaneEntry(Canvas& dc, const Rect& pane, int& entry, const std::string& text);
    void PaneLabelled(Canvas& dc, const Rect& pane, int& entry, const std::string& label,
                      const std::string& value);
    std::string TerrainMarkers(std::int32_t terrain) const;
    static std::string FacingSuffix(std::int32_t facing);

    const FireCheck& battle_;
    std::int32_t hexX_ = 0;
    std::int32_t hexY_ = 0;
    SymbolSheetSource symbolSource_;
    const BitmapSurface* symbolSheet_ = nullptr;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<MemberCallback> selectionCallback_;
    Point cursor_;
    Point cardOrigin_; // the card being drawn, for its value lines
    const OobNode* highlighted_ = nullptr;
    Font cardNameFont_{"Arial", 12, Font::kNormal};
    // How each plate text was set: text, plate width and height, lines, extra lines, type.
    using CaptionKey = std::tuple<std::string, int, int, int, int, int>;
    std::map<CaptionKey, UnitPanelPlateLayout::Caption> captions_;
    Font paneFont_{"MS Sans Serif", 14, Font::kBold};
    Font valueFont_{"MS Sans Serif", 14, Font::kBold};
    Font diagramFont_{"Arial", 12, Font::kNormal};
    Colour paneColour_ = kWhite;
    StackList stackList_;
    std::vector<int> shown_;
    std::vector<const Node*> shownNodes_; // the same units' nodes, as last collected
    // The cards of the row as drawn last: where each lies and whose it is, and where the
    // row's clicks end.
    struct DrawnCard {
        int left = 0, right = 0;
        std::uint64_t unit = 0; // its serial
    };
    std::vector<DrawnCard> drawnCards_;
    int rowEnd_ = 0;
    int firstShown_ = 0;
    int hiddenRight_ = 0;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
    bool repeated_ = false;
    bool detailView_ = false;
    bool leftDownOpen_ = false; // a left press without its release yet
    bool selectSingleUse_ = false;
    String specialChargeWord_;
    int deferDepth_ = 0;
    bool redrawPending_ = false;
    bool callbackPending_ = false;
};
