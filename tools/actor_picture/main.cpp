// Paints one hunt frame with the player's alien rig standing and a second rig knocked into a ragdoll, into a
// PNG from the draw list: build/test/tools/zh_actor_picture . docs/pictures/hunt_player_ragdoll.png
#include "tools/PictureSetup.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/FPSManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const auto [source, picture] = picture_setup::foldersOrExit(argc, argv, "picture.png");
    engine::FileUtils::instance().setSearchPaths({source + "/assets/resources-hd", source + "/assets/placeholder"});
    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(1136, 640);
    director.getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    srand48(1);
    engine::setRandomSeed(1);
    FPSManager::sharedManager();
    GameState::sharedState()->updateLevelNumberWithNumber(2);
    GameScene* scene = GameScene::create();
    if (!scene || !scene->player) {
        std::fprintf(stderr, "%s: the hunt of level 2 cannot be built\n", argv[0]);
        return 1;
    }
    scene->retain();
    director.runWithScene(scene);
    director.stepFrames(30);

    // A second rig beside the player, knocked over once it stands.
    const engine::Vec2 at = scene->player->getPosition() + engine::Vec2{160.0f, 60.0f};
    auto fallen = Player::createWithWorld(scene->world, at, ActorKindPlayer, ActorTemplatePlayer, ActorSubTypeNone);
    if (!fallen) {
        std::fprintf(stderr, "%s: no second rig\n", argv[0]);
        return 1;
    }
    scene->middleGraphics->addBatchNodeItem(fallen, 10);
    fallen->setPosition(at);
    fallen->ragdollMass = 2.0f;
    director.stepFrames(10);
    fallen->switchBodyToRagdollAndApplyRecentBulletForces();
    if (fallen->mainBody)
        fallen->mainBody->SetAngularVelocity(4.0f);
    director.stepFrames(90);
    const bool written = engine::writeLastFramePng(picture);
    if (!written)
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], picture.c_str());
    else
        std::printf("wrote %s\n", picture.c_str());
    fallen.reset();
    director.end();
    director.mainLoop();
    scene->release();
    director.purgeCachedData();
    return written ? 0 : 1;
}
