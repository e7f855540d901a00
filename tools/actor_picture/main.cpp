// Paints one hunt frame with the player's alien rig standing and a second rig knocked into a ragdoll, into a
// PNG from the draw list: build/test/tools/zh_actor_picture . docs/pictures/hunt_player_ragdoll.png
#include "tools/PictureSetup.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "tools/HuntPictures.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const auto [source, picture] = picture_setup::foldersOrExit(argc, argv, "picture.png");
    engine::FileUtils::instance().setSearchPaths({source + "/assets/resources-hd", source + "/assets/placeholder"});
    engine::Director& director = picture_setup::prepareHunt(2, 1);
    GameScene* scene = picture_setup::runHunt(argv[0], 2);
    if (!scene)
        return 1;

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
    picture_setup::endHunt(scene);
    return written ? 0 : 1;
}
