// The ground runners with gravity: wolves and the mysterious pig (ridden or not, fetching baits, scared and
// hopping) and the boss wolf that follows and faces the player.
#include "module/hunt/level/LevelHazard.h"

#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using level_pieces::random01;
using level_pieces::ratio;

constexpr float kPi = 3.14159265f;

/// Every ridden pig hops on one shared timer, seconds.
float pigHopTimer = 3.0f;

// Entries containing %d go through numbered() with a frame number that starts at 1. The standing
// and jumping head entries are shown as they are, so a %d in one of those would never be filled
// in.
struct RunnerFrames {
    const char* standing;
    const char* jumpingBody;
    const char* runningBody;
    const char* runningHeadOpen;
    const char* runningHead;
    const char* jumpingHeadOpen;
    const char* jumpingHead;
};

constexpr RunnerFrames kWolfFrames{"wolf_standing.png", "wolf_jumping_body_%d.png", "wolf_running_body_%d.png",
                                   "wolf_running_head_open_%d.png", "wolf_running_head_%d.png",
                                   "wolf_jumping_head_open_1.png", "wolf_jumping_head_1.png"};
constexpr RunnerFrames kBossFrames{"worlf/wolf_standing.png", "worlf/wolf_jumping_body_%d.png",
                                   "worlf/wolf_running_body_%d.png", "worlf/wolf_running_head_open_%d.png",
                                   "worlf/wolf_running_head_%d.png", "worlf/wolf_jumping_head_open_1.png",
                                   "worlf/wolf_jumping_head_1.png"};

// The format must hold exactly one integer placeholder, because n is the only value passed.
std::string numbered(const char* format, int n) { return QVUtils::sprintf(format, n); }

} // namespace

// Besides answering, this writes jumpStrength, and only when the answer is true. A caller that
// raises the strength for another reason has to do so after this call, as runnerBranch() does for
// an obstacle ahead.
bool LevelHazard::wantsJumpAtPlayer(float threshold)
{
    const float dx = playerPosition.x - getPositionX();
    if (std::abs(dx) >= 200.0f)
        return false;
    // A little boss may jump again in mid-air. runnerBranch() zeroes jumpsSinceGround on the
    // ground and adds one per jump, so counts 0 and 1 pass and 2 blocks until it lands. Other
    // runners need ground under their legs.
    const bool mayJump = littleBoss ? jumpsSinceGround <= 1 : isGroundUnderLegs();
    const bool facesPlayer = (facingRight && dx > 0.0f) || (!facingRight && dx < 0.0f);
    if (!mayJump || !facesPlayer || !canSeePlayer())
        return false;
    // The player's height is led by a fifth of its vertical velocity: a player 40 above and rising
    // at 200 counts as 80 above.
    const float dy = playerPosition.y + playerVelocity.y / 5.0f - getPositionY();
    const bool high = movementType == HazardMovementBossRunner ? dy > threshold : dy >= threshold;
    if (!high)
        return false;
    // Strength grows with height inside fixed bounds: dy 30 gives 0.3, raised to 0.4; dy 90 gives
    // 0.9; dy 200 is cut to 1.3.
    jumpStrength = std::clamp(dy / 100.0f, 0.4f, 1.3f);
    return true;
}

// The force is scaled by mass, so heavy and light runners get the same upward acceleration of 60
// m/s². The caller passes in its own ground test so that the rays need not be cast again.
void LevelHazard::groundPush(bool grounded)
{
    if (grounded)
        body->ApplyForceToCenter(b2Vec2(0.0f, 60.0f * body->GetMass()), true);
}

// Plays a turn over about ten calls. turnProgress runs from 0 (facing left) to 1 (facing right).
// The caller sets facingRight and turning, and this method clears turning once an end is reached.
void LevelHazard::runnerTurn()
{
    if (!turning)
        return;
    // Slowing down to turn must not count as being stuck, or the runner would hop in the middle of
    // it.
    stuckFrames = 0.0f;
    turnProgress += facingRight ? 0.1f : -0.1f;
    flippedRight = facingRight;
    if (turnProgress >= 1.0f || turnProgress <= 0.0f) {
        turnProgress = std::clamp(turnProgress, 0.0f, 1.0f);
        setScaleX(facingRight ? 1.0f : -1.0f);
        turning = false;
        return;
    }
    // The scale goes from -1 to -0.85, flips to 0.85 at the halfway point and grows to 1, so the
    // sprite never shrinks to zero width. Progress 0.4 gives -0.88 and 0.6 gives 0.88.
    setScaleX(turnProgress < 0.5f ? turnProgress * 0.3f - 1.0f : (turnProgress - 1.0f) * 0.3f + 1.0f);
}

// Plays one dip after landing. Progress is folded into a rise and fall from 0 to 1 and back, then
// eased by a sine. At progress 0.5 the sprite is 8 pixels lower and its height is 1 - k, so k =
// 0.1 gives 0.9.
void LevelHazard::landingSquash(float step, float k)
{
    if (!landingBobActive)
        return;
    landingBobProgress += step;
    float v = 0.0f;
    if (landingBobProgress >= 0.99f) {
        landingBobProgress = 0.99f;
        landingBobActive = false;
        // The last step leaves almost no dip: sin(0.02 * pi / 2) is about 0.03, a quarter of a
        // pixel.
        v = 0.02f;
    } else {
        v = landingBobProgress <= 0.5f ? 2.0f * landingBobProgress : 2.0f - 2.0f * landingBobProgress;
    }
    const float b = std::sin(v * kPi / 2.0f);
    bobOffsetY = -8.0f * b;
    if (mainSprite) {
        mainSprite->setScaleY(1.0f - k * b);
        mainSprite->setPosition(mainSpriteBasePosition.x, mainSpriteBasePosition.y + bobOffsetY);
    }
    // The head gets the same squash and position as the body, otherwise the two would come apart
    // during the dip.
    if (frontSprite) {
        frontSprite->setScaleY(1.0f - k * b);
        if (mainSprite)
            frontSprite->setPosition(mainSprite->getPosition());
    }
}

void LevelHazard::advanceJumpAnimation(float step)
{
    jumpAnimationProgress += step;
    if (jumpAnimationProgress >= 0.99f) {
        // Stopping at 0.99 keeps the frame number in range: 0.99 * 4 + 1 cuts down to 4, while 1.0
        // would ask for a fifth frame.
        jumpAnimationProgress = 0.99f;
        jumpAnimationActive = false;
    }
}

void LevelHazard::jumpTilt()
{
    const float vy = body->GetLinearVelocity().y;
    // Rising tilts at the full rate and falling at half, in opposite directions: vy 12 gives -12,
    // vy -10 gives 5. The limits are reached at vy 20 and vy -20.
    const float tilt = std::clamp(vy < 0.0f ? -0.5f * vy : -vy, -20.0f, 10.0f);
    if (mainSprite)
        mainSprite->setRotation(tilt);
    if (frontSprite)
        frontSprite->setRotation(tilt);
}

// One frame of a wolf or pig. The state flags first decide whether it moves and whether it is
// animated; then come speed, jumps and push, then the jump cooldown, the pictures and the carried
// bait. dt is in seconds, while r scales the steps that are tuned per frame.
void LevelHazard::runnerBranch(float dt)
{
    const float r = ratio();
    const bool pig = kind == HazardKindMysteriousPig;
    // Fright runs beside the states below, so a pig can hop from it in any of them. The first hop
    // waits until pigJumpDelay has run out.
    if (pig && scaredTime > 0.0f) {
        if (pigJumpDelay <= 0.0f)
            jump();
        else
            pigJumpDelay -= dt;
        scaredTime -= dt;
    }
    bool move = false;
    bool animate = false;
    auto sit = [this] {
        level_pieces::showFrame(mainSprite.get(), "wolf_sitting.png");
        level_pieces::showFrame(frontSprite.get(), "empty.png");
    };
    // The order of these cases is the priority. Rising from the ground beats everything, and a
    // ridden runner that is already running away no longer looks at its bait target.
    if (risingFromGround) {
        sit();
    } else if (riderOnBack && runningAway) {
        move = animate = true;
    } else if (riderOnBack && hasBaitTarget) {
        // A new turn starts only when none is running, so a bait that passes from side to side
        // cannot reverse a turn halfway.
        if (baitTarget && baitTarget->canZombieTakeBait() && !turning) {
            const float bx = baitTarget->getPositionX() - getPositionX();
            if (bx > 0.0f && !facingRight) {
                turning = true;
                facingRight = true;
            } else if (bx < 0.0f && facingRight) {
                turning = true;
                facingRight = false;
            }
        }
        // Within 50 pixels the bait is taken. carriedBait is set before the other calls, and from
        // then on the speed, the open-mouth frames and holdCarriedBait() depend on it.
        if (baitTarget && baitTarget->canZombieTakeBait() && baitTarget->getPosition().distance(getPosition()) < 50.0f) {
            carriedBait = baitTarget;
            carriedBait->zombieRunningAwayWithBait();
            runAwayFromLevel();
            carriedBait->moveOnTopOfWolf();
        }
        move = animate = true;
    } else if (riderOnBack) {
        if (rideTime > 0.0f)
            rideTime -= r;
        else
            runAwayFromLevel();
        animate = true;
    } else if (runningAway) {
        // Without a rider the runner is animated on the spot until rideTime is used up, growls
        // once when 3 or less remains, and only then moves.
        animate = true;
        if (rideTime > 0.0f) {
            rideTime -= r;
            if (rideTime <= 3.0f && !growled) {
                growled = true;
                playWolfGrowlingSound();
            }
        } else {
            move = true;
        }
    } else {
        sit();
        if (canSeePlayer()) {
            runAwayFromLevel();
            playWolfGrowlingSound();
        }
    }
    // Clearing both flags skips the movement and the pictures below. The cooldown and the carried
    // bait are still updated.
    if (electrocuted) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        move = animate = false;
    }

    if (move) {
        const float d = getPosition().distance(playerPosition);
        float s = maxSpeed;
        if (riderOnBack) {
            if (riderPanicked || carriedBait) {
                // The nearer the player, the faster the flight, joining 9.5 without a jump at
                // reach. With b = 1.4 and reach 400, distance 0 gives 22.8, 200 gives 16.15 and
                // 400 gives 9.5.
                const float b = hostileVariant == 4 ? 0.5f : hostileVariant == 5 ? 1.2f : 1.4f;
                const float reach = hostileVariant == 4 ? 300.0f : hostileVariant == 5 ? 350.0f : 400.0f;
                s = d < reach ? (b + 1.0f - b * d / reach) * 9.5f : 9.5f;
                const float far = hostileVariant == 4 ? 550.0f : 600.0f;
                const float cut = hostileVariant == 4 ? 0.4f : 0.6f;
                // Far from the player the speed fades over 150 pixels. With far = 600 and cut =
                // 0.6 it drops from 9.5 at 600 to 3.8 at 750 and beyond.
                s *= 1.0f - cut * std::clamp((d - far) / 150.0f, 0.0f, 1.0f);
            } else {
                s = maxSpeed * 0.5f;
            }
        }
        // A ridden pig replaces the speed found above with its own, which hovers around a changing
        // distance to the player.
        if (pig && riderOnBack) {
            // Coming within 20 pixels of the kept distance shortens the wait for a new choice. The
            // armed flag stops the timer from being drawn again on every frame spent in that band.
            if (!pigSurgeArmed && std::abs(pigKeepDistance - d) < 20.0f) {
                pigSurgeTimer = random01() * 0.5f + 0.2f;
                pigSurgeArmed = true;
            }
            pigSurgeTimer -= dt;
            if (pigSurgeTimer <= 0.0f) {
                pigSurgeArmed = false;
                pigSurgeTimer = random01() * 2.0f + 2.0f;
                // Two times in five the new distance is drawn from the other side of 700, so the
                // pig visibly changes its gap; otherwise it falls between 550 and 850.
                if (random01() < 0.4f)
                    pigKeepDistance = random01() * 100.0f + (pigKeepDistance < 700.0f ? 750.0f : 550.0f);
                else
                    pigKeepDistance = random01() * 300.0f + 550.0f;
                pigFarFactor = random01() * 0.2f + 0.5f;
                pigNearFactor = random01() * 0.2f + 1.2f;
            }
            // Beyond the kept distance the pig aims for 8 to 11.2, inside it for 19.2 to 22.4. The
            // real speed follows by a twentieth of the gap, at most 0.15 per frame, so it never
            // snaps.
            const float wanted = 16.0f * (d > pigKeepDistance ? pigFarFactor : pigNearFactor);
            pigSpeed += std::clamp(0.05f * (wanted - pigSpeed), -0.15f, 0.15f);
            s = pigSpeed;
        }
        const float vx0 = body->GetLinearVelocity().x;
        // Nothing below moves the body before the push, so the push reuses this answer.
        const bool grounded = isGroundUnderLegs();
        if (grounded)
            jumpsSinceGround = 0;
        bool wanted = !pig && wantsJumpAtPlayer(30.0f);
        // The probe for a cliff sits behind the frame test, so it runs only on the frames that
        // test lets through.
        if (level_pieces::matchesFrameNumber(4) && cliffAhead())
            wanted = true;
        if (isGroundFrontOfHazard()) {
            jumpStrength = 1.2f;
            wanted = true;
        }
        if (!jumpCooldownActive && pig && riderOnBack) {
            pigHopTimer -= dt;
            if (pigHopTimer <= 0.0f) {
                jump();
                pigHopTimer = random01() * 3.0f + 2.0f;
            }
        }
        const float x = getPositionX();
        // lastX is an anchor, not last frame's position: it stays put while the runner is within 2
        // pixels of it. Creeping one pixel a frame therefore leaves the band and clears the count,
        // while a blocked runner gathers more than 7 and hops. A wanted jump does not wait.
        if (!jumpCooldownActive && (std::abs(lastX - x) < 2.0f || wanted)) {
            stuckFrames += r;
            if (wanted || stuckFrames > 7.0f) {
                jump();
                ++jumpsSinceGround;
                stuckFrames = 0.0f;
                lastX = x;
            }
        } else {
            stuckFrames = 0.0f;
            lastX = x;
        }
        const float ax = s > std::abs(vx0) ? (facingRight ? acceleration : -acceleration) : 0.0f;
        runnerTurn();
        body->SetAwake(true);
        groundPush(grounded);
        // The velocity is read again because a jump may have changed it since vx0. Only x is
        // limited, so the vertical part survives.
        b2Vec2 v = body->GetLinearVelocity();
        v.x = std::clamp(v.x + ax, -std::abs(s), std::abs(s));
        body->SetLinearVelocity(v);
    }
    if (jumpCooldownFrames > 0.0f)
        jumpCooldownFrames -= r;
    if (jumpCooldownFrames <= 0.0f)
        jumpCooldownActive = false;
    resetWolfSprite();
    if (animate) {
        if (pig)
            pigPictures();
        else
            runnerPictures(false);
    }
    // This comes last because the bait's place depends on the bob and tilt that the pictures have
    // just set.
    holdCarriedBait();
}

// Chooses among three looks: taking off, running, and in the air. The head is blended apart from
// these, opening over about ten frames of fright and closing as slowly.
void LevelHazard::pigPictures()
{
    const float r = ratio();
    pigHeadBlend = scaredTime > 0.0f ? std::min(1.0f, pigHeadBlend + 0.1f * r) : std::max(0.0f, pigHeadBlend - 0.1f * r);
    level_pieces::showFrame(frontSprite.get(), pigHeadBlend < 0.25f   ? "level_hazard_pig_head_1.png"
                                               : pigHeadBlend < 0.75f ? "level_hazard_pig_head_2.png"
                                                                      : "level_hazard_pig_head_3.png");
    const float vx = body->GetLinearVelocity().x;
    bool jumpLook = false;
    if (jumpAnimationActive) {
        advanceJumpAnimation(0.1f * r);
        level_pieces::showFrame(mainSprite.get(), "level_hazard_pig_jump_1.png");
        jumpLook = true;
    } else if (!jumpCooldownActive && runAnimationAllowed) {
        // The stride follows the speed: 4.8 m/s advances 0.03 of a cycle per frame, held between
        // 0.01 and 0.06. The loop keeps the phase below 1, so the frame number stays within 1 to
        // 8.
        pigRunPhase += r * std::clamp(std::abs(vx) / 160.0f, 0.01f, 0.06f);
        while (pigRunPhase >= 1.0f)
            pigRunPhase -= 1.0f;
        level_pieces::showFrame(mainSprite.get(), numbered("level_hazard_pig_%d.png", static_cast<int>(pigRunPhase * 8.0f + 1.0f)));
        landingSquash(0.065f * r, 0.1f);
    } else {
        level_pieces::showFrame(mainSprite.get(), "level_hazard_pig_jump_1.png");
        // Landing is noticed here, once there is ground and the cooldown is over. The dip and the
        // run cycle start on a later frame, as this one still shows the jump.
        if (isGroundUnderLegs() && jumpCooldownFrames <= 0.0f)
            landingBobActive = runAnimationAllowed = true;
        jumpLook = true;
    }
    if (jumpLook) {
        jumpTilt();
        bobOffsetY = 8.0f;
        pigRunPhase = 0.0f;
    }
}

// Draws wolf and boss with the same logic as pigPictures(), plus a standing pose. The boss uses
// its own frames, a fixed step instead of the frame ratio, and a dip twice as deep.
void LevelHazard::runnerPictures(bool bossFrames)
{
    const RunnerFrames& frames = bossFrames ? kBossFrames : kWolfFrames;
    const float r = bossFrames ? 1.0f : ratio();
    const float vx = body->GetLinearVelocity().x;
    // A runner holding bait keeps its moving pose even when slow, because the standing picture
    // blanks the head sprite that shows the open mouth.
    if (std::abs(vx) < 1.0f && !carriedBait) {
        level_pieces::showFrame(mainSprite.get(), frames.standing);
        level_pieces::showFrame(frontSprite.get(), "empty.png");
        return;
    }
    bool jumpLook = false;
    if (jumpAnimationActive) {
        advanceJumpAnimation(0.1f * r);
        level_pieces::showFrame(mainSprite.get(), numbered(frames.jumpingBody, static_cast<int>(jumpAnimationProgress * 4.0f + 1.0f)));
        jumpLook = true;
    } else if (!jumpCooldownActive && runAnimationAllowed) {
        runPhase += r * std::clamp(std::abs(vx) / 160.0f, 0.01f, 0.06f);
        while (runPhase >= 1.0f)
            runPhase -= 1.0f;
        const int n = static_cast<int>(runPhase * 12.0f + 1.0f);
        level_pieces::showFrame(mainSprite.get(), numbered(frames.runningBody, n));
        // Head and body share one frame number, so they stay in step.
        level_pieces::showFrame(frontSprite.get(), numbered(carriedBait ? frames.runningHeadOpen : frames.runningHead, n));
        landingSquash(0.065f * r, bossFrames ? 0.2f : 0.1f);
    } else {
        level_pieces::showFrame(mainSprite.get(), numbered(frames.jumpingBody, 4));
        if (isGroundUnderLegs() && jumpCooldownFrames <= 0.0f)
            landingBobActive = runAnimationAllowed = true;
        jumpLook = true;
    }
    if (jumpLook) {
        level_pieces::showFrame(frontSprite.get(), carriedBait ? frames.jumpingHeadOpen : frames.jumpingHead);
        jumpTilt();
        bobOffsetY = 8.0f;
    }
}

// Keeps the bait at the mouth: 64 pixels ahead and bobOffsetY + 10 up, turned with the sprite's
// tilt. The tilt is subtracted, so a negative rotation, used while rising, lifts the bait. With no
// bob and no tilt the offset is (64, 10).
void LevelHazard::holdCarriedBait()
{
    if (!carriedBait || !carriedBait->body)
        return;
    const float e = bobOffsetY + 10.0f;
    const float reach = std::sqrt(e * e + 64.0f * 64.0f);
    const float angle = std::atan2(e, 64.0f) - (mainSprite ? mainSprite->getRotation() * Box2dHelper::kRadiansPerDegree : 0.0f);
    engine::Vec2 offset{reach * std::cos(angle), reach * std::sin(angle)};
    if (getScaleX() < 0.0f)
        offset.x = -offset.x;
    b2Body* held = carriedBait->body;
    held->SetTransform(Box2dHelper::toMeters(getPositionX() + offset.x, getPositionY() + offset.y), 0.0f);
    // Sharing the runner's velocity lets the bait travel along during the physics step instead of
    // lagging until the next placement.
    held->SetLinearVelocity(body->GetLinearVelocity());
    held->SetAngularVelocity(0.0f);
}

// One frame of the boss. It takes no time step: stuck frames and cooldown count calls, one each.
void LevelHazard::bossRunnerBranch()
{
    runningAway = false;
    riderPanicked = true;
    const float dx = playerPosition.x - getPositionX();
    // The boss turns at once, without runnerTurn(). It faces a player it can see, or one more than
    // 220 pixels to the side even when hidden; otherwise it keeps its direction.
    if (dx > 0.0f && (dx > 220.0f || canSeePlayer())) {
        facingRight = true;
        setScaleX(1.0f);
        flippedRight = true;
    } else if (dx < 0.0f && (dx < -220.0f || canSeePlayer())) {
        facingRight = false;
        setScaleX(-1.0f);
        flippedRight = false;
    }
    const float d = getPosition().distance(playerPosition);
    // Speed falls with distance when close and rises when left behind: 200 gives 4.75, 400 to 800
    // gives 9.5, and beyond 800 gives 13.3.
    float s = d < 400.0f ? d / 400.0f * 9.5f : d > 800.0f ? 13.3f : 9.5f;
    const bool near = std::abs(dx) < 200.0f;
    if (near) {
        wantsJumpAtPlayer(150.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, body->GetLinearVelocity().y));
        // With s at 0 the clamp further down also holds x at zero, so the push cannot restart the
        // run while the player is near.
        s = 0.0f;
    }
    bool wanted = level_pieces::matchesFrameNumber(4) && cliffAhead();
    if (isGroundFrontOfHazard()) {
        jumpStrength = 1.2f;
        wanted = true;
    }
    const float x = getPositionX();
    // Standing near the player is intended, so it must not count as stuck; without this test the
    // boss would hop after eight frames of waiting.
    if (!near && !jumpCooldownActive && (std::abs(lastX - x) < 2.0f || wanted)) {
        stuckFrames += 1.0f;
        if (wanted || stuckFrames > 7.0f) {
            jump();
            stuckFrames = 0.0f;
            lastX = x;
        }
    } else {
        stuckFrames = 0.0f;
        lastX = x;
    }
    const float vx0 = body->GetLinearVelocity().x;
    const float ax = std::abs(vx0) < s ? (facingRight ? acceleration : -acceleration) : 0.0f;
    body->SetAwake(true);
    if (isGroundUnderLegs()) {
        body->ApplyForceToCenter(b2Vec2(0.0f, 60.0f * body->GetMass()), true);
        // A grounded boss that is almost still loses its leftover velocity first; the acceleration
        // is added after that, so it can still set off.
        if (std::abs(vx0) < 0.001f)
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    b2Vec2 v = body->GetLinearVelocity();
    v.x = std::clamp(v.x + ax, -s, s);
    body->SetLinearVelocity(v);
    jumpCooldownFrames -= 1.0f;
    if (jumpCooldownFrames <= 0.0f)
        jumpCooldownActive = false;
    resetWolfSprite();
    runnerPictures(true);
}
