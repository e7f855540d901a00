/*
 * Launches a round body from one point towards another at a fixed speed and lets it drift until it
 * pops. The second point only sets the heading, so reaching it does not stop the bubble. update
 * watches the height and calls popBubble, which can also be called directly and runs its effects
 * once while asking for removal.
 */
#include "module/hunt/gear/ZombieBubble.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

constexpr float kRadius = 1.1875f;
constexpr float kDriftSpeed = 3.0f;

} // namespace

std::shared_ptr<ZombieBubble> ZombieBubble::createWithWorld(b2World* world, const engine::Vec2& from,
                                                            const engine::Vec2& to)
{
    return qv_engine_allocator<ZombieBubble>::allocWith(
        [&](ZombieBubble& made) { return made.initWithWorld(world, from, to); });
}

bool ZombieBubble::initWithWorld(b2World* physicsWorld, const engine::Vec2& from, const engine::Vec2& to)
{
    if (gear_effects::notANumber("ZombieBubble", {from, to}))
        return false;
    if (!GraphicItem::init() || !physicsWorld)
        return false;
    world = physicsWorld;
    interactive = false;
    setPosition(from);
    body = gear_effects::circleBody(*world, from, {kRadius, 0.0f, 1.0f, 0.0f, 0.4f, 0x0200, 0x6243, 0.0f, 2.0f});
    Box2dHelper::setBodyNode(body, this);
    // Only the direction is used: from (0, 0) to (30, 40) gives a velocity of (1.8, 2.4), which is
    // 3 in length. Equal points give heading 0, a drift to the right.
    const float heading = std::atan2(to.y - from.y, to.x - from.x);
    body->SetLinearVelocity(b2Vec2(kDriftSpeed * std::cos(heading), kDriftSpeed * std::sin(heading)));

    graphic = hunt_sprites::spriteOrEmpty("empty.png");
    if (graphic) {
        graphic->setAnchorPoint({0.0f, 0.0f});
        addChild(graphic.get());
        // The wobble scales the container while the picture inside grows from 0.2 to 1, so the two
        // scale actions never write to the same node.
        graphic->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 0.95f, 1.05f)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 1.05f, 0.95f)))));
        if (auto picture = hunt_sprites::spriteOrEmpty("air_bubble_big.png")) {
            picture->setScale(0.2f);
            picture->setOpacity(150);
            graphic->addChild(picture.get());
            picture->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                                     engine::FadeTo::create(0.1f, 255)));
        }
    }
    const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
    // Without level info the surface is taken as 0, so the bubble pops once above -50.
    popHeight = info ? info->waterLineY : 0.0f;
    level_pieces::playSoundAt("big_bubble_appear_1.aifc", 1.0f, from);
    return true;
}

void ZombieBubble::update(float dt)
{
    GraphicItem::update(dt);
    // With the surface at 400 it pops above 350. The test can hold again on later updates, which
    // is why popBubble needs its popped guard.
    if (getPositionY() > popHeight - 50.0f)
        popBubble();
}

void ZombieBubble::popBubble()
{
    if (popped)
        return;
    level_pieces::playSoundAt("big_bubble_pop.aifc", 1.0f, getPosition());
    popped = true;
    removeRequested = true;
    // Removal is only requested above, so the picture is hidden now and the popping animation
    // takes its place.
    if (graphic)
        graphic->setVisible(false);
    if (auto front = level_pieces::front())
        front->addPoppingBigBubbleAnimationToPosition(getPosition());
}
