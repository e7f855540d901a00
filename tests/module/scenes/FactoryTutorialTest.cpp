// The factory's part of the first-time road: the introduction before the first hunt, the stored-zombie
// tips with their task list after it, and none of it for a player past level 1.

#include "tests/module/scenes/FrontEndFixture.h"

#include "engine/events/InputInjector.h"
#include "module/data/tables/LevelNumbers.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/factory/KioskScene.h"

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
    step(8 * 60);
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
