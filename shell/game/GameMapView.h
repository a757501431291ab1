#pragma once
// The map view as the game frame sees it: the map view's top layer over the battle, with
// the reads of the switches that the frame's options and check marks need.

#include "display/MapView.h"

class GameMapView : public MapView {
public:
    explicit GameMapView(PhaseControl& battle) : MapView(battle) {}

    // The terrain layer's switches.
    bool BlinkHotSpot() const { return blinkHotSpot; }
    bool HexOutlinesShown() const { return showHexOutlines; }
    bool AltLabelStyle() const { return altLabelStyle; }
    // The mouse layer's.
    bool BeepOnError() const { return beepOnError; }
    void SetBeepOnError(bool on) { beepOnError = on; }
    bool SmoothScroll() const { return smoothScroll; }
    void SetSmoothScroll(bool on) { smoothScroll = on; }
    // The counter layer's.
    bool AlternativeHighlighting() const { return alternativeHighlighting; }
    bool NatoSymbols() const { return useNatoSymbols; }
    // The animation layer's: 0 once Fast A/I Processing took the delays away.
    int FireAnimationDelay() const { return TracerDelay(); }
    // The frame delays of the tracer and explosion animations, as the computer's speed
    // sets them.
    void SetAnimationDelays(int tracer, int explosion) {
        tracerDelay = tracer;
        explosionDelay = explosion;
    }
};
