/*
 * Turns a level and a stage into the states of nine stops, and builds the sprite tree that shows
 * one stop in its state. The arithmetic in longeStopsFor touches no nodes; its states, total and
 * remaining are in the form the stop factories take. Each factory gives the sprite an empty frame
 * and hands over to an init method, which attaches the visible parts as children and starts their
 * looping actions. A holder node that can't be made fails the init, while a missing picture is
 * skipped, so later code tests each optional part before using it. Nothing here animates from one
 * state to another: a new state means building the picture again.
 */
#include "module/scenes/map/LongeMapStops.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/VorbelMathUtil.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace {

using mapnodes::emptySprite;
using mapnodes::pulseForever;
using mapnodes::sprite;

/// The ribbon and "%d/%d" label of a current stop.
std::shared_ptr<TextContainer> addRibbon(engine::Node& stop, int32_t remaining, int32_t total)
{
    if (auto ribbon = sprite("Mysterious_zombie_ui_icon_header_ribbon.png")) {
        ribbon->setPosition(0, 110);
        ribbon->setAnchorPoint({0.5f, 0.5f});
        stop.addChild(ribbon.get());
    }
    // The label hangs on the stop rather than on the ribbon, so the count still shows when the
    // ribbon picture is missing. With 2 hunts left of 3 it reads "2/3".
    auto label = TextContainer::create(engine::formatString("%d/%d", remaining, total), 0, 0.4f, true, 140);
    if (label) {
        label->setPosition(12, 126);
        stop.addChild(label.get());
    }
    // May be null, so callers that keep the label must test it.
    return label;
}

} // namespace

// Each stop takes `stage` levels, so whole multiples are cleared stops and the remainder is
// progress in the current one. Level 7 with stage 3 gives done = 2 and remaining = 3 - 1 = 2:
// stops 0 and 1 are cleared, stop 2 is current and the rest wait.
LongeStops longeStopsFor(int32_t level, int32_t stage)
{
    LongeStops stops;
    // A stage of zero or less counts as 1, which keeps the division and the modulo below defined.
    const int32_t s = std::max(stage, 1);
    const int32_t done = level >= 1 ? level / s : 0;
    stops.total = s;
    // Ranges from 1 to s, never 0: on an exact multiple the next stop starts with its full count.
    // A negative level counts as 0 here and gives no cleared stops above.
    stops.remaining = s - (std::max(level, 0) % s);
    // When done reaches 9 (level 27 with stage 3) no index matches, so all nine are cleared and
    // current keeps its -1.
    for (int32_t i = 0; i < 9; ++i) {
        stops.states[static_cast<std::size_t>(i)] = i < done ? LongeStopCleared : i == done ? LongeStopCurrent : LongeStopWaiting;
        if (i == done)
            stops.current = i;
    }
    return stops;
}

// --- Zombie group ---

std::shared_ptr<GeneralZombiesOnMap> GeneralZombiesOnMap::createWithPosition(const engine::Vec2& position, LongeDroidState state,
                                                                             int32_t total, int32_t remaining)
{
    return qv_engine_allocator<GeneralZombiesOnMap>::allocWith([&](GeneralZombiesOnMap& stop) {
        if (!stop.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        stop.setAnchorPoint({0, 0});
        return stop.initWithPosition(position, state, total, remaining);
    });
}

GeneralZombiesOnMap::~GeneralZombiesOnMap() = default;

bool GeneralZombiesOnMap::initWithPosition(const engine::Vec2& position, LongeDroidState stopState, int32_t total, int32_t remaining)
{
    // Dropping the old children and label first lets the same stop be initialised again without
    // stacking pictures or keeping the count of an earlier state.
    removeAllChildren();
    label.reset();
    state = stopState;
    stopPosition = position;
    setPosition(position);
    const bool current = state == LongeStopCurrent;
    shadowNode = emptySprite();
    if (!shadowNode)
        return false;
    shadowNode->setPosition(0, 4);
    if (current) {
        // The squash sits on the holder while the glow turns inside it, so the glow spins as a
        // flat ellipse on the ground instead of a tumbling one.
        shadowNode->setScaleY(shadowScaleY);
        if (auto glow = sprite("Mysterious_zombie_ui_icon_effect_active.png")) {
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
            shadowNode->addChild(glow.get());
        }
    } else if (auto shade = sprite("Mysterious_zombie_ui_icon_shadow.png")) {
        shadowNode->addChild(shade.get());
    }
    addChild(shadowNode);
    baseNode = emptySprite();
    if (!baseNode)
        return false;
    addChild(baseNode);
    // Waiting and current stops share the active base; only a cleared one gets the other picture.
    if (auto base = sprite(state == LongeStopCleared ? "Mysterious_zombie_ui_icon_base_deactive.png" : "Mysterious_zombie_ui_icon_base_active.png")) {
        base->setPosition(0, 3);
        base->setAnchorPoint({0.5f, 0.035f});
        if (current)
            base->runAction(pulseForever());
        baseNode->addChild(base.get());
    }
    if (current)
        label = addRibbon(*this, remaining, total);
    return true;
}

// --- Small drone ---

std::shared_ptr<SmallDroid> SmallDroid::createWithState(LongeDroidState state, int32_t total, int32_t remaining)
{
    return qv_engine_allocator<SmallDroid>::allocWith([&](SmallDroid& droid) {
        if (!droid.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        droid.setAnchorPoint({0, 0});
        return droid.initWithState(state, total, remaining);
    });
}

SmallDroid::~SmallDroid() = default;

// Adds its parts without removing earlier children, so it expects a freshly made sprite. The
// shadow and body must exist before the floating starts, and the motor before the flame.
bool SmallDroid::initWithState(LongeDroidState stopState, int32_t total, int32_t remaining)
{
    state = stopState;
    landedBodyY = 38;
    floatingBodyY = 60;
    floatAmplitude = 10;
    const bool waiting = state == LongeStopWaiting;
    const bool current = state == LongeStopCurrent;
    glowNode = emptySprite();
    if (!glowNode)
        return false;
    glowNode->setPosition(0, 4);
    glowNode->setScaleY(glowScaleY);
    if (auto glow = sprite("world_map_zombies_on_map_glow.png")) {
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
        glowNode->addChild(glow.get());
    }
    glowNode->setVisible(current);
    addChild(glowNode);
    shadow = sprite("droid_shadow.png");
    if (shadow) {
        // Matches the opacity at which the floating loop begins and ends, so the fade starts
        // without a jump.
        shadow->setOpacity(153);
        shadow->setVisible(!current);
        addChild(shadow);
    }
    bodyNode = emptySprite();
    if (!bodyNode)
        return false;
    addChild(bodyNode);
    motorSprite = sprite("droid_1_motor.png");
    landedBaseSprite = sprite("droid_1_base_landed.png");
    baseSprite = sprite("droid_1_base.png");
    if (motorSprite) {
        motorSprite->setPosition(0, -26);
        bodyNode->addChild(motorSprite.get());
    }
    for (const auto& base : {landedBaseSprite, baseSprite})
        if (base)
            bodyNode->addChild(base.get());
    // A waiting drone hovers on its flying base, and a current one stands on its landed base at
    // landedBodyY. A cleared one shows the flying base but stays at the body's default position,
    // without floating.
    if (waiting) {
        if (landedBaseSprite)
            landedBaseSprite->setVisible(false);
        bodyNode->setPosition(0, floatingBodyY);
        startFloatingAnimation();
    } else if (current) {
        if (baseSprite)
            baseSprite->setVisible(false);
        bodyNode->setPosition(0, landedBodyY);
    } else if (landedBaseSprite) {
        landedBaseSprite->setVisible(false);
    }
    flameSprite = sprite("droid_1_flame.png");
    if (flameSprite && motorSprite) {
        flameSprite->setPosition(21, 12);
        flameSprite->setAnchorPoint({0.5f, 0.65789473f});
        // As a child of the motor at order -1, the flame follows the body's floating and is drawn
        // behind the motor.
        motorSprite->addChild(flameSprite.get(), -1);
        if (waiting)
            showFlameAnimation();
        else
            flameSprite->setScale(0);
    }
    // Hole, first arm, second arm and dish are nested, so each position and angle is relative to
    // the part before. Hiding the hole hides the whole chain. When waiting, the dish ends up
    // turned by -60 + 120 - 30 = 30 degrees.
    poleHole = sprite("droid_1_pole_hole.png");
    if (poleHole) {
        poleHole->setPosition(6, 18);
        poleHole->setVisible(waiting);
        bodyNode->addChild(poleHole.get());
        poleArm1 = sprite("droid_1_pole_1_v_1.png");
        if (poleArm1) {
            poleArm1->setPosition(14, 14);
            poleArm1->setScale(waiting ? 0.8f : 0.0f);
            poleArm1->setAnchorPoint({0.1f, 0.45f});
            poleArm1->setRotation(-60);
            poleHole->addChild(poleArm1.get());
            poleArm2 = sprite("droid_1_pole_2_v_1.png");
            if (poleArm2) {
                poleArm2->setPosition(56, 16);
                poleArm2->setAnchorPoint({0.2777778f, 0.4f});
                poleArm2->setRotation(waiting ? 120 : 0);
                poleArm1->addChild(poleArm2.get(), -1);
                radarDish = sprite("droid_1_radar_v_1.png");
                if (radarDish) {
                    radarDish->setPosition(66, 30);
                    radarDish->setAnchorPoint({0.27272728f, 0.5f});
                    radarDish->setRotation(-30);
                    poleArm2->addChild(radarDish.get());
                }
            }
        }
    }
    if (current)
        label = addRibbon(*this, remaining, total);
    return true;
}

void SmallDroid::startFloatingAnimation()
{
    // A random half-period of 1.0 to 1.2 seconds keeps several drones from bobbing in step. The
    // body and shadow share it, so the shadow is faintest (102) when the body is highest (70) and
    // darkest (153) when it is back at 60.
    const float d = 1.0f + 0.2f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    bodyNode->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(d, {0, floatingBodyY + floatAmplitude})),
        engine::EaseSineInOut::create(engine::MoveTo::create(d, {0, floatingBodyY})), nullptr)));
    if (shadow)
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeTo::create(d, 102)),
                                                                                 engine::EaseSineInOut::create(engine::FadeTo::create(d, 153)), nullptr)));
}

void SmallDroid::showFlameAnimation()
{
    if (!flameSprite)
        return;
    // Ends any flicker already running, so a repeated call can't leave two loops fighting over the
    // scale.
    flameSprite->stopAllActions();
    flameSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.15f, 1)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 0.85f, 0.9f)), nullptr)));
}

// --- Long-range drone ---

std::shared_ptr<LongeDroid> LongeDroid::createWithPosition(const engine::Vec2& position, LongeDroidState state, int32_t)
{
    // The third argument is ignored, as this stop carries no ribbon or count.
    return qv_engine_allocator<LongeDroid>::allocWith([&](LongeDroid& droid) {
        if (!droid.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        droid.setAnchorPoint({0, 0});
        return droid.initWithPosition(position, state);
    });
}

LongeDroid::~LongeDroid() = default;

bool LongeDroid::initWithPosition(const engine::Vec2& position, LongeDroidState stopState)
{
    removeAllChildren();
    state = stopState;
    stopPosition = position;
    setPosition(position);
    bodyNode = emptySprite();
    if (!bodyNode)
        return false;
    addChild(bodyNode);
    if (auto drone = sprite("longeDroid.png")) {
        drone->setPosition(0, 3);
        drone->setAnchorPoint({0.5f, 0.035f});
        // The state changes only this pulse; the picture and the flames are the same in all three
        // states.
        if (state == LongeStopCurrent)
            drone->runAction(pulseForever());
        bodyNode->addChild(drone.get());
    }
    // One flame on each side of the centre, drawn behind the drone by order -1. The high anchor
    // holds the upper part nearly still, so the scaling shows mostly at the lower end.
    for (const float x : {18.0f, -18.0f}) {
        if (auto flame = sprite("long_flame.png")) {
            flame->setAnchorPoint({0.5f, 0.8f});
            flame->setPosition(x, 24);
            flame->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1)), engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 0.8f)),
                nullptr)));
            bodyNode->addChild(flame.get(), -1);
        }
    }
    return true;
}
