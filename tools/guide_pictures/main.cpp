// Paints a step of the introduction conversation (both guides, the speaker's bubble and the pointing
// arrow) and the missions of a player level as the factory's board lists them, from their draw lists:
// `zh_guide_pictures <source folder> <out folder>` writes tutorial_conversation.png and missions_board.png.

#include "tools/PictureSetup.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "tools/PopupPictures.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kScratch = "zh_guide_pictures";

// Gives each picture a scene of its own over a plain background. The returned pointer is borrowed,
// since the director has been given the scene. One frame is stepped before returning, so callers
// add their nodes to a scene already in place.
engine::Scene* freshScene(const engine::Color4B& background)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(background));
    director.replaceScene(scene);
    director.stepFrames(1);
    return scene;
}

// Saves the frame drawn last, not the scene as it stands: callers must step at least one frame
// after their last change.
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
    // The high order keeps the conversation above the background layer, which was added at the
    // default order.
    scene->addChild(layer.get(), 2000);
    layer->showConversationWithId(1, 1);
    engine::Director& director = engine::Director::instance();
    // The talk opens on its first step, so two skips reach the third. The 90 frames before each
    // skip let the current step play first.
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
    // Level and zeroed scores are set before the progression object is created, so whatever it
    // reads from the player already belongs to level 6.
    data->getGeneralInfo()->playerLevel = 6;
    data->getGeneralInfo()->missionScores.fill(0);
    const auto info = LevelProgressionInfo::create();
    info->productSold(static_cast<ProductIds>(500), 15);
    // The record is changed before the upgrade is reported below, so both tell the same story when
    // the mission is scored.
    if (const auto machine = data->machineDataWithIdNumber(2)) {
        machine->bought = true;
        machine->productLevel = 1;
    }
    info->machineUpgraded(static_cast<MachineIds>(2));

    auto board = engine::LayerColor::create(engine::Color4B(235, 225, 200, 255), 760, 520);
    // Centres the board on the 1366 x 768 screen: (1366 - 760) / 2 = 303 and (768 - 520) / 2 =
    // 124. Change the board's size and these must follow.
    board->setPosition(engine::Vec2(303, 124));
    scene->addChild(board);
    if (const auto heading = TextContainer::create("Level 6 missions", 1, 0.8f, false, 700.0f)) {
        heading->setPosition(engine::Vec2(380, 470));
        board->addChild(heading.get());
    }
    // Rows go down from 360 in steps of 130, so three missions sit at 360, 230 and 100. A fourth
    // would land at -30, below the board.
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
        // Scores are shown relative to where the mission began: base 10, score 25 and target 40
        // read "15 / 30".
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
    const picture_setup::Folders folders = picture_setup::foldersOrExit(argc, argv, "out folder");
    const auto& [source, out] = folders;
    // Tested before any setup, and answered with 2, while a picture that cannot be painted ends in
    // 1.
    if (!std::filesystem::is_directory(source + "/assets")) {
        std::fprintf(stderr, "zh_guide_pictures: %s holds no assets folder\n", source.c_str());
        return 2;
    }
    picture_setup::useFolders(folders, kScratch);
    picture_setup::registerOfflineClient();
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    // A fixed seed makes draws from the drand48 family repeat from run to run.
    srand48(3);

    picture_setup::runBlankScreen(1366, 768);
    // The conversation comes first because the board changes the player's level and scores. If the
    // conversation fails, the board is not painted, but the scratch folder is still removed.
    const bool written = paintConversation(out + "/tutorial_conversation.png") && paintMissionsBoard(out + "/missions_board.png");
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
