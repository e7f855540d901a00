// Where a zombie goes next and what it perceives: the decision maker, hiding places and escape spawn points,
// the line of sight to the player, noise, escape areas, the bait on the ground and the roof-jump threshold.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/GameState.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/zombie/RayCastCallbackForZombieVision.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/CachedCast.h"
#include "module/util/DebugVariables.h"

#include <cmath>
#include <limits>

namespace {

using engine::Vec2;
using zombie_setup::uniform;

} // namespace

// Box2D calls this for fixtures that the ray meets. Returning 1 lets the ray go on at full length,
// so bodies without a node, and nodes other than level geometry, breakable objects and custom
// obstacles, do not block sight. A blocking hit is stored and its own fraction returned, which
// clips the ray at that point.
float RayCastCallbackForZombieVision::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                                    float hitFraction)
{
    engine::Node* node = Box2dHelper::nodeFromBody(hit->GetBody());
    if (!node)
        return 1.0f;
    if (!qv::cachedCast<Level>(node) && !qv::cachedCast<BreakableSpawnObject>(node) && !qv::cachedCast<CustomObstacle>(node))
        return 1.0f;
    fixture = hit;
    point = hitPoint;
    normal = hitNormal;
    fraction = hitFraction;
    return hitFraction;
}


// Tests run from most to least binding, and the first that applies sets the target and returns: a
// hiding run under way, the debug wander, mood 3, the wave hunt, bait, hiding, idling, and last a
// short walk.
void Zombie::decideWhatToDoNext()
{
    // Modes 2 and 4 are set by findGoodHidingPlaceAndSetItAsMovingTarget for a spawn point and a
    // hiding place. A zombie already on its way there keeps its target.
    if (targetMode == 2 || targetMode == 4)
        return;
    // Mode 5 belongs to zombies that swap between two sides of their spawn position; searching
    // again sends them to the other side.
    if (targetMode == 5) {
        findGoodHidingPlaceAndSetItAsMovingTarget(false);
        return;
    }
    idleWithTimer = false;
    idleFacingChoice = false;
    const Vec2 here = getPosition();
    if (DebugVariables::sharedVariables()->zombiesWander) {
        moveTarget = Vec2{here.x + (2.0f * uniform() - 1.0f) * 100.0f, here.y};
        return;
    }
    const bool alerted = seesPanickingZombie;
    if (alerted)
        waitingAtBait = false;
    if (mood == 3) {
        moveTarget = nearestEnemyPosition;
        return;
    }
    if (GameState::sharedState()->zombieWaveHunt) {
        if (info && info->isBoss) {
            makeZombieWarlikeAndChasePlayer();
        } else {
            // The second pass matters for zombies whose secondSpecialFeature is 3: their first
            // pass skips the hiding places while spawn points are known, and in a wave the search
            // ends before it reaches the spawn points.
            makeZombiePanicAndRunAway();
            if (!findGoodHidingPlaceAndSetItAsMovingTarget(false))
                findGoodHidingPlaceAndSetItAsMovingTarget(true);
        }
        return;
    }
    // Bait loses its pull on a zombie that is leaving the level, has seen another one panic or is
    // in mood 2; such a zombie falls through to the choices below.
    if (baitOnGround && !runAwayFromLevel && !alerted && mood != 2) {
        const Vec2 bait = baitOnGround->getPosition();
        // The target lies 10 short of the bait on the zombie's own side: from x 300 with bait at
        // 200 it walks to 210.
        moveTarget = bait.x < here.x ? Vec2{bait.x + 10.0f, bait.y} : Vec2{bait.x - 10.0f, bait.y};
        targetMode = 1;
        changeDefaultFace(static_cast<FaceTypes>(6));
        return;
    }
    float r1 = uniform();
    const float r2 = uniform();
    // While aliveTime is below calmTime a low roll is lifted out of the hiding range, for example
    // 0.05 becomes 0.25, so chance alone does not send a fresh zombie into hiding. Running away
    // and alarm still do.
    if (aliveTime < calmTime && r1 < 0.2f)
        r1 += 0.2f;
    if ((runAwayFromLevel || alerted || r1 < 0.2f) && DebugVariables::sharedVariables()->zombiesHide &&
        !(info && info->isBoss)) {
        if (!findGoodHidingPlaceAndSetItAsMovingTarget(false))
            findGoodHidingPlaceAndSetItAsMovingTarget(true);
        return;
    }
    if (r2 < 0.3f) {
        idleWithTimer = true;
        if (info && info->hasIdleActions) {
            idleFacingChoice = true;
            const float r3 = uniform();
            idleVariant = r3 < 0.25f ? 1 : (r3 < 0.5f ? 2 : (r3 < 0.75f ? 3 : 4));
        }
        // Idling lasts between 60 and 210 frames.
        idleFrames = std::round(60.0f + uniform() * 150.0f);
        return;
    }
    float x = here.x + (2.0f * uniform() - 1.0f) * 200.0f;
    // A step shorter than 40 is stretched to 40 in a random direction.
    if (std::fabs(x - here.x) < 40.0f)
        x = uniform() < 0.5f ? here.x + 40.0f : here.x - 40.0f;
    // The walk must end at least 150 from the player on the zombie's present side. With the zombie
    // at 500 and the player at 600, a drawn x of 560 becomes 450. This limit comes last, so it can
    // override the 40 minimum.
    const float enemyX = nearestEnemyPosition.x;
    if (enemyX - here.x > 0.0f) {
        if (x > enemyX - 150.0f)
            x = enemyX - 150.0f;
    } else if (x < enemyX + 150.0f) {
        x = enemyX + 150.0f;
    }
    moveTarget = Vec2{x, here.y};
    targetMode = 0;
}

// Picks a hiding target and returns whether one was found; on false the old moveTarget stands.
// Hiding places are tried first and spawn points serve as a fallback outside waves. A true
// secondPass opens the hiding places to zombies that skip them at first.
bool Zombie::findGoodHidingPlaceAndSetItAsMovingTarget(bool secondPass)
{
    letGoOfSpawnPoint();
    const Vec2 here = getPosition();
    // These fields change together, because decideWhatToDoNext relies on the mode to leave a
    // hiding zombie alone.
    auto setHidingTarget = [this](const Vec2& position, int mode) {
        hidingPlacePosition = moveTarget = position;
        attackCycleOn = false;
        inHidingPlace = true;
        targetMode = mode;
        attackActionChosen = false;
    };
    const int second = info ? static_cast<int>(info->secondSpecialFeature) : 0;
    // These zombies need no hiding place. They alternate between 150 left and 150 right of where
    // they spawned: with a spawn x of 1000, the targets are 850 and 1150 in turn.
    if (second == 2) {
        moveTarget = lastHideSideRight ? spawnPosition - Vec2{150.0f, 0.0f} : spawnPosition + Vec2{150.0f, 0.0f};
        lastHideSideRight = !lastHideSideRight;
        attackCycleOn = false;
        inHidingPlace = true;
        targetMode = 5;
        attackActionChosen = false;
        return true;
    }
    const bool wave = GameState::sharedState()->zombieWaveHunt;
    if (!hidingPlaces.empty() && (second != 3 || knownSpawnPoints.empty() || secondPass)) {
        float radius = 10000.0f;
        if ((runningWithBait && !eatingBait) || DebugVariables::sharedVariables()->zombieHideDebug)
            radius = 50000.0f;
        const float playerX = nearestEnemyPosition.x;
        float best = radius;
        std::shared_ptr<ZombieEscapePlaceInfo> taken;
        // When set, the search wants places on the player's side of the zombie; otherwise it wants
        // places on the side away from the player.
        const bool playerSide = hideBlocked || hidingStarted;
        for (std::size_t i = 0; i < hidingPlaces.size(); ++i) {
            const auto& place = hidingPlaces[i];
            if (!place)
                continue;
            const Vec2 p = place->placePosition;
            const float d = p.distance(here);
            if (d >= best)
                continue;
            bool take;
            if (playerSide) {
                take = (p.x > here.x && playerX > here.x) || (p.x < here.x && playerX < here.x);
                // If nothing on the player's side was found by the last entry, that entry is taken
                // despite its direction, provided it is not null and lies within the radius.
                if (!take && !taken && i + 1 == hidingPlaces.size()) {
                    taken = place;
                    break;
                }
            } else {
                // A wave accepts either direction. With the player at exactly the zombie's x, both
                // sides count as away.
                take = wave || (p.x > here.x && !(playerX > here.x)) || (p.x < here.x && !(playerX < here.x)) ||
                       p.x == here.x;
            }
            if (take) {
                taken = place;
                best = d;
            }
        }
        if (taken) {
            setHidingTarget(taken->placePosition, 4);
            return true;
        }
    }
    if (wave)
        return false;
    // The first fitting point wins, not the nearest. It must be at least 400 away horizontally,
    // and isInUse marks it as taken so that another zombie's search passes over it.
    for (const auto& point : knownSpawnPoints) {
        if (!point || std::fabs(point->getPositionX() - here.x) < 400.0f || point->isInUse || point->active)
            continue;
        point->isInUse = true;
        spawnPoint = point;
        setHidingTarget(point->getPosition(), 2);
        return true;
    }
    return false;
}

// The answer is worked out once per frame and reused, so several callers in one frame cost a
// single ray cast. Without an enemy it returns false and leaves the cache alone.
bool Zombie::checkVisibilityForNearestEnemy()
{
    const auto enemy = getNearestEnemyActor();
    if (!enemy)
        return false;
    const int frame = GameState::sharedState()->frameNumber;
    if (visibilityCheckFrame == frame)
        return enemyVisibleCached;
    visibilityCheckFrame = frame;
    const Vec2 here = getPosition();
    const bool behind = (nearestEnemyPosition.x > here.x && !facingRight) || (nearestEnemyPosition.x < here.x && facingRight);
    // A player behind the zombie is judged by noticeDistanceMirrored. A distance of zero or less
    // falls back to 600, and sendRayCastToPosition refuses anything beyond 600 from the eye, so
    // larger table values do not extend sight.
    float range = info ? (behind ? info->noticeDistanceMirrored : info->noticeDistance) : 600.0f;
    if (range <= 0.0f)
        range = 600.0f;
    const bool inGround = isSpawning && isRisingFromGround;
    enemyVisibleCached = !inGround && here.distance(nearestEnemyPosition) < range &&
                         sendRayCastToPosition(nearestEnemyPosition + Vec2{0.0f, enemy->sightTargetOffsetY});
    return enemyVisibleCached;
}

bool Zombie::sendRayCastToPosition(const Vec2& target)
{
    const Vec2 eye = getPosition() + Vec2{0.0f, 42.0f};
    if (eye.distance(target) > 600.0f || !world)
        return false;
    RayCastCallbackForZombieVision callback;
    const b2Vec2 from = Box2dHelper::toMeters(eye);
    const b2Vec2 to = Box2dHelper::toMeters(target);
    // Box2D asserts on a ray of zero length, so it is skipped when eye and target coincide; the
    // line then counts as clear.
    if ((to - from).LengthSquared() > 0.0f)
        world->RayCast(&callback, from, to);
    const bool lines = DebugVariables::sharedVariables()->rayCastDebug && FrontGraphicsHolder::hasSharedHolder();
    if (callback.fraction < 0.0001f) {
        // The line is clear, but an enemy in a bush moving at a speed of 5 or less is noticed only
        // from closer than 80.
        const auto enemy = getNearestEnemyActor();
        if (enemy && enemy->isInBush && enemy->mainBody && enemy->mainBody->GetLinearVelocity().Length() <= 5.0f)
            return eye.distance(target) < 80.0f;
        if (lines)
            FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(eye, target);
        return true;
    }
    if (lines) {
        const Vec2 hit = Box2dHelper::toPixels(callback.point);
        FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(eye, hit == Vec2{} ? target : hit);
    }
    return false;
}

// The position of the noise plays no part: it registers if the zombie can see the player this
// frame or has seen another one panic.
void Zombie::noiseHeardFromPosition(const Vec2&)
{
    if (mood == 2)
        return;
    if (checkVisibilityForNearestEnemy() || seesPanickingZombie)
        noiseHeard = true;
}

void Zombie::touchedEscapeArea()
{
    const bool inGround = isSpawning && isRisingFromGround;
    if (isDead || isHarpooned || hasFrozenLook || isElectrocuted || isAsleep || isDummy || inGround || escaped ||
        (info && info->isBoss))
        return;
    // Set before anything else, so a repeated contact with the area is turned away by the test
    // above.
    escaped = true;
    // The bait leaves with its thief.
    if (carriedBait)
        carriedBait->zombieRanAwayWithBait();
    carriedBait.reset();
    if (surfboard)
        surfboard->zombieEscapedLevel();
    surfboard.reset();
    if (balloon)
        balloon->zombieEscapedLevel();
    balloon.reset();
    // Comes last, after the carried gear has been told of the escape and released.
    removeActorInstantly();
}

void Zombie::touchedCliffBottomArea() { touchedCliffBottom = true; }

void Zombie::updateBaitOnGound(const std::shared_ptr<Bait>& bait)
{
    Humanoid::updateBaitOnGound(bait);
    if (animalMount)
        animalMount->updateBaitOnGround(bait);
}

void Zombie::updateBaitOnGoundToNil()
{
    Humanoid::updateBaitOnGoundToNil();
    if (animalMount)
        animalMount->baitRemoved();
}

// The threshold lies between 40 and 170. Once no roof jumps are left, it is drawn again from the
// narrow band of 40 to 50.
void Zombie::resetTresholdToJumpFromRoof()
{
    roofJumpThreshold = 40.0f + uniform() * 130.0f;
    if (roofJumpsLeft <= 0)
        roofJumpThreshold = 40.0f + uniform() * 10.0f;
}
