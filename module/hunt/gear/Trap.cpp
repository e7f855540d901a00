// Until the traps are built: the base hooks the contact dispatch and the body pass call.
#include "module/hunt/gear/Trap.h"

#include "module/hunt/scene/Box2dHelper.h"

Trap::~Trap() = default;

bool Trap::isTriggeringFixture(b2Fixture* fixture)
{
    return fixture && body && fixture->GetBody() == body;
}

void Trap::catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>&) { hasCatch = true; }
void Trap::addForceFromPoint(float, const engine::Vec2&) {}

void Trap::removeTrapBody()
{
    targets.clear();
    if (body) {
        Box2dHelper::setBodyNode(body, nullptr);
        body->GetWorld()->DestroyBody(body);
        body = nullptr;
    }
    unscheduleUpdate();
}

void Trap::startedReelingInToShip()
{
    Box2dHelper::changeBodyFilterBits(body, 0, 0);
}
