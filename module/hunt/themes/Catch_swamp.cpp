// Until the swamp layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_swamp.h"

std::shared_ptr<Level> Catch_swamp::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_swamp>(world, middle);
}
