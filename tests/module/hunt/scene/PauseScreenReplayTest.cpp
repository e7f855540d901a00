// The same hunt played twice from the same start, once straight on and once with the pause screen up in between
// and closed as a player closes it: counted in the hunt's own frames, both must end alike.
#include "engine/events/EventKeyboard.h"
#include "engine/events/InputInjector.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/hunt/scene/WorldDigest.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

class PauseScreenReplayTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        // No tutorial conversation pauses these hunts on its own.
        for (const char* ids : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"})
            for (const char* id = ids; *id; ++id)
                GameData::sharedData()->updateTutorialAsCompleted(static_cast<uint8_t>(*id));
        TutorialLayer::setCurrentTutorial(0);
    }

    /// Where a hunt ended: its world, the shared generator's next draw and what the player did.
    struct Outcome {
        uint64_t world = 0;
        long nextDraw = 0;
        float playerX = 0.0f;
        int shots = 0;
        bool operator==(const Outcome&) const = default;
    };

    /// The point of a control of the hud, as a finger touches it.
    engine::Vec2 onScreen(const engine::Rect& rect) const
    {
        return scene->controls->convertToWorldSpace(engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2));
    }

    /// One frame; the hunt's own frames are counted (its counter moves only on a frame the hunt ran).
    void step()
    {
        const int before = GameState::sharedState()->frameNumber;
        frames(1);
        huntFramesRun += GameState::sharedState()->frameNumber != before ? 1 : 0;
    }
    /// Frames until the hunt has run `count` more of its own.
    void huntFrames(int count)
    {
        const int until = huntFramesRun + count;
        for (int guard = 0; huntFramesRun < until && guard < 10 * count; ++guard)
            step();
    }

    /// From a fresh start, the player walks right and a shot is let go the frame before
    /// `pauseFrames` frames of the pause screen (none: no pause). The screen is left with the back key, and the
    /// hunt plays on to the same count of its own frames.
    Outcome play(int pauseFrames)
    {
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
        srand48(1);
        engine::setRandomSeed(1);
        GameState::sharedState()->resetFrameNumber();
        Outcome outcome;
        if (!start())
            return outcome;
        huntFramesRun = 0;
        // The level's holes peek and bubble on draws whose count follows what earlier hunts of the process left:
        // they stay shut, so each play starts alike.
        for (const auto& point : scene->level->spawnPoints)
            if (point)
                point->unscheduleUpdate();
        const auto shots = QVUtils::addCustomEventListenerCallWithVoid("EVENT_WEAPON_FIRED", [&outcome] { ++outcome.shots; });
        seconds(8.0f);
        Controls& hud = *scene->controls;
        hud.showAndEnableEverything();
        auto& fingers = *engine::Director::instance().getInputInjector();
        fingers.touchBegan(2, onScreen(hud.rightMoveRect));
        huntFrames(20);
        huntFrames(18);
        fingers.touchBegan(3, onScreen(hud.shootRect));
        huntFrames(20);
        fingers.touchEnded(3, onScreen(hud.shootRect));
        huntFrames(1);
        if (pauseFrames > 0) {
            scene->pauseButtonPressed(true);
            for (int i = 0; i < pauseFrames; ++i)
                step();
            EXPECT_EQ(scene->activePopupType, GameplayPopupTypePaused);
            fingers.keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
            for (int i = 0; i < 120 && scene->isPaused; ++i)
                step();
            EXPECT_FALSE(scene->isPaused) << "the back key leaves the pause screen";
        }
        huntFrames(kHuntFrames - huntFramesRun);
        int bodies = 0;
        outcome.world = hunt_digest::world(*scene->world, bodies);
        outcome.playerX = scene->player->getPositionX();
        outcome.nextDraw = lrand48();
        fingers.touchEnded(2, onScreen(hud.rightMoveRect));
        return outcome;
    }

    /// The hunt frames each play runs from its start.
    static constexpr int kHuntFrames = 600;
    int huntFramesRun = 0;
};

TEST_F(PauseScreenReplayTest, AHuntPausedAndLeftWithTheBackKeyPlaysOnAsOneNeverPaused)
{
    // The first hunt of a process draws for what it sets up once: the plays compared come after it.
    play(0);
    const Outcome straight = play(0);
    ASSERT_NE(straight.world, 0u);
    EXPECT_EQ(straight.shots, 1) << "the shot let go before the pause";
    EXPECT_GT(straight.playerX, -1300.0f) << "the player walked";
    // A pause screen of a frame and one of two seconds: whatever runs while it is up must leave the hunt as it was.
    for (const int pauseFrames : {0, 1, 120}) {
        SCOPED_TRACE(testing::Message() << pauseFrames << " frames on the pause screen");
        const Outcome paused = play(pauseFrames);
        EXPECT_EQ(paused.shots, straight.shots) << "the shot let go just before the pause still fires";
        EXPECT_EQ(paused.playerX, straight.playerX) << "the walk goes on as it was";
        EXPECT_EQ(paused.nextDraw, straight.nextDraw) << "nothing drew from the shared generator meanwhile";
        EXPECT_EQ(paused.world, straight.world);
    }
}

} // namespace
