#pragma once
// The map view's animation layer: the fire tracer from the firing hex to the target,
// explosion strips on one or more hexes with a growing blast ellipse, and a floating text
// over a hex. Animations run to their end inside the call, presenting each frame and
// sleeping on the installed clock until its frame time has passed; they leave the
// composite buffer as they found it (the ellipses go onto a presented scratch copy).

#include <memory>
#include <string>

#include "common/LoadRecord.h"
#include "display/ContentsView.h"
#include "display/FireTracer.h"
#include "display/SpriteAnimation.h"

class AnimationView : public ContentsView {
public:
    static constexpr int kExplosionFrames = 20;
    static constexpr int kTracerFrames = 20;
    static constexpr int kDefaultTracerDelay = 50;
    static constexpr int kDefaultExplosionDelay = 100;

    explicit AnimationView(FireCheck& battle);
    ~AnimationView() override;

    void AnimateFire(const LoadRecord& load, HexPos firing, HexPos target, HexsideSet firerPlace,
                     int strength, int sightMode);
    void ShowFireResult(const LoadRecord& load, HexPos hex);
    void ShowHexsideExplosion(HexPos hex, HexsideSet direction);
    void ShowHexExplosion(HexPos hex);

    void ShowFloatingText(const std::string& text, int x, int y, bool small);
    void SetFloatingTextShown(bool shown);
    void DrawFloatingText();
    void DrawOverlay() override;
    bool FloatingTextShown() const { return floatingTextShown; }

    void DisableAnimationDelays();
    void HalveAnimationDelays();
    void ResetAnimationDelays();
    void DoubleAnimationDelays();
    int TracerDelay() const { return tracerDelay; }
    int ExplosionDelay() const { return explosionDelay; }

    bool ShouldShowTracer(const LoadRecord& load, HexPos firing, HexPos target, int sightMode);
    int ExplosionCellSize() const { return HalfSize() || viewMode == ViewMode::Half3D ? 32 : 64; }
    // How many explosion players the last explosion started (at most 4).
    int ExplosionsStarted() const { return started; }

protected:
    void PlayExplosions(int row, HexPos hex, int count, int area, HexsideSet placement);
    Point ExplosionPoint(HexPos hex, HexsideSet placement) const;
    void ClipToView(Point& start, Point end) const;
    int TracerFrameTime() const;
    int ExplosionFrameTime() const;
    void SleepRest(std::uint32_t since, int frameTime);

    FireTracer tracer;
    std::unique_ptr<SpriteAnimation> players[4];
    // What a blast's frame covers of the composite buffer, put back after its present;
    // kept between explosions, as large as the largest blast.
    Surface blastUnder;
    std::string floatingText;
    HexPos floatingHex;
    int backdropCell = 37;
    bool floatingTextShown = false;
    Font floatingFont{"Arial", 18, Font::kBold};
    int tracerDelay = kDefaultTracerDelay;
    int explosionDelay = kDefaultExplosionDelay;
    int started = 0;
};
