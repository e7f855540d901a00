/*
 * Runs a fish that lunges from its hole at a zombie overhead, as a small state machine around the
 * `eating` flag. While the flag is clear, `update` eases the fish's height, lean and mouth towards
 * targets chosen from the last known zombie and player positions. A zombie close above the hole
 * starts `animateFish`, whose timed sequence then owns the vertical movement and calls the
 * sinking, burping and returning steps in turn. The flag is cleared at the end of that chain, so a
 * second lunge cannot start before the fish is back at rest. The body and the two mouth halves sit
 * in separate holders that must move together, with the swallowed zombie in a third.
 */
#include "module/hunt/level/BottomFish.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/level/FrameAnimation.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrameDelay = 1.0f / 30.0f;
const engine::Color3B kUnderwater{205, 220, 255};

// Wraps the action in a one-step sequence and takes a reference, so it outlives the frame that
// made it. The caller owns that reference and gives it back through `dropAction`.
engine::Action* retained(engine::FiniteTimeAction* action)
{
    auto* sequence = engine::Sequence::create(action);
    sequence->retain();
    return sequence;
}

std::vector<std::string> mouthFrames(const char* family, std::initializer_list<int> numbers)
{
    std::vector<std::string> names;
    for (int n : numbers)
        names.push_back(std::string(family) + std::to_string(n) + ".png");
    return names;
}

// Clears the pointer after the release, so a second call on the same field does nothing. `init`
// relies on this when it empties the fields before filling them.
void dropAction(engine::Action*& action)
{
    if (action)
        action->release();
    action = nullptr;
}

/// A retained action runs again as a fresh copy, so one sprite's run never disturbs the kept original.
engine::FiniteTimeAction* copyOf(engine::Action* action)
{
    // A null action becomes a delay of zero seconds, so the sequences built from it still get a
    // valid step.
    return action ? static_cast<engine::FiniteTimeAction*>(action->clone()) : engine::DelayTime::create(0.0f);
}

} // namespace

std::shared_ptr<BottomFish> BottomFish::createWithPosition(const engine::Vec2& position, engine::Node* parent,
                                                           const std::shared_ptr<MaskedActorContainer>& container)
{
    auto fish = qv_engine_allocator<BottomFish>::alloc();
    if (!fish || !hunt_sprites::initWithFrameOrEmpty(*fish, "empty.png"))
        return nullptr;
    if (!fish->initWithPosition(position, parent, container))
        return nullptr;
    return fish;
}

std::shared_ptr<BottomFish> BottomFish::create()
{
    auto fish = qv_engine_allocator<BottomFish>::alloc();
    if (!fish || !hunt_sprites::initWithFrameOrEmpty(*fish, "empty.png") || !fish->init())
        return nullptr;
    return fish;
}

BottomFish::~BottomFish()
{
    dropAction(mouthFrontBiteAction);
    dropAction(mouthBiteAction);
    dropAction(mouthFrontGapeAction);
    dropAction(mouthGapeAction);
    dropAction(chewAction);
}

bool BottomFish::initWithPosition(const engine::Vec2& position, engine::Node* parent,
                                  const std::shared_ptr<MaskedActorContainer>& clip)
{
    // Must be set before `init`, which hangs the holders into this container as it makes them.
    container = clip;
    if (!init())
        return false;
    if (parent && holeBackSprite) {
        holeBackSprite->setPosition(position.x, position.y + 10.0f);
        parent->addChild(holeBackSprite.get());
    }
    setPosition(position);
    // For a fish at (300, 50) the holder sits at (-300, -50), so a zombie at level position (310,
    // 90) appears at (10, 40) in the container, just above the hole.
    if (eatHolder)
        eatHolder->setPosition(-position.x, -position.y);
    scheduleUpdate();
    return true;
}

bool BottomFish::init()
{
    setAnchorPoint({0.0f, 0.0f});
    holeFrontSprite = hunt_sprites::spriteOrEmpty("bottom_fish_front.png");
    holeFrontSprite->setPosition(0.0f, -10.0f);
    addChild(holeFrontSprite);
    holeBackSprite = hunt_sprites::spriteOrEmpty("bottom_fish_bg.png");

    // Without a container the holder is still made but has no parent, so the code below can add
    // children to it either way.
    auto holder = [this](int z) {
        auto made = hunt_sprites::spriteOrEmpty("empty.png");
        made->setAnchorPoint({0.0f, 0.0f});
        made->setPosition(0.0f, restY);
        if (container)
            container->addChild(made, z);
        return made;
    };
    // The mouth is split over two depths: its back half goes into this holder at -1, its front
    // half moves with the body in the holder at 1.
    mouthHolder = holder(-1);
    fishHolder = holder(1);
    eatHolder = hunt_sprites::spriteOrEmpty("empty.png");
    if (container)
        container->addChild(eatHolder);

    fishSprite = hunt_sprites::spriteOrEmpty("bottom_fish_2.png");
    fishSprite->setAnchorPoint({0.5f, 0.23979592f});
    fishHolder->addChild(fishSprite.get());
    mouthFrontSprite = hunt_sprites::spriteOrEmpty("bottom_fish_mouth_front_5.png");
    mouthFrontSprite->setPosition(0.0f, 140.0f);
    fishHolder->addChild(mouthFrontSprite.get());
    mouthSprite = hunt_sprites::spriteOrEmpty("bottom_fish_mouth_5.png");
    mouthSprite->setPosition(0.0f, 140.0f);
    mouthHolder->addChild(mouthSprite.get());

    // A repeated `init` gives back the actions of the earlier one before the fields are
    // overwritten.
    dropAction(mouthFrontBiteAction);
    dropAction(mouthBiteAction);
    dropAction(mouthFrontGapeAction);
    dropAction(mouthGapeAction);
    dropAction(chewAction);
    mouthFrontBiteAction = retained(frame_animation::once(mouthFrames("bottom_fish_mouth_front_", {1, 2, 3, 4, 5}), kFrameDelay));
    mouthBiteAction = retained(frame_animation::once(mouthFrames("bottom_fish_mouth_", {1, 2, 3, 4, 5}), kFrameDelay));
    mouthFrontGapeAction = retained(frame_animation::once(mouthFrames("bottom_fish_mouth_front_", {3, 3, 2, 1}), kFrameDelay));
    mouthGapeAction = retained(frame_animation::once(mouthFrames("bottom_fish_mouth_", {3, 3, 2, 1}), kFrameDelay));
    chewAction = retained(frame_animation::once(mouthFrames("bottom_fish_", {2, 3, 4, 5}), kFrameDelay));

    // Comes after the children are attached, because the tint reaches only those whose colour
    // cascade is switched on here. The hole's back picture is left untinted.
    for (const auto& piece : {holeFrontSprite, fishHolder, mouthHolder}) {
        QVUtils::setCascadeColorEnabledForAllChildren(piece, true);
        piece->setColor(kUnderwater);
    }
    return true;
}

void BottomFish::updateClosestZombie(Zombie* zombie)
{
    if (!zombie) {
        hasClosestZombie = false;
        return;
    }
    hasClosestZombie = true;
    closestZombiePosition = zombie->getPosition();
    // During a meal only the position above is refreshed; no second zombie is taken.
    if (eating)
        return;
    const float dx = closestZombiePosition.x - getPositionX();
    const float dy = closestZombiePosition.y - getPositionY();
    // The zombie must be less than 40 px to the side and less than 150 px above. With the fish at
    // (500, 100) and a zombie at (520, 230), dx is 20 and dy 130, so it strikes, and the lunge is
    // cut to 120.
    if (std::abs(dx) < 40.0f && dy > 0.0f && dy < 150.0f) {
        animateFish(std::min(dy, 120.0f));
        zombie->animateEatingByBottomFish(eatHolder, getPosition());
        // Set after `animateFish`, which returns at once when the flag is already true.
        eating = true;
    }
}

void BottomFish::animateFish(float height)
{
    if (eating)
        return;
    level_pieces::playSound("monster_attack.aifc", 1.0f);
    auto rise = [this, height] {
        return engine::EaseOut::create(engine::MoveTo::create(0.4f, {0.0f, restY + height}), 2.0f);
    };
    auto sink = [this] { return engine::EaseIn::create(engine::MoveTo::create(0.6f, {0.0f, hiddenY}), 2.0f); };
    // Clears moves still running on the holders, so two of them do not pull at the same position.
    fishHolder->stopAllActions();
    mouthHolder->stopAllActions();
    // Rise 0.4 s, hold 0.15 s and sink 0.6 s put the fish underground at 1.15 s; the burp follows
    // at 2.65 s and the return starts at 5.15 s.
    fishHolder->runAction(engine::Sequence::create(
        rise(), engine::DelayTime::create(0.15f), sink(), engine::CallFunc::create([this] { fishWentUnderground(); }),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { burpIfCaughtZombie(); }),
        engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { comeOutOfHole(); })));
    mouthHolder->runAction(engine::Sequence::create(rise(), engine::DelayTime::create(0.15f), sink()));
    fishSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), copyOf(chewAction),
                                                   engine::DelayTime::create(0.6f)));
    mouthFrontSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), copyOf(mouthFrontBiteAction)));
    // Runs alongside the action above: four gape pictures at 1/30 s end after about 0.13 s, before
    // the bite begins at 0.25 s, so the two do not fight over the picture.
    mouthFrontSprite->runAction(copyOf(mouthFrontGapeAction));
    mouthSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), copyOf(mouthBiteAction)));
    mouthSprite->runAction(copyOf(mouthGapeAction));
}

// Closes the mouth while the fish is hidden. The frame numbers are reset with the pictures, so
// `update` later steps from what is really shown.
void BottomFish::fishWentUnderground()
{
    level_pieces::showFrame(fishSprite.get(), "bottom_fish_2.png");
    level_pieces::showFrame(mouthFrontSprite.get(), "bottom_fish_mouth_front_5.png");
    level_pieces::showFrame(mouthSprite.get(), "bottom_fish_mouth_5.png");
    targetMouthFrame = shownMouthFrame = 5;
}

void BottomFish::burpIfCaughtZombie()
{
    const engine::Vec2 at{getPositionX(), getPositionY() + 4.0f};
    if (auto front = level_pieces::front())
        front->createBurpBubbles(at);
    level_pieces::playSoundAt("monster_burp.aifc", 0.2f, getPosition());
    for (const auto& piece : {holeBackSprite, holeFrontSprite})
        piece->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.1f), 2.0f),
                                                  engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.0f), 2.0f)));
}

// Both holders use the same delay and duration, which keeps the mouth on the body. Eating is
// allowed again after 0.5 s plus 1.2 s, once the rest height is reached.
void BottomFish::comeOutOfHole()
{
    auto rise = [](const std::shared_ptr<engine::Sprite>& holder, float y) {
        return engine::EaseOut::create(engine::MoveTo::create(1.2f, {holder->getPositionX(), y}), 2.0f);
    };
    fishHolder->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), rise(fishHolder, restY),
                                                   engine::CallFunc::create([this] { readyToEatAgain(); })));
    mouthHolder->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), rise(mouthHolder, restY)));
}

void BottomFish::update(float)
{
    float sway = 0.0f;
    // The lunge's actions move the holders now, so this branch leaves height and mouth alone and
    // only lets the lean return to zero.
    if (eating) {
        skewTarget = 0.0f;
    } else {
        float height = restY;
        if (hasClosestZombie) {
            skewTarget = 0.0f;
            const float d = getPosition().distance(closestZombiePosition);
            // Between 350 and 400 px the earlier mouth target is kept, so a zombie hovering around
            // one distance does not make the mouth flutter.
            if (d < 350.0f) {
                targetMouthFrame = 3;
                height = restY + 34.0f;
            } else if (d > 400.0f) {
                targetMouthFrame = 5;
            } else {
                targetMouthFrame = std::clamp(targetMouthFrame, 1, 5);
            }
        } else {
            const float d = getPosition().distance(knownPlayerPosition);
            // A player nearer than 300 px makes the fish duck by 12 px and straighten up; between
            // 300 and 350 px the last lean stays.
            if (d < 300.0f) {
                skewTarget = 0.0f;
                targetMouthFrame = 5;
                height = restY - 12.0f;
            } else {
                // A draw of 0.25 gives (0.5 - 1) * 0.7 = -0.35; the lean stays between -0.7 and
                // 0.7.
                if (d > 350.0f && level_pieces::matchesFrameNumber(30))
                    skewTarget = (level_pieces::random01() * 2.0f - 1.0f) * 0.7f;
                targetMouthFrame = 5;
            }
        }
        // The mouth moves one picture at a time, so going from 5 to 3 shows 4 in between, with the
        // timer spacing the steps.
        if (targetMouthFrame != shownMouthFrame) {
            if (mouthFrameTimer > 0.0f) {
                mouthFrameTimer -= level_pieces::ratio();
            } else {
                mouthFrameTimer = 5.0f;
                shownMouthFrame += targetMouthFrame > shownMouthFrame ? 1 : -1;
                level_pieces::showFrame(mouthFrontSprite.get(), QVUtils::sprintf("bottom_fish_mouth_front_%d.png", shownMouthFrame));
                level_pieces::showFrame(mouthSprite.get(), QVUtils::sprintf("bottom_fish_mouth_%d.png", shownMouthFrame));
            }
        }
        const float y = fishHolder->getPositionY();
        // Moves 15% of the gap, at most 1.5 px a call. From -122 to -88 the gap of 34 would give
        // 5.1, so it is held to 1.5 until less than 10 px remain.
        fishHolder->setPositionY(y + std::clamp((height - y) * 0.15f, -1.5f, 1.5f));
        mouthHolder->setPosition(fishHolder->getPosition());
        sway = skewTarget;
    }
    const float skew = fishHolder->getSkewX();
    fishHolder->setSkewX(skew + std::clamp((sway - skew) * 0.1f, -0.05f, 0.05f));
    mouthHolder->setSkewX(fishHolder->getSkewX());
}

// The pieces hang under different parents, so each is paused by itself. `gameResumed` must go
// through the same list, or a piece would stay frozen.
void BottomFish::gamePaused()
{
    pause();
    for (const auto& piece : {fishHolder, mouthHolder, holeFrontSprite, holeBackSprite, fishSprite, mouthFrontSprite, mouthSprite})
        if (piece)
            piece->pause();
}

void BottomFish::gameResumed()
{
    resume();
    for (const auto& piece : {fishHolder, mouthHolder, holeFrontSprite, holeBackSprite, fishSprite, mouthFrontSprite, mouthSprite})
        if (piece)
            piece->resume();
}
