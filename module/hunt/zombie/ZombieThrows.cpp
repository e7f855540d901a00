// Throwing the held item at the player, with the release of each kind, and the arm swing of a melee attack.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/Clock.h"
#include "module/util/DataNode.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using engine::Vec2;
using zombie_setup::uniform;

// One bit of its own, so it can be added to other tags. kBeforeAttackTags contains it too, and
// both attack starters pass that sum to stopActionsByIdSum before running a new attack.
constexpr int kAttackTag = 8192;
// The tags of the jump legs, air legs, kick legs, subclass legs and attacks.
constexpr int kBeforeAttackTags = 64 + 512 + 1024 + 2048 + 8192;

// The key names the value to animate as plain text, so the compiler cannot catch a misspelt one.
engine::ActionInterval* tween(float seconds, const char* key, float from, float to)
{
    return engine::ActionTween::create(seconds, key, from, to);
}

/// One coordinate's path through its targets, each step a tween from where the last one left it, with waits
/// (negative durations) and calls in between.
struct Step {
    // Below zero means a wait of that length. It is ignored when call is set, because path() tests
    // the call first.
    float seconds;
    float to;
    std::function<void()> call;
};

// Chains the steps into one sequence. Since at holds the last target, {to(0.1, -10), wait(0.05),
// to(0.1, 25)} from 0 runs 0 to -10, pauses, then runs -10 to 25. Waits and calls leave at as it
// was. The start value is fixed when the sequence is built, not when it runs.
engine::FiniteTimeAction* path(const char* key, float from, const std::vector<Step>& steps)
{
    std::vector<engine::FiniteTimeAction*> actions;
    float at = from;
    for (const auto& step : steps) {
        if (step.call) {
            actions.push_back(engine::CallFunc::create(step.call));
        } else if (step.seconds < 0.0f) {
            actions.push_back(engine::DelayTime::create(-step.seconds));
        } else {
            actions.push_back(tween(step.seconds, key, at, step.to));
            at = step.to;
        }
    }
    return engine::Sequence::create(actions);
}

Step to(float seconds, float value) { return Step{seconds, value, nullptr}; }
// Needs a duration above zero: a negated zero is not below zero, so path() would turn it into a
// tween to 0.
Step wait(float seconds) { return Step{-seconds, 0.0f, nullptr}; }
Step call(std::function<void()> f) { return Step{0.0f, 0.0f, std::move(f)}; }

} // namespace

// Picks one of four pieces with equal chance; the actor template decides which set of pictures it
// comes from.
std::string Zombie::randomSilverwareName() const
{
    const float u = uniform();
    const int piece = u < 0.25f ? 1 : (u < 0.5f ? 2 : (u < 0.75f ? 3 : 4));
    const int templ = static_cast<int>(actorTemplate);
    const char* set = templ == 59 ? "boss_18_silver_" : (templ == 78 ? "boss_20_split_silver_" : "zombie_18_silver_");
    return set + std::to_string(piece) + ".png";
}

// Announces a thrown item through an event that carries the sprite, the release point, attackKind
// and this zombie. Callers must set attackKind first. The sprite may be null, as it is for
// thunder, sound waves, missiles and bubbles.
void Zombie::releaseThrow(const std::shared_ptr<engine::Sprite>& flying, engine::Node* from, const Vec2& point)
{
    Vec2 release = getPosition();
    // The point is an offset from the node's anchor, hence the anchor is added before converting
    // to world and then game space. Without a node the zombie's own position is used.
    if (from)
        release = convertToGameSpace(from->convertToWorldSpace(from->getAnchorPointInPoints() + point));
    auto data = DataNode::create();
    data->setPoint(0, release);
    data->setIntValue(attackKind);
    ThrownData thrown{flying, data, std::static_pointer_cast<Zombie>(sharedSelf())};
    // The payload lives on the stack, so a listener that needs it after the dispatch must copy it.
    QVUtils::dispatchCustomEvent(eventName("THROW_WEAPON"), &thrown);
}

// Starts the throwing swing. The item leaves partway through, when the animation calls
// weaponThrown, and meleeAttackFinished runs at the end of the body movement. throwInProgress
// blocks a second throw until weaponThrown clears it.
void Zombie::throwWeaponToPlayer()
{
    if (throwInProgress)
        return;
    throwInProgress = true;
    // A bubble needs no arm swing, so release and finish follow each other at once.
    if (attackKind == ThrownWeaponBubble) {
        weaponThrown();
        meleeAttackFinished();
        return;
    }
    stopActionsByIdSum(kBeforeAttackTags);
    const bool phaseOne = static_cast<int>(actorTemplate) == 117;
    // The callbacks hold a bare pointer and do not keep the zombie alive; they run inside actions
    // started on this same zombie.
    Zombie* self = this;
    auto finished = [self] { self->meleeAttackFinished(); };
    auto release = [self] { self->weaponThrown(); };
    // The body takes 0.45 seconds for template 117 and 0.65 for the others. Release comes at 0.22
    // (0.12 + 0.1) and 0.25 (0.1 + 0.05 + 0.1), so it precedes the finish in both cases.
    engine::FiniteTimeAction* upper =
        phaseOne ? path("upperBodyRotationFromMeleeAttack", 0.0f, {wait(0.2f), to(0.1f, -20), to(0.15f, 0), call(finished)})
                 : path("upperBodyRotationFromMeleeAttack", 0.0f,
                        {to(0.1f, -10), wait(0.05f), to(0.1f, 25), to(0.4f, 0), call(finished)});
    // Read before the paths are built, because path() takes its start values from here; the arms
    // then set off from where they are now instead of jumping.
    arm1AttackTarget = armIKSystems[0] ? armIKSystems[0]->getCurrentPoint() : Vec2{};
    arm2AttackTarget = armIKSystems[1] ? armIKSystems[1]->getCurrentPoint() : Vec2{};
    std::vector<engine::FiniteTimeAction*> arms;
    if (phaseOne) {
        // A random factor from -1 to 1 that varies the arm targets a little between throws, by up
        // to 5 or 10.
        auto r = [] { return 2.0f * uniform() - 1.0f; };
        const float y1 = upperArmSprites[0] ? upperArmSprites[0]->getPositionY() : 0.0f;
        const float y2 = upperArmSprites[1] ? upperArmSprites[1]->getPositionY() : 0.0f;
        arms = {path("_arm1AttackTargetX", arm1AttackTarget.x,
                     {to(0.12f, 140 + 5 * r()), wait(0.1f), call(release), to(0.05f, 20), to(0.15f, 10)}),
                path("_arm1AttackTargetY", arm1AttackTarget.y, {to(0.15f, y1 + 5 * r()), wait(0.25f)}),
                path("_arm2AttackTargetX", arm2AttackTarget.x,
                     {to(0.12f, 140 + 10 * r()), wait(0.1f), to(0.05f, -8), to(0.15f, 10)}),
                path("_arm2AttackTargetY", arm2AttackTarget.y, {to(0.15f, y2 + 5 * r()), wait(0.25f)})};
    } else {
        // The release sits on one of the four arm tracks alone, so it fires once per throw.
        arms = {path("_arm1AttackTargetX", arm1AttackTarget.x,
                     {to(0.1f, -8), wait(0.05f), to(0.1f, 30), call(release), to(0.4f, 10)}),
                path("_arm1AttackTargetY", arm1AttackTarget.y, {to(0.1f, 40), wait(0.05f), to(0.1f, 10), to(0.4f, 10)}),
                path("_arm2AttackTargetX", arm2AttackTarget.x, {to(0.1f, 10), wait(0.05f), to(0.1f, -8), to(0.4f, 10)}),
                path("_arm2AttackTargetY", arm2AttackTarget.y, {to(0.1f, 15), wait(0.05f), to(0.1f, 8), to(0.4f, 10)})};
    }
    arms.insert(arms.begin(), upper);
    // Body and arms run side by side under a single tag, so they can be stopped together.
    auto* all = engine::Spawn::create(arms);
    all->setTag(kAttackTag);
    runAction(all);
}

// Releases what the zombie holds. Special zombies send their own event and return, some kinds
// release an item without a sprite, and the rest throw copies of the weapon sprite. Every way out
// clears throwInProgress, without which throwWeaponToPlayer would refuse the next throw.
void Zombie::weaponThrown()
{
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    const bool boss = info && info->isBoss;
    const int templ = static_cast<int>(actorTemplate);
    const Vec2 here = getPosition();
    switch (kind) {
    case 760:
        throwInProgress = false;
        // The event takes a plain pointer, hence the cast. The position is a const local, so
        // listeners must not write to it or keep the pointer.
        QVUtils::dispatchCustomEvent(eventName("EVENT_ZOMBIE_WOLF_HARPOOON"), const_cast<Vec2*>(&here));
        return;
    case 780: {
        throwInProgress = false;
        // Static, so the address handed to listeners stays valid after this method returns.
        static int flyingIceTrap = 29;
        QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT", &flyingIceTrap);
        return;
    }
    case 860:
        throwInProgress = false;
        QVUtils::dispatchCustomEvent(eventName("EVENT_ZOMBIE_OWL_HARPOOON"), const_cast<Vec2*>(&here));
        GameData::sharedData()->addOwlRelease();
        return;
    case 940:
        throwInProgress = false;
        // Five points on a circle of radius 200, 36 degrees apart, starting straight to the left
        // and passing over the top. The first is at (-200, 0) from the zombie, the second near
        // (-162, 118) and the last near (162, 118).
        for (int i = 0; i < 5; ++i) {
            const double a = i * 0.6283185307179586 - 1.5707963267948966;
            Vec2 point{here.x + 200.0f * static_cast<float>(std::sin(a)), here.y + 200.0f * static_cast<float>(std::cos(a))};
            QVUtils::dispatchCustomEvent(eventName("EVENT_ZOMBIE_JELLYFISH_HARPOOON"), &point);
        }
        return;
    case 800:
    case 820:
        // Set before releaseThrow, which copies attackKind into the event data.
        attackKind = kind == 800 ? ThrownWeaponThunder : ThrownWeaponSoundWave;
        releaseThrow(nullptr, torsoSprite.get(), {-20.0f, 0.0f});
        if (kind == 820)
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("droid_scanner_01.aifc", 0.5f, here);
        break;
    case 5500:
        attackKind = ThrownWeaponMissile;
        releaseThrow(nullptr, lowerArmSprites[0].get(), {-20.0f, 0.0f});
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("droid_scanner_01.aifc", 0.5f, here);
        break;
    default:
        break;
    }
    // Judged from attackKind as it stands here: after the switch may have changed it, but before
    // the choice of item below does.
    const bool keeps = attackKind == 2 || attackKind == 4 || attackKind == 6 || attackKind == 7 || attackKind == 11 ||
                       attackKind == 13;
    // The arm goes back to its empty-handed picture and the zombie counts as unarmed. Bosses and
    // the kinds listed above stay armed.
    if (!keeps && !boss) {
        if (lowerArmSprites[0] && !normalArmFrameName.empty())
            VorbelUtil::changeFrameForSprite(lowerArmSprites[0].get(), normalArmFrameName);
        hasThrowWeapon = false;
    }
    throwInProgress = false;
    // Without a sprite in hand there is nothing to copy, so the zombies that released something in
    // the switch may end here.
    if (!weaponSprite)
        return;
    int items = 1;
    if (kind == 26) {
        attackKind = ThrownWeaponMine;
    } else if (kind == 660) {
        attackKind = ThrownWeaponMine;
        items = 2;
    } else if (kind == 680) {
        items = 4;
    } else if (kind == 740) {
        // The generator is seeded once, with the flag shared through zombie_setup; seeding at each
        // throw would repeat the same numbers within one clock second.
        if (!zombie_setup::generatorSeeded) {
            srand48(static_cast<long>(qv::clockSeconds()));
            zombie_setup::generatorSeeded = true;
        }
        attackKind = ThrownWeaponSnowball;
        // Gives 2 to 5 snowballs, since the remainder is 0 to 3.
        items = 2 + static_cast<int>(lrand48() % 4);
    } else if (kind == 840 || kind == 881) {
        attackKind = ThrownWeaponSilverware;
    } else if (templ == 118) {
        attackKind = ThrownWeaponMineSecond;
        items = 6;
    }
    // The sprite is tested again each round because a zombie that is not a boss loses it at the
    // end of the first. Counts above one therefore take effect for bosses and for kinds 11 and 13.
    for (int i = 0; i < items && weaponSprite; ++i) {
        if (attackKind == ThrownWeaponBubble) {
            if (airBubbleSprite)
                airBubbleSprite->setVisible(false);
            releaseThrow(nullptr, torsoSprite.get(), {-20.0f, 0.0f});
        } else {
            // What flies is a new sprite with the same frame, so the one in the hand can stay for
            // the next item.
            auto flying = hunt_sprites::spriteOrEmpty("empty.png");
            if (flying && weaponSprite->getSpriteFrame())
                flying->setSpriteFrame(weaponSprite->getSpriteFrame());
            engine::Node* from = templ == 115 ? static_cast<engine::Node*>(torsoSprite.get()) : weaponSprite.get();
            releaseThrow(flying, from, {0.0f, 0.0f});
            // The flying copy already has its frame, so the new piece shows up with the next
            // throw.
            if (attackKind == ThrownWeaponSilverware)
                VorbelUtil::changeFrameForSprite(weaponSprite.get(), randomSilverwareName());
        }
        if (attackKind == ThrownWeaponJellyfish)
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("jelly_fish_throw.aifc", 1.0f, here);
        if (attackKind == 2 || attackKind == 4 || attackKind == 6 || attackKind == 7) {
            throwHeld = instantThrow = true;
        } else if (attackKind == 11 || attackKind == 13) {
            throwHeld = true;
            // Skips the removal below, so kinds 11 and 13 keep their weapon even when the thrower
            // is no boss.
            continue;
        }
        if (!boss) {
            weaponSprite->removeFromParent();
            weaponSprite.reset();
        }
    }
}

// Swings both arms and the body together. The blow is checked at 0.25 seconds, when the body
// reaches its furthest forward tilt, and the attack ends at 0.65. It does not start during another
// melee attack or a throw, which drive the same arm targets.
void Zombie::performMeleeAttack(int strength)
{
    if (static_cast<int>(actorTemplate) == 117 || isMeleeAttacking || throwInProgress)
        return;
    isMeleeAttacking = true;
    stopActionsByIdSum(kBeforeAttackTags);
    Zombie* self = this;
    auto* upper = path("upperBodyRotationFromMeleeAttack", 0.0f,
                       {to(0.1f, -10), wait(0.05f), to(0.1f, 25),
                        call([self, strength] { self->checkObjectsInsideMeleeAttackArea(strength); }), to(0.4f, 0),
                        call([self] { self->meleeAttackFinished(); })});
    arm1AttackTarget = armIKSystems[0] ? armIKSystems[0]->getCurrentPoint() : Vec2{};
    arm2AttackTarget = armIKSystems[1] ? armIKSystems[1]->getCurrentPoint() : Vec2{};
    // Three stops per coordinate: wind-up, strike and rest.
    struct Targets {
        float a1x[3], a1y[3], a2x[3], a2y[3];
    };
    Targets t{{-8, 30, 10}, {30, 8, 10}, {-8, 30, 10}, {30, 8, 10}};
    // Template 5 is tested before the boss flag, so its own swing wins for a boss of that
    // template. The boss values are double the common ones.
    if (static_cast<int>(actorTemplate) == 5)
        t = Targets{{50, 40, 10}, {40, -20, 10}, {10, -8, 10}, {15, 8, 10}};
    else if (info && info->isBoss)
        t = Targets{{-16, 60, 20}, {60, 16, 20}, {-16, 60, 20}, {60, 16, 20}};
    // The timing matches the body track, so the arms reach their strike position as the blow is
    // checked. The values are copied into the steps, so the local table need not outlive this
    // call.
    auto swing = [](const char* key, float from, const float* v) {
        return path(key, from, {to(0.1f, v[0]), wait(0.05f), to(0.1f, v[1]), to(0.4f, v[2])});
    };
    auto* all = engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{
        upper, swing("_arm1AttackTargetX", arm1AttackTarget.x, t.a1x), swing("_arm1AttackTargetY", arm1AttackTarget.y, t.a1y),
        swing("_arm2AttackTargetX", arm2AttackTarget.x, t.a2x), swing("_arm2AttackTargetY", arm2AttackTarget.y, t.a2y)});
    all->setTag(kAttackTag);
    runAction(all);
}

void Zombie::abortMeleeAttack() { Humanoid::abortMeleeAttack(); }

void Zombie::checkObjectsInsideMeleeAttackArea(int strength)
{
    Humanoid::checkObjectsInsideMeleeAttackArea(strength);
    // A boss's blow also smashes the traps in front of it; the hunt scene breaks them after the step.
    if (!info || !info->isBoss)
        return;
    // The absolute value keeps the reach positive if the zombie is mirrored by a negative scale.
    const float s = std::fabs(baseScaleX);
    const engine::Vec2 at = getPosition();
    for (const auto& trap : knownTraps) {
        if (!trap)
            continue;
        const float dx = trap->getPositionX() - at.x;
        // The reach grows with the scale: at 1.5 it is 105 ahead and 120 up or down. A trap at
        // exactly the zombie's x counts as in front whichever way it faces.
        const bool inFront = facingRight ? dx >= 0.0f && dx <= 70.0f * s : dx <= 0.0f && dx >= -70.0f * s;
        if (inFront && std::fabs(trap->getPositionY() - at.y) <= 80.0f * s)
            trap->smashed = true;
    }
}
