// Paints three reward popups from their draw lists: `zh_reward_pictures <source folder> <out folder>` writes
// slot_machine.png (the results waiting after a spin), activities.png (the built-in activities) and
// level_up.png (a level with several unlocks) there.

#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/guide/LevelProgressionData.h"
#include "module/net/GameDataNew.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "tools/PictureSetup.h"
#include "tools/PopupPictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kScratch = "zh_reward_pictures";

/// The first level from 2 up whose unlock list holds at least three things.
int levelBeforeManyUnlocks()
{
    for (int level = 2; level < 105; ++level)
        if (const auto unlocks = LevelProgressionData::levelProgressionDataForLevel(level); unlocks && unlocks->unlockedItemIds.size() >= 3)
            return level - 1;
    return 10;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::startWithAssets(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    picture_setup::registerOfflineClient();
    srand48(46);

    picture_setup::runBlankScreen(1366, 768);
    const std::shared_ptr<GameData> data = picture_setup::newPlayerAtLevel(20);
    GameDataNew::sharedData()->activityDataloadFromJson(json11::Json::object{});

    std::shared_ptr<PopupSlotMachine> slot = PopupSlotMachine::create();
    bool written = picture_setup::paintPopup(slot, folders->out + "/slot_machine.png", 100, [&slot] {
        // The placeholder body is an opaque box where the real one has its window cut out: seen through here.
        for (engine::Node* child : slot->machine->getChildren())
            if (child->getContentSize().width >= 300)
                child->setOpacity(60);
        slot->pullHandle();
        engine::Director::instance().stepFrames(400);
    });
    written = written && picture_setup::paintPopup(PopupOpenActivity_NET::createActivity(nullptr, -1), folders->out + "/activities.png", 40);
    data->setPlayerLevel(levelBeforeManyUnlocks());
    written = written && picture_setup::paintPopup(PopupLevelup::create(), folders->out + "/level_up.png", 260);
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
