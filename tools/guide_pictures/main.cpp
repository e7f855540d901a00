// Paints a step of the introduction conversation (both guides, the speaker's bubble and the pointing
// arrow) and the missions of a player level as the factory's board lists them, from their draw lists:
// `zh_guide_pictures <source folder> <out folder>` writes tutorial_conversation.png and missions_board.png.

#include "tools/PictureSetup.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {


engine::Scene* freshScene(const engine::Color4B& background)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(background));
    director.replaceScene(scene);
    director.stepFrames(1);
    return scene;
}

bool write(const std::string& path)
{
    if (!engine::writeLastFramePng(path)) {
        std::fprintf(stderr, "zh_guide_pictures: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

/// The third step of the introduction: Rex speaks from the right, Kai stands on the left, and the arrow
/// points at the machine the talk is about.
bool paintConversation(const std::string& path)
{
    engine::Scene* scene = freshScene(engine::Color4B(70, 110, 90, 255));
    const auto layer = TutorialLayer::create();
    if (!layer)
        return false;
    scene->addChild(layer.get(), 2000);
    layer->showConversationWithId(1, 1);
    engine::Director& director = engine::Director::instance();
    for (int step = 0; step < 2; ++step) {
        director.stepFrames(90);
        layer->skipToNextStep();
    }
    layer->showUiArrowAtPosition(engine::Vec2(683, 560), UIArrowRotation90, 0);
    director.stepFrames(90);
    return write(path);
}

/// Level 6's three missions, the first half sold, the machine upgrade done.
bool paintMissionsBoard(const std::string& path)
{
    engine::Scene* scene = freshScene(engine::Color4B(40, 44, 60, 255));
    const auto data = GameData::sharedData();
    data->getGeneralInfo()->playerLevel = 6;
    data->getGeneralInfo()->missionScores.fill(0);
    const auto info = LevelProgressionInfo::create();
    info->productSold(static_cast<ProductIds>(500), 15);
    if (const auto machine = data->machineDataWithIdNumber(2)) {
        machine->bought = true;
        machine->productLevel = 1;
    }
    info->machineUpgraded(static_cast<MachineIds>(2));

    auto board = engine::LayerColor::create(engine::Color4B(235, 225, 200, 255), 760, 520);
    board->setPosition(engine::Vec2(303, 124));
    scene->addChild(board);
    if (const auto heading = TextContainer::create("Level 6 missions", 1, 0.8f, false, 700.0f)) {
        heading->setPosition(engine::Vec2(380, 470));
        board->addChild(heading.get());
    }
    float y = 360;
    for (const auto& mission : info->currentMissionArray()) {
        if (const auto icon = MissionData::iconForMissionData(mission)) {
            icon->setPosition(engine::Vec2(40, y - 50));
            board->addChild(icon.get());
        }
        if (const auto title = TextContainer::create(mission->title, 0, 0.6f, false, 420.0f, TextContainer::kAlignLeft,
                                                     TextContainer::kAlignMiddle)) {
            title->setPosition(engine::Vec2(170, y));
            board->addChild(title.get());
        }
        const std::string progress =
            mission->isMet() ? "done"
                             : QVUtils::sprintf("%d / %d", mission->score - mission->baseScore, mission->target - mission->baseScore);
        if (const auto text = TextContainer::create(progress, 2, 0.6f, false, 160.0f)) {
            text->setPosition(engine::Vec2(660, y));
            board->addChild(text.get());
        }
        y -= 130;
    }
    engine::Director::instance().stepFrames(2);
    return write(path);
}

} // namespace

int main(int argc, char** argv)
{
    const auto [source, out] = picture_setup::foldersOrExit(argc, argv, "out folder");
    if (!std::filesystem::is_directory(source + "/assets")) {
        std::fprintf(stderr, "zh_guide_pictures: %s holds no assets folder\n", source.c_str());
        return 2;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({source + "/assets/resources-hd", source + "/assets/placeholder", source + "/assets/values"});
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zh_guide_pictures";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    registerServerClient();
    // No server: requests are dropped.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    srand48(3);

    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(1366, 768);
    director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(engine::Scene::create());
    const bool written = paintConversation(out + "/tutorial_conversation.png") && paintMissionsBoard(out + "/missions_board.png");
    std::filesystem::remove_all(scratch);
    return written ? 0 : 1;
}
