// The first hunt's tutorial through the HUD and the scene's overlay: the start conversation tapped through,
// the task list it leads to ticking as the walk and the catch are reported, and the end conversation that
// sends the player on to the bait tutorial.

#include "engine/scene/Director.h"
#include "engine/events/InputInjector.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/themes/ForestLevel.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

/// The first tutorial level's guidance: task 3 on every catch (the catch level shows the task list itself).
class FirstTutorialLevel : public CatchLevel {
public:
    void zombieCaught(const std::shared_ptr<Actor>& actor) override
    {
        CatchLevel::zombieCaught(actor);
        if (const auto controls = firstControls())
            controls->taskCompleted(static_cast<TaskId>(3));
    }

private:
    std::shared_ptr<Controls> firstControls() const
    {
        const auto first = std::dynamic_pointer_cast<Player>(firstPlayer.lock());
        return first ? first->getControls() : nullptr;
    }
};

class FirstHuntTutorialTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        GameState::sharedState()->levelNumber = 205;
        GameScene::setLevelFactory([](b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                                      const std::shared_ptr<LevelInfo>&) -> std::shared_ptr<Level> {
            auto made = qv_engine_allocator<FirstTutorialLevel>::alloc();
            return made->initWithWorld(world, middle) ? made : nullptr;
        });
        TutorialLayer::setObserver([this](const std::string& note) { notes.push_back(note); });
    }
    void TearDown() override
    {
        TutorialLayer::setObserver({});
        HuntTest::TearDown();
    }

    /// Waits for the shown step to take a tap and taps the middle of the screen, until the conversation ends.
    int tapThrough(TutorialLayer& overlay)
    {
        for (int steps = 1; steps <= 20; ++steps) {
            for (int i = 0; i < 180 && !overlay.bubbleClickable; ++i)
                runFrames(1);
            if (!overlay.bubbleClickable)
                return -1;
            engine::Director::instance().getInputInjector()->tap(++touchId, engine::Vec2(568, 320));
            runFrames(1);
            if (!overlay.conversationRunning) {
                runFrames(30);
                return steps;
            }
        }
        return -1;
    }

    std::vector<std::string> notes;
    int touchId = 0;
};

TEST_F(FirstHuntTutorialTest, GuideTasksAndEndConversationRunOnTheScenesOverlay)
{
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    runFrames(1);
    const auto controls = scene->controls;
    ASSERT_TRUE(controls && controls->tutorialLayer);
    TutorialLayer& overlay = *controls->tutorialLayer;
    EXPECT_EQ(overlay.getParent(), scene) << "the scene holds the overlay, above the HUD";
    EXPECT_GT(overlay.getLocalZOrder(), controls->getLocalZOrder());

    // The guide comes on when the ride-in ends; the bubble's end hands over to the level and the HUD.
    for (int i = 0; i < 600 && !overlay.conversationRunning; ++i)
        runFrames(1);
    EXPECT_EQ(overlay.conversationId, 2);
    EXPECT_TRUE(overlay.conversationRunning);
    EXPECT_GT(tapThrough(overlay), 0);
    for (int i = 0; i < 120 && !overlay.taskListShown; ++i)
        runFrames(1);
    EXPECT_TRUE(overlay.taskListShown) << "the level shows its task list when the guide has gone";
    EXPECT_EQ(overlay.listId, TaskListIdHarpoon);

    // Walking onto the first mark: shooting comes on and the first row ticks.
    runFrames(30);
    EXPECT_EQ(overlay.currentTask, 1);
    EXPECT_FALSE(controls->shootingEnabled);
    controls->taskCompleted(static_cast<TaskId>(1));
    EXPECT_TRUE(controls->shootingEnabled);
    EXPECT_TRUE(controls->shootButtonHighlighted);
    EXPECT_TRUE(overlay.checkTaskId(static_cast<TaskId>(1)));
    runFrames(90);
    EXPECT_EQ(overlay.currentTask, 3);

    // A zombie caught by the harpoon leaves the hunt through the scene: the last row ticks and the list goes.
    ASSERT_FALSE(scene->level->zombies.empty());
    for (const auto& zombie : std::vector<std::shared_ptr<Zombie>>(scene->level->zombies)) {
        scene->level->zombiesCaught({zombie}, CatchTypeHarpoon, EquipmentIdHarpoon1);
        zombie->isDecayed = true;
    }
    runFrames(2);
    EXPECT_TRUE(overlay.checkTaskId(static_cast<TaskId>(3)));
    runFrames(90);
    EXPECT_FALSE(overlay.taskListShown);

    // Every zombie is caught, so the level ends with its end conversation; its end leads on to level 206.
    for (int i = 0; i < 900 && overlay.conversationId != 3; ++i)
        runFrames(1);
    ASSERT_EQ(overlay.conversationId, 3);
    EXPECT_GT(tapThrough(overlay), 0);
    EXPECT_TRUE(GameData::sharedData()->isTutorialCompleted('A'));
    EXPECT_EQ(GameState::sharedState()->levelNumber, 206);
    EXPECT_TRUE(scene->leaveToNextLevel);

    EXPECT_EQ(notes, (std::vector<std::string>{"tutorial conversation 2", "tutorial task list 1", "tutorial task 1 done",
                                               "tutorial task 3 done", "tutorial conversation 3"}));
}

// The swamp level itself, not a stand-in: its ride-in brings the guide, its walk area ticks the first row when
// the player walks onto it through the HUD, and a harpoon shot from the HUD catches and ticks the last.
TEST_F(FirstHuntTutorialTest, TheRealFirstLevelLeadsFromTheRideInThroughItsAreasToTheCatch)
{
    GameScene::setLevelFactory(nullptr);
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    runFrames(1);
    const auto level = std::dynamic_pointer_cast<ForestLevel>(scene->level);
    ASSERT_TRUE(level) << "level 205 is a swamp level";
    const auto controls = scene->controls;
    TutorialLayer& overlay = *controls->tutorialLayer;
    const auto player = level->getPlayer1();
    ASSERT_TRUE(player);

    for (int i = 0; i < 600 && !overlay.conversationRunning; ++i)
        runFrames(1);
    ASSERT_TRUE(overlay.conversationRunning) << "the ride-in's end brings the guide";
    EXPECT_EQ(overlay.conversationId, 2);
    EXPECT_FALSE(level->walkArrow) << "the walk mark waits for the guide to go";
    ASSERT_GT(tapThrough(overlay), 0);
    for (int i = 0; i < 120 && !overlay.taskListShown; ++i)
        runFrames(1);
    EXPECT_TRUE(overlay.taskListShown);
    EXPECT_EQ(overlay.listId, TaskListIdHarpoon);
    EXPECT_TRUE(level->walkArrow);
    EXPECT_FALSE(controls->shootingEnabled);
    EXPECT_LT(player->getPosition().x, -850.0f) << "the ride-in leaves the player left of both marks";

    // Walk right on the HUD's button: the first mark lights the jump button, the player jumps the branch on
    // it and walks on onto the walk mark at x = -610.
    auto& fingers = *engine::Director::instance().getInputInjector();
    const auto centre = [](const engine::Rect& r) {
        return engine::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    };
    const int walking = ++touchId;
    fingers.touchBegan(walking, centre(controls->rightMoveRect));
    bool jumpLit = false;
    float lastX = player->getPosition().x;
    int jumping = 0;
    for (int i = 0; i < 900 && !controls->shootingEnabled; ++i) {
        runFrames(1);
        jumpLit = jumpLit || (controls->jumpPressedSprite && controls->jumpPressedSprite->isVisible());
        if (jumping && i % 20 == 9) {
            fingers.touchEnded(jumping, centre(controls->jumpRect));
            jumping = 0;
        }
        if (i % 20 == 19) {
            // Held against the branch: press the jump button for a while.
            if (player->getPosition().x - lastX < 5.0f)
                fingers.touchBegan(jumping = ++touchId, centre(controls->jumpRect));
            lastX = player->getPosition().x;
        }
    }
    if (jumping)
        fingers.touchEnded(jumping, centre(controls->jumpRect));
    fingers.touchEnded(walking, centre(controls->rightMoveRect));
    runFrames(2);
    EXPECT_TRUE(jumpLit) << "the jump mark at x = -850";
    EXPECT_TRUE(controls->shootingEnabled) << "the player at x " << player->getPosition().x;
    EXPECT_TRUE(overlay.checkTaskId(static_cast<TaskId>(1)));
    EXPECT_FALSE(level->walkArrow);
    EXPECT_TRUE(level->huntArrow);

    // Harpoon shots from the shoot button until one catches: the catch ticks the last row and takes the hunt
    // mark away.
    controls->addWeaponWithId(EquipmentIdHarpoon1);
    controls->switchToWeaponWithId(EquipmentIdHarpoon1);
    controls->weaponChanged(EquipmentIdHarpoon1);
    // The nearest zombie, walking up to it first: which way the walking one goes depends on earlier draws.
    const auto nearest = [&] {
        std::shared_ptr<Zombie> best;
        for (const auto& zombie : level->zombies)
            if (!best || std::fabs(zombie->getPositionX() - player->getPositionX()) <
                             std::fabs(best->getPositionX() - player->getPositionX()))
                best = zombie;
        return best;
    };
    for (int attempt = 0; attempt < 12 && !overlay.checkTaskId(static_cast<TaskId>(3)); ++attempt) {
        const auto target = nearest();
        ASSERT_TRUE(target);
        const auto gap = [&] { return target->getPositionX() - player->getPositionX(); };
        const engine::Rect& toward = gap() > 0.0f ? controls->rightMoveRect : controls->leftMoveRect;
        fingers.touchBegan(walking, centre(toward));
        for (int i = 0; i < 600 && std::fabs(gap()) > 250.0f; ++i)
            runFrames(1);
        runFrames(10); // facing it
        fingers.touchEnded(walking, centre(toward));
        runFrames(20);
        fingers.touchBegan(++touchId, centre(controls->shootRect));
        runFrames(6);
        fingers.touchEnded(touchId, centre(controls->shootRect));
        runFrames(60);
    }
    EXPECT_TRUE(overlay.checkTaskId(static_cast<TaskId>(3)));
    EXPECT_FALSE(level->huntArrow);

    EXPECT_EQ(notes, (std::vector<std::string>{"tutorial conversation 2", "tutorial task list 1", "tutorial task 1 done",
                                               "tutorial task 3 done"}));
}

TEST_F(FirstHuntTutorialTest, MysteriousZombieConversationPausesTheHuntUntilItIsTappedAway)
{
    GameState::sharedState()->levelNumber = 2;
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    runFrames(1);
    TutorialLayer& overlay = *scene->controls->tutorialLayer;

    scene->controls->showConversationWithId(118);
    EXPECT_TRUE(scene->isPaused);
    EXPECT_TRUE(overlay.conversationRunning) << "the overlay runs while the hunt is paused";
    EXPECT_GT(tapThrough(overlay), 0);
    EXPECT_FALSE(scene->isPaused);
    EXPECT_FALSE(overlay.barsShown);
    EXPECT_FALSE(overlay.isVisible());
}

} // namespace
