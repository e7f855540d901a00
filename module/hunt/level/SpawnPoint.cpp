/*
 * Builds and runs one spawn hole: its border, indicator and icons, the sounds and splashes it
 * makes while idle, and the zombie head that rises out of it. After construction a zombie is
 * assigned, which makes the head, and enableSpawnPoint() sets the active flag that lets update()
 * drive that head. Outside code writes couldSeeBait, seesPlayer and the two positions; each update
 * turns these and the frame-unit timers into a peek, a look round or a dive, then places the head.
 * startSpawningZombie() ends that loop by clearing active and hands the head to a timed exit move,
 * whose callback resets the state. The icons and the head hang outside the hole's own node, so the
 * destructor has to remove them.
 */
#include "module/hunt/level/SpawnPoint.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// Fades of the indicator, border and notice mark.
constexpr int kFadeTag = 10;
/// Scales of the bait icons, and the indicator's pulse.
constexpr int kScaleTag = 11;
constexpr uint8_t kIndicatorOpacity = 158;
constexpr float kPi = 3.14159265f;


// Replaces whatever action runs under the tag instead of adding to it, so an endless pulse or a
// half-finished fade cannot fight the new action over the same property. A null node or action is
// skipped before anything is stopped.
void runTagged(engine::Node* node, engine::Action* action, int tag)
{
    if (!node || !action)
        return;
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

engine::ActionInterval* eased(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

// Sprites without a parent are left alone, so this also serves holders that were not put on the
// front layer.
void detach(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (sprite && sprite->getParent())
        sprite->removeFromParentAndCleanup(true);
}

/// The frame's sprite, or an empty sprite (with the log line) when the frame is missing, so the hole stays whole.
std::shared_ptr<engine::Sprite> frameSprite(const std::string& frameName)
{
    auto sprite = qv_engine_allocator<engine::Sprite>::alloc();
    hunt_sprites::initWithFrameOrEmpty(*sprite, frameName);
    return sprite;
}

bool swampTheme() { return GameState::sharedState()->levelTheme == WorldThemeSwamp; }

} // namespace

std::shared_ptr<SpawnPoint> SpawnPoint::createWithPosition(const engine::Vec2& position, GroundSpawnTypes type,
                                                           bool inWater)
{
    return qv_engine_allocator<SpawnPoint>::allocWith(
        [&](SpawnPoint& made) { return made.initWithPosition(position, type, inWater); });
}

// A hole with the header's default fields: type GroundSpawnTypeHole and not in water.
std::shared_ptr<SpawnPoint> SpawnPoint::create()
{
    return qv_engine_allocator<SpawnPoint>::allocWith([](SpawnPoint& made) {
        if (!hunt_sprites::initWithFrameOrEmpty(made, "empty.png"))
            return false;
        made.init();
        made.scheduleUpdate();
        return true;
    });
}

// Fills the fields before init(), which reads spawnPosition for the front-layer icons and
// groundSpawnType for the indicator's visibility. The node itself is not moved here: the head
// follows getPosition(), while sounds, splashes and front-layer icons use spawnPosition.
bool SpawnPoint::initWithPosition(const engine::Vec2& position, GroundSpawnTypes type, bool water)
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    spawnPosition = position;
    groundSpawnType = type;
    inWater = water;
    init();
    scheduleUpdate();
    return true;
}

// Builds each sprite in its hidden or idle state, by opacity 0, scale 0 or invisibility;
// enableSpawnPoint(), peak() and the bait methods reveal them later. The endless wobbles and
// pulses start here and keep running while their sprites are hidden.
bool SpawnPoint::init()
{
    setAnchorPoint({0.0f, 0.0f});
    queuedZombieInfos.clear();
    isDeepHole = true;

    holeBorder = frameSprite(swampTheme() ? "swamp_spawn_border_swamp.png" : "swamp_spawn_border_beach.png");
    addChild(holeBorder);
    // Zero height keeps the border shut; peak() opens it to 1, and a dive or an exit flattens it
    // again.
    holeBorder->setScaleY(0.0f);

    areaIndicator = frameSprite("spawn_area_indicator.png");
    areaIndicator->setColor(swampTheme() ? engine::Color3B{150, 90, 170} : engine::Color3B{190, 130, 200});
    areaIndicator->setPosition(0.0f, -1.0f);
    // The random size keeps neighbouring holes from looking alike. With m = 0.55 the indicator is
    // 0.55 wide and 0.99 high, and pulses up to 0.66 by 1.188.
    const float m = 0.5f + 0.1f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    areaIndicator->setScaleX(m);
    areaIndicator->setScaleY(1.8f * m);
    areaIndicator->setOpacity(0);
    areaIndicator->setVisible(groundSpawnType != GroundSpawnTypeHatch);
    addChild(areaIndicator);
    runTagged(areaIndicator.get(),
              engine::RepeatForever::create(engine::Sequence::create(
                  eased(engine::ScaleTo::create(0.5f, 1.2f * m, 1.2f * 1.8f * m)),
                  eased(engine::ScaleTo::create(0.5f, m, 1.8f * m)))),
              kScaleTag);

    riseRatio = 1.0f;
    // The first bubble comes after 100 to 300 whole frame units, so holes made together do not all
    // bubble at once.
    bubbleTimer = static_cast<float>(static_cast<int>(100.0f + 200.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
    zombieInfo = qv_managed_allocator<ZombieInfoForGameplay>::alloc();

    // Without a shared front holder both icon holders are still made but get no parent, so the
    // other methods can use them without checking.
    const bool front = FrontGraphicsHolder::hasSharedHolder();
    zombieIconHolder = frameSprite("empty.png");
    zombieIconHolder->setAnchorPoint({0.0f, 0.0f});
    zombieIconHolder->setPosition(spawnPosition + engine::Vec2{0.0f, -60.0f});
    if (front)
        FrontGraphicsHolder::sharedHolder()->addFrontUIItem(zombieIconHolder);
    zombieIconHolder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        eased(engine::RotateTo::create(0.4f, -5.0f)), engine::DelayTime::create(0.1f),
        eased(engine::RotateTo::create(0.4f, 5.0f)), engine::DelayTime::create(0.1f))));
    zombieIcon = frameSprite("zombie_swamp_icon.png");
    zombieIcon->setScale(0.0f);
    zombieIcon->setOpacity(0);
    zombieIconHolder->addChild(zombieIcon.get());

    noticeMarkHolder = frameSprite("empty.png");
    noticeMarkHolder->setAnchorPoint({0.0f, 0.0f});
    noticeMarkHolder->setPosition(spawnPosition + engine::Vec2{0.0f, 30.0f});
    // Fades run on the holder, and the cascade carries them down to the mark, which has a scale
    // pulse of its own.
    noticeMarkHolder->setCascadeOpacityEnabled(true);
    noticeMarkHolder->setOpacity(0);
    if (front)
        FrontGraphicsHolder::sharedHolder()->addFrontUIItem(noticeMarkHolder);
    noticeMark = frameSprite("zombie_notice_mark.png");
    noticeMark->setAnchorPoint({0.5f, 0.2972973f});
    noticeMark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(eased(engine::ScaleTo::create(0.1f, 1.1f)), eased(engine::ScaleTo::create(0.15f, 0.9f)))));
    noticeMarkHolder->addChild(noticeMark.get());
    noticeMarkShown = false;

    baitIconHolder = frameSprite("empty.png");
    baitIconHolder->setAnchorPoint({0.0f, 0.0f});
    baitIconHolder->setPosition(0.0f, 50.0f);
    baitIconHolder->setVisible(false);
    addChild(baitIconHolder);
    baitIndicator = frameSprite("zombie_swamp_bait_indicator_2.png");
    baitIndicator->setScale(0.0f);
    baitIconHolder->addChild(baitIndicator.get());
    baitCheckMark = frameSprite("zombie_swamp_bait_indicator_check_1.png");
    baitCheckMark->setPosition(20.0f, -10.0f);
    baitCheckMark->setScale(0.0f);
    baitIconHolder->addChild(baitCheckMark.get());
    return true;
}

// The zombie icon and notice mark sit on the front layer and the head beside the hole or in its
// container, so they would stay on screen if they were not taken out here.
SpawnPoint::~SpawnPoint()
{
    detach(zombieIconHolder);
    detach(noticeMarkHolder);
    detach(baitIconHolder);
    detach(zombieHead);
}

// The old head leaves the scene before the new one replaces it. If no head can be made, zombieHead
// stays empty: update() then does no more than bubble, and the exit falls back to a plain delay.
void SpawnPoint::updateZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    zombieInfo = info;
    detach(zombieHead);
    zombieHead = ZombieHead::createWithZombieInfo(info, true);
    if (!zombieHead)
        return;
    // In the swamp's clipping container the head is hidden below the ground line.
    engine::Node* parent = headContainer ? static_cast<engine::Node*>(headContainer.get()) : getParent();
    // The head becomes a sibling of the hole, not a child, and is placed in the parent's
    // coordinates. The hole must therefore already have a parent, or a headContainer, when its
    // zombie is assigned.
    if (parent)
        parent->addChild(zombieHead.get());
    zombieHead->setPosition(getPosition());
    zombieHead->setVisible(false);
    resetPeakVariables();
    // In water the head is a black silhouette; the colour has to cascade first, or the head's
    // child sprites would keep their own colours.
    if (inWater) {
        QVUtils::setCascadeColorEnabledForAllChildren(zombieHead, true);
        zombieHead->setColor(engine::Color3B{0, 0, 0});
    }
}

void SpawnPoint::addOneZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    queuedZombieInfos.push_back(info);
}

// baitIconShown is set together with showBaitIcon() because update() compares the flag with
// couldSeeBait and restarts the icon on a change alone.
void SpawnPoint::enableSpawnPoint()
{
    active = true;
    runTagged(areaIndicator.get(), engine::FadeTo::create(0.5f, kIndicatorOpacity), kFadeTag);
    zombieIcon->setScale(1.0f);
    zombieIcon->setOpacity(255);
    baitIconHolder->setVisible(true);
    baitIconShown = true;
    showBaitIcon();
}

// Clearing active stops update() from turning, raising or placing the head and mutes the bubbles,
// whose timer still runs. The zombie icon and bait icon are left as they are.
void SpawnPoint::disableSpawnPoint()
{
    active = false;
    runTagged(areaIndicator.get(), engine::FadeTo::create(0.5f, 0), kFadeTag);
}

void SpawnPoint::showBaitIcon()
{
    runTagged(baitIndicator.get(),
              engine::RepeatForever::create(engine::Sequence::create(eased(engine::ScaleTo::create(0.2f, 1.0f)),
                                                                     eased(engine::ScaleTo::create(0.3f, 0.9f)))),
              kScaleTag);
    runTagged(baitCheckMark.get(), eased(engine::ScaleTo::create(0.2f, 0.0f)), kScaleTag);
}

void SpawnPoint::hideBaitIcon()
{
    runTagged(baitIndicator.get(), eased(engine::ScaleTo::create(0.1f, 0.0f)), kScaleTag);
    runTagged(baitCheckMark.get(), eased(engine::ScaleTo::create(0.1f, 0.0f)), kScaleTag);
}

// Both icons pop up together and are gone after 0.1 + 0.05 + 0.1 = 0.25 seconds. The sequence
// replaces the bait icon's endless pulse, so that icon stays at scale 0 until showBaitIcon() runs
// again.
void SpawnPoint::showBaitCheckMarkIcon()
{
    runTagged(baitIndicator.get(),
              engine::Sequence::create(eased(engine::ScaleTo::create(0.1f, 1.0f)), engine::DelayTime::create(0.05f),
                                       eased(engine::ScaleTo::create(0.1f, 0.0f))),
              kScaleTag);
    runTagged(baitCheckMark.get(),
              engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, 1.0f)),
                                       engine::DelayTime::create(0.05f), eased(engine::ScaleTo::create(0.1f, 0.0f))),
              kScaleTag);
}

// Returns the head to the bottom of the hole and draws new waits in frame units: 30 to 60 before a
// peek, 120 to 240 before a turn, 10 to 20 before hiding. A draw of 0.5 gives 45, 180 and 15.
void SpawnPoint::resetPeakVariables()
{
    peekWaitTimer = static_cast<float>(30 + static_cast<int>(30.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
    turnTimer = static_cast<float>(120 + static_cast<int>(120.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
    hideTimer = static_cast<float>(10 + static_cast<int>(10.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
    riseRatio = 0.0f;
    peeking = false;
    fullyRisen = false;
}

// Sets the goal of the turn; turnHead() then moves turnBlend towards it over several updates.
// Without a head just the flag changes.
void SpawnPoint::changePeakingDirection(bool right)
{
    facingRight = right;
    if (zombieHead) {
        turnTimer = static_cast<float>(120 + static_cast<int>(120.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
        turning = true;
    }
}

// Sets the state for a rise; updateHead() then does the raising frame by frame. The icon shrink
// and the sound belong to the start of a peek, so they are skipped if the head is already peeking.
void SpawnPoint::peak()
{
    if (!peeking) {
        zombieIcon->runAction(eased(engine::ScaleTo::create(0.2f, 0.0f)));
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombie_peek_01.aifc", 1.0f, spawnPosition);
    }
    runTagged(areaIndicator.get(), engine::FadeTo::create(0.2f, 0), kFadeTag);
    // The border's scale runs under the fade tag, so that opening and closing replace each other.
    runTagged(holeBorder.get(), engine::ScaleTo::create(0.1f, holeBorder->getScaleX(), 1.0f), kFadeTag);
    peeking = true;
    changePeakingDirection(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < 0.5f);
    if (zombieHead)
        zombieHead->setVisible(true);
    setHeadFace(FaceTypeNormal);
}

// Begins a dive. belowSurface is true while the head sinks, not once it is down: it blocks a new
// peek until updateHead() reaches the bottom and clears it.
void SpawnPoint::goBelowSurface()
{
    if (peeking)
        zombieIcon->runAction(eased(engine::ScaleTo::create(0.2f, 1.0f)));
    runTagged(holeBorder.get(),
              engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::ScaleTo::create(0.2f, holeBorder->getScaleX(), 0.0f)),
              kFadeTag);
    runTagged(areaIndicator.get(), engine::FadeTo::create(0.5f, kIndicatorOpacity), kFadeTag);
    peeking = false;
    belowSurface = true;
    // A large placeholder wait; resetPeakVariables() replaces it with a normal one at the bottom.
    peekWaitTimer = 1000.0f;
    fullyRisen = false;
}

void SpawnPoint::wentBelowSurface()
{
    if (zombieHead)
        zombieHead->setVisible(false);
    belowSurface = false;
    resetPeakVariables();
}

// Plays the exit: the head waits, shoots to its exit point and the callback closes the cycle. A
// second call during the exit is ignored, as it would add a second move and callback.
void SpawnPoint::startSpawningZombie()
{
    if (spawning)
        return;
    // This must come before the move starts: with active or spawning left as they were,
    // placeHead() would overwrite the head's position each update and cancel the exit.
    disableSpawnPoint();
    hideBaitIcon();
    spawning = true;
    runTagged(holeBorder.get(),
              engine::Sequence::create(engine::DelayTime::create(0.9f),
                                       engine::ScaleTo::create(0.15f, holeBorder->getScaleX(), 0.0f)),
              kFadeTag);
    setHeadFace(FaceTypeA2);
    // The callback holds a bare this pointer, so it must not outlive the hole; the destructor
    // takes the head that carries it out of the scene.
    auto* done = engine::CallFunc::create([this] { zombieSpawned(); });
    // Without a head the hole itself waits for the same total time, so zombieSpawned() comes at
    // the moment it would with one.
    if (!zombieHead) {
        runAction(engine::Sequence::create(engine::DelayTime::create(spawnAnimationDelay()), done));
        return;
    }
    const engine::Vec2 exit = getPosition() + zombieHead->spawnHeadOffset;
    zombieHead->runAction(engine::Sequence::create(
        engine::DelayTime::create(spawnDelayWithCurrentZombie()),
        engine::EaseSineOut::create(engine::MoveTo::create(spawnSpeedWithCurrentZombie(), exit)), done));
}

// Ends the exit and allows another one. active stays false, so the hole remains idle until
// enableSpawnPoint() is called.
void SpawnPoint::zombieSpawned()
{
    if (zombieHead)
        zombieHead->setVisible(false);
    belowSurface = false;
    resetPeakVariables();
    spawning = false;
}

float SpawnPoint::spawnDelayWithCurrentZombie() const
{
    return zombieInfo && zombieInfo->zombieId <= 10 ? 0.1f : 0.0f;
}

float SpawnPoint::spawnSpeedWithCurrentZombie() const
{
    return zombieInfo && zombieInfo->zombieId <= 10 ? 0.1f : 0.08f;
}

// Equals the length of the head's exit sequence: 0.1 + 0.1 = 0.2 seconds for ids up to 10, and 0 +
// 0.08 = 0.08 for higher ids or no info.
float SpawnPoint::spawnAnimationDelay() const { return spawnDelayWithCurrentZombie() + spawnSpeedWithCurrentZombie(); }

engine::Vec2 SpawnPoint::spawnOffset() const
{
    // Without a head the zombie rises from where a head would have left.
    if (!zombieHead)
        return {0.0f, -10.0f};
    // A negative x scale means the head faces left, so its anchor is mirrored. With headPosition
    // (4, 6) and spawnHeadOffset (0, 20), a left-facing head gives (-4, 14) and a right-facing one
    // (4, 14).
    const float side = zombieHead->getScaleX() < 0.0f ? -1.0f : 1.0f;
    const engine::Vec2 anchor = zombieHead->headPosition;
    const engine::Vec2 move = zombieHead->spawnHeadOffset;
    return {side * anchor.x + move.x, move.y - anchor.y};
}

// The head runs the exit move whose end lets the zombie out: it stands still with the hole, or a pause screen
// would let the zombie out early.
void SpawnPoint::gamePaused()
{
    pause();
    // The head is not a child of the hole, so it needs its own call.
    if (zombieHead)
        zombieHead->pause();
}

void SpawnPoint::gameResumed()
{
    resume();
    if (zombieHead)
        zombieHead->resume();
}

void SpawnPoint::setHeadFace(FaceTypes face)
{
    if (zombieHead)
        zombieHead->changeDefaultFace(face);
}

// The order matters: the bait flag is settled before the notice mark and the head logic read it,
// and the head is placed after its rise ratio has changed. bubble() comes last and runs even for
// an inactive hole, so its timer keeps counting.
void SpawnPoint::update(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (!spawning && zombieHead && active) {
        turnHead();
        const float distance = getPosition().distance(playerPosition);
        const bool playerNear = seesPlayer && distance < 200.0f;
        updateAwarenessMark(distance);
        // The bait icon asks for a bait, so it is shown while none is in sight. The calls are made
        // on a change alone, since restarting the scale action each frame would hold it at its
        // start. baitIconShown also gates the head: updateHead() starts no peek while it is true.
        if (DebugVariables::sharedVariables()->spawnPointsActive[1]) {
            if (couldSeeBait && baitIconShown) {
                baitIconShown = false;
                hideBaitIcon();
            } else if (!couldSeeBait && !baitIconShown) {
                baitIconShown = true;
                showBaitIcon();
            }
        }
        updateNoticeMark();
        updateHead(ratio, playerNear);
        placeHead();
    }
    bubble(ratio);
}

// Moves the blend by a tenth per update and clamps it at the end of the turn. The scale runs from
// -1 to -0.875, jumps to 0.875 at the middle and goes on to 1, so the head flips without ever
// being squeezed flat: 0.4 gives -0.9 and 0.6 gives 0.9.
void SpawnPoint::turnHead()
{
    if (turning) {
        turnBlend += facingRight ? 0.1f : -0.1f;
        if (turnBlend >= 1.0f || turnBlend <= 0.0f) {
            turnBlend = std::clamp(turnBlend, 0.0f, 1.0f);
            turning = false;
        }
    }
    zombieHead->setScaleX(turnBlend < 0.5f ? turnBlend * 0.25f - 1.0f : (turnBlend - 1.0f) * 0.25f + 1.0f);
}

void SpawnPoint::updateAwarenessMark(float playerDistance)
{
    if (!DebugVariables::sharedVariables()->spawnPointsActive[0])
        return;
    const int theme = GameState::sharedState()->levelTheme;
    const float range = theme == WorldThemeSnow || theme == WorldThemeCity ? 450.0f : 300.0f;
    float value = 1.0f;
    // Maps distance to frames 1 to 19. Within 40 units the value is 19.999, and the factor 18.999
    // keeps its floor from reaching 20. At distance 170 with range 300 it is (1 - 130/260) *
    // 18.999 + 1 = 10.4995, so frame 10.
    if (seesPlayer && playerDistance < range)
        value = (1.0f - std::max(playerDistance - 40.0f, 0.0f) / (range - 40.0f)) * 18.999f + 1.0f;
    const int frame = static_cast<int>(std::floor(value));
    // The picture is changed on a new frame number alone; the starting value -1 makes the first
    // call set it.
    if (frame == awarenessFrame)
        return;
    VorbelUtil::changeFrameForSprite(noticeMark.get(), QVUtils::sprintf("zombie_aware_%d.png", frame));
    // The value does not change, but setting it again passes the holder's opacity down to the mark
    // after its frame was swapped.
    noticeMarkHolder->setOpacity(noticeMarkHolder->getOpacity());
    awarenessFrame = frame;
}

// The mark appears while the head is down or diving. Once shown it stays through a later peek,
// until the player is out of sight or the bait icon returns.
void SpawnPoint::updateNoticeMark()
{
    if (seesPlayer && active && !baitIconShown) {
        if ((belowSurface || !peeking) && !noticeMarkShown) {
            runTagged(noticeMarkHolder.get(), engine::FadeTo::create(0.1f, 255), kFadeTag);
            noticeMarkShown = true;
        }
    } else if (noticeMarkShown) {
        runTagged(noticeMarkHolder.get(), engine::FadeTo::create(0.1f, 0), kFadeTag);
        noticeMarkShown = false;
    }
}

// First decides whether to peek, look round or dive, then moves riseRatio up or down to match.
// Timers and ratio steps are scaled by the FPS ratio, so their pace does not depend on the frame
// rate.
void SpawnPoint::updateHead(float ratio, bool playerNear)
{
    const float x = getPositionX();
    const bool baitToRight = couldSeeBait && x < baitPosition.x;
    if (!seesPlayer && !belowSurface && !baitIconShown) {
        if (peekWaitTimer > 0.0f) {
            peekWaitTimer -= ratio;
        } else {
            if (!peeking)
                peak();
            // Facing away from the bait runs the turn timer five times as fast, so the head soon
            // looks back: at ratio 1, a wait of 120 takes 24 updates instead of 120.
            const bool facesBait = !couldSeeBait || facingRight == baitToRight;
            turnTimer -= facesBait ? ratio : 5.0f * ratio;
            if (turnTimer <= 0.0f)
                changePeakingDirection(!facingRight);
        }
    } else if (peeking) {
        const float playerX = playerPosition.x;
        // The player is noticed within 100 units sideways on either side, or at any distance on
        // the side the head faces.
        const bool noticesPlayer = seesPlayer && (std::fabs(playerX - x) < 100.0f || (playerX < x && !facingRight) ||
                                                  (playerX > x && facingRight));
        // An unnoticed player leaves the head up but restless: a long turn wait is cut to 20 to
        // 40. In the other case, which includes a bait gone out of sight, the hide timer runs.
        if (!noticesPlayer && couldSeeBait) {
            if (turnTimer > 40.0f)
                turnTimer = static_cast<float>(20 + static_cast<int>(20.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
            if (turnTimer <= 0.0f)
                changePeakingDirection(!facingRight);
            turnTimer -= playerNear ? 5.0f * ratio : ratio;
        } else {
            // The timer is tested before it is lowered. With 15 left, a near player and ratio 1,
            // it goes 10, 5, 0 and the dive starts on the fourth update.
            if (hideTimer <= 0.0f) {
                goBelowSurface();
                setHeadFace(FaceTypeD1);
            }
            hideTimer -= playerNear ? 5.0f * ratio : ratio;
        }
    }
    if (peeking) {
        // The rise takes about 25 frame units. fullyRisen is set in the update after the ratio has
        // passed 1, and the clamp to exactly 1 ends both tests.
        if (riseRatio > 1.0f) {
            riseRatio = 1.0f;
            if (!belowSurface)
                fullyRisen = true;
        }
        if (riseRatio < 1.0f)
            riseRatio += 0.04f * ratio;
    } else {
        // The end of a dive, handled once: the ratio is set back to exactly 0, which passes
        // neither this test nor the next. The negative bubble timer makes bubble() fire later in
        // this same update, where the head went under.
        if (riseRatio < 0.0f) {
            riseRatio = 0.0f;
            zombieHead->setVisible(false);
            belowSurface = false;
            resetPeakVariables();
            bubbleTimer = -1.0f;
        }
        if (riseRatio > 0.0f)
            riseRatio -= playerNear ? 0.1f * ratio : 0.05f * ratio;
    }
}

// Turns riseRatio into height, from 50 units below peakHeight at f = 0 to peakHeight at f = 1.
// Both curves meet at these ends, so changing from rise to dive at full height causes no jump.
void SpawnPoint::placeHead()
{
    float f;
    if (peeking) {
        f = std::sin(riseRatio * kPi * 0.5f);
    } else {
        const float g = riseRatio - 1.0f;
        // The dive starts with a small hop: at riseRatio 0.5, g is -0.5 and f is 0.25 * 0.2 + 1 =
        // 1.05, which puts the head 2.5 units above its peak before it drops.
        f = g * g * (2.4f * g + 1.4f) + 1.0f;
    }
    zombieHead->setPosition(getPositionX(), getPositionY() + zombieHead->peakHeight - 50.0f * (1.0f - f));
}

void SpawnPoint::bubble(float ratio)
{
    if (groundSpawnType != GroundSpawnTypeHole)
        return;
    if (bubbleTimer < 0.0f) {
        // Three separate draws: a picks the sound, b the short or long wait, c the length within
        // it. Short waits are 20 to 70 frame units, long ones 50 to 100.
        const float a = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
        const float b = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
        const float c = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
        const bool soon = b < 0.7f;
        bubbleTimer = soon ? static_cast<float>(static_cast<int>(20.0f + 50.0f * c))
                           : static_cast<float>(static_cast<int>(50.0f + 50.0f * c));
        // The timer has already been renewed, so a hole that is inactive, in use or peeking just
        // skips this bubble and tries again after the next wait.
        if (active && !isInUse && !peeking) {
            std::string file;
            float volume;
            if (inWater) {
                volume = 0.1f + 0.4f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
                int number = 1;
                // Each threshold passed adds one, giving 1 to 6: a = 0.45 passes 0.166 and 0.33,
                // so number is 3.
                for (float below : {0.166f, 0.33f, 0.5f, 0.66f, 0.83f})
                    number += a >= below ? 1 : 0;
                file = QVUtils::sprintf("water_bubbleburst_%02d.aifc", number);
            } else {
                volume = 0.02f + 0.25f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
                // The cap covers a draw of exactly 1, which would give 11; a = 0.45 gives 5.
                const int number = std::min(10, 1 + static_cast<int>(a * 10.0f));
                file = QVUtils::sprintf("mud_gulb_%02d.aifc", number);
            }
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume, spawnPosition);
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->addZombieSpawnAreaSplashToPoint(spawnPosition + engine::Vec2{0.0f, 3.0f},
                                                                                     soon ? 2 : 1);
        }
    }
    bubbleTimer -= ratio;
}
