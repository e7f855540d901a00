/*
 * Creates a scene and sizes it from the director's window size, read only when init() runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    return autoreleaseIfInitialized(scene, scene->init());
}

bool Scene::init()
{
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace engine
