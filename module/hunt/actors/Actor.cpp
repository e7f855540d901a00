/*
 * Runs the state common to the hunt's actors: water, stun, turning, harpoon ropes, speed limits,
 * spawning, catching and death. After init, update advances the timers, most of them in frames
 * scaled by frameRatio, and flags such as isStunned, isImmobilized and isDead decide what may
 * still happen. Speed changes go to every body in bodyParts and are then capped by the speed of
 * mainBody. The physics world owns the bodies and this code holds plain pointers, so
 * registerBodyPart must link each one and bodyDestroyed must clear it. Many virtual-style hooks
 * are empty here and only give a neutral default.
 */
#include "module/hunt/actors/Actor.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/JointData.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/level/RunningLevel.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/CachedCast.h"

#include <algorithm>
#include <cmath>
#include <string>

// init raises this and the destructor leaves it alone, so a number is not handed out again when an
// actor goes. The event names of eventName rely on that.
int32_t Actor::actorCount = 0;

// The tint is added in proportion to the pixel's alpha, so fully transparent pixels stay clear.
// With red 0.2, alpha 0.5 and a red tint of 0.4, the result is 0.4 before the node's own colour is
// multiplied in. The alpha of tintColor is not read.
const char* const Actor::kTintFragmentShader = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 tintColor;
void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(c.r + c.a * tintColor.r, c.g + c.a * tintColor.g, c.b + c.a * tintColor.b, c.a);
}
)";

namespace {

// Rope lengths are in the physics world's metres, and the shrink steps apply once per update.
// Shrinking stops at or below the minimum.
constexpr float kRopeMinLength = 0.15f;
constexpr float kRopeShrink = 0.05f;
// Must not exceed kRopeMinLength: a rope just above 0.15 is shortened once more by this amount and
// still has to end above zero.
constexpr float kRopeFastShrink = 0.15f;
// Slack given to a rope that another one replaces, so that it stops pulling. The new rope is held
// to kTakenOverRopeLength instead.
constexpr float kSwitchedRopeLength = 15.625f;
constexpr float kTakenOverRopeLength = 1.25f;
constexpr int kStationaryPlayerLevel = 1;
constexpr int kLongeLevelKind = 6;
// Five steps of 0.2 in single precision stop just short of the end.
constexpr float kTurnEnd = 1e-4f;

// Goes down the whole tree, unlike visitBelow with its fixed depth, so that a pause reaches every
// descendant.
void pauseTree(engine::Node* node, bool pause)
{
    if (pause)
        node->pause();
    else
        node->resume();
    for (engine::Node* child : node->getChildren())
        pauseTree(child, pause);
}

// Children, grandchildren and great-grandchildren: the depth the rigs reach.
template <typename Visit>
void visitBelow(engine::Node* node, int depth, const Visit& visit)
{
    if (depth == 0)
        return;
    // The visitor runs while the child list is being walked, so it must not add or remove
    // children.
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        visitBelow(child, depth - 1, visit);
    }
}

void stopActionsBelow(engine::Node* node, int depth)
{
    visitBelow(node, depth, [](engine::Node* child) { child->stopAllActions(); });
}

float ropeAnchorDistance(b2DistanceJoint* joint)
{
    return b2Distance(joint->GetAnchorA(), joint->GetAnchorB());
}

void setRopeMaxLength(b2DistanceJoint* joint, float length)
{
    joint->SetMaxLength(length);
}

// Looks at the first joint in the body's list only. Its user data has to be null or point to a
// JointData, since the cast cannot check that.
JointData* jointDataOfFirstJoint(b2Body* body)
{
    b2JointEdge* edge = body->GetJointList();
    if (!edge || !edge->joint)
        return nullptr;
    return reinterpret_cast<JointData*>(edge->joint->GetUserData().pointer);
}

} // namespace

Actor::~Actor()
{
    knownSpawnPoints.clear();
    if (tintShaderState) {
        // Pairs with the retain in init.
        tintShaderState->release();
        tintShaderState = nullptr;
    }
    unscheduleAllCallbacks();
    stopAllActions();
}

// Falls back to 1 for zero, negative or non-finite ratios, so the frame timers neither stand still
// nor jump.
float Actor::frameRatio()
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    return std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

void Actor::useTransparentEmptyFrame()
{
    auto& frames = engine::SpriteFrameCache::instance();
    // The first actor registers the frame. Later ones find it in the cache and stop here.
    if (frames.hasSpriteFrame("empty.png"))
        return;
    auto& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename("empty.png");
    if (path.empty())
        return;
    const std::vector<uint8_t> bytes = files.getDataFromFile(path);
    auto* image = new engine::Image();
    if (image->initWithImageData(std::vector<unsigned char>(bytes.begin(), bytes.end()))) {
        const float w = static_cast<float>(image->getWidth());
        const float h = static_cast<float>(image->getHeight());
        engine::TextureCache::instance().addImage(image, "actors_empty_picture");
        frames.addSpriteFrame(engine::SpriteFrame::create("actors_empty_picture", engine::Rect(0.0f, 0.0f, w, h)),
                              "empty.png");
    }
    // Gives up the reference from new, and is reached when the data could not be decoded as well.
    image->release();
}

bool Actor::init()
{
    useTransparentEmptyFrame();
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    actorNumber = ++actorCount;
    setAnchorPoint({0.0f, 0.0f});
    maxHitPoints = hitPoints = 20;
    // These are factors of the product in checkSpeedLimits, so a 0 in any of them would stop
    // horizontal movement. maxSpeed, another factor, comes in through updateMaxSpeed.
    speedFactor = effectSpeedFactor = speedLimitScale = baseSpeedScale = 1.0f;
    defaultGravityScale = 1.0f;
    defaultJumpSpeed = jumpSpeed = 12.0f;
    groundLiftoffTimerDefault = 6.0f;
    baseScaleX = 1.0f;
    facingRight = true;
    // 1 stands for facing right and 0 for facing left. updateTurn moves between the two.
    turnRatio = 1.0f;
    currentHeightRatio = targetHeightRatio = 1.0f;
    catchType = -1;
    decayDelay = 4.0f;
    bodyParts.clear();
    actionAreas.clear();
    actionAreasTouched.clear();
    knownSpawnPoints.clear();
    relatedActors.clear();
    harpoonRopes.clear();
    stunContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (stunContainer) {
        stunContainer->setAnchorPoint({0.0f, 0.0f});
        stunContainer->setVisible(false);
        addChild(stunContainer);
        for (auto& star : stunStars) {
            star = hunt_sprites::spriteOrEmpty("stun_star.png");
            if (star)
                stunContainer->addChild(star.get());
        }
    }
    // Without a running level the actor has no water, and updateWater returns at once.
    if (const auto level = running_level::definition()) {
        if (level->hasWater) {
            levelHasWater = true;
            waterSurfaceY = level->waterLineY;
        }
        isStationaryLevel = level->playerInPlace == kStationaryPlayerLevel;
    }
    if (auto* program = engine::GLProgram::createWithByteArrays(engine::GLProgram::kPositionTextureColorNoMvpVertex,
                                                                 kTintFragmentShader)) {
        tintShaderState = engine::GLProgramState::create(program);
        if (tintShaderState) {
            // Keeps the state alive for as long as the actor holds it. If the shader cannot be
            // made, the pointer stays null and setTintColor only stores its value.
            tintShaderState->retain();
            tintShaderState->setUniformVec4("tintColor", tintColor);
        }
    }
    scheduleUpdate();
    return true;
}

void Actor::update(float)
{
    const float r = frameRatio();
    updateWater();
    if (isMovingDisabled) {
        movingDisabledFrames -= r;
        if (movingDisabledFrames <= 0.0f)
            isMovingDisabled = false;
    }
    // The cooldown runs only once the stun is over, so a new stun is possible 60 frames after the
    // old one ended, not after it began.
    if (isStunned) {
        stunFramesLeft -= r;
        updateStunStars();
        if (stunFramesLeft <= 0.0f)
            stunEnded();
    } else if (stunCooldownFrames > 0.0f) {
        stunCooldownFrames -= r;
    }
    // Whole frames, as for the shot cooldown. The ratio carries float slack (1.00002 at 60 per second): cut
    // off plainly, the count would fall by 2 a frame there and the shield after a stun would last half as long.
    if (isStunInvincible) {
        // With 200 frames left and a ratio of 1.00002, the sum is 199.00098 and is cut to 199.
        // Without the added 0.001 it would be 198.99998 and be cut to 198.
        stunInvincibleFrames = static_cast<int32_t>(static_cast<float>(stunInvincibleFrames) - r + 0.001f);
        if (stunInvincibleFrames < 1)
            stunInvincibleEnded();
    } else if (stunInvincibleFrames > 0) {
        stunInvincibleFrames = static_cast<int32_t>(static_cast<float>(stunInvincibleFrames) - r + 0.001f);
    }
    // A turn in progress is held while the actor is harpooned or immobilized and goes on from the
    // same ratio afterwards.
    if (isTurning && !isHarpooned && !isImmobilized)
        updateTurn();
    if (currentRopeJoint)
        updateHarpoonRopes();
}

void Actor::updateWater()
{
    if (!levelHasWater)
        return;
    const float y = getPositionY();
    const bool isPlayer = actorKind == ActorKindPlayer;
    bool crossed = false;
    // While the water state is unknown, this branch runs whatever isInWater says, so gravity and
    // damping are set up on the first pass. Once it is known, only a change of side gets in.
    if (y < waterSurfaceY && !(isInWater && isWaterStateKnown)) {
        isInWater = true;
        crossed = true;
        // Taken before setSpeed below can slow the fall, so it holds the speed at which the
        // surface was met.
        if (mainBody)
            velocityAtWaterCrossing = mainBody->GetLinearVelocity();
        if (isPlayer) {
            updateGravityScale(0.5f);
            jumpSpeed = defaultJumpSpeed * 0.45f;
            // A player falling at 9 enters the water sinking at 2, with the horizontal speed kept.
            if (mainBody && mainBody->GetLinearVelocity().y < -2.0f)
                setSpeed(b2Vec2(mainBody->GetLinearVelocity().x, -2.0f));
        } else {
            if (!isMysterious)
                updateLinearDamping(2.0f);
            // An actor on its way to the cage keeps the gravity it was given. The same test guards
            // the way out of the water.
            if (!isLiftedToCage)
                updateGravityScale(1.0f);
        }
    } else if (y > waterSurfaceY && (isInWater || !isWaterStateKnown)) {
        isInWater = false;
        crossed = true;
        if (mainBody)
            velocityAtWaterCrossing = mainBody->GetLinearVelocity();
        if (isPlayer) {
            updateGravityScale(defaultGravityScale);
            jumpSpeed = defaultJumpSpeed;
        } else {
            updateLinearDamping(0.0f);
            if (!isLiftedToCage)
                updateGravityScale(defaultGravityScale);
        }
    }
    // The first pass only finds out on which side the actor starts, so one that spawns under water
    // does not count as having crossed the surface.
    if (crossed && isWaterStateKnown)
        waterSurfaceCrossed = true;
    isWaterStateKnown = true;
    // k grows from 0 at the surface to 1 at 70 units below it. At 35 units down, a water component
    // of 100 gives 177, halfway to white.
    const float k = std::clamp((waterSurfaceY - y) / 70.0f, 0.0f, 1.0f);
    const float t = 1.0f - k;
    auto mix = [t](uint8_t water) {
        return static_cast<uint8_t>(static_cast<float>(water) + t * (255.0f - static_cast<float>(water)));
    };
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    // Runs on every update in a level with water, so a colour from tintInstantlyToColor lasts
    // there only until the next one.
    setColor(engine::Color3B{mix(kWaterTintColor.r), mix(kWaterTintColor.g), mix(kWaterTintColor.b)});
    // Caps the sinking speed of every kind of actor while under water, not just at the crossing.
    if (isInWater && mainBody && mainBody->GetLinearVelocity().y < -6.5f)
        setSpeed(b2Vec2(mainBody->GetLinearVelocity().x, -6.5f));
}

void Actor::updateStunStars()
{
    // The stars fade out one by one as the stun runs down: the third first, the first last.
    static constexpr float kHideBelow[3] = {20.0f, 50.0f, 75.0f};
    // 120, 240 and 0 degrees in radians, which spaces the stars evenly around the ellipse.
    static constexpr float kAngleOffset[3] = {2.0943952f, 4.1887903f, 0.0f};
    // The angle comes from the frames left, so no separate counter is needed. At 0.1 radian a
    // frame, a star takes about 63 frames to go round.
    const float a = stunFramesLeft * 0.1f;
    for (int i = 0; i < 3; ++i) {
        const auto& star = stunStars[static_cast<std::size_t>(i)];
        if (!star)
            continue;
        if (stunFramesLeft < kHideBelow[i]) {
            // From full size a star needs about 18 updates to shrink out of sight. stunActor
            // restores scale and visibility for the next stun.
            star->setScale(star->getScaleX() - 0.05f);
            if (star->getScaleX() < 0.1f)
                star->setVisible(false);
        }
        star->setPosition(20.0f * std::cos(a + kAngleOffset[i]), 10.0f * std::sin(a + kAngleOffset[i]));
    }
}

void Actor::updateTurn()
{
    // A player turns in five updates, others in ten. From left to right the player's ratio goes
    // 0.2, 0.4, 0.6, 0.8, 1 and the horizontal scale -0.95, -0.9, 0.9, 0.95, 1 times baseScaleX.
    const float step = actorKind == ActorKindPlayer ? 0.2f : 0.1f;
    if (facingRight) {
        turnRatio += step;
        if (turnRatio >= 1.0f - kTurnEnd) {
            turnRatio = 1.0f;
            isTurning = false;
        }
    } else {
        turnRatio -= step;
        if (turnRatio <= kTurnEnd) {
            turnRatio = 0.0f;
            isTurning = false;
        }
    }
    // The sprite narrows to 87.5 % before it flips.
    if (turnRatio < 0.5f)
        setScaleX(baseScaleX * (turnRatio * 0.25f - 1.0f));
    else
        setScaleX(baseScaleX * ((turnRatio - 1.0f) * 0.25f + 1.0f));
}

// Clears every reference this actor holds to the joint before the joint itself goes, so the
// pointer must not be used after the call. It also shortens harpoonRopes, which matters to callers
// that walk the list.
void Actor::destroyHarpoonRope(b2DistanceJoint* joint)
{
    if (!joint)
        return;
    // Either end of the rope may hang on a rope piece, and each piece counts the joints attached
    // to it.
    for (b2Body* body : {joint->GetBodyA(), joint->GetBodyB()})
        if (auto* piece = dynamic_cast<RopeDrawData*>(Box2dHelper::nodeFromBody(body)))
            --piece->attachedRopeJoints;
    if (currentRopeJoint == joint)
        currentRopeJoint = nullptr;
    if (cageRopeJoint == joint)
        cageRopeJoint = nullptr;
    std::erase_if(harpoonRopes, [joint](const std::shared_ptr<HarpoonRopeJointData>& rope) {
        return rope && rope->ropeJoint == joint;
    });
    // Box2D does not allow a joint to be destroyed while the world is stepping.
    if (world && !world->IsLocked())
        world->DestroyJoint(joint);
}

// The caller must have checked currentRopeJoint, which is used here without a test.
void Actor::updateHarpoonRopes()
{
    // With no harpoon stuck, the current rope simply shortens until it reaches the minimum, faster
    // when fastRopeShrink is set.
    if (!stuckHarpoon) {
        const float length = currentRopeJoint->GetMaxLength();
        if (length > kRopeMinLength)
            setRopeMaxLength(currentRopeJoint, length - (fastRopeShrink ? kRopeFastShrink : kRopeShrink));
        return;
    }
    const bool reeling = stuckHarpoon->isReelingIn;
    const float currentLength = ropeAnchorDistance(currentRopeJoint);
    if (harpoonRopes.size() >= 2) {
        // A shorter rope met after the current one (or anywhere while reeling) takes over at once, so the
        // walk goes on comparing against the new current rope; while reeling, the ropes behind it go.
        bool dropNext = false;
        bool currentSeen = false;
        std::size_t i = 0;
        while (i < harpoonRopes.size()) {
            b2DistanceJoint* joint = harpoonRopes[i] ? harpoonRopes[i]->ropeJoint : nullptr;
            if (dropNext) {
                // This call erases the list entry that carries the joint, so i must not advance.
                // An entry without a joint has to be erased by hand, as the call does nothing for
                // null.
                if (joint)
                    destroyHarpoonRope(joint);
                else
                    harpoonRopes.erase(harpoonRopes.begin() + static_cast<std::ptrdiff_t>(i));
                continue; // the next rope moved into this place
            }
            if (joint && joint == currentRopeJoint) {
                currentSeen = true;
                dropNext = reeling;
            } else if (joint) {
                currentSeen = currentSeen || reeling;
                if (currentSeen && ropeAnchorDistance(joint) < currentLength) {
                    // The old rope is let out before the new one is tightened, so the two do not
                    // pull against each other.
                    setRopeMaxLength(currentRopeJoint, kSwitchedRopeLength);
                    currentRopeJoint = joint;
                    setRopeMaxLength(currentRopeJoint, kTakenOverRopeLength);
                }
                dropNext = false;
            }
            ++i;
        }
    }
    if (!reeling || !currentRopeJoint)
        return;
    const float maxLength = currentRopeJoint->GetMaxLength();
    if (maxLength > kRopeMinLength) {
        // Reeling from 1.25 down to the minimum takes about 22 updates at 0.05 each. Only then
        // does the code below move on to the rope before this one.
        setRopeMaxLength(currentRopeJoint, maxLength - kRopeShrink);
        return;
    }
    // The last rope is never used up by reeling, so the actor stays attached.
    if (harpoonRopes.size() < 2)
        return;
    std::size_t index = 0;
    while (index < harpoonRopes.size() && !(harpoonRopes[index] && harpoonRopes[index]->ropeJoint == currentRopeJoint))
        ++index;
    // The rope before has to be looked up first, because destroying the current one removes its
    // entry and shifts the list. If the current rope is the first, this is null and rope updates
    // stop.
    b2DistanceJoint* before = index > 0 && index < harpoonRopes.size() && harpoonRopes[index - 1]
                                  ? harpoonRopes[index - 1]->ropeJoint
                                  : nullptr;
    destroyHarpoonRope(currentRopeJoint);
    currentRopeJoint = before;
    // A rope already down to 0.8 starts at 0.8 and is not let out to 1.25. A longer one is pulled
    // in to 1.25.
    if (currentRopeJoint)
        setRopeMaxLength(currentRopeJoint, std::min(ropeAnchorDistance(currentRopeJoint), kTakenOverRopeLength));
}

// Also refills the current hit points, so a call in mid-fight heals the actor.
void Actor::setMaximumHitPoints(int points)
{
    maxHitPoints = points;
    hitPoints = points;
}

float Actor::spriteOffsetY() const
{
    return spriteOffsetYFromRunning + spriteOffsetYFromJumpingAndLanding + spriteOffsetYFromHeight;
}

// The first body that already has the value ends the walk, on the rule that all parts share one
// gravity scale. A part given its own scale elsewhere would break that rule. updateLinearDamping
// works the same way.
void Actor::updateGravityScale(float scale)
{
    for (const auto& part : bodyParts) {
        if (!part || !part->body)
            continue;
        if (part->body->GetGravityScale() == scale)
            return;
        part->body->SetGravityScale(scale);
    }
}

void Actor::updateLinearDamping(float damping)
{
    for (const auto& part : bodyParts) {
        if (!part || !part->body)
            continue;
        if (part->body->GetLinearDamping() == damping)
            return;
        part->body->SetLinearDamping(damping);
    }
}

// Sets the velocity as given, without the limit. checkSpeedLimits relies on this: going through
// setSpeed from there would call back into the check.
void Actor::setVelocityOfEveryBody(const b2Vec2& velocity)
{
    for (const auto& part : bodyParts) {
        if (!part || !part->body || part->body->GetType() == b2_staticBody)
            continue;
        part->body->SetLinearVelocity(velocity);
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            part->body->SetAwake(true);
    }
}

void Actor::setSpeed(const b2Vec2& velocity)
{
    setVelocityOfEveryBody(velocity);
    checkSpeedLimits();
}

void Actor::addSpeed(const b2Vec2& velocity)
{
    if (!mainBody)
        return;
    // Every body gets the main body's velocity plus the change, so differences in speed between
    // the parts are levelled out.
    setVelocityOfEveryBody(mainBody->GetLinearVelocity() + velocity);
    checkSpeedLimits();
}

void Actor::applyForce(const b2Vec2& force)
{
    // Each dynamic body receives the full force, so the total push grows with the number of parts.
    for (const auto& part : bodyParts)
        if (part && part->body && part->body->GetType() == b2_dynamicBody)
            part->body->ApplyForceToCenter(force, true);
    checkSpeedLimits();
}

void Actor::resetSpeed()
{
    for (const auto& part : bodyParts)
        if (part && part->body && part->body->GetType() != b2_staticBody)
            part->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

// Only horizontal speed is limited, and the vertical part passes through unchanged. For a
// non-player in water with maxSpeed 6 and the other factors at 1, the limit is 4.98 either way.
void Actor::checkSpeedLimits()
{
    if (!mainBody)
        return;
    float w = 1.0f;
    if (levelHasWater && isInWater) {
        // Each waterSpeedLevel adds a tenth, so level 0 gives 0.8 of the normal limit and level 2
        // the full one.
        if (actorKind == ActorKindPlayer)
            w = 0.8f + 0.1f * waterSpeedLevel;
        else
            w = isMysterious ? 1.0f : 0.83f;
    }
    const float limit = w * speedLimitScale * maxSpeed * baseSpeedScale * effectSpeedFactor * speedFactor;
    const b2Vec2 v = mainBody->GetLinearVelocity();
    if (v.x > limit)
        setVelocityOfEveryBody(b2Vec2(limit, v.y));
    else if (v.x < -limit)
        setVelocityOfEveryBody(b2Vec2(-limit, v.y));
}

void Actor::applyJumpForce(bool force)
{
    // A jump needs ground under the legs, a flag that waives it, the force argument, or a
    // mysterious actor, whose own test comes further down.
    if (!mayJumpWithoutGround && !isGroundUnderLegs() && !force && !isMysterious) {
        isJumping = false;
        return;
    }
    if (!mainBody)
        return;
    jumpFrames = 0;
    timeSinceJump = 0.0f;
    hasJumped = true;
    const float vx = mainBody->GetLinearVelocity().x;
    const float vy = mainBody->GetLinearVelocity().y;
    const float j = jumpSpeed;
    if (!isMysterious) {
        // Both ways end at a vertical speed of j. With j at 12 and the actor already rising at 5,
        // 7 is added, so jumps do not stack.
        if (vy < 2.0f)
            setSpeed(b2Vec2(vx, j));
        else
            addSpeed(b2Vec2(0.0f, j - std::max(vy, 0.0f)));
        return;
    }
    // A mysterious actor can jump again while it falls, but not while it rises.
    const bool ground = isGroundUnderLegs();
    // From the ground the jump works as for other actors, with any fall speed wiped out.
    if (vy < 2.0f && ground) {
        setSpeed(b2Vec2(vx, j));
        return;
    }
    const float vyNow = mainBody->GetLinearVelocity().y;
    if (vyNow >= 0.0f && !ground)
        return;
    // In the air the fall speed counts against the jump: falling at 4 with a jump speed of 12
    // leaves a rise of 8.
    addSpeed(b2Vec2(0.0f, j - std::max(vyNow, 0.0f)));
}

void Actor::moveBodiesTo(const engine::Vec2& position, bool teleport)
{
    // The node moves at once, even when the main body is gone. The bodies follow below.
    setPosition(position);
    if (!mainBody)
        return;
    const b2Vec2 target = Box2dHelper::toMeters(position);
    const b2Vec2 mainPosition = mainBody->GetPosition();
    for (const auto& part : bodyParts) {
        if (!part || !part->body || part->body == mainBody)
            continue;
        // Parts outside this range of kinds are left where they are.
        if (part->bodyKind < ActorBodyKindTorso || part->bodyKind > ActorBodyKindRagdollHead)
            continue;
        b2Body* body = part->body;
        b2Vec2 goal = target + (mainPosition - body->GetPosition());
        if (const JointData* data = jointDataOfFirstJoint(body))
            goal.y -= data->offset;
        if (teleport) {
            body->SetTransform(goal, body->GetAngle());
        } else if (body->GetType() != b2_staticBody) {
            // The velocity that covers the distance in one step of 1/60 second: 0.1 metres away
            // gives 6 metres per second. It bypasses the speed limit.
            const b2Vec2 v = 60.0f * (goal - body->GetPosition());
            body->SetLinearVelocity(v);
            if (v.x != 0.0f || v.y != 0.0f)
                body->SetAwake(true);
        }
    }
    if (teleport) {
        mainBody->SetTransform(target, mainBody->GetAngle());
    } else if (mainBody->GetType() != b2_staticBody) {
        const b2Vec2 v = 60.0f * (target - mainPosition);
        mainBody->SetLinearVelocity(v);
        if (v.x != 0.0f || v.y != 0.0f)
            mainBody->SetAwake(true);
    }
}

// The bodies are sent there by velocity, so the physics step still handles contacts on the way.
// teleportToPosition places them directly and leaves their velocities alone.
void Actor::moveInstantlyToPosition(const engine::Vec2& position)
{
    moveBodiesTo(position, false);
}

void Actor::teleportToPosition(const engine::Vec2& position)
{
    moveBodiesTo(position, true);
}

// Ends a turn in progress. Facing, scale and ratio are set together so that the next turn starts
// from a matching state.
void Actor::updateMovingDirectionInstantlyToRight(bool right)
{
    facingRight = right;
    isTurning = false;
    setScaleX(right ? baseScaleX : -baseScaleX);
    turnRatio = right ? 1.0f : 0.0f;
}

// Any other actor kind counts as an enemy, and a missing actor does not.
bool Actor::isActorEnemy(const std::shared_ptr<Actor>& other) const
{
    return other && other->actorKind != actorKind;
}

std::shared_ptr<Actor> Actor::actorFromFixture(b2Fixture* fixture)
{
    if (!fixture)
        return nullptr;
    // Works for bodies linked through registerBodyPart. Level objects and other nodes give
    // nullptr.
    auto* part = qv::cachedCast<ActorBodyPart>(Box2dHelper::nodeFromBody(fixture->GetBody()));
    return part ? part->getOwner() : nullptr;
}

// Returns 0 for nothing in the way, 1 for a living enemy, 3 for a breakable object and 4 for a
// solid one.
int Actor::obstacleTypeFromFixture(b2Fixture* fixture) const
{
    if (!fixture)
        return 0;
    engine::Node* node = Box2dHelper::nodeFromBody(fixture->GetBody());
    if (!node)
        return 0;
    if (auto* object = qv::cachedCast<LevelObject>(node)) {
        if (object->objectKind == 6)
            return 0;
        return object->breakable ? 3 : 4;
    }
    if (auto* part = qv::cachedCast<ActorBodyPart>(node)) {
        const auto owner = part->getOwner();
        // The actor's own parts, its own kind, and dead or immobilized actors do not count as
        // obstacles.
        if (owner && owner.get() != this && !owner->isDead && !owner->isImmobilized && owner->actorKind != actorKind)
            return 1;
        return 0;
    }
    const uint16_t category = fixture->GetFilterData().categoryBits;
    // Whatever is neither a level object nor a body part blocks, except for fixtures in these two
    // collision categories.
    return category == 0x0800 || category == 0x4000 ? 0 : 4;
}

// Only shifts by the position. Rotation and the mirrored scale of a left-facing actor do not
// enter.
engine::Vec2 Actor::worldPointToActorCoordinates(const engine::Vec2& point) const
{
    return {point.x - getPositionX(), point.y - getPositionY()};
}

engine::Vec2 Actor::actorPointToWorldCoordinates(const engine::Vec2& point) const
{
    return {point.x + getPositionX(), point.y + getPositionY()};
}

engine::Vec2 Actor::convertToGameSpace(const engine::Vec2& worldPoint) const
{
    engine::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}

bool Actor::rectangleTouches(const engine::Rect& rect, float offsetY) const
{
    if (!mainBody)
        return false;
    // A strip one unit high and as wide as actorRect. Its height comes from the physics body,
    // converted from metres to pixels, while x comes from the node.
    const engine::Rect strip{getPositionX() + actorRect.origin.x,
                             mainBody->GetPosition().y * Box2dHelper::kPixelsPerMetre + offsetY, actorRect.size.width,
                             1.0f};
    return rect.intersectsRect(strip);
}

float Actor::rotationOffset() const
{
    return facingRight ? baseRotationOffset : -baseRotationOffset;
}

std::string Actor::eventName(const char* word) const
{
    // The actor numbered 7 sends MADE_NOISE7, so a listener has to build the name from the same
    // number.
    return std::string(word) + std::to_string(actorNumber);
}

void Actor::makeNoiseWithHearingDistance(float distance)
{
    // Listeners get the address of this local, so they must copy what they need and not keep the
    // pointer.
    ActorData data{sharedSelf(), distance};
    QVUtils::dispatchCustomEvent(eventName("MADE_NOISE"), &data);
}

void Actor::registerBodyPart(const std::shared_ptr<ActorBodyPart>& part)
{
    if (!part)
        return;
    bodyParts.push_back(part);
    // This link lets actorFromFixture and obstacleTypeFromFixture get from a physics contact back
    // to the part and its owner.
    Box2dHelper::setBodyNode(part->body, part.get());
}

// Has to be called whenever one of these bodies is destroyed, since the rest of the code tests the
// pointers for null only. The part itself stays in the list without a body.
void Actor::bodyDestroyed(b2Body* body)
{
    if (mainBody == body)
        mainBody = nullptr;
    if (attachedBody == body)
        attachedBody = nullptr;
    if (trapBody == body)
        trapBody = nullptr;
    for (const auto& part : bodyParts) {
        if (!part)
            continue;
        if (part->body == body)
            part->body = nullptr;
        if (part->parentBody == body)
            part->parentBody = nullptr;
    }
}

void Actor::setTintColor(float red, float green, float blue, float alpha)
{
    // The value is stored even without a shader state, and init passes the stored one on when it
    // creates the state.
    tintColor = {red, green, blue, alpha};
    if (tintShaderState)
        tintShaderState->setUniformVec4("tintColor", tintColor);
}

void Actor::tintInstantlyToColor(const engine::Color3B& color)
{
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    setColor(color);
}

void Actor::tintToColor(const engine::Color3B& color, float seconds)
{
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    runAction(engine::TintTo::create(seconds, color));
}

void Actor::setFreezeShaderForChildren(engine::Node* node)
{
    if (!node || !tintShaderState)
        return;
    setGraphicsToFrozenForChildren(node);
}

void Actor::setGraphicsToFrozenForChildren(engine::Node* node)
{
    if (!node)
        return;
    for (engine::Node* child : node->getChildren()) {
        // Only sprites below the node get the shader, at any depth, and the node itself keeps its
        // own. They all share one state, so a later setTintColor changes them together.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            sprite->setGLProgramState(tintShaderState);
        setGraphicsToFrozenForChildren(child);
    }
}

void Actor::freezeActor()
{
    setGraphicsToFrozenForChildren(this);
    hasFrozenLook = true;
    isImmobilized = true;
    isCaught = true;
    // Only an actor without hit points left is recorded as caught by the freezer gun, although the
    // flags above are set for every frozen one.
    if (hitPoints < 1)
        catchType = EquipmentIdFreezerGun;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("freezer_gun_hit.aifc", 0.7f, getPosition());
    breakArmorCompletely();
}

void Actor::breakArmorCompletely()
{
    if (armorPoints <= 0)
        return;
    // The hooks run in a fixed order: the remaining points are reported as damage while
    // armorPoints still holds them, and armorBroken is called before the flags change. A second
    // call returns above because the points are 0.
    armorDamageDone(armorPoints);
    armorPoints = 0;
    armorBroken();
    isArmorBroken = true;
    hasArmor = false;
}

void Actor::letGoOfSpawnPoint()
{
    // The point has to be marked free before the reference goes, or it would stay in use with
    // nobody to release it.
    if (spawnPoint)
        spawnPoint->isInUse = false;
    spawnPoint.reset();
}

void Actor::spawnFromBackground()
{
    isSpawning = true;
    visitBelow(this, 3, [](engine::Node* child) {
        // Hidden children stay untouched. Fading them would leave them at full opacity when
        // something shows them later.
        if (!child->isVisible())
            return;
        child->setOpacity(0);
        child->runAction(engine::FadeIn::create(0.5f));
    });
    // The wait equals the fade, so spawningFinished is called as the actor becomes fully visible.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { spawningFinished(); })));
}

void Actor::stoppedGroundRising()
{
    isSpawning = false;
    isRisingFromGround = false;
}

void Actor::actorGotToFinalPositionInCage()
{
    // Also drops the scheduled callbacks, as a caged actor needs no more updates of its own.
    unscheduleAllCallbacks();
    stopAllActions();
    stopAllActionsForChildren();
    isInCageFinalPosition = true;
}

void Actor::actorDeletedOrPutInShip()
{
    if (linkedDisplayNode)
        linkedDisplayNode->removeFromParentAndCleanup(true);
    letGoOfSpawnPoint();
    baitOnGround.reset();
    stuckHarpoon.reset();
    knownSpawnPoints.clear();
    // Plain pointers to things the actor does not own are cleared along with the shared
    // references, so nothing here points into the level once the actor has left it.
    attachedBody = nullptr;
    ridingObject = nullptr;
    nearestEnemy.reset();
}

void Actor::setFullOpacityForAllChildren()
{
    visitBelow(this, 3, [](engine::Node* child) {
        if (child->isVisible())
            child->setOpacity(255);
    });
}

void Actor::stopAllActionsForChildren()
{
    stopActionsBelow(this, 3);
}

void Actor::pauseSchedulersAndActions(engine::Node* node)
{
    if (node)
        pauseTree(node, true);
}

void Actor::resumeSchedulersAndActions(engine::Node* node)
{
    if (node)
        pauseTree(node, false);
}

// Reaches the node and its direct children and unschedules callbacks only. gameEnded stops the
// actor's own actions separately and pauses the whole tree.
void Actor::removeAllSchedulersAndActions(engine::Node* node)
{
    if (!node)
        return;
    node->unscheduleAllCallbacks();
    for (engine::Node* child : node->getChildren())
        child->unscheduleAllCallbacks();
}

void Actor::actorDecayed() { isDecayed = true; }
void Actor::setActorGroundRisePoseWithRatio(float) {}
void Actor::enteredScreen() {}
void Actor::leftScreen() {}
void Actor::changeMass(float) {}
void Actor::updateLegFrictionWithRatio(float) {}
void Actor::immortalActorHitpointsHitZero() {}
void Actor::actorDied()
{
    // Death is handled once. A repeated call would otherwise restart the decay timer.
    if (isDead)
        return;
    stunEnded();
    isDead = true;
    hitPoints = 0;
    unscheduleAllCallbacks();
    stopAllActions();
    stopAllActionsForChildren();
    // Stopping the actions may have cut a spawn fade short, which would leave visible parts half
    // transparent.
    setFullOpacityForAllChildren();
    isSpawning = false;
    isRisingFromGround = false;
    spriteOffsetYFromRunning = spriteOffsetYFromJumpingAndLanding = spriteOffsetYFromHeight = 0.0f;
    // Must come after unscheduleAllCallbacks, which would remove it. decayDelay is 4 seconds
    // unless changed after init.
    scheduleOnce([this](float) { actorDecayTimerFinished(); }, decayDelay, "actor_delayed_timer_finished");
}
void Actor::addTraquilizerArrowToPosition(const engine::Vec2&, float) {}
void Actor::removeJetPack() {}
void Actor::removeLaserSight() {}
float Actor::aimingRatioFromRawAimingAngle(float) { return 0.0f; }
void Actor::machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>&, const std::shared_ptr<engine::Node>&) {}
void Actor::wasStuckOnGroundWithHarpoon() {}
void Actor::catchRegisteredtoShip() {}
void Actor::linkedEquipmentWasMadeIneffective(EquipmentIds) {}
void Actor::liftedToCage()
{
    scheduleOnce([this](float) { actorGotToFinalPositionInCage(); }, 1.4f, "actor_delayed_final_position");
    // Keeps updateWater from changing the gravity during the 1.4 seconds before the final position
    // is reached.
    isLiftedToCage = true;
    ridingObject = nullptr;
    attachedBody = nullptr;
    currentRopeJoint = nullptr;
    harpoonRopes.clear();
}

// Only starts the turn, and updateTurn carries it out. A change of mind halfway goes back from the
// ratio reached so far.
void Actor::updateMovingDirectionToRight(bool right)
{
    if (right == facingRight)
        return;
    facingRight = right;
    isTurning = true;
}

void Actor::shootBulletType(EquipmentIds equipmentId, const engine::Vec2& position, float angle)
{
    FrontGraphicsHolder::sharedHolder()->shootBulletType(equipmentId, position, angle, actorKind);
}

void Actor::meleeHitReceived(bool, int) {}
void Actor::updateMovementSpeed(float speed) { movementSpeed = speed; }
void Actor::updateMaxSpeed(float speed) { maxSpeed = speed; }
void Actor::switchBodyToRagdollAndApplyRecentBulletForces() {}
void Actor::updateLegAnimation() {}
void Actor::updateArmAnimation() {}
void Actor::electrocutingEnded() { isElectrocuted = false; }
bool Actor::isOnAirForAirShot() { return true; }
bool Actor::isGroundFrontOfActor() { return true; }
// By this default the actor always stands on ground, so applyJumpForce never refuses a jump unless
// an override answers otherwise.
bool Actor::isGroundUnderLegs() { return true; }
bool Actor::wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>&) { return true; }
void Actor::armorDamageDone(int) {}
void Actor::damageDone(int) {}
void Actor::removeDeadBody() {}

void Actor::updateRotationToCenterOfGravitation()
{
    if (!mainBody)
        return;
    const engine::Vec2 centre = nearestEnemyPosition;
    // Subtracting a quarter turn makes 0 mean that the centre is straight above. A centre directly
    // to the right gives minus 90 degrees.
    const float angle = std::atan2(centre.y - getPositionY(), centre.x - getPositionX()) - b2_pi / 2.0f;
    mainBody->SetTransform(mainBody->GetPosition(), angle);
}

void Actor::resetPose() {}
void Actor::updateGroundRisePose(float step)
{
    groundPoseRatio += frameRatio() * step;
    if (groundPoseRatio > 0.8f) {
        groundPoseRatio = 0.8f;
        isSpawning = false;
        isRisingFromGround = false;
        resetGroundLiftoffTimer();
        resetPose();
        letGoOfSpawnPoint();
        actorRisenFromTheGround();
        setSpeed(b2Vec2(0.0f, 0.0f));
    } else if (groundPoseRatio >= 0.0f) {
        setActorGroundRisePoseWithRatio(groundPoseRatio);
    } else {
        // It went back down the hole.
        if (spawnPoint) {
            // The hook needs the spawn point, so it runs before letGoOfSpawnPoint clears it.
            disappearedToSpawnPosition(spawnPoint);
            letGoOfSpawnPoint();
        }
        removeActorInstantly();
    }
}

void Actor::updateGroundHidePose(float step)
{
    groundPoseRatio += frameRatio() * step;
    if (groundPoseRatio <= 1.0f) {
        setActorGroundHidePoseWithRatio(groundPoseRatio);
        return;
    }
    // Past 1 the actor is fully hidden, and the spawn point is reported and then freed in the same
    // order as above.
    groundPoseRatio = 1.0f;
    if (spawnPoint) {
        disappearedToSpawnPosition(spawnPoint);
        letGoOfSpawnPoint();
    }
    removeActorInstantly();
}
void Actor::electrocute()
{
    isElectrocuted = true;
    showsElectrocutedLook = true;
    // A hit that leaves hit points only sets the electrocuted state. At zero it also counts as a
    // catch by the tesla gun.
    if (hitPoints < 1) {
        isImmobilized = true;
        isCaught = true;
        catchType = EquipmentIdTeslaGun;
        if (GameState::sharedState()->bossHunt) {
            isElectrocuted = false;
            ridingObject = nullptr;
        }
    }
    breakArmorCompletely();
}

void Actor::stunActor(StunReasons)
{
    // Refuses a second stun during the first or its cooldown, and any stun for actors that are
    // hanging on a harpoon, rising, immobilized or dead, or in a stationary level.
    if (isHarpooned || isRisingFromGround || isImmobilized || isDead || isStunned || stunCooldownFrames > 0.0f ||
        isStationaryLevel)
        return;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("knockout.aifc", 0.7f);
    stunCooldownFrames = 60.0f;
    isStunned = true;
    isStunInvincible = true;
    // lrand48 stays below 2147483648, so this gives 200 to about 300 frames.
    const int frames = static_cast<int>(200.0f + 100.0f * static_cast<float>(lrand48()) / 2147483648.0f);
    stunInvincibleFrames = frames;
    const auto state = GameState::sharedState();
    const float longeReduction = state->levelKind == kLongeLevelKind ? state->stunReduction : 0.0f;
    // Reductions shorten the stun but not the invincibility. With 250 frames and reductions of 0.2
    // and 0.1, the stun lasts 175 frames and the shield the full 250.
    stunFramesLeft =
        static_cast<float>(frames) * (1.0f - GameData::sharedData()->statIncreaseStunTimeReduce() - longeReduction);
    if (stunContainer)
        stunContainer->setVisible(true);
    for (const auto& star : stunStars) {
        if (!star)
            continue;
        star->setScale(1.0f);
        star->setVisible(true);
    }
}

void Actor::disableMovingForFrames(float frames)
{
    isMovingDisabled = true;
    // Replaces whatever time was left and does not add to it.
    movingDisabledFrames = frames;
}

void Actor::resetGroundLiftoffTimer()
{
    groundLiftoffTimer = groundLiftoffTimerDefault;
    isGroundLiftoffTimerRunning = true;
}

void Actor::actorRisenFromTheGround()
{
    // Only actors drawn in a masked container have to be moved out of it once they are above
    // ground.
    if (!isInMaskedContainer)
        return;
    ActorData data{sharedSelf(), 0.0f};
    QVUtils::dispatchCustomEvent(eventName("EVENT_SWITCH_CONTAINER"), &data);
}

void Actor::showLandingAnimation(float) {}
bool Actor::allowSpriteTint(const std::shared_ptr<engine::Sprite>&) { return true; }

void Actor::harpoonHitAtPosition(const engine::Vec2&, const std::shared_ptr<Bullet>& bullet, int)
{
    if (bullet)
        bullet->bulletHit();
}

void Actor::trapPickedUpWithId(EquipmentIds) {}
void Actor::gamePaused() { pauseSchedulersAndActions(this); }
void Actor::gameResumed() { resumeSchedulersAndActions(this); }

void Actor::gameEnded()
{
    stopAllActions();
    removeAllSchedulersAndActions(this);
    pauseSchedulersAndActions(this);
}

void Actor::containerSwitched() {}
std::vector<engine::Vec2> Actor::pointsToTestExplosionHit() { return {engine::Vec2{0.0f, 0.0f}}; }
void Actor::spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& point)
{
    if (!point)
        return;
    spawnPoint = point;
    isSpawning = true;
    isRisingFromGround = true;
    spawnPosition = point->getPosition();
    // The starting ratio comes from the point's vertical offset, and the pose is applied at once
    // so that the actor is not seen standing before the first update.
    groundPoseRatio = actorGroundRiseRatioForOffset(point->spawnOffset().y);
    setActorGroundRisePoseWithRatio(groundPoseRatio, true);
    const char* sound = lrand48() % 2 == 0 ? "zombie_rising_from_mud_01.aifc" : "zombie_rising_from_mud_02.aifc";
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, 1.0f, point->getPosition());
}
void Actor::noiseHeardFromPosition(const engine::Vec2&) {}
void Actor::performMeleeAttack(int) {}
void Actor::abortMeleeAttack() {}
void Actor::touchedEscapeArea() {}
void Actor::updateBaitOnGound(const std::shared_ptr<Bait>& bait) { baitOnGround = bait; }
void Actor::updateBaitOnGoundToNil() { baitOnGround.reset(); }
void Actor::actorHarpooned()
{
    isHarpooned = true;
    // A harpoon ends the stun and any speed effect. stunActor refuses a new stun for as long as
    // isHarpooned is set.
    stunEnded();
    effectSpeedFactor = 1.0f;
}
void Actor::changeDefaultFace(FaceTypes) {}
void Actor::makeFace(FaceTypes) {}
void Actor::finishedMakingFace(const std::shared_ptr<engine::Sprite>&) {}
void Actor::startHarpoonHitAnimation(int, bool, float) {}

void Actor::removeActorInstantly()
{
    unscheduleAllCallbacks();
    stopAllActions();
    stopAllActionsForChildren();
    // Does not take the node out of its parent. It marks the actor as decayed, for whoever keeps
    // the actors to act on.
    actorDecayed();
}

void Actor::catchOnNetOrTrap()
{
    isGroundUnderLegs(); // the humanoid's test records the ground material
    effectSpeedFactor = 1.0f;
    isCaughtOnNetOrTrap = true;
    switchBodyToRagdollAndApplyRecentBulletForces();
    if (isInMaskedContainer) {
        ActorData data{sharedSelf(), 0.0f};
        QVUtils::dispatchCustomEvent(eventName("EVENT_SWITCH_CONTAINER"), &data);
    }
    // A net or trap can catch an actor that is still at its spawn point, which has to be freed for
    // others.
    letGoOfSpawnPoint();
    stunEnded();
}

void Actor::stunEnded()
{
    // Harmless when no stun is on, so death, harpoon and net call it without asking. The
    // invincibility goes on, as it has its own counter.
    isStunned = false;
    if (stunContainer)
        stunContainer->setVisible(false);
}

void Actor::stunInvincibleEnded()
{
    isStunInvincible = false;
    stunInvincibleFrames = 0;
}

void Actor::setActorGroundHidePoseWithRatio(float) {}
void Actor::setActorGroundRisePoseWithRatio(float, bool) {}
float Actor::actorGroundRiseRatioForOffset(float) { return 0.5f; }
void Actor::disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>&) {}
void Actor::updateDebugVariables() {}
void Actor::addJetPack() {}
void Actor::addLaserSight() {}
void Actor::armorBroken() {}
void Actor::netPickedUp() {}
void Actor::tranquilizerArrowPickedUp() {}
void Actor::freezerArrowPickedUp() {}
void Actor::teslaAmmoPickedUp() {}
void Actor::baitPickedUp(EquipmentIds) {}
void Actor::showMidAirAnimation() {}

void Actor::bulletHitAtPosition(const engine::Vec2&, const std::shared_ptr<Bullet>& bullet)
{
    if (bullet)
        bullet->bulletHit();
}

void Actor::showJumpingAnimation() {}
void Actor::updateTweenAction(float, const std::string&) {}
void Actor::wasHitToHead() {}
std::shared_ptr<ChallengeIndicator> Actor::giveChallengeIndicator() { return nullptr; }
void Actor::switchToBallMode() {}
void Actor::switchFromBallMode() {}
