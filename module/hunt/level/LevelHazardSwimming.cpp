// Jellyfish and sharks under the lagoon's surface: the water steps of the frame, the swim-point planner that
// probes the level with rays, both swim branches and the shark's mouth.
#include "module/hunt/level/LevelHazard.h"

#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/FrameAnimation.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using level_pieces::random01;
using level_pieces::ratio;

constexpr float kPi = 3.14159265f;
constexpr float kNoProgressSeconds = 4.0f;
/// Vertical speed control: pixels of error to metres per second.
constexpr float kHeightGain = 60.0f * 0.12f / 32.0f;

} // namespace

namespace {

// Bounds of the swimming area in pixels; y grows upwards, so water lies below surface.
struct SwimLimits {
    float surface;
    float left;
    float right;
};

// Prefers the level's own water line. A level without water but with real borders keeps those and
// uses the hazard's waterLevel. With neither, the borders are a million pixels out and limit
// nothing in practice.
SwimLimits limitsOf(const LevelHazard& hazard)
{
    if (hazard.levelInfo && hazard.levelInfo->hasWater)
        return {hazard.levelInfo->waterLineY, hazard.levelInfo->leftBorder, hazard.levelInfo->rightBorder};
    if (hazard.levelInfo && hazard.levelInfo->rightBorder > hazard.levelInfo->leftBorder)
        return {hazard.waterLevel, hazard.levelInfo->leftBorder, hazard.levelInfo->rightBorder};
    return {hazard.waterLevel, -1.0e6f, 1.0e6f};
}

} // namespace

// Runs tint, stranding, gravity and throw damping. The result is true while the hazard was thrown
// at the start of the call or is above the surface, including the frame on which the throw ends.
bool LevelHazard::waterSteps(float)
{
    const float y = getPositionY();
    // Depth as a share, 0 at the surface and 1 from 70 pixels down. Halfway, the tint is (230,
    // 238, 255): each channel moves from white towards its deep value.
    const float d = std::clamp((waterLevel - y) / 70.0f, 0.0f, 1.0f);
    auto channel = [d](float c) { return static_cast<uint8_t>(std::lround(c + (1.0f - d) * (255.0f - c))); };
    setColor(engine::Color3B{channel(205.0f), channel(220.0f), channel(255.0f)});

    const b2Vec2 velocity = body->GetLinearVelocity();
    // Stranding needs ground, no rider and 15 pixels of clearance above the water. After ten
    // frames of this the hazard ends once it is slower than 5; finished keeps the hit animation
    // from being added twice.
    if (isGroundUnderLegs() && !riderOnBack && y > waterLevel + 15.0f) {
        strandedFrames += ratio();
        if (strandedFrames >= 10.0f && velocity.Length() < 5.0f && !finished) {
            finished = true;
            if (auto front = level_pieces::front())
                front->addLevelHazardHitAnimation(0, getPosition());
        }
    } else {
        strandedFrames = 0.0f;
    }
    const bool above = y > waterLevel;
    if (electrocuted)
        body->SetGravityScale(0.0f);
    else if (y < waterLevel)
        body->SetGravityScale(thrown ? 0.1f : 0.0f);
    else
        body->SetGravityScale(1.0f);

    if (thrown) {
        const float speedBefore = velocity.Length();
        if (electrocuted)
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        else
            body->SetLinearVelocity((above ? 0.99f : 0.97f) * velocity);
        // The speed from before the damping ends the throw. The old route was made for another
        // place, so a new one is planned from here in the same direction.
        if (speedBefore < 4.0f) {
            thrown = false;
            calculateSwimTargets(true);
        }
        return true;
    }
    return above;
}

// Keeps a queue of start, target and next target. Normally it moves up one place and draws a new
// last point; on the first call, or with keepDirection, it is rebuilt from the current position.
void LevelHazard::calculateSwimTargets(bool keepDirection)
{
    if (swimTargetsReady && !keepDirection) {
        swimStart = swimTarget;
        swimTarget = swimNextTarget;
        // calculateRandomSwimTarget() may flip swimRight while it runs, so each call must come
        // after the one for the point before it. The next leg then heads the new way.
        swimNextTarget = calculateRandomSwimTarget(swimTarget, swimRight);
    } else {
        engine::Vec2 start = body ? Box2dHelper::toPixels(body->GetPosition()) : getPosition();
        // The start is kept at least 61 pixels deep, just beyond the 60 pixel margin of
        // checkSwimPath(), which falls back to the start when a path leads too high.
        start.y = std::min(start.y, waterLevel - 61.0f);
        // A fresh route goes right for random values below 0.75, so about three times in four.
        if (!keepDirection)
            swimRight = random01() * 2.0f - 1.0f < 0.5f;
        swimStart = start;
        swimTarget = calculateRandomSwimTarget(start, swimRight);
        swimNextTarget = calculateRandomSwimTarget(swimTarget, swimRight);
    }
    // A large best distance makes the next measurement count as progress.
    bestTargetDistance = 10000.0f;
    noProgressTime = 0.0f;
    swimTargetsReady = true;
}

// Turns one ray into a point the swimmer can head for. The point is the hit, or the end held 200
// pixels inside the borders, then pulled below the surface and shortened by a clearance. It is
// usable only if hit, border and surface left the path alone.
LevelHazard::SwimProbe LevelHazard::checkSwimPath(const engine::Vec2& start, const engine::Vec2& end, bool hit,
                                                  const engine::Vec2& hitPoint)
{
    const bool shark = movementType == HazardMovementShark;
    const float keep = shark ? 140.0f : 60.0f;
    const float margin = shark ? 40.0f : 60.0f;
    const SwimLimits limits = limitsOf(*this);
    SwimProbe probe;
    if (hit) {
        probe.point = hitPoint;
        probe.usable = false;
    } else {
        probe.point = end;
        // Min over max also copes with borders less than 400 pixels apart, where std::clamp would
        // get its bounds in the wrong order.
        probe.point.x = std::min(std::max(end.x, limits.left + 200.0f), limits.right - 200.0f);
        probe.usable = probe.point.x == end.x;
    }
    const float surfaceLimit = limits.surface - margin;
    if (probe.point.y > surfaceLimit) {
        const engine::Vec2 reached = probe.point;
        float q = 1.0f;
        // Steps back towards the start in tenths. From 110 pixels deep towards the surface with a
        // margin of 40, q = 0.7 is still too high at 33 deep, and 0.6 stops at 44. The check at
        // 0.05 ends the loop despite rounding, and the start is taken.
        while (probe.point.y > surfaceLimit) {
            q -= 0.1f;
            if (q <= 0.05f) {
                probe.point = start;
                break;
            }
            probe.point = {reached.x * q + start.x * (1.0f - q), reached.y * q + start.y * (1.0f - q)};
        }
        probe.usable = false;
    }
    const float d = start.distance(probe.point);
    if (d < keep) {
        probe.point = start;
    } else {
        // Stops short by the clearance: a 300 pixel path leaves a jellyfish 240 and a shark 160.
        // This applies to free paths too.
        const float share = (d - keep) / d;
        probe.point = {start.x + (probe.point.x - start.x) * share, start.y + (probe.point.y - start.y) * share};
    }
    return probe;
}

// Probes 16 directions to one side, from 200 pixels up to 175 down over 300 across, each with
// three rays that spread apart so the body has room. Free directions are preferred; otherwise the
// best blocked one is used and swimRight may flip for the next leg.
engine::Vec2 LevelHazard::calculateRandomSwimTarget(const engine::Vec2& from, bool right)
{
    const bool shark = movementType == HazardMovementShark;
    const float v = shark ? 30.0f : 40.0f;
    const float w = shark ? 40.0f : 60.0f;
    const float g = right ? 300.0f : -300.0f;
    std::vector<engine::Vec2> clear;
    std::vector<engine::Vec2> partial;
    auto probe = [this](const engine::Vec2& start, engine::Vec2 end) {
        // Box2D cannot cast a ray of zero length, so equal ends are moved one pixel apart.
        if (end.x == start.x && end.y == start.y)
            end.x += 1.0f;
        RayCastCallbackForFlyingHazard ray;
        if (world)
            world->RayCast(&ray, Box2dHelper::toMeters(start), Box2dHelper::toMeters(end));
        return std::make_pair(start, checkSwimPath(start, end, ray.fixture != nullptr, Box2dHelper::toPixels(ray.point)));
    };
    for (int i = 0; i < 16; ++i) {
        const float t = 200.0f - 25.0f * static_cast<float>(i);
        const auto upper = probe({from.x, from.y + v}, {from.x + g, from.y + t + w});
        const auto middle = probe(from, {from.x + g, from.y + t});
        const auto lower = probe({from.x, from.y - v}, {from.x + g, from.y + t - w});
        // A direction is free only if all three rays are, since a clear middle ray alone could
        // lead past an edge that the body would touch.
        if (upper.second.usable && middle.second.usable && lower.second.usable) {
            clear.push_back(middle.second.point);
            continue;
        }
        const float du = upper.first.distance(upper.second.point);
        const float dm = middle.first.distance(middle.second.point);
        const float dl = lower.first.distance(lower.second.point);
        float x = middle.second.point.x;
        // The shortest of the three rays sets how far across the swimmer may go; the height stays
        // that of the middle ray. Results under 20 pixels across are dropped.
        if (du < dm)
            x = upper.second.point.x;
        if (dl < du && dl < dm)
            x = lower.second.point.x;
        if (std::abs(x - from.x) >= 20.0f)
            partial.push_back({x, middle.second.point.y});
    }
    engine::Vec2 result = from;
    if (!clear.empty()) {
        VorbelMathUtil::shuffleArray(clear);
        result = clear.front();
        // A shark that sees the player ahead replaces the random pick with the free point nearest
        // to the player's expected height. If none is within 1000 pixels, the random pick stands.
        if (shark && isPlayerFrontOfShark()) {
            // Opening and sound belong to the start of a frenzy only; while one is running, just
            // its two seconds are renewed.
            if (mouthOpenTime <= 0.0f) {
                animateSharkMouthOpen();
                level_pieces::playSoundAt("shark_frenzy.aifc", 0.7f, getPosition());
            }
            mouthOpenTime = 2.0f;
            const float aim = playerPosition.y + playerVelocity.y / 5.0f;
            float nearest = 1000.0f;
            for (const auto& candidate : clear) {
                const float gap = std::abs(candidate.y - aim);
                if (gap < nearest) {
                    nearest = gap;
                    result = candidate;
                }
            }
        }
        return result;
    }
    if (!partial.empty()) {
        VorbelMathUtil::shuffleArray(partial);
        float best = 1.0f;
        // Takes the first shuffled candidate that reaches 100 pixels across, or the longest if
        // none does.
        for (const auto& candidate : partial) {
            const float reach = std::abs(candidate.x - from.x);
            if (reach >= best) {
                result = candidate;
                best = reach;
            }
            if (reach >= 100.0f)
                break;
        }
    }
    // Boxed in or only a short way out: turn round, always when the way is very short.
    if (std::abs(result.x - from.x) > (shark ? 120.0f : 75.0f)) {
        if (random01() >= 0.5f)
            swimRight = !swimRight;
    } else {
        swimRight = !swimRight;
    }
    return result;
}

// Returns how far along the leg the swimmer is, by x alone, from 0 to 1. It also replans on
// arrival or when progress stops, so the swim points can be different after the call.
float LevelHazard::swimPathParameter(float dt, bool keepDirectionAtTarget)
{
    const float x = getPositionX();
    const bool rightward = swimTarget.x >= swimStart.x;
    float p = 0.0f;
    if (rightward ? x >= swimTarget.x : x <= swimTarget.x) {
        // With the player ahead of a shark the route is rebuilt from here, so it can aim afresh
        // instead of following a point chosen earlier.
        calculateSwimTargets(keepDirectionAtTarget && isPlayerFrontOfShark());
        p = 1.0f;
    } else if (rightward ? x <= swimStart.x : x >= swimStart.x) {
        p = 0.0f;
    } else {
        // The divisor cannot be zero: if start and target share an x, one of the two tests above
        // has already matched.
        p = (x - swimStart.x) / (swimTarget.x - swimStart.x);
    }
    const float d = getPosition().distance(swimTarget);
    // Gains count only in steps of more than 5 pixels. A swimmer pushing against an obstacle
    // gathers four seconds without one and then gets a new route in the same direction.
    if (d < bestTargetDistance - 5.0f) {
        bestTargetDistance = d;
        noProgressTime = 0.0f;
    } else {
        noProgressTime += dt;
        if (noProgressTime > kNoProgressSeconds)
            calculateSwimTargets(true);
    }
    return p;
}

// One frame of a jellyfish: choose the target, advance the pulse, shape the sprites from it, then
// steer. A little boss takes the player as its target while the player is under water and not
// stunned; otherwise the planned route applies.
void LevelHazard::jellyfishBranch(float dt)
{
    const SwimLimits limits = limitsOf(*this);
    const bool playerUnder = playerPosition.y < limits.surface - 20.0f;
    float p = 0.0f;
    if (littleBoss && playerUnder && !playerStunned) {
        swimTarget = playerPosition;
        swimStart = getPosition();
        swimNextTarget = {(swimStart.x + swimTarget.x) / 2.0f, (swimStart.y + swimTarget.y) / 2.0f};
    } else {
        p = swimPathParameter(dt, false);
    }
    // Doubling both end values makes the height level off at start and target: a quarter of the
    // way across gives about 16 percent of the climb, and halfway gives 50.
    const float yp = VorbelMathUtil::bezierValAt(swimStart.y, swimStart.y, swimTarget.y, swimTarget.y, p);
    const bool chasing = littleBoss && playerUnder;
    const float down = chasing ? 15.0f : 1.0f;
    const float up = chasing ? 1.0f : 8.0f;

    // Contracting lasts about half a second and relaxing about one and a half. bobFrom takes over
    // the previous bobTo, so the bob between -20 and 20 continues without a jump.
    if (pulseElapsed >= pulseDuration) {
        contractDuration = random01() * 0.1f + 0.45f;
        relaxDuration = random01() * 0.2f + 1.4f;
        contracting = contracting == 0.0f ? 1.0f : 0.0f;
        pulseElapsed = 0.0f;
        bobFrom = bobTo;
        bobTo = contracting != 0.0f ? 20.0f : -20.0f;
        pulseDuration = contracting != 0.0f ? contractDuration : relaxDuration;
        bobSpan = bobTo - bobFrom;
    }
    pulseElapsed += 0.016667f * ratio();
    // A pulse without a duration counts as complete, which avoids dividing by zero.
    const float q = pulseDuration > 0.0f ? std::min(pulseElapsed / pulseDuration, 1.0f) : 1.0f;
    const float e = (1.0f - std::cos(kPi * q)) / 2.0f;
    const float s = std::sin(kPi * q / 2.0f);
    // For tail, body and front sprite, each phase ends on the values the other begins with, so
    // changes here must be matched below. The body, for example, goes from 0.75 by 1.35 to 1 by
    // 0.75 and back.
    if (contracting == 0.0f) {
        for (const auto& tentacle : tentacleSprites) {
            if (!tentacle)
                continue;
            // Tentacle sprites require at least one frame name, as front() on an empty list is
            // undefined.
            level_pieces::showFrame(tentacle.get(), tentacleFrameNames.front());
            tentacle->setScaleX(s * 0.39f + 0.61f);
            tentacle->setScaleY(1.36f - s * 0.66f);
            tentacle->setSkewX(s * 6.0f - 6.0f);
        }
        currentFrameAlt = 0;
        if (jellyTailSprite)
            jellyTailSprite->setScaleY(1.25f - e * 0.25f);
        if (jellyBodySprite) {
            jellyBodySprite->setScaleX(0.75f + e * 0.25f);
            jellyBodySprite->setScaleY(1.35f - e * 0.6f);
        }
        if (frontSprite) {
            frontSprite->setPosition(0.0f, 5.0f - 5.0f * q);
            frontSprite->setScaleX(0.8f + 0.2f * q);
        }
    } else {
        const int count = std::max(1, tentacleFrameCount);
        // The 0.99 gives the last frame its share while keeping it in range: with five frames, q =
        // 0.5 gives 2 and q = 1 gives 4.
        const int n = std::clamp(static_cast<int>(std::floor(q * (static_cast<float>(count) - 1.0f + 0.99f))), 0, count - 1);
        for (const auto& tentacle : tentacleSprites) {
            if (!tentacle)
                continue;
            if (n != currentFrameAlt && static_cast<std::size_t>(n) < tentacleFrameNames.size())
                level_pieces::showFrame(tentacle.get(), tentacleFrameNames[static_cast<std::size_t>(n)]);
            tentacle->setScale(1.0f);
            tentacle->setSkewX(0.0f);
        }
        // Stored only after the loop, so that every tentacle sees the change of frame and not just
        // the first.
        currentFrameAlt = n;
        if (jellyTailSprite)
            jellyTailSprite->setScaleY(1.0f + e * 0.25f);
        if (jellyBodySprite) {
            jellyBodySprite->setScaleX(1.0f - e * 0.25f);
            jellyBodySprite->setScaleY(0.75f + e * 0.6f);
        }
        if (frontSprite) {
            frontSprite->setPosition(0.0f, 5.0f * e);
            frontSprite->setScaleX(1.0f - 0.2f * e);
        }
    }
    bobOffset = bobFrom + e * bobSpan;

    b2Vec2 velocity = body->GetLinearVelocity();
    const float targetVy = std::clamp((yp + bobOffset - getPositionY()) * kHeightGain, -down, up);
    // Old and new shares add up to 1.1, so a steady target would drive the speed towards twice its
    // value. The damping by 0.98 beyond the limits below holds that back.
    velocity.y = targetVy * 0.2f + velocity.y * 0.9f;
    faceVelocity(velocity.x);
    runTurn(0.25f);
    const float dx = swimTarget.x - getPositionX();
    float ax = 0.0f;
    if (dx <= 0.0f && velocity.x > -maxSpeed)
        ax = -acceleration;
    else if (dx > 0.0f && velocity.x < maxSpeed)
        ax = acceleration;
    // Checked after the pulse and the turn, so an electrocuted jellyfish keeps its animation but
    // stays in place.
    if (electrocuted) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return;
    }
    velocity.x += ax;
    // Excess speed fades by two percent per frame instead of being cut off, so a shove from
    // outside dies away smoothly.
    if (std::abs(velocity.x) > maxSpeed)
        velocity.x *= 0.98f;
    if (velocity.y < -down || velocity.y > up)
        velocity.y *= 0.98f;
    body->SetLinearVelocity(velocity);
}

// A rider only decides which way the shark faces here; its velocity is left alone. Without one the
// shark follows its route. The tail animation and turning run in both cases.
void LevelHazard::sharkBranch(float dt)
{
    if (riderOnBack) {
        if (riderMovingRight != facingRight) {
            turning = true;
            facingRight = riderMovingRight;
        }
    } else {
        const float p = swimPathParameter(dt, true);
        const float yp = VorbelMathUtil::bezierValAt(swimStart.y, swimStart.y, swimTarget.y, swimTarget.y, p);
        // Read after swimPathParameter(), which may start a frenzy while replanning; the higher
        // limits then apply on the same frame.
        const bool frenzy = mouthOpenTime > 0.0f;
        const float verticalLimit = frenzy ? 5.0f : 2.5f;
        b2Vec2 velocity = body->GetLinearVelocity();
        const float targetVy = std::clamp((yp - getPositionY()) * kHeightGain, -verticalLimit, verticalLimit);
        velocity.y = targetVy * 0.2f + velocity.y * 0.9f;
        const float limit = frenzy ? 9.0f : maxSpeed;
        const float step = frenzy ? 0.5f : acceleration;
        faceVelocity(velocity.x);
        const float dx = swimTarget.x - getPositionX();
        float ax = 0.0f;
        if (dx <= 0.0f && velocity.x > -limit)
            ax = -step;
        else if (dx > 0.0f && velocity.x < limit)
            ax = step;
        body->SetAwake(true);
        if (electrocuted) {
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        } else {
            velocity.x += ax;
            if (std::abs(velocity.x) > limit)
                velocity.x *= 0.98f;
            if (std::abs(velocity.y) > verticalLimit)
                velocity.y *= 0.98f;
            body->SetLinearVelocity(velocity);
        }
    }
    const engine::Vec2 at = getPosition();
    // The first frame has no earlier position, so it counts as no movement rather than as a leap.
    const float moved = hasLastPosition ? at.distance(lastPosition) : 0.0f;
    lastPosition = at;
    hasLastPosition = true;
    // The tail beats with the distance covered: 2 pixels add 0.014. The lower bound keeps it
    // moving at rest, and the upper one allows a cycle no shorter than about 33 frames.
    animationPhase += std::clamp(moved * 0.007f * ratio(), 0.008f, 0.03f);
    while (animationPhase > 1.0f)
        animationPhase -= 1.0f;
    // A phase of exactly 1 passes the loop above; the factor 19.99 still maps it to frame 19, the
    // last one.
    const int n = std::clamp(static_cast<int>(std::floor(animationPhase * 19.99f)), 0, 19);
    if (n != currentFrame) {
        currentFrame = n;
        level_pieces::showFrame(mainSprite.get(), littleBoss ? QVUtils::sprintf("shark/lagoon_shark_%02d.png", n)
                                                              : QVUtils::sprintf("lagoon_shark_%02d.png", n));
    }
    runTurn(0.25f);
}

// Ahead means in the planned swimming direction, not the way the sprite faces: 50 to 400 pixels
// away and at most 150 up or down, with the player at least 20 under water. The sight test comes
// last, so it runs only when the rest holds.
bool LevelHazard::isPlayerFrontOfShark()
{
    if (movementType != HazardMovementShark)
        return false;
    if (!(playerPosition.y < limitsOf(*this).surface - 20.0f))
        return false;
    const float dx = playerPosition.x - getPositionX();
    const bool ahead = swimRight ? (dx > 50.0f && dx < 400.0f) : (dx > -400.0f && dx < -50.0f);
    return ahead && std::abs(playerPosition.y - getPositionY()) <= 150.0f && canSeePlayer();
}

void LevelHazard::animateSharkMouthOpen()
{
    mouthClosed = false;
    if (!frontSprite)
        return;
    // Stops a closing animation that may still be running, so the two do not fight over the head's
    // frame.
    frontSprite->stopAllActions();
    const std::vector<std::string> frames =
        littleBoss ? std::vector<std::string>{"shark/lagoon_shark_head_open_1.png", "shark/lagoon_shark_head_open_2.png"}
                   : std::vector<std::string>{"lagoon_shark_head_open_1.png", "lagoon_shark_head_open_2.png"};
    frontSprite->runAction(frame_animation::once(frames, 0.02f));
}

// Plays the head back from open to closed over whatever is running. The bite sounds even when
// there is no head sprite.
void LevelHazard::animateSharkMouthClosed()
{
    mouthClosed = false;
    if (frontSprite) {
        frontSprite->stopAllActions();
        const std::vector<std::string> frames =
            littleBoss ? std::vector<std::string>{"shark/lagoon_shark_head_open_1.png", "shark/lagoon_shark_head_closed_2.png",
                                                  "shark/lagoon_shark_head_closed_1.png"}
                       : std::vector<std::string>{"lagoon_shark_head_open_1.png", "lagoon_shark_head_closed_2.png",
                                                  "lagoon_shark_head_closed_1.png"};
        frontSprite->runAction(frame_animation::once(frames, 0.02f));
    }
    level_pieces::playSoundAt("shark_bite.aifc", 1.0f, getPosition());
}
