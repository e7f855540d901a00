// Boards, balloons and animal mounts, the bottom fish, and the snow mysterious zombie's ball mode.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBallTag = 36003;
using zombie_setup::kSharkKind;
using zombie_setup::uniform;

int kindOf(const Zombie& zombie) { return zombie.info ? static_cast<int>(zombie.info->zombieId) : 0; }

} // namespace

void Zombie::addPossibleSurfBoard()
{
    if (!maySurf || surfboardAdded || !getParent())
        return;
    surfboardAdded = true;
    std::string picture = lrand48() % 2 == 0 ? "zombie_surfboard_1.png" : "zombie_surfboard_2.png";
    SurfboardType kind = SurfboardTypeCommon;
    switch (kindOf(*this)) {
    case 12: picture = "zombie_skis_1.png"; break;
    case 17: picture = "zombie_surfboard_1.png"; break;
    case 32: picture = "zombie_Mysterious_2_shield.png"; kind = SurfboardTypeMysteriousShield; break;
    case 620: picture = "boss_7_surfboard.png"; kind = SurfboardTypeBoss; break;
    case 720: picture = "boss_12_skis.png"; kind = SurfboardTypeBoss; break;
    case 5020: picture = "shield_1.png"; kind = SurfboardTypeShield; break;
    default: break;
    }
    surfboard = Surfboard::createWithWorld(world, hunt_sprites::spriteOrEmpty(picture), getPosition(), 0.0f,
                                           actorNumber, kind);
    if (surfboard)
        getParent()->addChild(surfboard.get(), 11);
}

void Zombie::addPossibleBalloon()
{
    if (!mayUseBalloon || balloonAdded || !getParent())
        return;
    balloonAdded = true;
    if (static_cast<int>(actorTemplate) == 59)
        balloon = ZombieWindmill::createWindmillWithWorld(world, getPosition());
    else
        balloon = ZombieBalloon::createWithWorld(world, getPosition());
    if (balloon)
        getParent()->addChild(balloon.get(), 10);
}

void Zombie::holdBalloon(float r, bool bossFrame)
{
    if (!balloon || !balloon->body)
        return;
    // A boss hangs higher under its balloon than a common zombie or the small split copy.
    const bool small = !bossFrame || static_cast<int>(actorTemplate) == 78;
    const bool rising = isSpawning && isRisingFromGround;
    engine::Vec2 offset = small ? (rising ? engine::Vec2{10, 90} : flyAnimationOn ? engine::Vec2{20, 140} : engine::Vec2{30, 90})
                                : (rising ? engine::Vec2{20, 180} : flyAnimationOn ? engine::Vec2{40, 280} : engine::Vec2{60, 180});
    if (!facingRight)
        offset.x = -offset.x;
    const engine::Vec2 anchor = getPosition() + offset;
    const engine::Vec2 at = balloon->getPosition();
    const float t = std::clamp(1.0f - at.distance(anchor) / 40.0f, 0.0f, 1.0f);
    const float k = std::pow(0.15f * t + 0.15f, 1.0f / std::max(r, 0.01f));
    const engine::Vec2 next = at + (anchor - at) * k;
    // The zombie places the balloon each frame; left to gravity between frames it would sink ever faster.
    balloon->body->SetTransform(b2Vec2(next.x / 32.0f, next.y / 32.0f), 0.0f);
    balloon->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    balloon->body->SetAngularVelocity(0.0f);
    balloon->setPosition(next);
    if (balloon->graphic)
        balloon->graphic->setRotation(0.0f);
    // The rope ends in the far hand, or for a boss at its torso.
    const auto& holder = bossFrame ? torsoSprite : lowerArmSprites[1];
    if (holder) {
        const engine::Vec2 hand{small ? 20.0f : 40.0f, 0.0f};
        engine::Vec2 point = convertToGameSpace(holder->convertToWorldSpace(hand));
        point.y -= small ? 4.0f : 8.0f;
        balloon->updateRopeToPosition(point);
    }
    if (balloon->harpooned)
        dropItemsOnHand();
}

void Zombie::holdSurfboard(float r, bool bossFrame)
{
    if (!surfboard || !surfboard->body || !surfboard->graphic)
        return;
    // The christmas zombies keep to the plain rules: no skis timer, no flying rider, no mysterious sway.
    const bool regular = !bossFrame && !christmasFrame;
    const int kind = kindOf(*this);
    // Christmas zombies shift their board when warlike, the others when they panic.
    if (surfboardPosition == 1 && mood == (christmasFrame ? 3 : 2)) {
        changeSurfBoardPosition();
        if (surfboardPosition == 3)
            surfboardMoveTimer = VorbelMathUtil::randomNumberFrom(30, regular && kind == 12 ? 150 : 100);
    }
    if (regular && kind == 17) {
        // This rider holds its board up while it flies and lowers it on the ground.
        surfboardMoveTimer = 1000.0f;
        const bool airborne = isFlying || isGliding;
        if ((surfboardPosition == 2 && !airborne) || (surfboardPosition == 3 && airborne))
            changeSurfBoardPosition();
    }
    const bool left = !facingRight;
    const bool swaying = regular && isMysterious;
    engine::Vec2 offset;
    float angle = 0.0f;
    if (swaying) {
        surfboardMoveTimer -= r;
        if (surfboardMoveTimer <= 0.0f)
            startMysteriousSurfPose();
        const float p = (1.0f - std::cos(surfboardAnimationPhase * static_cast<float>(M_PI))) * 0.5f;
        const float bodyScale = upperBodyNode ? upperBodyNode->getScaleY() : 1.0f;
        surfboardGripNear = {left ? -10.0f : 10.0f, 10.0f};
        offset = {45.0f * p - 45.0f, 100.0f * p * bodyScale + 30.0f};
        angle = -p * static_cast<float>(M_PI) * 0.5f;
        turnSurfboardToPlayer(offset, angle, left);
    } else if (surfboardPosition == 1) {
        offset = carrySurfboard(bossFrame ? 40.0f : 25.0f, left);
    } else {
        const float c = stepHeldSurfboard(r, left);
        if (bossFrame) {
            const float width = surfboard->graphic->getContentSize().width / 32.0f;
            const float torsoScale = torsoSprite ? torsoSprite->getScaleY() : 1.0f;
            offset = {9.0f * width + 40.0f * c - 46.0f, 80.0f * c * torsoScale + 50.0f};
        } else {
            // The board has no hit wobble of its own, so that term is 0.
            const float bodyScale = upperBodyNode ? upperBodyNode->getScaleY() : 1.0f;
            offset = {25.0f * c - 25.0f, 40.0f * c * bodyScale + 25.0f};
        }
        angle = -c * static_cast<float>(M_PI) * 0.5f;
        turnSurfboardToPlayer(offset, angle, left);
    }
    placeSurfboard(offset, angle, swaying);
}

engine::Vec2 Zombie::carrySurfboard(float distance, bool left)
{
    surfboard->graphic->setScaleY(1.0f);
    surfboard->graphic->setScaleX(left ? -1.0f : 1.0f);
    surfboardGripFar = {0.0f, 0.0f};
    surfboardGripNear = {0.0f, 20.0f};
    return {left ? -distance : distance, distance};
}

float Zombie::stepHeldSurfboard(float r, bool left)
{
    surfboardMoveTimer -= r;
    if (surfboardMoveTimer <= 0.0f)
        changeSurfBoardPosition();
    const float side = left ? -1.0f : 1.0f;
    if (surfboardPosition == 2) {
        surfboardAnimationPhase = std::min(1.0f, surfboardAnimationPhase + 0.05f * r);
        surfboardGripFar = {10.0f * side, 20.0f};
        surfboardGripNear = {-10.0f * side, 20.0f};
    } else {
        surfboardAnimationPhase = std::max(0.0f, surfboardAnimationPhase - 0.05f * r);
        surfboardGripFar = {0.0f, -8.0f};
        surfboardGripNear = {0.0f, 16.0f};
    }
    return (1.0f - std::cos(surfboardAnimationPhase * static_cast<float>(M_PI))) * 0.5f;
}

void Zombie::turnSurfboardToPlayer(engine::Vec2& offset, float& angle, bool left)
{
    engine::Sprite& picture = *surfboard->graphic;
    const auto enemy = getNearestEnemyActor();
    if (enemy && getPositionX() < enemy->getPositionX()) {
        picture.setScaleY(left ? -1.0f : 1.0f);
        picture.setScaleX(1.0f);
        angle = -angle;
        offset.x = -offset.x;
    } else {
        picture.setScaleY(left ? 1.0f : -1.0f);
        picture.setScaleX(-1.0f);
    }
}

void Zombie::startMysteriousSurfPose()
{
    constexpr int kSurfPoseTag = 36002;
    surfPoseTarget = VorbelMathUtil::randomFloatFrom(0.0f, 0.65f);
    ++surfPoseCount;
    // The full pose's hold is fixed: it draws the next limit instead of a hold.
    float hold = 1.2f;
    if (surfPoseCount < surfPoseLimit) {
        hold = 0.3f + 0.5f * uniform();
    } else {
        surfPoseTarget = 0.65f;
        surfPoseCount = 0;
        surfPoseLimit = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(5, 7));
    }
    // The pose's end starts the next one; until then the timer stays out of the way.
    surfboardMoveTimer = 1000.0f;
    stopActionByTag(kSurfPoseTag);
    Zombie* self = this;
    auto* pose = engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(0.5f + 0.5f * uniform(), "_surfbaordAnimationPhase",
                                                                  surfboardAnimationPhase, surfPoseTarget)),
        engine::DelayTime::create(hold), engine::CallFunc::create([self] { self->surfboardMoveTimer = 0.0f; }));
    pose->setTag(kSurfPoseTag);
    runAction(pose);
}

void Zombie::placeSurfboard(const engine::Vec2& offset, float angle, bool nearHandOnly)
{
    const engine::Vec2 at = getPosition() + offset;
    b2Body* board = surfboard->body;
    board->SetTransform(Box2dHelper::toMeters(at), angle);
    board->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    board->SetAngularVelocity(0.0f);
    surfboard->setPosition(at);
    surfboard->graphic->setRotation(-angle * Box2dHelper::kDegreesPerRadian);
    if (!upperBodyNode)
        return;
    // The hands hold the board at its grips, which turn with it: they follow at once, not eased. A swaying
    // shield is held by the near hand alone, so the follow rate the humanoid hands both arms stays slow. Each
    // gripping hand also gets ratio 1 here: the humanoid's hand-over comes a frame later and skips a rider in
    // the air, and the arms' idle swing writes a slow ratio between the two, which would let go of the grips.
    armIKSmoothing = nearHandOnly ? 0.1f : 1.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto grip = [&](const std::shared_ptr<IKSystem>& arm, const engine::Vec2& point) {
        if (!arm)
            return;
        arm->killSmoothingRatioTween();
        arm->isSuspended = false;
        arm->smoothingRatio = 1.0f;
        const engine::Vec2 turned{point.x * c - point.y * s, point.x * s + point.y * c};
        arm->setTargetPoint(upperBodyNode->convertToNodeSpace(surfboard->convertToWorldSpace(turned)));
    };
    grip(armIKSystems[0], surfboardGripNear);
    if (!nearHandOnly)
        grip(armIKSystems[1], surfboardGripFar);
}

void Zombie::changeSurfBoardPosition()
{
    if (isAsleep || isImmobilized)
        return;
    int aLow = 120, aHigh = 240, bLow = 90, bHigh = 240;
    float p = 0.4f;
    if (kindOf(*this) == 32) {
        // The beach's mysterious zombie holds its shield by the tuning values.
        const auto tuning = DebugVariables::sharedVariables();
        aLow = tuning->surfboardWaitMin; aHigh = tuning->surfboardWaitMax;
        bLow = tuning->surfboardMoveMin; bHigh = tuning->surfboardMoveMax;
    } else if (kindOf(*this) == 12) {
        p = 0.5f;
        if (hasArmor) {
            aLow = 180; aHigh = 300; bLow = 60; bHigh = 120;
        } else {
            aLow = 180; aHigh = 240; bLow = 60; bHigh = 180;
        }
    }
    const float longer = VorbelMathUtil::randomNumberFrom(aLow, aHigh);
    const float shorter = VorbelMathUtil::randomNumberFrom(bLow, bHigh);
    if (surfboardPosition == 1) {
        const bool toTwo = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < p;
        surfboardPosition = toTwo ? 2 : 3;
        surfboardMoveTimer = toTwo ? longer : shorter;
    } else if (surfboardPosition == 3) {
        surfboardPosition = 2;
        surfboardMoveTimer = longer;
    } else {
        surfboardPosition = 3;
        surfboardMoveTimer = shorter;
    }
}

void Zombie::addAnimalMount(const std::shared_ptr<LevelHazard>& hazard)
{
    animalMount = hazard;
    if (!hazard)
        return;
    hazard->putZombieOnBack(nullptr);
    if (hazard->hostileVariant == 9)
        upperBodyRotationExtras[5] = 10.0f;
    else
        hideLimbsForDismount();
    // A rider is mounted as it is made, before its first frame has told it whether it is in the water.
    mountSide = levelHasWater && getPositionY() < waterSurfaceY ? 0.0f : 1.0f;
    updateAnimalMountStatusForShark();
}

void Zombie::updateAnimalMountStatusForShark()
{
    if (!animalMount || animalMount->kind != kSharkKind)
        return;
    if (isSpawning && isRisingFromGround)
        animalMount->spawningFromGroundWithZombiePosition(getPosition());
    else
        animalMount->notSpawningFromGroundAnymore();
    const bool under = getPositionY() < waterSurfaceY;
    if (under)
        hideLimbsForDismount();
    else
        showLimbsAfterDismount();
    const float target = under ? 1.0f : 0.0f;
    mountSide += (target - mountSide) * 0.25f;
    const bool boss = info && info->isBoss;
    const float s = boss ? -20.0f : -10.0f;
    const float t = boss ? 100.0f : 50.0f;
    animalMount->updateToRiderPosition({getPositionX(), getPositionY() + s * mountSide + t * (1.0f - mountSide)});
}

void Zombie::hideLimbsForDismount()
{
    if (limbsHiddenForMount)
        return;
    limbsHiddenForMount = true;
    for (const auto& limb : {lowerArmSprites[1], thighSprites[1], shinSprites[1]})
        if (limb)
            limb->setVisible(false);
}

void Zombie::showLimbsAfterDismount()
{
    if (!limbsHiddenForMount)
        return;
    limbsHiddenForMount = false;
    for (const auto& limb : {lowerArmSprites[1], thighSprites[1], shinSprites[1]})
        if (limb)
            limb->setVisible(true);
}

void Zombie::removeCurrentAnimalMount()
{
    animalMount.reset();
    showLimbsAfterDismount();
    if (isMysterious) {
        isChasingPlayer = true;
        moveTarget = {20000.0f, 0.0f};
    } else if (!(info && info->isAggressive)) {
        findGoodHidingPlaceAndSetItAsMovingTarget(true);
    }
}

void Zombie::animalMountRemovedFromWorld(const std::shared_ptr<LevelHazard>& hazard)
{
    if (!hazard || hazard != animalMount)
        return;
    // A killed animal drops away under its rider; one that ran off just leaves it standing.
    if (hazard->killed) {
        isJumping = true;
        jumpRequested = false;
        hasJumped = true;
        showJumpingAnimation();
    }
    removeCurrentAnimalMount();
}

bool Zombie::animalMountScared() const
{
    // The animal answers with the share of its scare time left: at or below 0 before any scare and after one.
    return animalMount && animalMount->isScared() > 0.0f;
}

void Zombie::animateEatingByBottomFish(const std::shared_ptr<engine::Sprite>& fish, const engine::Vec2& mouth)
{
    // The scene puts the zombie into the fish, so it is drawn inside it as it is swallowed.
    handOverContainer = fish;
    if (!isInMaskedContainer) {
        auto data = Actor::ActorData{sharedSelf(), 0.0f};
        QVUtils::dispatchCustomEvent(eventName("EVENT_SWITCH_CONTAINER"), &data);
    }
    handOverContainer.reset();
    eatenByBottomFish = true;
    bottomFishEatProgress = 0.0f;
    bottomFishEatStart = getPosition();
    bottomFishEatTarget = mouth;
}

void Zombie::prepareToSwitchToBallMode()
{
    stopActionByTag(kBallTag);
    Zombie* self = this;
    auto* roll = engine::Sequence::create(
        engine::EaseSineIn::create(engine::ActionTween::create(0.25f, "upperBodyScaleOffsetFromBallTransform",
                                                              upperBodyScaleExtra, 0.4f)),
        engine::CallFunc::create([self] { self->switchToBallMode(); }));
    roll->setTag(kBallTag);
    runAction(roll);
}

namespace {

/// The ball fixture, the torso's box and every other fixture of the torso body get their masks.
void setTorsoMasks(Humanoid& zombie, uint16_t ball, uint16_t box, uint16_t others)
{
    if (!zombie.torsoBody)
        return;
    for (b2Fixture* f = zombie.torsoBody->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        if (f == zombie.outerCircleFixture)
            filter.maskBits = ball;
        else if (f->GetType() == b2Shape::e_polygon)
            filter.maskBits = box;
        else
            filter.maskBits = others;
        f->SetFilterData(filter);
    }
}

/// In ball mode the ball shows instead of the upper body and the legs.
void showBall(Humanoid& zombie, const std::shared_ptr<engine::Sprite>& ball, bool rolled)
{
    if (ball)
        ball->setVisible(rolled);
    if (zombie.upperBodyNode)
        zombie.upperBodyNode->setVisible(!rolled);
    for (std::size_t i = 0; i < 2; ++i) {
        if (zombie.thighSprites[i])
            zombie.thighSprites[i]->setVisible(!rolled);
        if (zombie.shinSprites[i])
            zombie.shinSprites[i]->setVisible(!rolled);
    }
}

} // namespace

void Zombie::switchToBallMode()
{
    isInBallMode = true;
    showBall(*this, ballSprite, true);
    setTorsoMasks(*this, 0x6E47, 0, 0);
    ballModeTime = 4.0f;
}

void Zombie::switchFromBallMode()
{
    stopActionByTag(kBallTag);
    auto* unroll = engine::EaseSineOut::create(
        engine::ActionTween::create(0.2f, "upperBodyScaleOffsetFromBallTransform", upperBodyScaleExtra, 0.0f));
    unroll->setTag(kBallTag);
    runAction(unroll);
    ballModeJustEnded = true;
    isInBallMode = false;
    showBall(*this, ballSprite, false);
    setTorsoMasks(*this, 0, 0x6E47, 0x2A45);
}
