// Until the christmas layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_christmas.h"

std::shared_ptr<Level> Catch_christmas::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_christmas>(world, middle);
}
