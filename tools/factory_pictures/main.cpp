// Paints the factory from its draw lists: `zh_factory_pictures <source folder> <out folder>` writes
// factory_counter.png (the counter with a car and products), factory_machines.png (the first machine row,
// one machine running), machine_popup.png (the boost popup over a running machine) and factory_missions.png
// (the full and the compact missions board close up, each with its first row reached) there.

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/util/QVAllocator.h"
#include "tools/ScreenPictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kScratch = "zh_factory_pictures";

/// A player past the first tutorials with a few machines built.
void preparePlayer()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    for (char id : std::string("ACDEFHIlmnopqsuvwxz23ZbRY1"))
        data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
    data->setPlayerLevel(12);
    data->updateCurrentCashAmount(25000);
    for (int id : {2, 3})
        data->machineDataWithIdNumber(id)->bought = true;
    data->getKioskInfo()->factoryHintFlag = false;
}

/// Loads a machine to its capacity, which starts its batch.
void fill(ZombieMachine& machine)
{
    const auto& info = machine.getMachineInfo();
    for (const auto& [kind, count] : {std::pair{info->zombieId1, info->zombieCapacity1}, std::pair{info->zombieId2, info->zombieCapacity2},
                                      std::pair{info->zombieId3, info->zombieCapacity3}})
        for (int i = 0; kind != ZombieIdNone && i < count; ++i)
            machine.addZombieWithId(kind);
}

/// The two missions boards of level 12, twice their size, the first row of each shown at its target: the
/// completion overlay covers that row's bar from cap to cap.
bool paintMissions(const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(40, 44, 60, 255)));
    director.replaceScene(scene);
    const struct {
        LevelUpMissionGraphicsTypes layout;
        engine::Vec2 at;
    } boards[] = {{LevelUpMissionsFull, {420.0f, 660.0f}}, {LevelUpMissionsCompact, {60.0f, 130.0f}}};
    for (const auto& b : boards) {
        const auto board = LevelUpMissions::createWithMissionGraphicsType(b.layout);
        if (!board)
            return false;
        board->setPosition(b.at);
        board->setScale(2.0f);
        scene->addChild(board.get());
        if (!board->rows.empty() && board->rows.front())
            board->rows.front()->updateCount(board->rows.front()->shownTarget, board->rows.front()->shownTarget);
    }
    director.stepFrames(30);
    return picture_setup::writePicture(path);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::start(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    std::filesystem::create_directories(folders->out);
    engine::Director& director = picture_setup::openScreens(1366, 768);
    preparePlayer();

    KioskScene* scene = KioskScene::create();
    if (!scene) {
        std::fprintf(stderr, "could not build the factory\n");
        return 1;
    }
    const auto factory = qv_adopt(scene);
    director.replaceScene(scene);
    director.stepFrames(2);
    for (int i = 0; i < 3; ++i)
        factory->addProductToKiosk(static_cast<ProductIds>(500), false);
    director.stepFrames(90);
    bool written = picture_setup::writePicture(folders->out + "/factory_counter.png");

    const auto first = factory->machineWithId(static_cast<MachineIds>(1));
    fill(*first);
    if (auto second = factory->machineWithId(static_cast<MachineIds>(2)))
        second->addZombieWithId(second->getMachineInfo()->zombieId1);
    factory->tweenBgToOffset(1, false);
    director.stepFrames(100);
    written = picture_setup::writePicture(folders->out + "/factory_machines.png") && written;

    if (auto popup = PopupMachine::createTurboPopupWithMachineId(first->machineId, factory->tutorialLayer)) {
        factory->machinePopup = popup;
        factory->openPopupWithPopupController(popup);
        director.stepFrames(40);
        written = picture_setup::writePicture(folders->out + "/machine_popup.png") && written;
    }
    written = paintMissions(folders->out + "/factory_missions.png") && written;
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
