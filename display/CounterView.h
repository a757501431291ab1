#pragma once
// The map view's counter layer, the first built on the battle: what stands on each hex in
// the 2D views (up to four counters in their nation's colours with the unit's art or NATO
// symbol, facing and status marks, company markings), markers of hex features and
// fortifications, objectives with their values, smoke and illumination; what a hex shows
// under fog of war; the highlight modes; and the unit, objective and trench marks of the
// jump map.
//
// The highlight lists point into the battle's order of battle and stacks: ResetView (and
// ForgetBattle, for a battle emptied or half read) empties them, since they dangle once a
// new battle is read.

#include <cstdint>

#include "common/IntrusiveList.h"
#include "common/OobNode.h"
#include "common/PlacedUnit.h"
#include "display/MouseView.h"
#include "rules/FireCheck.h"

class CounterView : public MouseView {
public:
    static constexpr int kNationCount = 40;
    using Node = UnitStack::Node;

    explicit CounterView(FireCheck& battle);
    ~CounterView() override;

    int OnCreate() override;
    void PaintRect(const Rect& mapRect, bool renderTerrain) override;
    bool UsesAltTerrainArt(int x, int y) const override;
    bool HasHexOverlay(int x, int y) const override;
    void ResetView() override;
    // Lets go of everything the highlights point to in the battle (the organisation, the
    // commanded organisations, the firing units) and redraws; the organisation highlight
    // goes off.
    void ForgetBattle();
    void DrawJumpMap(Canvas& dc, int width, int height) override;
    virtual void DrawHexRange(int firstX, int firstY, int columns, int rows);

    // Options; each redraws without rendering terrain.
    void ShowUnits(bool on);
    void ShowObjectives(bool on);
    void ShowCompanyMarkings(bool on);
    void SetSpecialMarkersOnTop(bool on);
    void UseNatoSymbols(bool on);
    void SetAlternativeHighlighting(bool on);
    bool UnitsShown() const { return showUnits; }
    bool ObjectivesShown() const { return showObjectives; }
    bool CompanyMarkings() const { return companyMarkings; }
    bool SpecialMarkersOnTop() const { return specialMarkersOnTop; }

    // Highlights.
    void SetUnitHighlight(int kind);
    void HighlightOrganization(const OobNode* formation);
    void SetTargetHighlight(int x, int y);
    void AddFiringUnit(const Node* unit);
    void SetCommandedOrgs(const PtrList<const OobNode>& local, const PtrList<const OobNode>& other);
    int HighlightKind() const { return highlightKind; }
    const OobNode* HighlightedOrg() const { return highlightOrg; }

    bool HexIsShown(int x, int y);
    bool IsHighlighted(const Node* node, int x, int y);
    bool IsCommandedByLocalPlayer(const OobNode* type) const;
    int FeatureMarkerCell(int x, int y) const;
    bool HasVisibleFeature(int x, int y) const;
    int FortificationMask(int x, int y) const;
    static Colour OrgColour(const OobNode* formation);
    static int NameHash(const String& name);

    FireCheck& Battle() { return battle; }

protected:
    void PaintUnits(const Rect& mapRect);
    void DrawHexContents(int x, int y);
    void DrawUnitsAndFeatures(int x, int y);
    void DrawCounters(int x, int y);
    void DrawCounter(const Node* node, Point p, Point centre, int x, int y);
    void DrawManSymbol(const Node* node, Point p);
    void DrawWeaponSymbol(const PlacedUnit& unit, Point p);
    void DrawFacing(const PlacedUnit& vehicle, Point p);
    void DrawCompanyMarking(const Node* node, Point p, int x, int y);
    void DrawFeatureMarkers(int x, int y);
    void DrawObjective(int x, int y);
    void DrawSymbol(int cell, Point at);
    void DrawCell(const SpriteSheetPair& sheet, Point at, int w, int h, int perRow, int n,
                  int rowPitch = 0, int rowOffset = 0);
    bool ObjectiveShown(int x, int y) const;
    bool IsTargetOfFiringUnits(const Node* node, int x, int y);
    bool IsGun(const PlacedUnit& unit) const;
    bool SideHidden(int side) const { return battle.IsHiddenByFog(side); }
    // Whether the side that owns a hex's mines, obstacles and fortifications plays under fog
    // of war (false when nobody owns them), and whether the opposing side sights the hex.
    struct WorksFog {
        bool hidden = false;
        bool seen = false;
    };
    WorksFog WorksFogAt(int x, int y) const;
    // The battle's grids have the map's size and are unchecked beyond it.
    bool OnMap(int x, int y) const { return hexMap->Contains(x, y); }
    void DrawTrenchLinks(Canvas& dc, int w, int h);
    void DrawObjectiveMarks(Canvas& dc, int w, int h, Size mark);
    Point ScaledCentre(int x, int y, int w, int h) const;
    void LoadNationSheet(int nation);
    void DropBattleReferences();

    PtrList<const OobNode> localOrgs, otherOrgs;
    PtrList<const Node> firingUnits;
    HexPos firingHex;
    SpriteSheetPair nationSheets[kNationCount];
    SpriteSheetPair units2D, unitsAlt2D, weapons2D, heavyWeapons2D, guns2D, vehicles2D, misc2D;
    bool showObjectives = true;
    bool specialMarkersOnTop = false;
    bool useNatoSymbols = true;
    Font valueFont{"Small Font", 10, Font::kNormal};
    FireCheck& battle;
    bool showUnits = true;
    bool alternativeHighlighting = false;
    int highlightKind = -1;
    const OobNode* highlightOrg = nullptr;
    bool companyMarkings = false;
};
