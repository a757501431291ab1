#pragma once
// The map view as the game frame sees it. The top layer of the map view is not built yet:
// this seam stands on the highest layer there is (MouseView: terrain, hot spot, scrolling
// and the mouse callbacks) and keeps the switches of the layers above it (units, counters,
// animation) as plain state until they exist, so the frame's options and commands already
// reach their holders. When the top layer comes it takes this class's place.

#include "display/MouseView.h"

class GameMapView : public MouseView {
public:
    explicit GameMapView(const HexMap& map) : MouseView(map) {}

    // The terrain layer's switches, read for check marks and the settings.
    bool BlinkHotSpot() const { return blinkHotSpot; }
    bool HexOutlinesShown() const { return showHexOutlines; }
    bool MapContoursShown() const { return showMapContours; }
    bool AltLabelStyle() const { return altLabelStyle; }
    bool BeepOnError() const { return beepOnError; }
    void SetBeepOnError(bool on) { beepOnError = on; }
    bool SmoothScroll() const { return smoothScroll; }
    void SetSmoothScroll(bool on) { smoothScroll = on; }

    // The counter layer's switches.
    void SetAlternativeHighlighting(bool on) { alternativeHighlighting_ = on; }
    bool AlternativeHighlighting() const { return alternativeHighlighting_; }
    void ShowCompanyMarkings(bool on) { companyMarkings_ = on; }
    bool CompanyMarkings() const { return companyMarkings_; }
    void UseNatoSymbols(bool on) { natoSymbols_ = on; }
    bool NatoSymbols() const { return natoSymbols_; }

    // The animation layer's fire-animation delay (0: Fast A/I Processing).
    void DisableAnimationDelays() { fireDelayMs_ = 0; }
    void EnableAnimationDelays() { fireDelayMs_ = kDefaultFireDelayMs; }
    int FireAnimationDelay() const { return fireDelayMs_; }

private:
    static constexpr int kDefaultFireDelayMs = 30;
    bool alternativeHighlighting_ = false;
    bool companyMarkings_ = false;
    bool natoSymbols_ = false;
    int fireDelayMs_ = kDefaultFireDelayMs;
};
