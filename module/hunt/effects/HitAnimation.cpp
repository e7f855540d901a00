/*
 * Shows a picture at a hit and, while a linked actor lives, moves it along with that actor. The
 * link is weak, so a flash never keeps an actor alive. Set linkedActor first and then call
 * calculatePointInsideActor, because the point is stored in the actor's own coordinates and update
 * turns it back into a position on each tick.
 */
#include "module/hunt/effects/HitAnimation.h"

#include "engine/render/SpriteFrameCache.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

std::shared_ptr<HitAnimation> HitAnimation::createWithType(int type)
{
    return qv_engine_allocator<HitAnimation>::allocWith([type](HitAnimation& made) { return made.initWithType(type); });
}

std::shared_ptr<HitAnimation> HitAnimation::create()
{
    return qv_engine_allocator<HitAnimation>::allocWith([](HitAnimation& made) { return made.init(); });
}

HitAnimation::~HitAnimation()
{
    linkedActor.reset();
}

bool HitAnimation::initWithType(int type)
{
    // Player, balloon and unknown types keep this picture.
    const char* frame = "player_hit.png";
    switch (type) {
    case HitAnimationZombie:
    case HitAnimationZombieHead:
    case HitAnimationHazard:
        frame = "harpoon_zombie_hit.png";
        break;
    case HitAnimationMysterious:
        frame = "Mysterious_hit_effect.png";
        break;
    case HitAnimationMysteriousRing:
        frame = "Mysterious_hit_ring.png";
        break;
    default:
        break;
    }
    engine::SpriteFrame* picture = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    if (!picture) {
        qv::log("Sprite is Empty : %s", frame);
        return false;
    }
    if (!engine::Sprite::initWithSpriteFrame(picture))
        return false;
    scheduleUpdate();
    // The head hit shares the zombie picture and differs only by this yellowish tint.
    if (type == HitAnimationZombieHead)
        setColor({255, 255, 100});
    else if (type == HitAnimationMysteriousRing)
        setColor({214, 29, 29});
    return true;
}

bool HitAnimation::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    scheduleUpdate();
    return true;
}

void HitAnimation::calculatePointInsideActor(const engine::Vec2& point)
{
    if (const auto actor = getLinkedActor())
        pointInsideActor = actor->worldPointToActorCoordinates(point);
}

void HitAnimation::actorRemoved(const std::shared_ptr<Actor>& actor)
{
    // Locking first matters: an expired link yields null, which must not count as a match for a
    // null actor.
    const auto linked = getLinkedActor();
    if (linked && linked == actor)
        linkedActor.reset();
}

void HitAnimation::update(float)
{
    // Once the actor is gone the flash stays at its last position.
    if (const auto actor = getLinkedActor())
        setPosition(actor->actorPointToWorldCoordinates(pointInsideActor));
}
