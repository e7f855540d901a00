// Until the beach layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_beach.h"

std::shared_ptr<Level> Catch_beach::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_beach>(world, middle);
}
