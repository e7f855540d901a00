// Until the lagoon layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_lagoon.h"

std::shared_ptr<Level> Catch_lagoon::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_lagoon>(world, middle);
}
