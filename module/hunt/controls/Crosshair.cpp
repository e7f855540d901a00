/*
 * Builds the aiming mark and turns the player's requests into opacity, ring fill and a pulse.
 * Show, hide and ghost calls set flags, and at most jump the opacity ratio; update then moves that
 * ratio towards what the flags ask and applies it to both parts. The charge takes a separate path:
 * updateRatio fills the ring at once and switches the pulse when the charge reaches or leaves
 * full.
 */
#include "module/hunt/controls/Crosshair.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/ProgressTimer.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

#include <algorithm>

std::shared_ptr<Crosshair> Crosshair::create()
{
    return qv_engine_allocator<Crosshair>::allocWith([](Crosshair& made) { return made.init(); });
}

bool Crosshair::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    chargeRatio = 1.0f;
    isHighlighted = false;
    // Without level data the mark takes the dark artwork and the 0.9 scale.
    const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
    const bool bright = level && (level->theme == WorldThemeCity || level->theme == WorldThemeLagoon);
    crosshairScale = level && level->levelMode == 1 ? 1.1f : 0.9f;
    setScale(crosshairScale);
    // The experimental scheme aims with a full-strength mark; the usual one is half-transparent, lightened on
    // the city's and the lagoon's bright backgrounds.
    if (DebugVariables::sharedVariables()->experimentalControls) {
        crosshairBase = hud_pieces::sprite("crosshair_bg.png", this);
        // Given no parent, because the progress timer draws this sprite and is itself the child.
        ringSprite = hud_pieces::sprite("crosshair_full.png");
    } else {
        crosshairBase = hud_pieces::sprite(bright ? "crosshair_bg_50_white.png" : "crosshair_bg_50.png", this);
        ringSprite = hud_pieces::sprite("crosshair_full_50.png");
    }
    chargeRing = qv_adopt(engine::ProgressTimer::create(ringSprite.get()));
    if (chargeRing) {
        chargeRing->setPercentage(100.0f);
        addChild(chargeRing.get());
    }
    // Without this, update would not run and the flags would have no visible effect.
    scheduleUpdate();
    return true;
}

// The ghost state outranks shown and hidden. Steps are per frame and ignore the elapsed time: a
// fade from 0 to 1 takes seven frames, while the ghost closes a fifth of the gap each frame, from
// 1.0 to 0.88 and then 0.784 for a target of 0.4.
void Crosshair::update(float)
{
    if (isGhost)
        opacityRatio += (ghostOpacityRatio - opacityRatio) * 0.2f;
    else if (isShown)
        opacityRatio = std::min(1.0f, opacityRatio + 0.15f);
    else
        opacityRatio = std::max(minOpacityRatio, opacityRatio - 0.15f);
    const auto opacity = static_cast<uint8_t>(opacityRatio * 255.0f);
    if (chargeRing)
        chargeRing->setOpacity(opacity);
    if (crosshairBase)
        crosshairBase->setOpacity(opacity);
}

void Crosshair::showCrosshair(bool instantly)
{
    isShown = true;
    if (instantly)
        opacityRatio = 1.0f;
    // Cleared here, or update would go on steering towards the ghost's opacity.
    isGhost = false;
}

void Crosshair::hideCrosshair(bool instantly)
{
    isShown = false;
    // Hidden means the minimum ratio, which is fully transparent only while that is 0.
    if (instantly)
        opacityRatio = minOpacityRatio;
    isGhost = false;
}

// A charge of 1.3 fills the ring and pulses, 0.5 gives 50 percent, and -0.2 gives an empty ring.
// It can be called each frame, since the highlight calls return when their state is already set.
void Crosshair::updateRatio(float x)
{
    float ratio = x;
    if (x >= 1.0f) {
        highlightCrosshair();
        ratio = 1.0f;
    } else {
        unhighlightCrosshair();
        ratio = std::max(0.0f, x);
    }
    chargeRatio = ratio;
    if (chargeRing)
        chargeRing->setPercentage(chargeRatio * 100.0f);
}

void Crosshair::highlightCrosshair()
{
    // Without this check, repeated calls at full charge would restart the pulse from its
    // beginning.
    if (isHighlighted)
        return;
    isHighlighted = true;
    // Each part gets its own action, and the parts are scaled rather than the whole crosshair, so
    // crosshairScale is left alone.
    for (engine::Node* part : {static_cast<engine::Node*>(crosshairBase.get()), static_cast<engine::Node*>(chargeRing.get())})
        if (part)
            hud_pieces::runTagged(part,
                                  engine::RepeatForever::create(engine::Sequence::create(
                                      engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, 0.85f)),
                                      engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, 1.0f)))),
                                  kPulseTag);
}

void Crosshair::unhighlightCrosshair()
{
    if (!isHighlighted)
        return;
    isHighlighted = false;
    // Using the same tag stops the endless pulse before the parts ease back to full size.
    for (engine::Node* part : {static_cast<engine::Node*>(crosshairBase.get()), static_cast<engine::Node*>(chargeRing.get())})
        if (part)
            hud_pieces::runTagged(part, engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.0f)), kPulseTag);
}
