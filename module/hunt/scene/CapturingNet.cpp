// Until the net chain is built: the catch list and the removal of whatever bodies the net has.
#include "module/hunt/scene/CapturingNet.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/Box2dHelper.h"

void CapturingNet::zombieCaught(const std::shared_ptr<Actor>& actor)
{
    if (!actor)
        return;
    actor->isCaught = true;
    actor->net = this;
    caughtZombies.push_back(actor);
    hasCatch = true;
}

void CapturingNet::addForceFromPoint(float, const engine::Vec2&) {}

void CapturingNet::removeBodies()
{
    auto destroy = [](b2Body*& body) {
        if (!body)
            return;
        Box2dHelper::setBodyNode(body, nullptr);
        body->GetWorld()->DestroyBody(body);
        body = nullptr;
    };
    armJoints.fill(nullptr);
    for (b2Body*& body : armBodies)
        destroy(body);
    if (frontBody == centreBody)
        frontBody = nullptr;
    destroy(frontBody);
    destroy(centreBody);
}

void CapturingNet::startedReelingInToShip()
{
    Box2dHelper::changeBodyMaskBits(centreBody, hunt_filters::kNetReelingMask);
}
