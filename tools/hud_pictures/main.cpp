// Paints the hunt's HUD from its draw list: `zh_hud_pictures <source folder> <out folder>` writes hud.png (a
// hunt with its buttons pressed, the counters, the level bar, an edge icon and a catch indicator) and
// hunt_start_banner.png (the banner that opens a hunt) there.

#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/HudZombieIcon.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Json.h"
#include "tools/HuntPictures.h"

#include <filesystem>
#include <string>

namespace {

engine::Vec2 centre(const engine::Rect& rect)
{
    return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

bool paintHud(const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    GameScene* scene = picture_setup::startHunt();
    if (!scene)
        return false;
    Controls& hud = *scene->controls;
    // A net gun beside the harpoon and a trap beside the bait, so every button shows.
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdNetGun, 6),
                                      PlayerInventoryItem::createWithId(EquipmentIdGroundTrap, 2)});
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    hud.addWeaponWithId(EquipmentIdNetGun);
    hud.switchToWeaponWithId(EquipmentIdHarpoon1);
    hud.weaponChanged(EquipmentIdHarpoon1);
    hud.updateZombieCountsWithTotalZombieCount(6, 2, 0);
    auto* input = director.getInputInjector();
    input->touchesBegan({{1, centre(hud.rightMoveRect)}, {2, centre(hud.shootRect)}});
    director.stepFrames(40);
    // The level's zombies stand off to the right, so their edge icons show; one has noticed the player.
    for (const auto& actor : scene->level->actors)
        if (auto zombie = std::dynamic_pointer_cast<Zombie>(actor))
            if (zombie->hudIcon) {
                zombie->hudIcon->gotScared();
                break;
            }
    // A double catch over the player, as it shows over caught zombies.
    const auto player = scene->player;
    if (auto indicator = FrontGraphicsHolder::sharedHolder()->addCatchIndicatorWithCount(2, nullptr))
        indicator->setPosition(player->getPosition() + engine::Vec2(250, 200));
    director.stepFrames(45);
    const bool written = picture_setup::writePicture(path);
    input->touchesEnded({{1, centre(hud.rightMoveRect)}, {2, centre(hud.shootRect)}});
    director.stepFrames(2);
    scene->release();
    return written;
}

bool paintBanner(const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    GameScene* scene = picture_setup::startHunt();
    if (!scene)
        return false;
    Controls& hud = *scene->controls;
    hud.controlsLocked = true;
    hud.hideAndDisableControls(true, false);
    hud.showCatchAllZombiesText();
    director.stepFrames(60); // both lines are in place from 0.75 s
    return picture_setup::writeStartedHunt(scene, path);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, "zh_hud_pictures", exitCode);
    if (!folders)
        return exitCode;
    const std::string& out = folders->out;
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    // A new player's record: the starting cash on the counter.
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    picture_setup::prepareBlankHunt(2, 5);
    const bool written = paintHud(out + "/hud.png") && paintBanner(out + "/hunt_start_banner.png");
    picture_setup::endBlankHunt("zh_hud_pictures");
    return written ? 0 : 1;
}
