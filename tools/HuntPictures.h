#pragma once
// What a tool painting a hunt needs: a hunt scene started in place of the running one, every random source
// seeded by the level, and a still of the paused hunt written with the controls hidden; or a hunt of a chosen
// level run from its start on a screen of its own.

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "module/data/GameState.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/FPSManager.h"
#include "module/util/VorbelMathUtil.h"
#include "tools/PictureSetup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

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

/// Writes the last frame to the path, then releases the hunt `startHunt` held.
inline bool writeStartedHunt(GameScene* scene, const std::string& path)
{
    const bool written = writePicture(path);
    scene->release();
    return written;
}

/// Every random source of a hunt seeded from the level number, so a level paints alike on every run.
inline void seedHunt(int level)
{
    srand48(level);
    engine::setRandomSeed(static_cast<uint32_t>(level));
    theme::seedSegmentShuffle(5489u);
    // The level's shuffles draw from arc4random: a generator of the level number stands in for it.
    static std::mt19937 shuffles;
    shuffles.seed(static_cast<uint32_t>(level));
    VorbelMathUtil::setArc4randomSource([] { return static_cast<uint32_t>(shuffles()); });
}

/// Pauses the hunt with its game layer at the scale and position and the controls hidden, draws that frame
/// and writes it to the path; then ends the run and releases the scene.
inline bool writeStillHunt(GameScene* scene, float scale, const engine::Vec2& position, const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    director.pause();
    scene->gameLayer->setScale(scale);
    scene->gameLayer->setPosition(position);
    if (scene->controls)
        scene->controls->setVisible(false);
    director.mainLoop();
    const bool written = engine::writeLastFramePng(path);
    std::printf(written ? "wrote %s\n" : "could not write %s\n", path.c_str());
    director.resume();
    director.end();
    director.mainLoop();
    scene->release();
    return written;
}

/// The hunt's screen (1136 x 640), the shared draws seeded and the level chosen, before its hunt is built.
inline engine::Director& prepareHunt(int level, uint32_t seed)
{
    engine::Director& director = setScreen(1136, 640);
    srand48(seed);
    engine::setRandomSeed(seed);
    FPSManager::sharedManager();
    GameState::sharedState()->updateLevelNumberWithNumber(level);
    return director;
}

/// `prepareHunt` with an empty scene running, for a tool that replaces it with the hunts it paints.
inline engine::Director& prepareBlankHunt(int level, uint32_t seed)
{
    engine::Director& director = prepareHunt(level, seed);
    director.runWithScene(engine::Scene::create());
    return director;
}

/// Ends the run of a tool that painted over `prepareBlankHunt`, drops the cached frames and its scratch folder.
inline void endBlankHunt(const char* scratchName)
{
    engine::Director& director = engine::Director::instance();
    director.end();
    director.mainLoop();
    director.purgeCachedData();
    removeScratch(scratchName);
}

/// The prepared level's hunt running as the first scene, 30 frames on; held until `endHunt`. Null, said on
/// stderr under the program's name, when the hunt or its player could not be built.
inline GameScene* runHunt(const char* program, int level)
{
    GameScene* scene = GameScene::create();
    if (!scene || !scene->player) {
        std::fprintf(stderr, "%s: the hunt of level %d cannot be built\n", program, level);
        return nullptr;
    }
    scene->retain();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    director.stepFrames(30);
    return scene;
}

/// Ends the run, releases the hunt `runHunt` held and drops the cached frames.
inline void endHunt(GameScene* scene)
{
    engine::Director& director = engine::Director::instance();
    director.end();
    director.mainLoop();
    scene->release();
    director.purgeCachedData();
}

} // namespace picture_setup
