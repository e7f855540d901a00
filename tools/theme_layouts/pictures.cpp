// Paints one level of each theme (swamp, christmas, beach, snow, city, lagoon) across its whole width, scaled to fit, from
// the draw list: build/test/tools/zh_theme_pictures . docs/pictures
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/GameScene.h"
#include "module/util/FPSManager.h"
#include "module/util/VorbelMathUtil.h"
#include "tools/HuntPictures.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kWidth = 2400.0f;
constexpr float kHeight = 600.0f;

struct Picture {
    int level;
    const char* file;
};

bool paint(const Picture& picture, const std::string& out)
{
    engine::Director& director = engine::Director::instance();
    director.reset();
    picture_setup::setScreen(kWidth, kHeight);
    picture_setup::seedHunt(picture.level);
    GameState::sharedState()->updateLevelNumberWithNumber(picture.level);
    GameScene* scene = GameScene::create();
    if (!scene || !scene->gameLayer || !scene->level) {
        std::fprintf(stderr, "zh_theme_pictures: the hunt of level %d cannot be built\n", picture.level);
        return false;
    }
    scene->retain();
    director.runWithScene(scene);
    director.stepFrames(60);
    // The whole level from 200 beyond each border, its ground line a third up the picture.
    const Level& level = *scene->level;
    const float span = level.rightBorder - level.leftBorder + 400.0f;
    const float scale = kWidth / span;
    return picture_setup::writeStillHunt(scene, scale, {-scale * (level.leftBorder - 200.0f), kHeight / 3.0f},
                                         out + "/" + picture.file);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, "zh_theme_pictures", exitCode);
    if (!folders)
        return exitCode;
    FPSManager::sharedManager();
    // The player record seeds lrand48 from the clock when it is first made; each picture seeds it again after.
    GameData::sharedData();
    bool ok = true;
    for (const Picture& picture : {Picture{8, "theme_swamp_level_8.png"}, Picture{235, "theme_christmas_level_235.png"},
                                   Picture{39, "theme_beach_level_39.png"}, Picture{98, "theme_snow_level_98.png"},
                                   Picture{130, "theme_city_level_130.png"}, Picture{71, "theme_lagoon_level_71.png"}})
        ok = paint(picture, folders->out) && ok;
    VorbelMathUtil::setArc4randomSource(nullptr);
    engine::Director::instance().purgeCachedData();
    return ok ? 0 : 1;
}
