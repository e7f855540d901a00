// Paints a lagoon hunt with its animals, a water surface after a splash and breakable spawn objects, from the
// draw list with the physics shapes over it: build/test/tools/zh_hazard_pictures . docs/pictures
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/WaterArea.h"
#include "module/hunt/scene/GameScene.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/VorbelMathUtil.h"
#include "tools/HuntPictures.h"

#include <cstdio>
#include <string>

namespace {

// Serves both as the screen size and as the extent of the water view, so the surface spans the
// whole picture.
constexpr float kWidth = 1600.0f;
constexpr float kHeight = 900.0f;
constexpr int kLagoonLevel = 71;

// Builds the hunt, places the animals relative to the player and the water line, lets 40 frames
// run, then adds the breakable objects and writes the picture. False means the hunt could not be
// built or the picture not written.
bool paint(const std::string& out)
{
    engine::Director& director = engine::Director::instance();
    director.reset();
    picture_setup::setScreen(kWidth, kHeight);
    // Seeded before GameScene::create, so building the level already draws from the seeded
    // numbers.
    picture_setup::seedHunt(kLagoonLevel);
    DebugVariables::sharedVariables()->huntDebugDraw = true;
    GameState::sharedState()->updateLevelNumberWithNumber(kLagoonLevel);
    GameScene* scene = GameScene::create();
    auto level = scene ? std::dynamic_pointer_cast<CatchLevel>(scene->level) : nullptr;
    if (!scene || !scene->gameLayer || !level || !scene->player) {
        std::fprintf(stderr, "zh_hazard_pictures: the hunt of level %d cannot be built\n", kLagoonLevel);
        return false;
    }
    scene->retain();
    director.runWithScene(scene);
    director.stepFrames(2);

    const engine::Vec2 at = scene->player->getPosition();
    const float water = level->levelInfo && level->levelInfo->hasWater ? level->levelInfo->waterLineY : at.y + 200.0f;
    level->waterLevel = water;
    level->addCrawlingHazardToPosition({at.x + 250.0f, at.y});
    level->addHostileHazardToPosition({at.x + 500.0f, at.y + 40.0f}, false);
    // A rectangle without height: a path 700 long, from 300 left of the player to 400 right, 300
    // above.
    level->addCirclingHazardToArea(engine::Rect{at.x - 300.0f, at.y + 300.0f, 700.0f, 0.0f});
    level->addJellyFishHazardToPosition({at.x + 150.0f, water - 120.0f});
    level->addSharkHazardToPosition({at.x + 450.0f, water - 200.0f}, false);
    level->addStarFishHazardToPosition({at.x - 150.0f, water - 160.0f}, 2, false);
    auto surface = WaterArea::create();
    const engine::Rect view{at.x - kWidth / 2.0f, water - kHeight / 2.0f, kWidth, kHeight};
    // The strip is 20 high and starts 20 below the line, so its top edge lies on the water line.
    if (surface && surface->init({view.origin.x, water - 20.0f}, {kWidth, 20.0f}, 10.0f, 100.0f, kWidth, 4.0f)) {
        level->addChild(surface, 5);
        surface->Splash(at.x + 100.0f, -30.0f);
    }
    // Forty steps of 1/60 s, about two thirds of a second, let the splash spread and the animals
    // move before the picture.
    for (int i = 0; i < 40; ++i) {
        if (surface)
            surface->Update(view, 1.0f / 60.0f);
        director.stepFrames(1);
    }
    // The breakable objects stand where the wolf came down.
    float ground = at.y - 400.0f;
    // Without a wolf the ground stays at the guess of 400 below the player; with several, the last
    // one in the list decides.
    for (const auto& hazard : level->hazards)
        if (hazard->kind == HazardKindWolf)
            ground = hazard->getPositionY() - 30.0f;
    level->addBreakableSpawnObjectWithId(SpawnPositionTypes(5711), {at.x - 250.0f, ground}, false, 0.0f);
    level->addBreakableSpawnObjectWithId(SpawnPositionTypes(5707), {at.x + 560.0f, ground}, true, 0.0f);
    director.stepFrames(2);
    // Shifts the world so that the player's x lands mid-screen and the point halfway between
    // player and water line lands at half height. With the player at y 300 and water at 700 the
    // vertical shift is 450 - 500 = -50.
    return picture_setup::writeStillHunt(scene, 1.0f, {kWidth / 2.0f - at.x, kHeight / 2.0f - (at.y + water) / 2.0f},
                                         out + "/hunt_lagoon_hazards.png");
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, "zh_hazard_pictures", exitCode);
    if (!folders)
        return exitCode;
    FPSManager::sharedManager();
    GameData::sharedData();
    const bool ok = paint(folders->out);
    // Takes the hunt's random source out again, whether or not the picture was written.
    VorbelMathUtil::setArc4randomSource(nullptr);
    engine::Director::instance().purgeCachedData();
    return ok ? 0 : 1;
}
