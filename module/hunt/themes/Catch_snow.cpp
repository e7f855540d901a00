// Until the snow layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_snow.h"

std::shared_ptr<Level> Catch_snow::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_snow>(world, middle);
}
