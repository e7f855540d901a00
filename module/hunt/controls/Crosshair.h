#pragma once
// The aiming mark of the player's gun: a base and a ring filling with the shot's charge, faded in, out or to a
// ghost as the player asks each frame.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

namespace engine {
class ProgressTimer;
}

class Crosshair : public QVBase<engine::Sprite> {
public:
    static constexpr int kPulseTag = 40;

    static std::shared_ptr<Crosshair> create();
    bool init() override;
    void update(float dt) override;

    void showCrosshair() { isShown = true; isGhost = false; }
    void showCrosshair(bool instantly);
    void hideCrosshair(bool instantly);
    void showCrosshairGhost() { isGhost = true; }
    /// The charge, clamped to 0..1; full (or more) pulses.
    void updateRatio(float ratio);
    void highlightCrosshair();
    void unhighlightCrosshair();
    /// Accepted; the crosshair looks and behaves the same either way.
    void updateExperimentalControls(bool) {}

    std::shared_ptr<engine::Sprite> crosshairBase;
    std::shared_ptr<engine::Sprite> ringSprite;
    std::shared_ptr<engine::ProgressTimer> chargeRing;
    float chargeRatio = 1.0f;
    float opacityRatio = 0.0f;
    bool isShown = false, isGhost = false, isHighlighted = false;
    float crosshairScale = 0.9f;
    float minOpacityRatio = 0.0f;
    float ghostOpacityRatio = 0.4f;

protected:
    Crosshair() = default;
};
