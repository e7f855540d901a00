// Paints the home base with two plants working (the power plant with its workers and ready output above
// the smelting works) and the plant level-up popup from their draw lists: `zh_home_pictures <source folder>
// <out folder>` writes home_base.png and plant_level_up.png there.

#include "tools/ScreenPictures.h"

#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/scenes/home/HomeLand.h"
#include "module/util/QVAllocator.h"

#include <string>

namespace {

constexpr const char* kScratch = "zh_home_pictures";

/// A player of level 20 with three workers in the power plant, whose cycle is ready, and two in the
/// smelting works, which is producing.
void preparePlayer()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    data->getGeneralInfo()->playerLevel = 20;
    data->getGeneralInfo()->cash = 6000;
    auto home = data->getHomeData();
    home->power = home->smelting = home->laboratory = home->water = 900;
    home->plants[0]->plantLevel = 4;
    home->plants[1]->plantLevel = 3;
    std::vector<StoredZombiePtr> power;
    std::vector<StoredZombiePtr> smelting;
    auto stored = data->getStoredZombies();
    for (const int32_t kind : {1, 4, 9, 7, 17}) {
        auto zombie = data->makeRewardZombie(kind, 3, 2);
        stored.push_back(zombie);
        (power.size() < 3 ? power : smelting).push_back(zombie);
    }
    data->replaceStoredZombiesWithArray(stored);
    data->setProductionpPrepare(0, power, 0);
    data->setProductionpPrepare(1, smelting, 0);
    data->StartProduction(0, false);
    data->StartProduction(1, false);
    data->factoryREsGEg(0);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    engine::Director& director = picture_setup::openScreens(1366, 768);

    preparePlayer();
    bool written = true;
    HomeLand* home = HomeLand::create();
    if (!home)
        return 1;
    const auto held = qv_adopt(home);
    director.replaceScene(home);
    director.stepFrames(2);
    // Halfway between the power plant and the smelting works, so both show.
    home->scrollLayer->setPositionY(home->snapPosition(0) + 300.0f);
    director.stepFrames(90);
    written = picture_setup::writePicture(folders->out + "/home_base.png") && written;
    home->tweenBgToOffset(0);
    director.stepFrames(40);
    home->openHomeLvUp();
    director.stepFrames(60);
    written = home->homeLvUpPopup && picture_setup::writePicture(folders->out + "/plant_level_up.png") && written;
    home->leftFromScene();
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
