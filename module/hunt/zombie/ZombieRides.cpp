// Surfboards, balloons, animal mounts, the bottom fish and ball mode.
#include "module/hunt/zombie/Zombie.h"

#include "module/hunt/level/LevelHazard.h"

void Zombie::removeCurrentAnimalMount() { animalMount.reset(); }
void Zombie::addPossibleSurfBoard() {}
void Zombie::addPossibleBalloon() {}
void Zombie::updateAnimalMountStatusForShark() {}
void Zombie::prepareToSwitchToBallMode() {}
void Zombie::changeSurfBoardPosition() {}
void Zombie::switchToBallMode() { isInBallMode = true; }
void Zombie::switchFromBallMode()
{
    isInBallMode = false;
    ballModeJustEnded = true;
}
