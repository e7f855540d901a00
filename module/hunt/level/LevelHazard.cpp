#include "module/hunt/level/LevelHazard.h"

#include "module/hunt/zombie/Zombie.h"

void LevelHazard::putZombieOnBack(const std::shared_ptr<Zombie>& zombie) { rider = zombie; }
void LevelHazard::playDeathSound() {}
void LevelHazard::gotHitByHarpoonAtWorldPosition(const engine::Vec2&) {}
void LevelHazard::hazardScared() {}

// The hazards' motion, riders and baits wait for their own work; these forms do nothing.
bool LevelHazard::playerTouchedHazard() { return true; }
engine::Vec2 LevelHazard::riderPosition() const
{
    return {getPositionX(), getPositionY() + riderHeight + bobOffsetY};
}
void LevelHazard::updateToRiderPosition(const engine::Vec2& position) { riderPositionTarget = position; }
void LevelHazard::teleportToRiderPosition() {}
void LevelHazard::spawningFromGroundWithZombiePosition(const engine::Vec2&) { risingFromGround = true; }
void LevelHazard::updateDirectionInstantly(bool right)
{
    facingRight = right;
    flippedRight = right;
}
void LevelHazard::zombiePaniced() { riderPanicked = true; }
void LevelHazard::zombieCaught() {}
void LevelHazard::updateBaitOnGround(const std::shared_ptr<Bait>& bait) { baitTarget = bait; }
void LevelHazard::baitRemoved()
{
    baitTarget.reset();
    hasBaitTarget = false;
}
void LevelHazard::runAwayFromLevel() {}
void LevelHazard::jellyFishWasThrown(const b2Vec2&) {}
bool LevelHazard::isScared() const { return false; }
void LevelHazard::jump() {}
bool LevelHazard::canSeePlayer() { return false; }
void LevelHazard::playWolfGrowlingSound() {}
void LevelHazard::showActiveChallengeIcon() {}
void LevelHazard::removeChallengeIndicator() {}
void LevelHazard::addPossibleChallengeAnimationToHud() {}
void LevelHazard::removeFromWorld() {}
