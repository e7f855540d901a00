// Throwing the held weapon at the player, and melee strikes.
#include "module/hunt/zombie/Zombie.h"

void Zombie::throwWeaponToPlayer() {}
void Zombie::performMeleeAttack(int kind) { Humanoid::performMeleeAttack(kind); }
void Zombie::abortMeleeAttack() { Humanoid::abortMeleeAttack(); }
void Zombie::checkObjectsInsideMeleeAttackArea(int kind) { Humanoid::checkObjectsInsideMeleeAttackArea(kind); }
