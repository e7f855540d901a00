/*
 * Turns the fixtures that a Box2D area query meets into a list of shared body-part handles.
 */
#include "module/hunt/scene/QueryCallbackForNet.h"

#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVAllocator.h"

bool QueryCallbackForNet::ReportFixture(b2Fixture* fixture)
{
    if (auto* part = dynamic_cast<ActorBodyPart*>(Box2dHelper::nodeFromBody(fixture->GetBody()))) {
        part->retain();
        items.push_back(qv_engine_allocator<ActorBodyPart>::wrap(part));
    }
    // Box2D ends an area query at the first false.
    return true;
}
