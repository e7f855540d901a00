// The christmas zombies' frame: the regular frame with quicker noticing, warlike zombies that chase and run
// like panicking ones, and template 116 keeping its chase action; their reaction cycle is their own.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/zombie/ZombieSetupValues.h"

#include <cmath>

// Runs the regular zombie frame with christmasFrame raised for its duration, and supplies a
// separate reaction cycle. The cycle draws an action, stores it in attackAction and
// attackActionChosen, and continues a timed one on later calls until its timer runs out.
// Aggressive zombies then go for the player, others end the reaction.
void Zombie::zombieTickChristmas(float dt)
{
    christmasFrame = true;
    zombieTick(dt);
    christmasFrame = false;
}

bool Zombie::runChristmasReactionCycle()
{
    const float r = frameRatio();
    const bool chases = info && info->isAggressive;
    const bool keepsAction = static_cast<int>(actorTemplate) == 116;
    auto chaseOrEnd = [&]() -> bool {
        if (!chases)
            return endReactionAction();
        // Clearing the flag makes the next call draw a new action; template 116 leaves it set, so
        // it repeats its chase call without another draw.
        if (!keepsAction)
            attackActionChosen = false;
        goForPlayer();
        return false;
    };
    if (attackActionChosen) {
        switch (attackAction) {
        case 0:
            return chaseOrEnd();
        case 1:
        case 2:
            if (attackAction == 2)
                wantsToMove = true;
            attackActionTimer -= r;
            return attackActionTimer <= 0.0f ? chaseOrEnd() : false;
        case 3:
            if (isFlying || isGliding || isInWater)
                addSpeed(b2Vec2(0.0f, 0.3f));
            attackActionTimer -= r;
            return attackActionTimer <= 0.0f ? chaseOrEnd() : false;
        default:
            return false;
        }
    }
    const float u = zombie_setup::uniform();
    int action = u < 0.45f ? 0 : (u < 0.9f ? 1 : 2);
    // Of the 45 percent that draw a jump, seven in ten approach instead when jumpsFromRoofs is
    // set, which leaves 13.5 percent jumping.
    if (jumpsFromRoofs && action == 1 && zombie_setup::uniform() > 0.3f)
        action = 0;
    action = limitActionByDifficulty(action);
    // Comes after the difficulty limit, so a throw (3) chosen here is not subject to it. Without
    // sight of an enemy, or while throwHeld is set, the zombie approaches.
    if (hasThrowWeapon)
        action = !checkVisibilityForNearestEnemy() || throwHeld ? 0 : 3;
    attackAction = action;
    attackActionChosen = true;
    switch (action) {
    case 0:
        // A fresh approach stays chosen: only running it next frame lets 114 and 115 draw anew.
        return chaseOrEndReaction(chases);
    case 1:
        attackActionTimer = 30.0f;
        jumpRequested = true;
        jumpForceApplied = false;
        showJumpingAnimation();
        return false;
    case 2:
        attackActionTimer = std::round(2.0f + 3.0f * zombie_setup::uniform());
        moveTarget = engine::Vec2{getPositionX() + (getPositionX() < nearestEnemyPosition.x ? 30.0f : -30.0f) *
                                                       zombie_setup::uniform(),
                                  getPositionY()};
        targetMode = 3;
        wantsToMove = true;
        return false;
    default:
        attackActionTimer = throwActionFrames();
        throwWeaponToPlayer();
        return false;
    }
}
