// Foot waypoints of the walk, arm targets by kind and gait, faces, rising from and sinking into the ground,
// disappearing into a spawn point, and turning.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTween.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

namespace {

using engine::Vec2;
using zombie_setup::uniform;

// Tags the lean of the upper body while eating, so a new lean can stop the one before it and two
// tweens never drive upperBodyRotationFromEating at once.
constexpr int kEatingTag = 35000;

/// a ± s with a fresh draw.
float around(float a, float s) { return a + (2.0f * uniform() - 1.0f) * s; }
/// around(a, s) less a drop of up to d: the spread drawn first, then the drop.
float aroundLess(float a, float s, float d)
{
    // The draw gets its own statement because C++ does not fix the order in which the operands of
    // one expression are evaluated. aroundLess(100, 20, 30) draws 80 to 120, then takes off up to
    // 30, so it ends between 50 and 120.
    const float spread = around(a, s);
    return spread - uniform() * d;
}

// A missing sprite counts as 0, so a pose can still be worked out for a body without that part.
float yOf(const std::shared_ptr<engine::Sprite>& s) { return s ? s->getPositionY() : 0.0f; }
float xOf(const std::shared_ptr<engine::Sprite>& s) { return s ? s->getPositionX() : 0.0f; }

void aim(const std::shared_ptr<IKSystem>& arm, const Vec2& target)
{
    if (arm)
        arm->setTargetPoint(target);
}

} // namespace

// Does nothing unless the feet still carry the swimming path or force is set; force also picks up
// changed step ratios. The flag is cleared here, so repeated plain calls cost nothing.
void Zombie::updateWalkAnimationForWalking(bool force)
{
    if (!walkAnimationForSwimming && !force)
        return;
    walkAnimationForSwimming = false;
    const float a = stepLengthRatio;
    const float b = stepHeightRatio;
    const int templ = static_cast<int>(actorTemplate);
    std::vector<Vec2> points;
    std::vector<float> times;
    // These templates shuffle: the foot slides back 10 and returns, twice per cycle. The others
    // make one full stride, back to 18, up to 25 and forward to 21, scaled by the two ratios. Both
    // paths begin and end at the origin, so the loop closes without a jump.
    if (templ == 37 || templ == 62 || templ == 109) {
        points = {{0, 0}, {-10 * a, 5 * b}, {0, 0}, {-10 * a, 5 * b}, {0, 0}};
        times = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    } else {
        points = {{0, 0}, {-18 * a, 8 * b}, {-15 * a, 20 * b}, {-12 * a, 25 * b}, {15 * a, 10 * b}, {21 * a, 6 * b}, {0, 0}};
        times = {0.0f, 0.2f, 0.4f, 0.5f, 0.7f, 0.8f, 1.0f};
    }
    zombie_setup::setFootPath(*this, points, times);
}

// Points and times are matched by index, so both lists need the same length. Both feet get the
// same path, with the curve flag off for every point.
void zombie_setup::setFootPath(Humanoid& body, const std::vector<Vec2>& points, const std::vector<float>& times)
{
    const std::vector<bool> flags(points.size(), false);
    for (const auto& foot : body.legPoints) {
        if (!foot)
            continue;
        foot->updateWaypointsArray(points);
        foot->updateWaypointTimesArray(times);
        foot->updateBezierArray(flags);
    }
}

// Type 1 poses the arms for moving or standing, 2 and 3 are the two eating motions, and other
// values only redraw the timer. The timer is set before any early return, as a whole number from
// 60 to 80.
void Zombie::setArmsAnimationTargetForType(int type)
{
    armAnimationTimer = static_cast<float>(static_cast<int>(60.0f + uniform() * 20.0f));
    // While the bait is being carried off, reachForCarriedBait sets the arm targets, and a pose
    // from here would pull the hands away from it.
    if (runningWithBait && !eatingBait)
        return;
    const int templ = static_cast<int>(actorTemplate);
    auto& nearArm = armIKSystems[0];
    auto& farArm = armIKSystems[1];
    const auto& nearShoulder = upperArmSprites[0];
    const auto& farShoulder = upperArmSprites[1];
    const auto& nearForearm = lowerArmSprites[0];
    const auto& farForearm = lowerArmSprites[1];
    // Swimming arms take a snapshot of their swing points, so the timer drops to 0 instead of
    // keeping the long hold drawn above. Template 41 in armor is excepted and uses the ordinary
    // poses below.
    if (isSwimming && !(templ == 41 && hasArmor)) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (!armIKSystems[i])
                continue;
            armIKSystems[i]->smoothingRatio = 0.5f;
            if (armSwingPoints[i])
                armIKSystems[i]->setTargetPoint(armSwingPoints[i]->getPosition());
        }
        armAnimationTimer = 0.0f;
        return;
    }
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    const bool boss = info && info->isBoss;
    if (type == 1) {
        for (const auto& arm : armIKSystems)
            if (arm)
                arm->smoothingRatio = (0.1f + uniform() * 0.1f) * wakefulness;
        // Each arm gets its own draws and its own shoulder height, so the two never move in step.
        // With (70, 5, 10, 0) x falls between 65 and 75 and y within 10 of the shoulder.
        auto shoulderPose = [&](float x, float sx, float sy, float drop) {
            aim(nearArm, {around(x, sx), aroundLess(yOf(nearShoulder), sy, drop)});
            aim(farArm, {around(x, sx), aroundLess(yOf(farShoulder), sy, drop)});
        };
        auto forearmPose = [&](float x, float sx, float sy, float drop) {
            aim(nearArm, {around(x, sx), aroundLess(yOf(nearForearm), sy, drop)});
            aim(farArm, {around(x, sx), aroundLess(yOf(farForearm), sy, drop)});
        };
        // Replaces the ratio drawn above, wakefulness included, so it has to run after that loop.
        auto farSlow = [&] {
            if (farArm)
                farArm->smoothingRatio = 0.075f;
        };
        // The order of the cases matters: kinds are tested before the boss flag, so a listed kind
        // keeps its own pose even as a boss, and the flying form of 34 comes before the plain one.
        if (isRunning) {
            if (kind == 780 || kind == 860 || kind == 880 || kind == 5500) {
                shoulderPose(140, 10, 20, 0);
            } else if (kind == 800) {
                aim(nearArm, {around(-50, 20), aroundLess(yOf(nearForearm), 20, 30)});
                aim(farArm, {140, yOf(farShoulder)});
            } else if (kind == 840 && balloon) {
                aim(nearArm, {around(-50, 20), aroundLess(yOf(nearForearm), 20, 30)});
                aim(farArm, flyAnimationOn ? Vec2{80, yOf(farShoulder) + 140} : Vec2{140, yOf(farShoulder)});
                farSlow();
            } else if (kind == 15 || kind == 19 || kind == 20) {
                shoulderPose(70, 5, 10, 0);
            } else if (kind == 16) {
                aim(nearArm, {around(-25, 10), aroundLess(yOf(nearForearm), 10, 15)});
                aim(farArm, {70, yOf(farShoulder)});
            } else if (kind == 25 || kind == 882) {
                forearmPose(-35, 10, 10, 15);
            } else if (kind == 33) {
                forearmPose(-35, 10, 10, 30);
            } else if (kind == 32) {
                // Only the far arm is aimed; the near arm keeps whatever target it had.
                aim(farArm, {xOf(farShoulder) + around(30, 15), yOf(farShoulder) + around(-15, 15)});
                farSlow();
            } else if (kind == 34 && flyAnimationOn) {
                // Draws until the variant differs from the last one, so the flying pose changes
                // each time. The result indexes the three rows of poses and must stay within 0 to
                // 2.
                int e = lastArmAnimationVariant;
                while (e == lastArmAnimationVariant)
                    e = static_cast<int>(VorbelMathUtil::randomNumberFrom(0, 2));
                lastArmAnimationVariant = e;
                armAnimationTimer = 200.0f;
                const Vec2 ns = nearShoulder ? nearShoulder->getPosition() : Vec2{};
                const Vec2 fs = farShoulder ? farShoulder->getPosition() : Vec2{};
                const Vec2 nl = thighSprites[0] ? thighSprites[0]->getPosition() : Vec2{};
                const Vec2 fl = thighSprites[1] ? thighSprites[1]->getPosition() : Vec2{};
                const Vec2 poses[3][4] = {{{15, -60}, {35, -60}, {-30, 10}, {40, 10}},
                                          {{-5, 60}, {5, 60}, {-20, -50}, {20, -35}},
                                          {{-25, 20}, {80, -10}, {40, -20}, {-40, -20}}};
                // Arm offsets count from the shoulders and leg offsets from the thighs. Variant 0
                // puts the near hand 15 in front of its shoulder and 60 under it; the leg targets
                // are only stored here.
                aim(nearArm, ns + poses[e][0]);
                aim(farArm, fs + poses[e][1]);
                flightLegTarget1 = nl + poses[e][2];
                flightLegTarget2 = fl + poses[e][3];
            } else if (kind == 34) {
                shoulderPose(-25, 10, 10, 15);
            } else if (boss) {
                shoulderPose(-50, 20, 20, 30);
            } else {
                forearmPose(-25, 10, 10, 15);
            }
        } else if (kind == 840 && balloon) {
            aim(nearArm, {around(140, 10), around(yOf(nearShoulder), 20)});
            aim(farArm, flyAnimationOn ? Vec2{40, yOf(farShoulder) + 70} : Vec2{140, yOf(farShoulder)});
            farSlow();
        } else if (kind == 840) {
            shoulderPose(140, 10, 20, 0);
        } else if (hasThrowWeapon) {
            if (boss)
                aim(nearArm, {around(10, 20), yOf(nearForearm) - uniform() * 10 - 10});
            else
                aim(nearArm, {around(5, 10), yOf(nearForearm) - uniform() * 5 - 5});
            aim(farArm, {around(0, 5), yOf(farForearm) - uniform() * 10 - 10});
        } else if (kind == 3003 || kind == 3002) {
            const float x = kind == 3003 ? 5.0f : 0.0f;
            aim(nearArm, {around(x, 5), yOf(nearForearm) + around(-20, 5)});
            aim(farArm, {around(x, 5), yOf(farForearm) + around(-20, 5)});
        } else if (kind == 15 || kind == 20) {
            forearmPose(45, 5, 10, 0);
        } else if (kind == 780 || kind == 880) {
            forearmPose(90, 10, 20, 0);
        } else if (boss) {
            shoulderPose(140, 10, 20, 0);
        } else {
            shoulderPose(70, 5, 10, 0);
        }
        // Placed after the whole chain so that it applies whichever pose was chosen, running or
        // not.
        if (kind == 18 && balloon)
            farSlow();
        return;
    }
    if (type != 2 && type != 3)
        return;
    // The old lean is stopped first, and the new one starts from the angle reached so far, so the
    // body does not snap. It leans to 15 in 0.25 seconds and returns to 0 in 0.35.
    stopActionByTag(kEatingTag);
    auto* eat = engine::Sequence::create(
        engine::EaseSineInOut::create(
            engine::ActionTween::create(0.25f, "upperBodyRotationFromEating", upperBodyRotationFromEating, 15.0f)),
        engine::EaseSineInOut::create(engine::ActionTween::create(0.35f, "upperBodyRotationFromEating", 15.0f, 0.0f)));
    eat->setTag(kEatingTag);
    runAction(eat);
    for (const auto& arm : armIKSystems)
        if (arm)
            arm->smoothingRatio = 0.1f;
    bool reach = false;
    // The flag flips on each eating call, so calls alternate between a sound with one arm position
    // and a silent call with the other.
    if (armAnimationReset) {
        armAnimationReset = 0;
        reach = true;
    } else {
        // Six sounds take 15 percent each and the last one the remaining 10. A draw of 0.5 passes
        // 0.45 but not 0.6 and plays the fourth.
        const float r = uniform();
        const char* sound = r < 0.15f ? "vo_zombie_eat_01.aifc"
                            : r < 0.3f ? "vo_zombie_eat_02.aifc"
                            : r < 0.45f ? "vo_zombie_eat_03.aifc"
                            : r < 0.6f ? "vo_zombie_eat_04.aifc"
                            : r < 0.75f ? "vo_zombie_eat_05.aifc"
                            : r < 0.9f ? "vo_zombie_eat_06.aifc"
                                       : "vo_zombie_eat_burb.aifc";
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, 0.5f, getPosition());
        armAnimationReset = 1;
    }
    // P and A describe one hand position, Q and B the other. In type 2 the hands swap them on
    // every call; in type 3 the far hand stays put and only the near one moves. Template 1 is
    // tested before the boss flag and uses the same numbers for both types.
    float P = 10, A = type == 3 ? 30.0f : 20.0f, Q = 30, B = type == 3 ? 0.0f : 40.0f;
    if (templ == 1) {
        P = 10; A = 40; Q = 25; B = 25;
    } else if (boss) {
        P = 20; A = type == 3 ? 60.0f : 40.0f; Q = 60; B = type == 3 ? 0.0f : 80.0f;
    }
    const float L = yOf(nearForearm) + A;
    const float H = yOf(farForearm) - B;
    if (type == 3) {
        aim(farArm, {30, yOf(farForearm) + 10});
        aim(nearArm, reach ? Vec2{P, L} : Vec2{Q, H});
    } else if (reach) {
        aim(nearArm, {P, L});
        aim(farArm, {Q, H});
    } else {
        aim(nearArm, {Q, H});
        aim(farArm, {P, L});
    }
}

void Zombie::changeDefaultFace(FaceTypes face)
{
    if (head)
        head->changeDefaultFace(face);
}

void Zombie::makeFace(FaceTypes face)
{
    if (head)
        head->makeFace(face);
}

void Zombie::spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& point)
{
    if (!point)
        return;
    spawnPosition = point->getPosition();
    calmTime = calmTimeAfterSpawn;
    if (animalMount) {
        animalMount->spawningFromGroundWithZombiePosition(getPosition());
        animalMount->updateDirectionInstantly(facingRight);
    }
    Humanoid::spawnFromGroundAtSpawnPoint(point);
    // Set after the base call so that these filters hold while the zombie is in the ground;
    // actorRisenFromTheGround replaces them.
    setBodyFilters(0x0010, 0x6040, 0x0010, 0x6040);
}

// Two Box2D fixtures collide only when each one's mask accepts the other's category, unless a
// shared group decides. Each filter is copied and written back, which keeps the group index. A
// body that does not exist yet is skipped.
void Zombie::setBodyFilters(uint16_t torsoCategory, uint16_t torsoMask, uint16_t mainCategory, uint16_t mainMask)
{
    auto apply = [](b2Body* body, uint16_t category, uint16_t mask) {
        if (!body)
            return;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = category;
            filter.maskBits = mask;
            f->SetFilterData(filter);
        }
    };
    apply(torsoBody, torsoCategory, torsoMask);
    apply(mainBody, mainCategory, mainMask);
}

void Zombie::actorRisenFromTheGround()
{
    Humanoid::actorRisenFromTheGround();
    // Ends the underground filters before the next plan is made; torso and main body now collide
    // with different things.
    setBodyFilters(0x0004, 0x6E47, 0x0008, 0x2A45);
    decideWhatToDoNext();
}

// Zombies rise a fifth faster than the base step and, in the next method, sink a tenth slower.
void Zombie::updateGroundRisePose(float step) { Humanoid::updateGroundRisePose(step * 1.2f); }

void Zombie::updateGroundHidePose(float step)
{
    const float before = groundPoseRatio;
    Humanoid::updateGroundHidePose(step * 0.9f);
    // A reserved closed spawn point takes the bait sooner.
    const float threshold = spawnPoint && spawnPoint->isDeepHole ? 0.53f : 0.7f;
    // Acts only on the frame that crosses the threshold: from 0.69 to 0.71 the bait goes, while a
    // later step starting at 0.71 does nothing. The bait is told before the pointer is dropped.
    if (carriedBait && before < threshold && groundPoseRatio >= threshold) {
        // The bait goes into the ground with the zombie and out of the hunt.
        carriedBait->zombieRanAwayWithBait();
        carriedBait.reset();
    }
}

void Zombie::disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>& point)
{
    Humanoid::disappearedToSpawnPosition(point);
    if (!point)
        return;
    // The zombie is back in the hole and may come out of it again.
    point->updateZombieInfoWithObject(info);
    // Enabled last, so the point is not opened while it still holds the info of an earlier zombie.
    point->enableSpawnPoint();
}

void Zombie::updateMovingDirectionToRight(bool right)
{
    // Progress is measured along the facing, so a real turn needs new starting marks. With
    // progressCheckX at 480 and the zombie at 500, turning left would otherwise demand 50 units of
    // walking before it counted, not 30. The comparison must come before the base call receives
    // the new direction.
    if (right != facingRight) {
        framesWithoutProgress = 0.0f;
        fleeStuckFrames = 0.0f;
        directionStartX = progressCheckX = getPositionX();
    }
    // The mount hears of every call, even when the direction stays the same.
    if (animalMount)
        animalMount->riderUpdatedMovingDirection(right);
    Humanoid::updateMovingDirectionToRight(right);
}
