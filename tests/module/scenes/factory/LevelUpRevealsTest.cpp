// What a level-up reveals at the factory without leaving it, each on the level it comes and not the one
// before: the black market button, the coming-soon note, the build buttons; and the trip to
// the world map that the second drone bought early sets off.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/guide/MissionData.h"
#include "module/net/IAPHelper.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"

namespace {

class LevelUpReveals : public FactoryTest {
protected:
    bool buttonShown(int32_t id) const
    {
        const auto found = factory->uiButtons.find(id);
        return found != factory->uiButtons.end() && found->second->isVisible();
    }
    /// The factory entered a level below, then the level reached and its follow-up run.
    void reachLevel(int level)
    {
        data->setPlayerLevel(level);
        factory->levelUpFollowUp();
    }
};

// (The long-range button's level-up is in the long-range button's tests: it needs the server's tables.)
TEST_F(LevelUpReveals, TheBlackMarketButtonComesOnLevelEleven)
{
    data->setPlayerLevel(9);
    ASSERT_TRUE(enter());
    ASSERT_FALSE(buttonShown(KioskScene::kBlackMarketButton));
    reachLevel(10);
    EXPECT_FALSE(buttonShown(KioskScene::kBlackMarketButton)) << "one level short";
    reachLevel(11);
    EXPECT_TRUE(buttonShown(KioskScene::kBlackMarketButton));
}

TEST_F(LevelUpReveals, TheComingSoonNoteShowsFromLevelOneHundredAndSix)
{
    data->setPlayerLevel(104);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->comingSoonLabel);
    ASSERT_FALSE(factory->comingSoonLabel->isVisible());
    reachLevel(105);
    EXPECT_FALSE(factory->comingSoonLabel->isVisible());
    reachLevel(106);
    EXPECT_TRUE(factory->comingSoonLabel->isVisible());
}

// Machine 50 is the last of the row the level-up refreshes: from its level on its button offers the build.
TEST_F(LevelUpReveals, TheLastMachinesBuildButtonOpensOnItsLevel)
{
    const auto last = static_cast<MachineIds>(50);
    const int build = MachineInfo::infoWithMachineId(last)->levelWhenCanBuild;
    data->setPlayerLevel(build - 1);
    ASSERT_TRUE(enter());
    const auto button = factory->buttonDataWithId(factory->machineBuildButtonIdWithMachineId(last));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isDisabled()) << "not yet";
    const engine::Vec2 locked = factory->buildButtonHomes[button->buttonId];
    reachLevel(build);
    EXPECT_FALSE(button->isDisabled());
    EXPECT_FLOAT_EQ(factory->buildButtonHomes[button->buttonId].y - locked.y, 200.0f) << "from under the machine to above it";
}

// A bought machine's button (its upgrade) shows from the machine's upgrade level, 112 under the machine; one
// not bought is locked 100 under it below its build level, and offered 100 above it from that level.
TEST_F(LevelUpReveals, ABuildButtonFollowsTheBuildAndUpgradeLevels)
{
    ASSERT_TRUE(enter());
    const struct {
        int machineId;
        bool bought;
        float shortY, atY; // from the machine, one level short and at the level
    } cases[] = {{1, true, -112.0f, -112.0f}, {2, false, -100.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineId);
        const auto id = static_cast<MachineIds>(c.machineId);
        const auto shownMachine = machine(c.machineId);
        ASSERT_EQ(shownMachine->isBought(), c.bought);
        const auto button = factory->buttonDataWithId(factory->machineBuildButtonIdWithMachineId(id));
        ASSERT_TRUE(button && button->ownerNode);
        const engine::Vec2 base =
            factory->scrollNode->convertToNodeSpace(factory->contentNode->convertToWorldSpace(shownMachine->getPosition()));
        const int edge = c.bought ? shownMachine->getMachineInfo()->levelWhenCanUpgrade : shownMachine->levelWhenCanBuild();
        data->setPlayerLevel(edge - 1);
        factory->updateBuildButtonWithMachineId(id);
        EXPECT_TRUE(button->isDisabled()) << "one level short";
        EXPECT_EQ(button->ownerNode->isVisible(), !c.bought) << "a locked machine tells its level; an upgrade waits hidden";
        EXPECT_EQ(factory->buildButtonHomes[button->buttonId], (engine::Vec2{std::round(base.x), std::round(base.y + c.shortY)}));
        data->setPlayerLevel(edge);
        factory->updateBuildButtonWithMachineId(id);
        EXPECT_FALSE(button->isDisabled());
        EXPECT_TRUE(button->ownerNode->isVisible());
        EXPECT_EQ(factory->buildButtonHomes[button->buttonId], (engine::Vec2{std::round(base.x), std::round(base.y + c.atY)}));
    }
}

// Level 9 talks about the videos where the channel shows them, and scrolls to the first row.
TEST_F(LevelUpReveals, TheVideoConversationComesOnLevelNineWhereVideosShow)
{
    const std::shared_ptr<void> platform(nullptr, [](void*) { IAPHelper::keepPlatform(""); });
    const struct {
        int level;
        const char* channel;
        bool talks;
    } cases[] = {{9, "", true}, {8, "", false}, {9, "HW", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " on '" << c.channel << "'");
        IAPHelper::keepPlatform(c.channel);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        factory->levelTutorials();
        EXPECT_EQ(TutorialLayer::isCurrentTutorial('z'), c.talks);
        EXPECT_EQ(factory->tutorialLayer->conversationRunning && factory->tutorialLayer->conversationId == 122, c.talks);
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

// A plant level's mission takes the plant's level as the level-up ends, up to level 20: at level 8 the best
// resource plant of level 2 meets it, at level 20 the arsenal of level 4.
TEST_F(LevelUpReveals, APlantLevelsMissionTakesThePlantsLevelAtTheLevelUp)
{
    const struct {
        int level;
        int plant;
        int plantLevel;
    } cases[] = {{8, 0, 2}, {20, 4, 4}}; // plant 4 is the arsenal
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        const auto missions = LevelProgressionInfo::sharedInfo();
        missions->updateCurrentMissions();
        MissionDataPtr plant;
        for (const auto& mission : missions->missions)
            if (mission->missionType == MissionTypeUpgradePlant)
                plant = mission;
        ASSERT_TRUE(plant);
        const auto built = data->plantData(c.plant);
        ASSERT_TRUE(built);
        built->plantLevel = c.plantLevel;
        // As a new level's list starts: nothing scored yet.
        plant->score = 0;
        plant->isCompleted = false;
        factory->playLevelTask();
        EXPECT_EQ(plant->score, c.plantLevel);
        EXPECT_TRUE(plant->isCompleted);
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

TEST_F(LevelUpReveals, AnUpgradeBurstIsThirtyParticles)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->messagesNode);
    const std::size_t before = factory->messagesNode->getChildrenCount();
    factory->addUpgradeParticleExplosionAtPosition({100.0f, 100.0f}, 0.0f);
    EXPECT_EQ(factory->messagesNode->getChildrenCount() - before, 30u);
}

// Buying the second drone before level 9, with the map's drone tutorial still ahead, takes the player to
// the world map; a third drone, level 9 or the tutorial done keeps the factory.
TEST_F(LevelUpReveals, TheSecondDroneBoughtBeforeLevelNineTakesThePlayerToTheMap)
{
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    const std::shared_ptr<void> quiet(nullptr, [](void*) { SceneChanger::setObserver({}); });
    const struct {
        const char* what;
        int drones;
        int level;
        bool tutorialDone;
        bool moves;
    } cases[] = {
        // By the number of drones: the player data only adds them.
        {"first drone at level 8", 1, 8, false, false}, {"second drone, tutorial done", 2, 8, true, false},
        {"second drone at level 9", 2, 9, false, false}, {"second drone at level 8", 2, 8, false, true},
        {"third drone at level 8", 3, 8, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        while (data->currentDroidCountForDroidType(DroidTypeNormal) < c.drones)
            data->droidBoughtWithType(DroidTypeNormal, false);
        ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), c.drones);
        if (c.tutorialDone)
            data->updateTutorialAsCompleted('R');
        else
            data->removeCompletedTutorial('R');
        auto popup = PopupConfirmNewChallenge::create();
        ASSERT_TRUE(popup);
        requested.clear();
        factory->moveToWorldMapAfterDroidBought(popup.get());
        EXPECT_EQ(requested, c.moves ? std::vector<int32_t>{SCENE_WORLD_MAP} : std::vector<int32_t>{});
        EXPECT_EQ(factory->hasLeftScene, c.moves);
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

} // namespace
