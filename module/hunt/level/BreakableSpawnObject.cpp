#include "module/hunt/level/BreakableSpawnObject.h"

#include "module/hunt/scene/Box2dHelper.h"

void BreakableSpawnObject::breakObjectAndDestroyBody()
{
    if (isBreakHandled)
        return;
    isBreakHandled = true;
    isBroken = false;
    if (body) {
        Box2dHelper::setBodyNode(body, nullptr);
        body->GetWorld()->DestroyBody(body);
        body = nullptr;
    }
    setVisible(false);
}
