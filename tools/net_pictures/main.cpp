// Paints a net catch in a hunt of level 2, every 10th frame from the shot, into PNGs from the draw list:
// build/test/tools/zh_net_pictures . docs/pictures/net_catch
// The player fires the net gun at three zombies; the muzzle sparks fly, the net opens, lands on them and the
// ground splashes where it lands.
#include "engine/base/Random.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/NetDataMgr.h"
#include "module/util/DebugVariables.h"
#include "tools/HuntPictures.h"
#include "tools/PictureSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kScratch = "zh_net_pictures";
constexpr int kFrames = 120;

CapturingNet* findNet(engine::Node& parent)
{
    for (engine::Node* child : parent.getChildren())
        if (auto* net = dynamic_cast<CapturingNet*>(child))
            return net;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    std::filesystem::create_directories(folders->out);
    engine::Director& director = picture_setup::prepareHunt(2, 1);
    // A new player's record, saved nowhere: it holds the net gun's upgrades.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    // The world's shapes drawn over the scene show the ground, the zombies' bodies and the net's chain.
    DebugVariables::sharedVariables()->huntDebugDraw = true;
    GameScene* scene = picture_setup::runHunt(argv[0], 2);
    if (!scene)
        return 1;
    // One net holds all three.
    const auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun);
    if (record)
        record->upgradeLevel2 = 2;

    // The record and the level seed the shared draws from the clock when they start: seed again, so every run
    // paints the same pictures.
    srand48(1);
    engine::setRandomSeed(1);
    const engine::Vec2 from = scene->player->getPosition();
    std::vector<std::shared_ptr<Zombie>> zombies;
    for (float dx : {230.0f, 275.0f, 320.0f}) {
        auto zombie = Zombie::createWithWorld(scene->world, {from.x + dx, from.y + 20.0f},
                                              ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(12)));
        if (!zombie)
            continue;
        scene->middleGraphics->addBatchNodeItem(zombie, 11);
        scene->level->zombieAdded(zombie);
        zombies.push_back(zombie);
    }
    director.stepFrames(20);

    const engine::Vec2 muzzle{scene->player->getPositionX() + 30.0f, scene->player->getPositionY() + 70.0f};
    scene->player->shootBulletType(EquipmentIdNetGun, muzzle, 0.05f);
    CapturingNet* net = findNet(*scene->player->getParent());
    if (!net) {
        std::fprintf(stderr, "%s: the net gun made no net\n", argv[0]);
        return 1;
    }
    bool splashed = false;
    bool written = true;
    for (int frame = 0; frame <= kFrames && written; ++frame) {
        if (frame > 0)
            director.stepFrames(1);
        if (!splashed && net->allCaught) {
            scene->frontGraphics->addGroundSplashAtPosition(net->getPosition(), 1.5708f, true);
            splashed = true;
        }
        if (frame % 10 != 0)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "net_catch_%03d.png", frame);
        const std::string path = folders->out + "/" + name;
        written = engine::writeLastFramePng(path);
        if (!written)
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], path.c_str());
    }
    std::printf("net: caught %zu of %zu zombies, landed %s; wrote %d pictures to %s\n", net->caughtZombies.size(),
                zombies.size(), net->allCaught ? "yes" : "no", kFrames / 10 + 1, folders->out.c_str());
    zombies.clear();
    picture_setup::endHunt(scene);
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
