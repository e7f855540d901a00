// The zombie's side of being hit: hit points and boss events, splitting bosses, armour and its coins, the
// special zombies' armour, permanent armour, head and ground challenges, the knock-back, ragdoll and death.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundWrapper.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns hits into lost armour or hit points and follows up with events, bar updates and coins.
// Armour hits go through wasHitOnArmorWithBullet, which for some templates lowers armorPoints and
// then calls armorDamageDone; body damage goes through damageDone, which reacts to the hit points
// left. Both hand some events to short actions on the zombie instead of sending them in the middle
// of a hit. A harpooned zombie at zero hit points goes through actorHarpooned, and
// mainZombieGetCaught sends the split copies of a boss down the same path.
constexpr int kHitRotationTag = 1;
constexpr int kEatingTag = 35000;

// Without info the kind is 0, which matches none of the kinds tested below.
int kindOf(const Zombie& zombie) { return zombie.info ? static_cast<int>(zombie.info->zombieId) : 0; }

} // namespace

void Zombie::damageDone(int amount)
{
    // A zombie already at zero takes no further damage, so its last-hit reactions, such as a copy
    // leaving its boss, do not run twice.
    if (hitPoints < 1)
        return;
    Humanoid::damageDone(amount);
    if (info && (info->isBoss || info->isElite))
        QVUtils::dispatchCustomEvent(eventName("BOSS_GET_HIT"), this);
    const int kind = kindOf(*this);
    bool split = false;
    if (kind == 700) {
        // Splits when a hit crosses a multiple of 40: from 85 to 75 the quotient falls from 2 to
        // 1, from 85 to 80 it stays 2. A hit across two multiples still gives one split.
        split = hitPoints / 40 != (hitPoints + amount) / 40;
    } else if (kind == 980 && hitPoints <= 120) {
        // hitsTaken serves as the split stage here, with thresholds 120, 90, 60 and 30. One hit
        // advances one stage at most: falling from 125 to 50 enters stage 1, and the next hit
        // enters stage 2.
        const int before = hitsTaken;
        if (hitsTaken == 0)
            hitsTaken = 1;
        else if (hitsTaken == 1 && hitPoints <= 90)
            hitsTaken = 2;
        else if (hitsTaken == 2 && hitPoints <= 60)
            hitsTaken = 3;
        else if (hitsTaken == 3 && hitPoints <= 30)
            hitsTaken = 4;
        split = hitsTaken != before;
        if (split)
            hitsTaken = before; // counted once below
    } else if (kind == 881 && hitPoints == 0) {
        // The copy holds its boss weakly; if the boss is gone or lists no copies, the method ends
        // without the BOSS_VIEW event.
        const auto boss = mainZombie.lock();
        if (!boss || boss->splitZombies.empty())
            return;
        boss->removeSplitZombie(this);
        QVUtils::dispatchCustomEvent(eventName("BOSS_VIEW"), this);
    }
    if (split) {
        hitsTaken += 1;
        Zombie* self = this;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([self] {
            QVUtils::dispatchCustomEvent(self->eventName("BOSS_SPLIT"), self);
        })));
    }
    // Christmas zombies wear their hit points on the bar instead of armour.
    const int templ = static_cast<int>(actorTemplate);
    if (healthBar && templ >= 114 && templ <= 116)
        healthBar->updateCurrentHealthWithHealth(hitPoints);
    if (kind == 580) {
        Zombie* self = this;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                           engine::CallFunc::create([self] { self->dripPoisons(0.0f); })));
    }
}

void Zombie::dripPoisons(float)
{
    // Static, so the pointer given to the listeners stays valid after this call.
    static int poison = 26;
    QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT", &poison);
}

void Zombie::dripPoisons103(float) { QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT_2", this); }

void Zombie::armorDamageDone(int amount)
{
    Humanoid::armorDamageDone(amount);
    // Each armour point is worth 5 coins, so a hit of 3 leaves 15 pending; the value replaces the
    // former one. Hits on mysterious zombies set none here.
    if (!isMysterious)
        pendingArmorCoins = static_cast<int32_t>(std::lround(5.0f * static_cast<float>(amount)));
    if (head)
        head->armorGotDamaged();
    if (healthBar) {
        healthBar->updateCurrentHealthWithHealth(armorPoints);
        if (armorPoints <= 0) {
            healthBar->removeHealthBar();
            healthBar.reset();
        }
    }
    if (armorPoints <= 0) {
        armAnimationTimer = 0.0f;
        if (static_cast<int>(actorTemplate) == 41 && flyingLoopSound) {
            flyingLoopSound->stop();
            flyingLoopSound.reset();
        }
    }
}


bool Zombie::wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet)
{
    const int templ = static_cast<int>(actorTemplate);
    auto wearDown = [this, &bullet] {
        // Armour takes what it can and the bullet keeps the rest: damage 10 against 4 points
        // leaves the bullet 6. armorPoints must drop before armorDamageDone, which removes the bar
        // and stops the loop sound at zero.
        const int d = std::min(armorPoints, static_cast<int>(bullet->damage));
        bullet->damage -= d;
        armorPoints -= d;
        armorDamageDone(d);
        if (armorPoints <= 0)
            hasArmor = false;
    };
    // Tests for a null bullet first, and the cases that call wearDown return on it, since wearDown
    // reads the bullet unchecked.
    const bool spent = !bullet || armorPoints < 1 || bullet->damage < 1;
    switch (templ) {
    case 110:
        Humanoid::wasHitOnArmorWithBullet(bullet);
        if (armorHits == 0) {
            ZombieSetOrange_101();
            if (head)
                head->ZombieSetOrange_101();
        } else if (armorHits == 1) {
            ZombieSetRed_101();
            if (head)
                head->ZombieSetRed_101();
        }
        armorHits += 1;
        return false;
    case 111:
        // The first two hits cost no armour points: one swaps the armour sprites, the next breaks
        // the armour. From the third on the points are worn down.
        if (armorHits == 0) {
            if (armorSprites[0])
                armorSprites[0]->setVisible(false);
            if (armorSprites[1])
                armorSprites[1]->setVisible(true);
            armorHits += 1;
            return true;
        }
        if (armorHits == 1) {
            armorBroken();
            armorHits += 1;
            return true;
        }
        if (spent)
            return true;
        wearDown();
        armorHits += 1;
        return false;
    case 112: {
        if (spent)
            return true;
        wearDown();
        Zombie* self = this;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                           engine::CallFunc::create([self] { self->dripPoisons103(0.0f); })));
        armorHits += 1;
        return false;
    }
    case 113:
        if (spent)
            return true;
        wearDown();
        return armorPoints <= 0;
    default:
        return Humanoid::wasHitOnArmorWithBullet(bullet);
    }
}

void Zombie::wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>& bullet)
{
    // Counts hits on the permanent armour since the last head shot, which sets it back to 0.
    if (kindOf(*this) == 15)
        permanentArmorHitCount += 1;
    if (static_cast<int>(actorTemplate) == 117 && bullet) {
        if (auto owner = bullet->shooter.lock())
            owner->stunActor(static_cast<StunReasons>(14));
        damageDone(bullet->damage / 2);
        // If the halved damage uses up the hit points, one is given back and the head turns
        // reddish, so such a hit does not finish the zombie: a bullet of 6 takes 3 of 3, then 1 is
        // restored.
        if (hitPoints == 0) {
            hitPoints = 1;
            if (head) {
                // Children take on the head's colour only with cascading on, so it comes before
                // setColor.
                QVUtils::setCascadeColorEnabledForAllChildren(head.get(), true);
                head->setColor(engine::Color3B{250, 160, 158});
            }
        }
        QVUtils::dispatchCustomEvent(eventName("BOSS_GET_HIT"), this);
    }
}

void Zombie::wasShotInHeadWithHarpoon()
{
    if (kindOf(*this) == 15)
        permanentArmorHitCount = 0;
}

void Zombie::wasHitToHead()
{
    const auto data = GameData::sharedData();
    if (data->shouldAddChallengeIconForHeadshot())
        addPossibleChallengeAnimationToHud();
    data->increaseChallengeScoreBy(1, 3, 0);
}

void Zombie::wasStuckOnGroundWithHarpoon()
{
    const auto data = GameData::sharedData();
    if (data->shouldAddChallengeIconForNailToGround())
        addPossibleChallengeAnimationToHud();
    data->increaseChallengeScoreBy(1, 10, 0);
}

void Zombie::removeArmorFromZombieInfo()
{
    if (GameData::sharedData()->shouldAddChallengeIconForArmor())
        addPossibleChallengeAnimationToHud();
    if (info)
        info->updateArmor(ArmorTypes{});
}

void Zombie::linkHealthBar(const std::shared_ptr<HealthBar>& bar)
{
    healthBar = bar;
    if (!bar)
        return;
    const auto debug = DebugVariables::sharedVariables();
    // Later tests override earlier ones: template 113 ends with 24 even if the zombie is
    // mysterious or has a shield.
    int maximum = info ? ZombieInfoForGameplay::armorAmountWithArmorType(info->armorType) : 0;
    const int templ = static_cast<int>(actorTemplate);
    if (isMysterious)
        maximum = debug->mysteriousZombieArmour;
    if (hasShieldArmor || (templ >= 114 && templ <= 116))
        maximum = startHitPoints;
    if (templ == 112 || templ == 113)
        maximum = 24;
    maxArmorPoints = maximum;
    // Linking a bar also fills the armour, so it is more than a display step. A mysterious zombie
    // instead resumes with the stored points it has left.
    armorPoints = isMysterious ? debug->mysteriousZombieArmourLeft : maximum;
    bar->createHealhBarWithMaxHealth(maximum, isMysterious);
    const float torsoY = torsoBody ? torsoBody->GetPosition().y * 32.0f : getPositionY();
    bar->setPosition(getPositionX(), torsoY + healthBarOffsetY);
    bar->setScale(isMysterious ? 1.4f : 1.25f);
    if (maximum <= 0)
        bar->setVisible(false);
    if (isMysterious)
        bar->updateCurrentHealthWithHealth(armorPoints);
}

void Zombie::harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode)
{
    // In ball mode the hit merely ends that mode and is not passed on to the base class.
    if (isInBallMode) {
        switchFromBallMode();
        return;
    }
    Humanoid::harpoonHitAtPosition(position, bullet, mode);
    if (kindOf(*this) == 33 && armorPoints > 0 && !isInBallMode)
        ballModeDelay = 0.75f;
    if (isMysterious && armorPoints > 0)
        makeFace(static_cast<FaceTypes>(14));
}

void Zombie::startHarpoonHitAnimation(int, bool, float)
{
    makeFace(static_cast<FaceTypes>(8));
    changeDefaultFace(static_cast<FaceTypes>(9));
    // Mirrors the horizontal kicks and the spin: for side 0 the torso gets -10 across when facing
    // right and +10 when facing left.
    const float s = facingRight ? 1.0f : -1.0f;
    auto kick = [](b2Body* body, const b2Vec2& velocity, float spin) {
        // Skips a static body, such as the torso of a boss held on the ground by a net.
        if (!body || body->GetType() == b2_staticBody)
            return;
        body->SetLinearVelocity(body->GetLinearVelocity() + velocity);
        body->SetAngularVelocity(body->GetAngularVelocity() + spin);
        if (velocity.LengthSquared() > 0.0f || spin != 0.0f)
            body->SetAwake(true);
    };
    b2Body* torso = currentTorsoBody();
    switch (harpoonHitSide) {
    case 0:
        kick(torso, b2Vec2(-10.0f * s, 2.0f), 10.0f * s);
        kick(limbBodies[FirstShin], b2Vec2(10.0f * s, 5.0f), 0.0f);
        kick(limbBodies[SecondShin], b2Vec2(10.0f * s, 5.0f), 0.0f);
        kick(limbBodies[FirstLowerArm], b2Vec2(-20.0f * s, 2.0f), 0.0f);
        kick(limbBodies[SecondLowerArm], b2Vec2(-20.0f * s, 2.0f), 0.0f);
        break;
    case 1:
        kick(torso, b2Vec2(10.0f * s, 2.0f), -7.0f * s);
        kick(limbBodies[FirstShin], b2Vec2(-10.0f * s, 0.0f), 0.0f);
        kick(limbBodies[SecondShin], b2Vec2(-10.0f * s, 0.0f), 0.0f);
        kick(limbBodies[FirstLowerArm], b2Vec2(10.0f * s, 10.0f), 0.0f);
        kick(limbBodies[SecondLowerArm], b2Vec2(10.0f * s, 10.0f), 0.0f);
        break;
    default:
        kick(torso, b2Vec2(10.0f * s, 2.0f), 0.0f);
        break;
    }
}

void Zombie::switchBodyToRagdollAndApplyRecentBulletForces()
{
    const int templ = static_cast<int>(actorTemplate);
    const bool tailed = templ == 62 || templ == 37;
    // The shin is made visible before the base class switches to the ragdoll; template 37 hides it
    // again afterwards, 62 does not.
    if (tailed && shinSprites[0])
        shinSprites[0]->setVisible(true);
    Humanoid::switchBodyToRagdollAndApplyRecentBulletForces();
    if (templ == 37 && shinSprites[0])
        shinSprites[0]->setVisible(false);
    removePossibleAwareMark();
    if (harpoonHitSide == 0) {
        // An older tween under this tag would write to the same rotation, so it is stopped before
        // the new one eases the value back to 0.
        stopActionByTag(kHitRotationTag);
        auto* tween = engine::ActionTween::create(0.15f, "upperBodyRotationFromHit", upperBodyRotationExtras[5], 0.0f);
        tween->setTag(kHitRotationTag);
        runAction(tween);
    }
    stopActionByTag(kEatingTag);
    runAction(engine::ActionTween::create(0.15f, "upperBodyRotationFromEating", upperBodyRotationFromEating, 0.0f));
}

void Zombie::armorBroken()
{
    if (kindOf(*this) == 25) {
        if (head)
            head->setVisible(true);
        if (torsoSprite)
            torsoSprite->setAnchorPoint({0.5f, 0.23275863f});
        // The shift is relative: a second call would lower the shoulders by another 4 points.
        for (const auto& shoulder : upperArmSprites)
            if (shoulder)
                shoulder->setPositionY(shoulder->getPositionY() - 4.0f);
        auto frame = [](const std::shared_ptr<engine::Sprite>& s, const char* name) {
            if (s)
                VorbelUtil::changeFrameForSprite(s.get(), name);
        };
        frame(torsoSprite, "zombie_25_torso.png");
        for (std::size_t i = 0; i < 2; ++i) {
            frame(thighSprites[i], "zombie_25_leg_right.png");
            frame(shinSprites[i], "zombie_25_foot_right.png");
            frame(upperArmSprites[i], "zombie_25_shoulder_right.png");
            frame(lowerArmSprites[i], "zombie_25_arm_normal.png");
        }
    }
    Humanoid::armorBroken();
    if (head)
        head->armorBroken();
    // The scene shows the falling pieces and scores the armour challenge after the step.
    armorBrokeThisStep = true;
}

void Zombie::actorHarpooned()
{
    // Callers must have brought the hit points to zero; otherwise nothing happens.
    if (hitPoints > 0)
        return;
    if (animalMount) {
        animalMount->zombieCaught();
        removeCurrentAnimalMount();
    }
    if (airBubbleSprite)
        airBubbleSprite->setVisible(false);
    flyingOrSwimmingAnimationStopped(true, false);
    dropItemsOnHand();
    breakPossibleWings();
    Humanoid::actorHarpooned();
    removePossibleAwareMark();
    makeNoiseWithHearingDistance(300.0f);
    playPanicSound();
    challengeCheckAfterCatch();
}

void Zombie::actorDied()
{
    if (isDead)
        return;
    stopBossSkill();
    isRegularZombie = false;
    isBossZombie = false;
    // Cancels pending delayed events too, such as BOSS_SPLIT; it precedes the base call so that
    // actions started there are not stopped.
    stopAllActions();
    Humanoid::actorDied();
}

void Zombie::addSplitZombie(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie)
        return;
    // The boss owns its copies through splitZombies, so the way back is weak and no ownership
    // cycle arises.
    zombie->mainZombie = weakSelf<Zombie>();
    zombie->spawnedBySplit = true;
    splitZombies.push_back(zombie);
}

void Zombie::removeSplitZombie(Zombie* zombie)
{
    splitZombies.erase(std::remove_if(splitZombies.begin(), splitZombies.end(),
                                      [zombie](const std::shared_ptr<Zombie>& z) { return z.get() == zombie; }),
                       splitZombies.end());
}

void Zombie::mainZombieGetCaught()
{
    for (const auto& copy : splitZombies) {
        if (!copy || copy->hitPoints < 1 || copy->isDead)
            continue;
        // Set directly and not through damageDone, whose branch for kind 881 would erase the copy
        // from splitZombies while this loop walks over it.
        copy->hitPoints = 0;
        copy->actorHarpooned();
    }
}
