#include "engine/events/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Vec2 Touch::getLocationInView() const
{
    return Director::instance().convertToUI(_location);
}

Vec2 Touch::getPreviousLocationInView() const
{
    return Director::instance().convertToUI(_previous);
}

Vec2 Touch::getStartLocationInView() const
{
    return Director::instance().convertToUI(_start);
}

} // namespace engine
