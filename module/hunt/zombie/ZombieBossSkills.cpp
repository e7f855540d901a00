// A boss's skill: the charge, the threat and the seal on the player, weapon volleys, the split and the call for
// starfish, started when the boss tick finds it ready and stopped when it runs out, the boss dies, is caught for
// good or the hunt ends.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/Clock.h"
#include "module/util/QVUtils.h"

#include <cstdlib>
#include <vector>

namespace zombie_setup {
bool generatorSeeded = false;
}

namespace {

/// The skill's delayed calls carry this tag, so a stop cancels what has not run yet.
constexpr int kSkillTag = 36010;

int idOf(const Zombie& z) { return z.info ? static_cast<int>(z.info->zombieId) : 0; }

bool threatens(int id) { return id == 521 || id == 900 || id == 920; }

} // namespace

void Zombie::runSkillSequence(const std::vector<engine::FiniteTimeAction*>& steps)
{
    auto* sequence = engine::Sequence::create(steps);
    sequence->setTag(kSkillTag);
    runAction(sequence);
}

void Zombie::useBossSkill()
{
    if (attackAction == 4 || !info || !info->isBoss || bossSkillActive)
        return;
    bossSkillReady = false;
    bossSkillActive = true;
    attackActionTimer = info->skillSeconds * 60.0f;
    bossSkillTimer = (info->skillSeconds + info->skillPauseSeconds) * 60.0f;
    attackAction = 4;
    playUseSkillSound();
    noteState("skill");
    const int id = idOf(*this);
    // The delayed calls hold the zombie plainly: its own action runner owns them and dies with it.
    Zombie* self = this;
    auto call = [self](void (Zombie::*operation)()) {
        return engine::CallFunc::create([self, operation] { (self->*operation)(); });
    };
    auto twoReleases = [&] {
        attackActionTimer = 30.0f;
        runSkillSequence({call(&Zombie::weaponThrown), engine::DelayTime::create(1.0f), call(&Zombie::weaponThrown)});
    };
    switch (id) {
    case 501:
        targetMode = 3;
        mood = 4;
        moveTarget = nearestEnemyPosition;
        if (!eatingBait)
            wantsToMove = true;
        movementSpeed = 14.0f;
        break;
    case 521: case 900: case 920:
        QVUtils::dispatchCustomEvent(eventName("THREAT_PLAYER"), this);
        break;
    case 720:
        QVUtils::dispatchCustomEvent(eventName("SEAL_PLAYER"), this);
        break;
    case 541: case 640: case 660: case 680: case 740: case 780: case 800: case 881: case 882: case 980: case 5500:
    case 5510:
        attackActionTimer = 50.0f;
        throwWeaponToPlayer();
        break;
    case 940:
        attackActionTimer = 30.0f;
        throwWeaponToPlayer();
        break;
    case 860:
        attackActionTimer = 30.0f;
        weaponThrown();
        break;
    case 760:
        twoReleases();
        break;
    case 820:
        runSkillSequence({call(&Zombie::throwWeaponToPlayer), engine::DelayTime::create(0.2f),
                          call(&Zombie::throwWeaponToPlayer), engine::DelayTime::create(0.2f),
                          call(&Zombie::throwWeaponToPlayer)});
        if (!flyAnimationOn)
            runSkillSequence({call(&Zombie::openSkillWings), engine::DelayTime::create(1.3f),
                              call(&Zombie::closeSkillWings)});
        twoReleases();
        break;
    case 840:
        if (!zombie_setup::generatorSeeded) {
            srand48(static_cast<long>(qv::clockSeconds()));
            zombie_setup::generatorSeeded = true;
        }
        attackActionTimer = 30.0f;
        runSkillSequence({call(&Zombie::throwWeaponToPlayer)});
        break;
    case 880:
        if (splitZombies.size() <= 1)
            runSkillSequence({engine::DelayTime::create(0.1f), engine::CallFunc::create([self] {
                                  QVUtils::dispatchCustomEvent(self->eventName("BOSS_SPLIT"), self);
                              })});
        break;
    case 960:
        if (getPositionY() < waterSurfaceY - 50.0f) {
            engine::Vec2 at = getPosition();
            QVUtils::dispatchCustomEvent(eventName("EVENT_ZOMBIE_JELLYFISH_HARPOOON"), &at);
        }
        break;
    default:
        break;
    }
}

void Zombie::openSkillWings() { showSkillWings(true); }

void Zombie::closeSkillWings() { showSkillWings(false); }

void Zombie::showSkillWings(bool open)
{
    // A flying boss keeps the wings its flight shows.
    if (flyAnimationOn)
        return;
    if (wingThird)
        wingThird->setVisible(!open);
    for (const auto& wing : {rightWing, leftWing})
        if (wing)
            wing->setVisible(open);
    lowerDartShield = !open;
}

void Zombie::endBossSkill(bool withEvents)
{
    if (!bossSkillActive)
        return;
    bossSkillActive = false;
    wantsToMove = false;
    bossSkillRecovery = (info ? info->skillRecoverySeconds : 0.0f) * 60.0f;
    if (!withEvents)
        return;
    const int id = idOf(*this);
    if (threatens(id))
        QVUtils::dispatchCustomEvent(eventName("THREAT_OVER"), this);
    else if (id == 720)
        QVUtils::dispatchCustomEvent(eventName("SEAL_OVER"), this);
}

// A stop (death, a final catch, the hunt's end) also cancels the releases still to come, even those of a skill
// whose own time has already run out.
void Zombie::stopBossSkill()
{
    stopAllActionsByTag(kSkillTag);
    endBossSkill(true);
}
