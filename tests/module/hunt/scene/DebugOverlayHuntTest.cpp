// The hunt's side of the developer overlay: the release switch keeps it out of a hunt, the lock keeps it closed,
// and its Accept switches the debug drawing and the level's action areas, resumes the hunt and may add the test zombie.
#include "engine/base/Value.h"
#include "module/data/tables/ActorTemplates.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/Level.h"
#include "module/popups/rewards/DebugScreen.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

/// An overlay the hunt can open in a build that holds none.
class StandInScreen : public DebugScreen {
public:
    // Defaulted so that `make_shared` can build one without arguments when the test needs a screen
    // to hand to the scene.
    StandInScreen() = default;
};

class DebugOverlayHuntTest : public ZombieWorldTest {
protected:
    // Plays the part of the overlay's Accept button. The map is a local whose address goes out
    // with the event, so it serves only listeners that read it during the dispatch, and the
    // callers check the scene straight after this call without running a frame.
    void accept(bool debugDraw)
    {
        std::map<std::string, engine::Value> values{{"DEBUG DRAW", engine::Value(debugDraw ? 1 : 0)}};
        QVUtils::dispatchCustomEvent("DEBUG_SETTINGS_ACCEPTED", &values);
    }
    // Counts the zombies made from the template the debug switch spawns, skipping empty slots.
    // Callers compare the count before and after, so any that the level already held do not
    // matter.
    int testZombies() const
    {
        return static_cast<int>(std::count_if(scene->level->zombies.begin(), scene->level->zombies.end(), [](const auto& zombie) {
            return zombie && zombie->actorTemplate == ActorTemplateLastMysterious;
        }));
    }
};

TEST_F(DebugOverlayHuntTest, AcceptAndCancelAreHeardOnlyWhenTheReleaseSwitchIsOff)
{
    struct Case {
        bool releaseBuild, testZombie;
        bool heard;
        int zombiesAdded;
    };
    // The first row leaves the test zombie switched on, so a zombie added there would show that
    // Accept was heard despite the release switch.
    const Case cases[] = {
        {true, true, false, 0},
        {false, false, true, 0},
        {false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release switch " << c.releaseBuild << ", test zombie " << c.testZombie);
        // The variables are shared and outlive a row, so each row sets both before its own
        // start().
        DebugVariables::sharedVariables()->releaseBuild = c.releaseBuild;
        DebugVariables::sharedVariables()->spawnTestZombie = c.testZombie;
        ASSERT_NE(start(), nullptr);
        // Only the screen depends on built(). The rows below expect the events to be heard even
        // where the build made no screen.
        EXPECT_EQ(scene->debugScreen != nullptr, DebugScreen::built() && !c.releaseBuild) << "the overlay exists only where both allow it";
        seconds(1.0f);
        // Accept needs something to undo: in a running hunt with its controls on, the two checks
        // after it would pass without the event doing anything.
        scene->pauseGame();
        scene->controls->hideAndDisableEverything();
        const int before = testZombies();
        accept(true);
        EXPECT_EQ(scene->isPaused, !c.heard) << "Accept resumes the hunt";
        EXPECT_EQ(scene->controls->controlsEnabled, c.heard) << "and gives back the controls";
        EXPECT_EQ(scene->debugDrawEnabled, c.heard) << "\"DEBUG DRAW\" switches the debug drawing on";
        EXPECT_EQ(testZombies() - before, c.zombiesAdded) << "the test zombie comes only with its switch";
        // back() is read only once a zombie has really been added; otherwise it would be some
        // other zombie, or the list could be empty.
        if (c.zombiesAdded > 0 && testZombies() > before) {
            const auto zombie = scene->level->zombies.back();
            ASSERT_TRUE(zombie);
            EXPECT_LT(zombie->getPosition().length(), 1.0f) << "at the origin";
        }
        const auto& areas = scene->level->actionAreaDrawNode;
        ASSERT_TRUE(areas);
        EXPECT_EQ(areas->isVisible(), c.heard) << "the level's action areas show with the debug drawing";
        if (c.heard) {
            ASSERT_FALSE(scene->level->actionAreas.empty()) << "the level has areas to show";
            EXPECT_EQ(areas->getChildrenCount(), scene->level->actionAreas.size()) << "one sprite per area";
        }
        // In the row that hears nothing these checks hold because the drawing was never switched
        // on.
        accept(false);
        EXPECT_FALSE(scene->debugDrawEnabled) << "and off";
        EXPECT_FALSE(areas->isVisible()) << "and the areas hide with it";
        // A heard Accept has resumed the hunt, so it is paused again to give Cancel its own state
        // to undo.
        scene->pauseGame();
        scene->controls->hideAndDisableEverything();
        QVUtils::dispatchCustomEvent("DEBUG_SETTINGS_CANCELED", nullptr);
        EXPECT_EQ(scene->isPaused, !c.heard) << "Cancel resumes the hunt";
        EXPECT_EQ(scene->controls->controlsEnabled, c.heard);
        // The row that ignored Cancel is still paused here, so each row ends resumed before the
        // director is reset for the next start().
        scene->resumeGame();
        engine::Director::instance().reset();
    }
}

TEST_F(DebugOverlayHuntTest, TheOverlayOpensFromTheHuntOnlyWhenNeitherSwitchKeepsItClosed)
{
    struct Case {
        bool releaseBuild, locked, screen;
        bool opens;
    };
    // The first three rows have a screen and at least one switch against it, the fourth has no
    // switch against it but no screen, and only the last has nothing in the way.
    const Case cases[] = {
        {true, true, true, false},
        {false, true, true, false},
        {true, false, true, false},
        {false, false, false, false},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release switch " << c.releaseBuild << ", lock " << c.locked << ", screen " << c.screen);
        DebugVariables::sharedVariables()->releaseBuild = c.releaseBuild;
        DebugVariables::sharedVariables()->debugOverlayLocked = c.locked;
        ASSERT_NE(start(), nullptr);
        seconds(1.0f);
        if (c.screen && !scene->debugScreen) {
            scene->debugScreen = std::make_shared<StandInScreen>();
            scene->addChild(scene->debugScreen, 1000);
        }
        // A build with the overlay made its own screen: the row without one takes it away.
        if (!c.screen && scene->debugScreen) {
            // Detached first, while the pointer is still there to call through; after reset() the
            // scene could no longer reach the node this way.
            scene->debugScreen->removeFromParent();
            scene->debugScreen.reset();
        }
        QVUtils::dispatchCustomEvent("DEBUG_SETTING_OPENED", nullptr);
        EXPECT_EQ(scene->isPaused, c.opens) << "opening pauses the hunt";
        EXPECT_EQ(scene->controls->controlsEnabled, !c.opens) << "and takes the controls away";
        scene->resumeGame();
        engine::Director::instance().reset();
    }
}

} // namespace
