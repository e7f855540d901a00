// The 25 elites: each wears its regular twin's body and starts with the hit points of its theme.
#include "module/hunt/zombie/Zombie.h"

#include "module/util/QVLog.h"

namespace {

/// Start hit points of elite N (1 to 25): five per theme, 30 for the lagoon's.
int eliteHitPoints(int elite)
{
    static constexpr int kByTheme[5] = {5, 10, 15, 20, 30};
    return kByTheme[(elite - 1) / 5];
}

} // namespace

void Zombie::setUpEliteType(int elite)
{
    if (elite < 1 || elite > 25) {
        // An index outside the list: the first elite's body.
        qv::log("elite type %d is unknown: elite 1's body", elite);
        elite = 1;
    }
    setUpRegularType(elite);
    if (elite == 9 && torsoSprite)
        torsoSprite->setAnchorPoint({17.0f / 36.0f, 7.0f / 34.0f});
    startHitPoints = eliteHitPoints(elite);
    // Elite 22 bursts when a hit takes it: the catch counts at once, nothing holds it.
    if (elite == 22)
        vanishesWhenHit = true;
}
