// The hazard's frame: the steps every hazard runs, the branch of its movement type, and the flyers, crawlers
// and starfish; the electrocution effects close the frame.
#include "module/hunt/level/LevelHazard.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/hunt/level/ActionAreaCliff.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using level_pieces::random01;
using level_pieces::ratio;

constexpr float kPi = 3.14159265f;

// A smooth pulse for a phase of 0 to 1: 0 gives 0, 0.25 gives 0.5, 0.5 gives 1 and 1 is back at 0,
// so a wrapped phase does not show a jump.
float wave01(float phase) { return (1.0f - std::cos(2.0f * kPi * phase)) / 2.0f; }

// Takes off one turn at most, so the step added before each call has to stay below 1. A phase of
// exactly 1 is left alone.
void wrapPhase(float& phase)
{
    if (phase > 1.0f)
        phase -= 1.0f;
}

void hitEffect(const engine::Vec2& at)
{
    if (auto front = level_pieces::front())
        front->addLevelHazardHitAnimation(0, at);
}

} // namespace

void LevelHazard::update(float dt)
{
    if (!active)
        return;
    frameSteps(dt);
    // A hazard without a body still gets the common steps above; the branches below use the body
    // unchecked, so they must not be reached without one.
    if (!active || !body)
        return;
    // Skipping the swim branch still lets the electrocution effects at the end run.
    bool swimSkipped = false;
    if (movementType == HazardMovementJellyfish || movementType == HazardMovementShark)
        swimSkipped = waterSteps(dt);
    if (!swimSkipped) {
        switch (movementType) {
        case HazardMovementCirclingFlyer:
        case HazardMovementPassingFlyer: flyerBranch(); break;
        case HazardMovementCrawler: crawlerBranch(); break;
        case HazardMovementHostileRunner: runnerBranch(dt); break;
        case HazardMovementBossRunner:
            if (riderHeld) {
                // A held boss rider freezes the boss wolf, its sparks included.
                runningAway = false;
                riderPanicked = true;
                body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                return;
            }
            bossRunnerBranch();
            break;
        case HazardMovementJellyfish: jellyfishBranch(dt); break;
        case HazardMovementShark: sharkBranch(dt); break;
        case HazardMovementStarfish: starfishBranch(); break;
        default: break;
        }
    }
    if (electrocuted)
        electrocutionEffects();
}

void LevelHazard::frameSteps(float dt)
{
    // A shocked hazard collides with nothing, so without gravity off it would fall into the ground while the
    // branches hold it still; it is killed when the shock ends, so neither is restored.
    if (electrocuted && !collisionsOff) {
        // Set at once so that the filter and gravity are changed a single time per hazard, not on
        // each shocked frame.
        collisionsOff = true;
        for (b2Body* each : {body, hitBody})
            if (each) {
                Box2dHelper::changeBodyMaskBits(each, 0);
                each->SetGravityScale(0.0f);
            }
    }
    // Counting stops at 10000 frames, about 166 seconds at 60 frames a second, so a limited
    // lifetime has to be shorter than that to run out.
    if (aliveFrames < 10000.0f)
        aliveFrames += ratio();
    // A lifetime of 5 runs out once more than 300 frames are counted. The finished flag keeps the
    // effect from being shown again on later frames.
    if (lifetime != -1.0f && aliveFrames > lifetime * 60.0f && !finished) {
        finished = true;
        hitEffect(getPosition());
    }
    // The physics body leads and the picture follows. Flyers add their bob to the height later in
    // the frame, so the front holder and the challenge pointer below are placed without it. The
    // angle changes sign because Box2D counts counter-clockwise.
    if (body) {
        setPosition(Box2dHelper::toPixels(body->GetPosition()));
        setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
    }
    // A front holder still inside the hazard moves with it already; only one the scene moved out follows here.
    if (frontHolder && frontHolder->getParent() != this) {
        frontHolder->setPosition(getPosition());
        frontHolder->setRotation(getRotation());
    }
    if (challengeIndicator) {
        challengeIndicator->setPosition(getPositionX(), getPositionY() + 54.0f);
        const auto data = GameData::sharedData();
        if (!data || !data->isAnyChallengeRunning())
            removeChallengeIndicator();
    }
    if (mouthOpenTime > 0.0f) {
        mouthOpenTime -= dt;
    } else {
        mouthOpenTime = 0.0f;
        if (movementType == HazardMovementShark) {
            mouthClosed = true;
            level_pieces::showFrame(frontSprite.get(), littleBoss ? "shark/lagoon_shark_head_normal.png"
                                                                  : "lagoon_shark_head_normal.png");
        }
    }
}

void LevelHazard::runTurn(float k)
{
    if (!turning)
        return;
    turnProgress += facingRight ? 0.1f : -0.1f;
    if (turnProgress >= 1.0f || turnProgress <= 0.0f) {
        turnProgress = std::clamp(turnProgress, 0.0f, 1.0f);
        turning = false;
    }
    setScaleX(turnProgress < 0.5f ? turnProgress * k - 1.0f : (turnProgress - 1.0f) * k + 1.0f);
}

// Speeds within 0.1 m/s of zero keep the current facing, so a hazard that almost hangs still does
// not flip back and forth.
void LevelHazard::faceVelocity(float vx)
{
    if (vx < -0.1f && facingRight) {
        turning = true;
        facingRight = false;
    } else if (vx > 0.1f && !facingRight) {
        turning = true;
        facingRight = true;
    }
}

// --- flyers ---

void LevelHazard::flyerBranch()
{
    const float r = ratio();
    if (!electrocuted) {
        // At a frame ratio of 1, one wing beat takes 40 frames. The bob uses the same phase, so a
        // shocked flyer stops both.
        animationPhase += 0.025f * r;
        wrapPhase(animationPhase);
    }
    float amplitude = 8.0f;
    // The span sits just under a whole number so that phase 1 still gives the last picture: 10.99
    // yields 0 to 10 and 9.99 yields 0 to 9. The picture is exchanged only when its number
    // changes.
    auto showFlap = [this](const char* format, float span, int32_t& shown) {
        const int n = std::clamp(static_cast<int>(std::floor(animationPhase * span)), 0, static_cast<int>(span));
        if (n != shown) {
            shown = n;
            level_pieces::showFrame(mainSprite.get(), QVUtils::sprintf(format, n));
        }
    };
    switch (kind) {
    case HazardKindBat: showFlap("level_hazard_swamp_bat_%02d.png", 10.99f, currentFrame); break;
    case HazardKindPelican:
        amplitude = 6.0f;
        showFlap("level_hazard_beach_pelican_%02d.png", 9.99f, currentFrameAlt);
        break;
    case HazardKindOwl: showFlap("level_hazard_snow_owl_%02d.png", 9.99f, currentFrameAlt); break;
    case HazardKindPigeon: showFlap("level_hazard_city_pigeon_%02d.png", 9.99f, currentFrameAlt); break;
    default: christmasExhaust(); break;
    }
    const engine::Vec2 bodyAt = Box2dHelper::toPixels(body->GetPosition());
    // The bob runs from minus to plus the amplitude, 8 px or 6 px for the pelican, and moves only
    // the picture; the main body keeps its own height.
    setPositionY(bodyAt.y + 2.0f * amplitude * wave01(animationPhase) - amplitude);
    // Follows the bobbed picture, not the main body, so that bullets meet the flyer where it is
    // seen.
    if (hitBody)
        hitBody->SetTransform(Box2dHelper::toMeters(getPosition()), 0.0f);

    // Keep a height over the ground, sink under roofs, climb before what lies ahead.
    const float keep = (kind == HazardKindPelican || kind == HazardKindOwl || kind == HazardKindPigeon) ? 180.0f : 140.0f;
    const float ahead = kind == HazardKindPigeon ? 250.0f : 80.0f;
    const b2Vec2 centre = body->GetWorldCenter();
    const b2Vec2 velocity = body->GetLinearVelocity();
    // Both ends are pixel offsets from the centre of the body. Box2D asserts on a ray without
    // length, hence the test before casting.
    auto cast = [this, centre](RayCastCallbackForFlyingHazard& ray, const engine::Vec2& from, const engine::Vec2& to) {
        const b2Vec2 a = centre + Box2dHelper::toMeters(from);
        const b2Vec2 b = centre + Box2dHelper::toMeters(to);
        if ((b - a).LengthSquared() > 0.0f)
            world->RayCast(&ray, a, b);
    };
    RayCastCallbackForFlyingHazard up;
    cast(up, {0.0f, 0.0f}, {0.0f, 70.0f});
    const bool ceiling = up.fraction > 0.01f;
    RayCastCallbackForFlyingHazard down;
    // The ray starts 20 px above the centre, so its fraction covers keep + 20 px. With a keep of
    // 140, the 0.95 used below means ground about 132 px under the centre.
    if (!ceiling)
        cast(down, {0.0f, 20.0f}, {0.0f, -keep});
    RayCastCallbackForFlyingHazard front;
    // Slants from the centre to a point ahead at the keep distance below, so rising ground is
    // noticed before the flyer is over it.
    cast(front, {0.0f, 0.0f}, {velocity.x < 0.0f ? -ahead : ahead, -keep});
    const bool climbAhead = front.fixture && front.fraction < 0.95f;

    float vy = velocity.y;
    // A ceiling wins over everything else and pushes down. A down fraction of almost zero is
    // handled as open air, where the flyer sinks unless it is inside ground, low in the level or
    // has something ahead. Too close to the ground it climbs, and at the right height the vertical
    // speed is halved each frame until it levels out.
    if (ceiling) {
        vy -= 0.3f;
    } else if (down.fraction < 0.0001f) {
        if (isInsideGround() || getPositionY() < keep)
            vy += 0.3f;
        else
            vy = climbAhead ? vy + 0.3f : vy - 0.3f;
    } else if (isInsideGround() || down.fraction < 0.95f) {
        vy += 0.3f;
    } else {
        vy = climbAhead ? vy + 0.3f : vy * 0.5f;
    }
    // Climbing may be faster than sinking, and the limits also stop the 0.3 steps from adding up
    // without end.
    vy = std::clamp(vy, -4.0f, 6.0f);
    if (!electrocuted)
        body->SetLinearVelocity(b2Vec2(velocity.x, vy));

    faceVelocity(velocity.x);
    runTurn(0.25f);
    const float vx = body->GetLinearVelocity().x;
    const float dx = flightTarget.x - getPositionX();
    // Speed is added only while it is below the maximum toward the target, so it can pass the
    // maximum by less than one step: with a maximum of 3 and a step of 0.2, 2.9 becomes 3.1 and
    // then stays.
    float ax = 0.0f;
    if (dx <= 0.0f && vx > -maxSpeed)
        ax = -acceleration;
    else if (dx > 0.0f && vx < maxSpeed)
        ax = acceleration;
    // Only the horizontal distance counts, since the height is ruled by the rays. A passing flyer
    // is done at its target; a circling one swaps between the two ends of its area and starts to
    // steer back on the next frame.
    if (movementType == HazardMovementPassingFlyer) {
        if (std::abs(dx) < 10.0f)
            finished = true;
    } else if (std::abs(dx) < 20.0f) {
        if (nextTargetIsEnd) {
            flightTarget = areaEnd;
            nextTargetIsEnd = false;
        } else {
            flightTarget = areaStart;
            nextTargetIsEnd = true;
        }
    }
    body->SetAwake(true);
    // The vertical speed is read from the body again because it was changed above; the earlier
    // copy would undo the climb or descent.
    if (electrocuted)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    else
        body->SetLinearVelocity(b2Vec2(vx + ax, body->GetLinearVelocity().y));
}

void LevelHazard::christmasExhaust()
{
    smokeTimer -= ratio();
    if (smokeTimer > 0.0f || !flamePoint)
        return;
    // Counted in frames, so a puff comes roughly every 10 to 15 frames.
    smokeTimer = std::round(random01() * 5.0f + 10.0f);
    engine::Node* parent = getParent();
    // The puff belongs to the parent, not to the flyer, so it stays behind in the level; its point
    // must therefore be in the parent's space.
    const engine::Vec2 world = flamePoint->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(world) : world;
    // A last point of 0, 0 stands for no earlier point: the first time round only the point is
    // stored, as the drift needs two.
    if (parent && (lastSmokePoint.x != 0.0f || lastSmokePoint.y != 0.0f)) {
        auto puff = hunt_sprites::spriteOrEmpty("zombie_weapon_2_smoke.png");
        puff->setPosition(point);
        puff->setRotation(random01() * 360.0f);
        puff->setOpacity(204);
        puff->setScale(0.7f);
        parent->addChild(puff.get());
        const float seconds = random01() * 0.2f + 0.3f;
        // Carries on 30 percent of the way flown since the last point, with up to 12 px of
        // scatter: 40 px flown to the right gives a drift of 0 to 24 px.
        const engine::Vec2 drift{(point.x - lastSmokePoint.x) * 0.3f + random01() * 24.0f - 12.0f,
                                 (point.y - lastSmokePoint.y) * 0.3f + random01() * 24.0f - 12.0f};
        puff->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseOut::create(engine::MoveBy::create(seconds, drift), 2.0f),
                                  engine::FadeTo::create(seconds, 0), engine::ScaleTo::create(seconds, 0.7f * 1.2f),
                                  engine::RotateBy::create(seconds, random01() * 200.0f - 100.0f)),
            engine::RemoveSelf::create()));
    }
    lastSmokePoint = point;
}

// --- crawlers ---

bool LevelHazard::cliffAhead()
{
    // The touch rectangle is relative to the position and has to be moved into the level's space
    // before the test.
    const engine::Rect moved{getPositionX() + touchRect.origin.x, getPositionY() + touchRect.origin.y,
                             touchRect.size.width, touchRect.size.height};
    // A cliff counts only when it faces the same way as the hazard, so after turning round the
    // hazard can leave the area without being turned again.
    for (const auto& cliff : cliffAreas)
        if (cliff && cliff->facingRight == facingRight && moved.intersectsRect(cliff->actionRect))
            return true;
    return false;
}

void LevelHazard::crawlerBranch()
{
    const float r = ratio();
    const bool crab = kind == HazardKindCrab;
    if (!electrocuted) {
        crawlPhase += (crab ? 0.015f : 0.025f) * r;
        wrapPhase(crawlPhase);
    }
    const float b = crab ? 6.0f : 10.0f;
    setSkewX(2.0f * b * wave01(crawlPhase) - b);
    // The speed pulses with the skew: a crab's limit swings by 0.3 m/s either way, the other
    // crawlers' by 1 m/s.
    const float limit = maxSpeed + getSkewX() * (crab ? -0.05f : -0.1f);
    const bool cliff = level_pieces::matchesFrameNumber(4) && cliffAhead();
    const float x = getPositionX();
    // The last x moves on only after 2 px of travel, so slow crawling adds up and is not taken for
    // being stuck. More than 7 frames without those 2 px turn the hazard round; a cliff does so at
    // once.
    if (std::abs(lastX - x) < 2.0f || cliff) {
        stuckFrames += r;
        if (stuckFrames > 7.0f || cliff) {
            turning = true;
            facingRight = !facingRight;
            stuckFrames = 0.0f;
            lastX = x;
        }
    } else {
        lastX = x;
        stuckFrames = 0.0f;
    }
    b2Vec2 v = body->GetLinearVelocity();
    const float ax = limit > std::abs(v.x) ? (facingRight ? acceleration : -acceleration) : 0.0f;
    runTurn(0.3f);
    if (electrocuted) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return;
    }
    v.x += ax;
    // The limit can drop below zero when the maximum speed is small, and clamp needs its lower
    // bound first, hence the absolute values. Clamping also slows a crawler whose limit has just
    // shrunk with the skew.
    const float clamped = std::clamp(v.x, -std::abs(limit), std::abs(limit));
    if (clamped != v.x)
        body->SetAwake(true);
    v.x = clamped;
    body->SetLinearVelocity(v);
}

// --- starfish ---

void LevelHazard::starfishBranch()
{
    if (!electrocuted) {
        animationPhase += 0.005f * ratio();
        wrapPhase(animationPhase);
    }
    const float fps = static_cast<float>(std::max(1, FPSManager::sharedManager()->getTargetFPS()));
    // The vertical speed swings between -50 and 50 divided by the frame rate, about 0.83 m/s at
    // 60, and averages out over a cycle, so the starfish floats around one height.
    const b2Vec2 v(body->GetLinearVelocity().x, (100.0f * wave01(animationPhase) - 50.0f) / fps);
    if (v.LengthSquared() > 0.0f)
        body->SetAwake(true);
    body->SetLinearVelocity(electrocuted ? b2Vec2(0.0f, 0.0f) : v);
}

// --- electrocution ---

void LevelHazard::electrocutionEffects()
{
    shakePhase += 0.1f;
    while (shakePhase > 1.0f)
        shakePhase -= 1.0f;
    const float p = (1.0f - std::cos(kPi * shakePhase)) / 2.0f * 0.15f;
    // Narrows the picture by up to 15 percent and keeps the sign, and with it the facing. It has
    // to come after the movement branch, whose turn sets the same scale.
    setScaleX(getScaleX() > 0.0f ? 1.0f - p : p - 1.0f);

    // Counted in frames: at a ratio of 1 the two tints alternate every sixth frame.
    if (colourFlashTimer <= 0.0f) {
        colourFlashTimer = 4.8f;
        const engine::Color3B colour = colourFlashToggle == 0.0f ? engine::Color3B{150, 255, 255} : engine::Color3B{116, 132, 255};
        if (mainSprite)
            mainSprite->setColor(colour);
        if (frontSprite)
            frontSprite->setColor(colour);
        colourFlashToggle = colourFlashToggle == 0.0f ? 1.0f : 0.0f;
    } else {
        colourFlashTimer -= ratio();
    }

    if (lightningTimer <= 0.0f) {
        lightningTimer = 1.8f;
        if (!lightningHolder)
            return;
        // The old sparks go first, so that each refresh replaces the picture and sparks do not
        // pile up.
        lightningHolder->removeAllChildren();
        const int sparks = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 3));
        for (int i = 0; i < sparks; ++i) {
            const int number = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 5));
            auto spark = hunt_sprites::spriteOrEmpty(QVUtils::sprintf("lighting_short_%d.png", number));
            // Anchored at the left end, so each spark starts at the holder's origin and the random
            // rotation points it outward.
            spark->setAnchorPoint({0.0f, 0.5f});
            spark->setScaleX(random01() * 0.8f + 0.2f);
            if (random01() < 0.5f)
                spark->setScaleY(-1.0f);
            spark->setRotation(random01() * 360.0f);
            lightningHolder->addChild(spark.get());
        }
    } else {
        lightningTimer -= ratio();
    }
}
