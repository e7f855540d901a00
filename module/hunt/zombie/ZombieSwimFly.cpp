// Swimming paths, jetpack and glide flights, landing places and landing.
#include "module/hunt/zombie/Zombie.h"

#include "module/hunt/scene/IKSystem.h"
#include "module/util/SoundWrapper.h"

void Zombie::flyingOrSwimmingAnimationStarted() { flyAnimationOn = true; }

void Zombie::flyingOrSwimmingAnimationStopped(bool, bool)
{
    flyAnimationOn = false;
    if (flyingLoopSound) {
        flyingLoopSound->stop();
        flyingLoopSound.reset();
    }
}

void Zombie::calculateSwimmingPath() {}
void Zombie::checkIfSwimmingPathEnded() { isSwimming = false; }
void Zombie::startJetpack() {}
void Zombie::checkSuitableLandingArea() {}
void Zombie::clidingAnimationEnded() { glideEnded = true; }
void Zombie::wingFlapped() { wingFlapToggle = !wingFlapToggle; }
void Zombie::resetGroundLiftoffTimer() { Humanoid::resetGroundLiftoffTimer(); }
void Zombie::showLandingAnimation(float impact) { Humanoid::showLandingAnimation(impact); }
