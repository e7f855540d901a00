// The factory's part of the first-time road: the introduction before the first hunt, the stored-zombie
// tips with their task list after it, and none of it for a player past level 1.

#include "tests/module/scenes/FrontEndFixture.h"

#include "engine/events/InputInjector.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/LevelNumbers.h"
#include "module/data/tables/MachineInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/factory/ZombieMachine.h"

#include <vector>

namespace {

class FactoryTutorial : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        TutorialLayer::setCurrentTutorial(0);
        SceneChanger::setObserver([this](int32_t id, bool) { requested.push_back(id); });
    }
    void TearDown() override
    {
        SceneChanger::setObserver({});
        TutorialLayer::setCurrentTutorial(0);
        FrontEndTest::TearDown();
    }
    KioskScene* enterFactory()
    {
        SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
        if (!stepUntilRunning("KioskScene"))
            return nullptr;
        return dynamic_cast<KioskScene*>(director().getRunningScene());
    }
    /// Taps the overlay's conversation to its end; false when it does not end.
    static bool tapThrough(TutorialLayer& layer)
    {
        for (int i = 0; i < 2000 && (layer.conversationRunning || layer.bubblesShown); ++i) {
            if (layer.bubbleClickable)
                director().getInputInjector()->tap(1, engine::Vec2(600, 300));
            step();
        }
        return !layer.conversationRunning && !layer.bubblesShown;
    }

    std::vector<int32_t> requested;
};

TEST_F(FactoryTutorial, IntroductionLeadsToTheFirstHuntAndTheTipsFollowIt)
{
    KioskScene* factory = enterFactory();
    ASSERT_TRUE(factory && factory->tutorialLayer);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('C'));
    // About a second in, machine 1 takes three zombies with its batch two products short of done.
    const auto first = factory->machineWithId(static_cast<MachineIds>(1));
    ASSERT_TRUE(first);
    int waited = 0;
    for (; waited < 120 && !first->isMachineRunning(); ++waited)
        step();
    // The frames until the factory ran count towards its second.
    EXPECT_GE(waited, 30);
    EXPECT_LE(waited, 62);
    ASSERT_TRUE(first->isMachineRunning());
    int loaded = 0;
    for (const auto& slot : first->record->zombieSlots)
        for (const auto& zombie : slot) {
            EXPECT_EQ(zombie->zombieId, 1);
            ++loaded;
        }
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(first->record->machineValueA, first->getMachineInfo()->productAmount - 2);
    step(8 * 60 - waited);
    EXPECT_NE(factory->tutorialLayer->conversationId, 1) << "the intro's pan and horns come first";
    step(70);
    EXPECT_EQ(factory->tutorialLayer->conversationId, 1);
    requested.clear();
    ASSERT_TRUE(tapThrough(*factory->tutorialLayer));
    step(70);
    EXPECT_EQ(requested, (std::vector<int32_t>{SCENE_HUNT}));
    EXPECT_EQ(GameState::sharedState()->levelNumber, LevelNumberFirstTutorial);
    EXPECT_TRUE(data->isTutorialCompleted('C')) << "the introduction ends with the change to the first hunt";

    // Back from the first hunt: the stored-zombie tips play.
    data->updateTutorialAsCompleted('A');
    factory = enterFactory();
    ASSERT_TRUE(factory);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('D'));
    step(70);
    EXPECT_EQ(factory->tutorialLayer->conversationId, 6);
    ASSERT_TRUE(tapThrough(*factory->tutorialLayer));
    step(200); // the view scrolls down to the first machine row first
    EXPECT_EQ(factory->tutorialLayer->conversationId, 7);
    ASSERT_TRUE(tapThrough(*factory->tutorialLayer));
    EXPECT_TRUE(factory->tutorialLayer->taskListShown);
    EXPECT_EQ(factory->tutorialLayer->listId, TaskListIdZombieUsage);
}

TEST_F(FactoryTutorial, TheFirstSqueezeTakesATapOnTheMachineWhileTheWorldStaysLocked)
{
    data->updateTutorialAsCompleted('C');
    data->updateTutorialAsCompleted('A');
    // The bait hunt's three catches.
    data->addZombieToStorageWithZombieID(1, 1, 3);
    KioskScene* factory = enterFactory();
    ASSERT_TRUE(factory && factory->tutorialLayer);
    step(70);
    ASSERT_TRUE(tapThrough(*factory->tutorialLayer));
    step(200);
    ASSERT_TRUE(tapThrough(*factory->tutorialLayer));
    EXPECT_FALSE(factory->bgTouchEnabled) << "the world may not be dragged while the arrow points at the machine";
    // Each tap through the factory's own touch handling, where a script would press it.
    auto tapControl = [this](const char* name) {
        engine::Vec2 at;
        for (int i = 0; i < 120 && !KioskScene::controlWorldPosition(name, at); ++i)
            step();
        if (!KioskScene::controlWorldPosition(name, at))
            return false;
        director().getInputInjector()->tap(1, at);
        step(2);
        return true;
    };
    ASSERT_TRUE(tapControl("machine"));
    // The guided squeeze takes the rows in order.
    for (int row = 0; row < 3; ++row)
        ASSERT_TRUE(tapControl("squeeze-zombie")) << "row " << row;
    ASSERT_TRUE(tapControl("squeeze-start"));
    step(60);
    const auto first = factory->machineWithId(static_cast<MachineIds>(1));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isMachineRunning());
    EXPECT_TRUE(factory->tutorialLayer->checkTaskId(static_cast<TaskId>(12))) << "production started in a machine";
}

TEST_F(FactoryTutorial, PlayersPastLevelOneSeeNoIntroduction)
{
    data->getGeneralInfo()->playerLevel = 3;
    KioskScene* factory = enterFactory();
    ASSERT_TRUE(factory);
    step(120);
    EXPECT_TRUE(data->isTutorialCompleted('C'));
    EXPECT_TRUE(data->isTutorialCompleted('D'));
    EXPECT_TRUE(data->isTutorialCompleted('E'));
    EXPECT_FALSE(factory->introRunning);
    EXPECT_TRUE(factory->freeCatchingTutorial) << "level 3 brings the free-catching tutorial instead";
    EXPECT_EQ(factory->tutorialLayer->conversationId, 9);
}

} // namespace
