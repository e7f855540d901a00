#include "module/hunt/gear/ZombieMissile.h"

void ZombieMissile::groundHit()
{
    explodesOnRemoval = true;
    removeRequested = true;
}
