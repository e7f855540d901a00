#pragma once
// What a tool painting a hunt needs: a hunt scene started in place of the running one, every random source
// seeded by the level, and a still of the paused hunt written with the controls hidden.

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/themes/ThemeShared.h"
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

} // namespace picture_setup
