// Until the city layouts are built, the level is the catch level's ground and zombies.
#include "module/hunt/themes/Catch_city.h"

std::shared_ptr<Level> Catch_city::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_city>(world, middle);
}
