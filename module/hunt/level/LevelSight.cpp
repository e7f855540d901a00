// Sight lines: who sees the player, a bait or a zombie through the ground; the gun's target and aim; the next
// link of a tesla chain. Every test checks its distance before it casts a ray.
#include "module/hunt/level/Level.h"

#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/CachedCast.h"
#include "module/util/DebugVariables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kZombieSightRange = 300.0f;
constexpr float kPlayerSightRange = 300.0f;
constexpr float kPlayerSightRangeFar = 450.0f;
/// A player hiding in a bush is seen only this near, unless it moves faster than kBushRunSpeed (m/s).
constexpr float kBushSightRange = 80.0f;
constexpr float kBushRunSpeed = 5.0f;
constexpr float kTeslaChainRange = 250.0f;
/// The boss runner never takes a tesla chain.
constexpr int kBossRunnerMovement = 4;

bool isHarpoonGun(EquipmentIds id)
{
    return id == EquipmentIdHarpoon1 || id == EquipmentIdHarpoon2 || id == EquipmentIdHarpoon3 ||
           id == EquipmentIdMysteriousHarpoonGun;
}

/// The zombie is out of the gun's reach for good or for now.
bool outOfPlay(const Zombie& zombie)
{
    return zombie.isHarpooned || zombie.hasFrozenLook || zombie.isDead || zombie.isDying;
}

float standingHeightOf(const Actor& actor)
{
    // Only a Humanoid has a standing height; for others 0 makes the aim fall on the body's own
    // position.
    const auto* humanoid = qv::cachedCast<const Humanoid>(&actor);
    return humanoid ? humanoid->standingHeight : 0.0f;
}

} // namespace

bool Level::sightRayIsClear(const engine::Vec2& from, const engine::Vec2& to)
{
    // Without a physics world nothing can block the view, so the line counts as clear.
    if (!world)
        return true;
    level_rays::VisionRay ray;
    const bool clear = ray.clearBetween(*world, from, to);
    if (DebugVariables::sharedVariables()->rayCastDebug && FrontGraphicsHolder::hasSharedHolder()) {
        const engine::Vec2 hit = Box2dHelper::toPixels(ray.point);
        // The debug line stops at the hit when the ray was blocked. A clear ray, or a recorded
        // point at the origin, has no useful hit, so the line runs on to the target.
        FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(from, clear || hit == engine::Vec2{} ? to : hit, 1);
    }
    return clear;
}

bool Level::sendBaitVisibilityRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to, bool longSight,
                                                  bool facingRight)
{
    return sendBaitVisibilityRayCastFromPosition(from, to, longSight, facingRight, false);
}

bool Level::sendBaitVisibilityRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to, bool longSight,
                                                  bool facingRight, bool allAround)
{
    // The range depends on where the viewer faces. Ahead it is 600, or 800 with long sight; behind
    // it falls to 50, or 400 with long sight. With allAround the full range holds on both sides.
    const float base = longSight ? 800.0f : 600.0f;
    float range = base;
    if (!allAround) {
        // A target at exactly the same x is not to the left, so it is ahead of a viewer facing
        // right and behind one facing left.
        const bool toTheLeft = from.x - to.x > 0.0f;
        const bool behind = facingRight ? toTheLeft : !toTheLeft;
        if (behind)
            range = longSight ? base / 2.0f : 50.0f;
    }
    if (from.distance(to) > range)
        return false;
    return sightRayIsClear(from, to);
}

bool Level::sendZombieVisibilityRayCastFromPosition(const engine::Vec2& from, const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie)
        return false;
    const engine::Vec2 to = zombie->getPosition();
    if (from.distance(to) > kZombieSightRange)
        return false;
    return sightRayIsClear(from, to);
}

bool Level::sendPlayerVisibilityRayCastFromPosition(const engine::Vec2& from)
{
    const auto player = getPlayer1();
    if (!player)
        return false;
    // The ray goes to the player's eyes, so ground that covers only the feet does not hide the
    // player.
    const engine::Vec2 to = player->getPosition() + engine::Vec2{0.0f, player->eyeHeight};
    // Snow and city levels let the player be seen from 450 pixels instead of 300; without level
    // info the shorter range holds.
    const bool far = levelInfo && (levelInfo->theme == WorldThemeSnow || levelInfo->theme == WorldThemeCity);
    const float distance = from.distance(to);
    if (distance > (far ? kPlayerSightRangeFar : kPlayerSightRange))
        return false;
    if (!sightRayIsClear(from, to))
        return false;
    // The bush matters only once range and ray have passed. A still player 79 pixels away is seen
    // and one at 80 is not, while a running one is seen as far as the normal range. A player
    // without a body counts as not running.
    if (player->isInBush) {
        const bool running = player->mainBody && player->mainBody->GetLinearVelocity().Length() > kBushRunSpeed;
        return running || distance < kBushSightRange;
    }
    return true;
}

bool Level::sendRayCastFromPlayerToZombie(const std::shared_ptr<Zombie>& zombie)
{
    const auto player = getPlayer1();
    if (!player || !zombie)
        return false;
    // The ray starts 12 pixels above the player's position. One clear line is enough, so a zombie
    // whose lower part is behind a ledge can still be hit through the second ray, 25 pixels
    // higher, which is cast only when the first is blocked. Range is not tested here; the target
    // search does that beforehand.
    const engine::Vec2 from = player->getPosition() + engine::Vec2{0.0f, 12.0f};
    const engine::Vec2 at = zombie->getPosition();
    return sightRayIsClear(from, at) || sightRayIsClear(from, at + engine::Vec2{0.0f, 25.0f});
}

float Level::autoAimShootingRange()
{
    const auto tuning = DebugVariables::sharedVariables();
    const float range = static_cast<float>(tuning->autoAimRangeUnits) * tuning->autoAimRangeUnitLength * 2.0f *
                            Box2dHelper::kPixelsPerMetre +
                        200.0f;
    // The tuned range is held between 400 and 700 pixels: a tuned product of 100 gives 300 with
    // the fixed 200 added, and so becomes 400.
    return std::clamp(range, 400.0f, 700.0f);
}

// Picks the nearest zombie in front of the player, within range and in view, then stores it for
// the level and copies its position and height to the player. It also refreshes shootingRange,
// which autoAimForPlayer needs for its distance compensation.
void Level::updateClosestZombiePlayerCanShoot()
{
    shootingRange = autoAimShootingRange();
    const auto player = getPlayer1();
    std::shared_ptr<Zombie> best;
    if (player) {
        // Starting at the shooting range makes this one value both the range limit and the best
        // distance so far.
        float bestDistance = shootingRange;
        const engine::Vec2 from = player->getPosition();
        for (const auto& zombie : zombies) {
            if (!zombie || outOfPlay(*zombie))
                continue;
            const engine::Vec2 at = zombie->getPosition();
            // Both comparisons are strict, so a zombie at the player's own x is in front for
            // neither direction.
            const bool inFront = player->facingRight ? from.x < at.x : from.x > at.x;
            const float distance = from.distance(at);
            // The rays come last because they cost the most: only a zombie in front and nearer
            // than the best so far is worth casting for.
            if (inFront && distance < bestDistance && sendRayCastFromPlayerToZombie(zombie)) {
                best = zombie;
                bestDistance = distance;
            }
        }
    }
    closestShootableZombie = best;
    if (!player)
        return;
    if (best) {
        player->closestTargetPosition = best->getPosition();
        player->closestTargetHeight = standingHeightOf(*best);
    } else {
        // This far-off point stands for having no target. The stored target height is left as it
        // was, so it means nothing while the position holds this value.
        player->closestTargetPosition = {-10000.0f, -10000.0f};
    }
}

// Refreshes the target first, then writes the player's aim angle in degrees. Harpoons lead a
// moving target and smooth the aim point from call to call; other guns aim straight at the body,
// raised a little with distance.
void Level::autoAimForPlayer(const std::shared_ptr<Player>& player)
{
    updateClosestZombiePlayerCanShoot();
    const auto target = closestShootableZombie;
    if (!target || !player) {
        if (player)
            player->autoAimAngle = -1.0f;
        // Puts the marker back in x, so the next harpoon aim starts at its own predicted point
        // instead of gliding over from the lost target.
        smoothedAimPoint = {-10000.0f, 0.0f};
        return;
    }
    const engine::Vec2 from = player->getPosition();
    const float height = standingHeightOf(*target);
    const float d = target->getPosition().distance(from);
    const auto input = player->getControls();
    const EquipmentIds weaponId = input ? input->selectedWeapon() : EquipmentIdNoWeapon;
    b2Body* body = target->mainBody;
    const engine::Vec2 bodyAt = body ? Box2dHelper::toPixels(body->GetPosition()) : target->getPosition();
    if (isHarpoonGun(weaponId)) {
        const auto tuning = DebugVariables::sharedVariables();
        // The harpoon's speed in pixels per second, which grows with the charge. Distance over
        // speed is the flight time t: 320 pixels at 640 per second take 0.5. A speed of zero or
        // less gives t = 0, which aims at where the body is now.
        const float divisor = (tuning->harpoonBaseSpeed * 20.0f + player->chargeRatio * 20.0f * tuning->harpoonChargeSpeed) *
                              Box2dHelper::kPixelsPerMetre;
        const float t = divisor > 0.0f ? d / divisor : 0.0f;
        const b2Vec2 velocity = body ? body->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
        // The body's velocity is in metres per second, so it is multiplied by the flight time and
        // then turned into pixels.
        predictedAimPoint = bodyAt + engine::Vec2{velocity.x, velocity.y} * (t * Box2dHelper::kPixelsPerMetre);
        if (smoothedAimPoint.x == -10000.0f)
            smoothedAimPoint = predictedAimPoint;
        // Each call closes 30 percent of the gap: 100 pixels become 70, then 49. The step takes no
        // account of frame time, so the smoothing speed follows how often this is called.
        smoothedAimPoint += (predictedAimPoint - smoothedAimPoint) * 0.3f;
        // Short flights get no lift; past the starting time it grows in proportion to t.
        const float lift = std::max(0.0f, t - tuning->harpoonLiftStart) * tuning->harpoonLiftPerUnit;
        player->autoAimAngle = std::atan2(smoothedAimPoint.y + height * 0.3f + lift - from.y, smoothedAimPoint.x - from.x) *
                           Box2dHelper::kDegreesPerRadian;
        return;
    }
    const float start = player->distanceCompensationStartDistanceFromWeapon();
    float compensation = 0.0f;
    // The compensation grows evenly from nothing at the start distance to the full amount at
    // shooting range. With start 200, range 600 and amount 40, a target at 400 gets 40 * 200 / 400
    // = 20. Requiring the range to exceed the start keeps the divisor above zero.
    if (d > start && shootingRange > start)
        compensation = player->distanceCompensationAmountFromWeapon() * (d - start) / (shootingRange - start);
    // Aims at 70 percent of the target's height, where the harpoon branch uses 30 percent.
    player->autoAimAngle = std::atan2(bodyAt.y + height * 0.7f + compensation - from.y, bodyAt.x - from.x) *
                       Box2dHelper::kDegreesPerRadian;
}

// Zombies and hazards compete for the same nearest place, so one pass over each list yields a
// single winner, or an empty pointer when nobody is within 250 pixels.
std::shared_ptr<engine::Node> Level::checkNearestElectrocuteTargetWithPosition(const engine::Vec2& position)
{
    std::shared_ptr<engine::Node> best;
    float bestDistance = 10000.0f;
    const auto consider = [&](const std::shared_ptr<engine::Node>& node) {
        const float distance = position.distance(node->getPosition());
        if (distance < kTeslaChainRange && distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
    };
    for (const auto& zombie : zombies) {
        // Targets already electrocuted are left out, so the chain goes on to a new one instead of
        // back to one it holds.
        if (!zombie || zombie->isHarpooned || zombie->hasFrozenLook || zombie->escaped || zombie->isElectrocuted ||
            zombie->hitPoints < 1)
            continue;
        // A zombie still climbing out of the ground can be reached only once its pose ratio is at
        // least 0.4.
        if (zombie->isRisingFromGround && zombie->groundPoseRatio < 0.4f)
            continue;
        consider(zombie);
    }
    for (const auto& hazard : hazards) {
        if (!hazard || hazard->electrocuted || hazard->finished || hazard->killed ||
            hazard->movementType == kBossRunnerMovement)
            continue;
        consider(hazard);
    }
    return best;
}
