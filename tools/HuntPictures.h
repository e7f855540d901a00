#pragma once
// What a tool painting a hunt needs: a hunt scene started in place of the running one.

#include "engine/scene/Director.h"
#include "module/hunt/scene/GameScene.h"
#include "tools/PictureSetup.h"

namespace picture_setup {

/// A hunt scene in place of the running one, two frames on; held until the caller releases it. Null when
/// the hunt could not be built.
inline GameScene* startHunt()
{
    GameScene* scene = GameScene::create();
    if (!scene)
        return nullptr;
    scene->retain();
    engine::Director::instance().replaceScene(scene);
    engine::Director::instance().stepFrames(2);
    return scene;
}

} // namespace picture_setup
