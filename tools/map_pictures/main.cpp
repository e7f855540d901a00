// Paints the world map (the swamp, and the snow with the city still locked beyond it), the hunt launch
// popup over the map and the long-range drone map from their draw lists: `zh_map_pictures <source folder>
// <out folder>` writes world_map_swamp.png, world_map_snow.png, hunt_launch_popup.png and longe_map.png there.

#include "tools/ScreenPictures.h"

#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/scenes/map/LongeMap.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMap.h"
#include "module/util/QVAllocator.h"

#include <string>

namespace {

constexpr const char* kScratch = "zh_map_pictures";

/// A player of the level with every map tutorial seen, three drones, the first of them holding zombies.
void preparePlayer(int32_t level, int32_t area)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    data->getGeneralInfo()->playerLevel = level;
    for (uint8_t tutorial : {'G', 'R', 'J', 'P', 'Q', 'N', 'O', 'U', 'W', 'X', 'f', '3', '7'})
        data->updateTutorialAsCompleted(tutorial);
    while (data->currentDroidCountForDroidType(DroidTypeNormal) < 3)
        data->droidBoughtWithType(DroidTypeNormal, false);
    bool first = true;
    for (const auto& drone : data->getDroidData(DroidTypeNormal)) {
        drone->updateCurrentTheme(area);
        drone->hasFoundZombies = first;
        first = false;
    }
}

/// Shows the map centred on the area and lets its drones fly a while.
WorldMap* showMap(int32_t area)
{
    WorldMap::lastWorldTheme = area;
    WorldMap* map = WorldMap::create();
    if (!map)
        return nullptr;
    engine::Director::instance().replaceScene(map);
    engine::Director::instance().stepFrames(240);
    return map;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    engine::Director& director = picture_setup::openScreens(1366, 768);

    bool written = true;
    preparePlayer(30, 0);
    written = showMap(0) && picture_setup::writePicture(folders->out + "/world_map_swamp.png") && written;
    preparePlayer(40, 2);
    WorldMap* snow = showMap(2);
    written = snow && picture_setup::writePicture(folders->out + "/world_map_snow.png") && written;
    if (snow) {
        const auto record = GameData::sharedData()->getDroidData(DroidTypeNormal).front();
        snow->openDroidPopupWithDroidData(record, nullptr);
        director.stepFrames(60);
        written = snow->droidPopup && picture_setup::writePicture(folders->out + "/hunt_launch_popup.png") && written;
    }
    const auto data = GameData::sharedData();
    data->loadLongData();
    data->longData()->level = 3;
    data->longData()->stage = 2;
    data->longData()->battery = 4;
    if (LongeMap* longe = LongeMap::create()) {
        director.replaceScene(longe);
        director.stepFrames(60);
        written = picture_setup::writePicture(folders->out + "/longe_map.png") && written;
    } else {
        written = false;
    }
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
