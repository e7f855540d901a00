/*
 * Runs a thrown brain from its launch until it rots or is eaten up. The factories pick a class by
 * id, and all three classes share buildBait, differing in pictures and colour cascading. Two
 * counters compete: baitTick raises decay on each update and takeABite raises eaten on each call,
 * and whichever reaches its limit first sets finished, which stops both. Being carried pauses both
 * as well. The scale drawn on each tick combines a steady pulse with bounceScale, which the bounce
 * action animates through updateTweenAction.
 */
#include "module/hunt/gear/Bait.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kBounceKey = "scaleFromBounce";
constexpr float kPi = 3.14159265f;

// Index 0 is the untouched brain and 1 to 4 are the bite stages; stages 1 and 2 share a picture.
constexpr std::array<const char*, Bait::kStages> kBrainPictures = {
    "brains_on_ground_big_2.png", "brains_on_ground_bitten_big_1.png", "brains_on_ground_bitten_big_1.png",
    "brains_on_ground_bitten_big_2.png", "brains_on_ground_bitten_big_3.png"};

// Baits built this way still step through their stages, but the look does not change.
std::array<const char*, Bait::kStages> samePicture(const char* frame)
{
    return {frame, frame, frame, frame, frame};
}

// Ranges from 0 to 1; the very highest draws round up to 1 in float.
float uniform() { return static_cast<float>(lrand48()) / 2147483648.0f; }

template <typename T>
std::shared_ptr<T> makeBait(b2World* world, const engine::Vec2& position, bool facingRight, EquipmentIds id,
                            int serial, bool water, float waterY)
{
    return qv_engine_allocator<T>::allocWith([&](T& made) {
        return made.initWithWorld(world, position, facingRight, id, serial, water, waterY);
    });
}

} // namespace

std::shared_ptr<Bait> Bait::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                            EquipmentIds id, int serial, bool water, float waterY)
{
    switch (id) {
    case EquipmentIdBrainBait:
        return makeBait<Bait>(world, position, facingRight, id, serial, water, waterY);
    case EquipmentIdTranquilizerBait:
        return BaitTranquilizer::createWithWorld(world, position, facingRight, id, serial, water, waterY);
    case EquipmentIdSuperBait:
        return BaitSuper::createWithWorld(world, position, facingRight, id, serial, water, waterY);
    default:
        qv::log("Bait: no bait %d", static_cast<int>(id));
        return nullptr;
    }
}

std::shared_ptr<BaitTranquilizer> BaitTranquilizer::createWithWorld(b2World* world, const engine::Vec2& position,
                                                                    bool facingRight, EquipmentIds id, int serial,
                                                                    bool water, float waterY)
{
    // This factory can also be called directly, so it checks the id itself.
    if (id != EquipmentIdTranquilizerBait) {
        qv::log("BaitTranquilizer: bait %d is not a drugged brain", static_cast<int>(id));
        return nullptr;
    }
    return makeBait<BaitTranquilizer>(world, position, facingRight, id, serial, water, waterY);
}

std::shared_ptr<BaitSuper> BaitSuper::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                      EquipmentIds id, int serial, bool water, float waterY)
{
    if (id != EquipmentIdSuperBait) {
        qv::log("BaitSuper: bait %d is not a super brain", static_cast<int>(id));
        return nullptr;
    }
    return makeBait<BaitSuper>(world, position, facingRight, id, serial, water, waterY);
}

bool Bait::init()
{
    if (!GraphicItem::init())
        return false;
    pulsePhase = bounceScale = 0.0f;
    // The pulse multiplies this, so the drawn scale stays below 1.5 at rest.
    baseScale = 1.5f;
    decay = eaten = 0.0f;
    // At a frame ratio of 1 an untouched bait lasts about 1200 ticks, and 150 bites use up the
    // capacity of 300.
    decayLimit = 1200;
    biteCapacity = 300.0f;
    biteStage = 0;
    decaysOverTime = true;
    belowBottomBorder = carried = beingEaten = finished = false;
    splashOnWaterCross = true;
    scheduleUpdate();
    return true;
}

bool Bait::buildBait(b2World* physicsWorld, const engine::Vec2& position, bool facingRight, EquipmentIds kind,
                     int serial, bool water, float surfaceY, const std::array<const char*, kStages>& pictures,
                     bool cascadeColour)
{
    hasWaterLevel = water;
    waterLevelY = surfaceY;
    // The physics item gets a blank sprite; the visible pictures are added below it as children.
    auto templateSprite = hunt_sprites::spriteOrEmpty("empty.png");
    if (!templateSprite)
        templateSprite = qv_adopt(engine::Sprite::create());
    // A random spin from -5 to 5, so that baits do not all tumble alike.
    const float spin = -5.0f + 10.0f * uniform();
    if (!GraphicItem::initWithWorld(physicsWorld, templateSprite, {1.0f, 1.0f}, position, 0.0f,
                                    {facingRight ? 3.0f : -3.0f, 7.0f}, spin, 0.4f, 2, false, true, water, surfaceY))
        return false;
    graphic->setAnchorPoint({0.0f, 0.0f});
    if (cascadeColour)
        QVUtils::setCascadeColorEnabledForAllChildren(graphic, true);
    baitId = kind;
    serialNumber = serial;
    for (int i = 0; i < kStages; ++i) {
        auto stage = hunt_sprites::spriteOrEmpty(pictures[static_cast<std::size_t>(i)]);
        // takeABite relies on a sprite in each slot, so a missing picture is replaced by a blank
        // one.
        if (!stage)
            stage = qv_adopt(engine::Sprite::create());
        // One stage shows at a time, and currentStageSprite must point to it.
        stage->setVisible(i == 0);
        graphic->addChild(stage.get());
        stageSprites[static_cast<std::size_t>(i)] = stage;
    }
    currentStageSprite = stageSprites[0];
    if (GameData::sharedData()->shouldAddChallengeIconForFeedBrains()) {
        addChallengeIndicator(false);
        indicatorOffset = {0.0f, 50.0f};
    }
    return true;
}

bool Bait::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight, EquipmentIds kind,
                         int serial, bool water, float surfaceY)
{
    return buildBait(physicsWorld, position, facingRight, kind, serial, water, surfaceY, kBrainPictures, true);
}

bool BaitTranquilizer::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight,
                                     EquipmentIds kind, int serial, bool water, float surfaceY)
{
    if (!buildBait(physicsWorld, position, facingRight, kind, serial, water, surfaceY,
                   samePicture("brains_tranquilizer_on_ground_big_2.png"), false))
        return false;
    // Runs last, when the id, the serial number and the stage sprites are already in place.
    baitCreatedToWorld();
    return true;
}

bool BaitSuper::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight, EquipmentIds kind,
                              int serial, bool water, float surfaceY)
{
    if (!buildBait(physicsWorld, position, facingRight, kind, serial, water, surfaceY,
                   samePicture("brains_super_on_ground_big_2.png"), false))
        return false;
    baitCreatedToWorld();
    return true;
}

void Bait::update(float dt)
{
    // Checked on each tick, so the icon goes away soon after the challenge ends.
    if (!GameData::sharedData()->isAnyChallengeRunning())
        removeChallengeIndicator();
    GraphicItem::update(dt);
    baitTick(dt);
}

void Bait::baitTick(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (!finished && !carried) {
        // This step is not scaled by the frame ratio: a fresh bait below the border gains about
        // 101 per tick and is finished on the 12th.
        if (belowBottomBorder)
            decay += 100.0f;
        // Eating triples the rate and also rots baits that do not decay over time.
        if (beingEaten)
            decay += 3.0f * ratio;
        else if (decaysOverTime)
            decay += ratio;
        // The finished flag keeps the burst, the sound and the icon removal from happening twice.
        if (decay > static_cast<float>(decayLimit)) {
            finished = true;
            crumble(2);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("brain_decay_01.aifc", 0.25f, getPosition());
            removeChallengeIndicator();
        }
        // Rot shows over the last 300 units: with a limit of 1200, decay 1050 gives f = 0.5 and
        // red and blue of 225, leaving a green tint. Decay can jump past the limit, hence the cap
        // at 195.
        const float rotFrom = static_cast<float>(decayLimit) - 300.0f;
        const float f = decay > rotFrom ? (decay - rotFrom) / 300.0f : 0.0f;
        const uint8_t c = f > 1.0f ? 195 : static_cast<uint8_t>(255.0f - 60.0f * f);
        if (currentStageSprite)
            currentStageSprite->setColor({c, 255, c});
    }
    // The pulse counts ticks, not time: a swell over the first half of each cycle, rest over the second.
    pulsePhase += 0.075f;
    // The cosine is back at its starting value at 2, so holding 2 until the phase passes 4 and
    // restarting at 0 causes no jump.
    float used = pulsePhase;
    if (pulsePhase > 2.0f) {
        used = 2.0f;
        if (pulsePhase > 4.0f)
            pulsePhase = 0.0f;
    }
    // At rest the factor is 0.82 and at the peak 0.92, so a base of 1.5 swells from 1.23 to 1.38.
    if (graphic)
        graphic->setScale(baseScale * (bounceScale + 0.82f + 0.05f * (1.0f - std::cos(used * kPi))));
}

bool Bait::takeABite(ZombieDifficyltyLevel difficulty, ActorTemplates eater)
{
    // True is returned only when the bite brings a new stage, so the caller cannot tell from false
    // whether the bait is used up; finished tells that.
    if (carried || finished)
        return false;
    beingEaten = true;
    // Scaled by the frame ratio, so eating speed does not depend on the frame rate.
    eaten += 2.0f * FPSManager::sharedManager()->FPSRatio();
    if (eaten >= biteCapacity) {
        finished = true;
        auto data = GameData::sharedData();
        if (data->shouldAddChallengeIconForFeedBrains())
            tweenChallengeIndicatorToHud();
        data->increaseChallengeScoreBy(1, 14, 0);
        return false;
    }
    // With bites switched off the brain is still eaten up, but its picture stays whole and it is
    // not pushed.
    if (!DebugVariables::sharedVariables()->baitBites)
        return false;
    // With a capacity of 300 the stage is 1 from the first bite, 2 from 75 eaten, 3 from 150 and 4
    // from 225.
    const int stage = static_cast<int>(std::floor(eaten / biteCapacity * 4.0f + 1.0f));
    if (stage == biteStage)
        return false;
    biteStage = stage;
    if (currentStageSprite)
        currentStageSprite->setVisible(false);
    currentStageSprite = stageSprites[static_cast<std::size_t>(std::clamp(stage, 1, 4))];
    // The first stage leaves the bait where it lies; later ones throw it in a random direction.
    if (stage >= 2 && body) {
        const float r1 = uniform();
        const float r2 = uniform();
        // A quarter of the throws get 12 to 15, the others 8 to 13, in Box2D's metres per second.
        float push = r1 < 0.25f ? 12.0f + 3.0f * r2 : 8.0f + 5.0f * r2;
        // Small eaters and easy zombies only nudge the bait.
        if (eater == static_cast<ActorTemplates>(4) || difficulty <= 2)
            push = 2.0f + 2.0f * uniform();
        const float direction = uniform() * 2.0f * kPi;
        if (body->GetType() != b2_staticBody) {
            // Added to the current velocity, so a bait already moving keeps its motion.
            body->SetLinearVelocity(body->GetLinearVelocity() +
                                    b2Vec2(push * std::cos(direction), push * std::sin(direction)));
            body->SetAwake(true);
        }
    }
    crumble(1);
    currentStageSprite->setVisible(true);
    return true;
}

void Bait::crumble(int bursts)
{
    // Without a front graphics holder there is nowhere to put particles, and the call does
    // nothing.
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    for (int i = 0; i < bursts; ++i)
        FrontGraphicsHolder::sharedHolder()->addBaitEatingParticlesToPosition(getPosition());
}

void Bait::zombieRunningAwayWithBait()
{
    // The mask must be read before it is cleared. The first fixture's mask is later restored for
    // the body, so pick-up and drop have to alternate: a second pick-up would save the zero.
    if (body && body->GetFixtureList())
        savedMaskBits = body->GetFixtureList()->GetFilterData().maskBits;
    // With a mask of zero the body's fixtures stop colliding while the bait is carried.
    Box2dHelper::changeBodyMaskBits(body, 0x0000);
    carried = true;
}

void Bait::zombieDroppedBaitWhileRunningAway()
{
    Box2dHelper::changeBodyMaskBits(body, savedMaskBits);
    carried = false;
}

void Bait::moveOnTopOfWolf()
{
    // Draw order belongs to the parent, so a bait without one is left as it is.
    if (getParent())
        getParent()->reorderChild(this, 10);
}

void Bait::bounce(int)
{
    // Contacts during a running bounce are ignored, so two tweens never fight over bounceScale.
    if (bouncing)
        return;
    bouncing = true;
    // Slow contacts, up to 100 pixels per second, still squash the bait but make no sound.
    if (body && body->GetLinearVelocity().Length() * Box2dHelper::kPixelsPerMetre > 100.0f) {
        const float r = uniform();
        const char* sound = r < 0.33f ? "brain_bounce_01.aifc" : r < 0.66f ? "brain_bounce_02.aifc" : "brain_bounce_03.aifc";
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, 1.0f, getPosition());
    }
    // The squash starts from the present bounceScale, dips to -0.05 and springs back slightly past
    // 0 before settling. At rest the dip lowers the drawn scale from 1.23 to about 1.16.
    runAction(engine::Sequence::create(engine::ActionTween::create(0.13f, kBounceKey, bounceScale, -0.05f),
                                       engine::EaseBackOut::create(engine::ActionTween::create(0.13f, kBounceKey, -0.05f, 0.0f)),
                                       engine::CallFunc::create([this] { bounceFinished(); })));
}

void Bait::updateTweenAction(float value, const std::string& key)
{
    // Only the value is stored here; baitTick applies it on its next run.
    if (key == kBounceKey)
        bounceScale = value;
}
