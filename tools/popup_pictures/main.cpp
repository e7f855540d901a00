// Paints the hunt's level-end popup from its draw list: `zh_popup_pictures <source folder> <out folder>` writes
// results_popup.png (a hunt that caught four zombies, its results counted into the plutonium bar, the buttons
// up) and results_rank_up.png (the rank-up screen that comes before the results of a perfect hunt) there.

#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/scene/GameScene.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Json.h"
#include "tools/HuntPictures.h"

#include <string>

namespace {

/// A hunt whose four catches end it, with its results `seconds` after the popup opened.
bool paintEnding(const std::string& path, bool rankUp, float seconds)
{
    engine::Director& director = engine::Director::instance();
    GameScene* scene = picture_setup::startHunt();
    if (!scene)
        return false;
    auto state = GameState::sharedState();
    state->resetZombieArrays();
    for (int kind : {1, 2, 1, 3}) {
        auto zombie = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(kind));
        state->addSpawnedZombie(zombie);
        state->addCaughtZombie(zombie);
    }
    // Two catches short of a plutonium: the bar fills at the second zombie.
    auto data = GameData::sharedData();
    data->updateCurrentZombieCountForPremiumCurrency(data->neededZombieCountForPremiumCurrency(false) - 2);
    scene->perfectHuntAchieved = rankUp;
    scene->showEndingScreen();
    director.stepFrames(static_cast<int>(seconds * 60.0f));
    return picture_setup::writeStartedHunt(scene, path);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, "zh_popup_pictures", exitCode);
    if (!folders)
        return exitCode;
    const std::string& out = folders->out;
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    GameData::sharedData()->updateTutorialAsCompleted('H');
    picture_setup::prepareBlankHunt(3, 5);
    const bool written =
        paintEnding(out + "/results_popup.png", false, 5.6f) && paintEnding(out + "/results_rank_up.png", true, 4.2f);
    picture_setup::endBlankHunt("zh_popup_pictures");
    return written ? 0 : 1;
}
