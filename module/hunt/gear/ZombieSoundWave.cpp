#include "module/hunt/gear/ZombieSoundWave.h"

#include "module/hunt/scene/Box2dHelper.h"

void ZombieSoundWave::turnToInvincible()
{
    Box2dHelper::changeBodyFilterBits(body, hunt_filters::kInvincibleSoundWave.category,
                                  hunt_filters::kInvincibleSoundWave.mask);
}
