/*
 * Checks how the hunt's camera moves: how far one update carries it towards its target, where the
 * limits stop it, and how far ahead of the player it looks. The first tests step a bare
 * CameraHelper by hand, so the result of a single update can be worked out on paper. The later
 * ones start a whole GameScene and call calculateCameraPosition on it directly. Both kinds depend
 * on the shared FPSManager, whose ratio scales the steps and carries over from one test to the
 * next.
 */
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cmath>

namespace {

class CameraTest : public HuntTest {
protected:
    /// A running hunt without extra zombies, two frames in; null when it could not start.
    static GameScene* runningHunt()
    {
        // Set before the scene is created, so that the zombies a test adds itself are the ones it
        // measures against.
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        GameScene* scene = GameScene::create();
        if (!scene)
            return nullptr;
        engine::Director::instance().runWithScene(scene);
        runFrames(2);
        // Null covers both a failed create and a scene still without a player after the two
        // frames, so callers may use the player once they have checked the scene.
        return scene->player ? scene : nullptr;
    }
};

/// A camera over a level from (0, 0) to the right-top corner, in a 1136 x 640 window.
std::shared_ptr<CameraHelper> cameraOver(float right, float top)
{
    auto camera = CameraHelper::create();
    camera->negLeftBottom = {0.0f, 0.0f};
    // The limits are negated because the camera's position runs opposite to the view: showing a
    // point further right means a more negative x.
    camera->negRightTop = {-right, -top};
    return camera;
}

// Feeds the shared manager 400 equal frames, so that its ratio reflects this rate and not the
// frames of an earlier test. Call it before the update being measured.
void settleRatio(float fps)
{
    for (int i = 0; i < 400; ++i)
        FPSManager::sharedManager()->update(1.0f / fps);
}

TEST_F(CameraTest, SmoothingAtSixtyFramesPerSecond)
{
    settleRatio(60.0f);
    auto camera = cameraOver(3000.0f, 1000.0f);
    camera->target = {-1000.0f, -200.0f};
    // One update covers a tenth of the gap in x and a twentieth in y: -1000 gives -100 and -200
    // gives -10.
    camera->update(1.0f / 60);
    EXPECT_NEAR(camera->getPositionX(), -100.0f, 0.01f);
    EXPECT_NEAR(camera->getPositionY(), -10.0f, 0.01f);

    // The look-ahead offset blends in at 0.05 a frame.
    auto ahead = cameraOver(3000.0f, 1000.0f);
    ahead->target = {-1000.0f, 0.0f};
    ahead->targetOffset = {-180.0f, 0.0f};
    // The offset is blended first and then added to the target: -180 * 0.05 = -9, and (-1000 - 9)
    // * 0.1 = -100.9.
    ahead->update(1.0f / 60);
    EXPECT_NEAR(ahead->offset.x, -9.0f, 0.01f);
    EXPECT_NEAR(ahead->getPositionX(), -100.9f, 0.01f);
}

TEST_F(CameraTest, SmoothingAtThirtyFramesPerSecond)
{
    settleRatio(30.0f);
    auto camera = cameraOver(3000.0f, 1000.0f);
    camera->target = {-1000.0f, -200.0f};
    // Both axes grow by the same factor over the 60 frame case: -208.1 / -100 and -20.81 / -10 are
    // both 2.081, a little more than the plain 2.
    camera->update(1.0f / 30);
    EXPECT_NEAR(camera->getPositionX(), -208.1f, 0.1f);
    EXPECT_NEAR(camera->getPositionY(), -20.81f, 0.02f);
    // Puts the shared ratio back for the tests that follow. The checks above are EXPECTs, so this
    // runs even when they fail.
    settleRatio(60.0f);
}

TEST_F(CameraTest, PositionNeverLeavesTheLimits)
{
    settleRatio(60.0f);
    auto camera = cameraOver(3000.0f, 1000.0f);
    // The targets lie beyond both upper limits, beyond both lower limits, and beyond one of each.
    // The camera is not reset between them, so it also crosses the whole level.
    const engine::Vec2 targets[] = {{5000.0f, 5000.0f}, {-9000.0f, -9000.0f}, {-9000.0f, 300.0f}};
    for (const engine::Vec2& target : targets) {
        camera->target = target;
        for (int i = 0; i < 200; ++i) {
            camera->update(1.0f / 60);
            ASSERT_LE(camera->getPositionX(), camera->maxX);
            ASSERT_GE(camera->getPositionX(), camera->minX);
            ASSERT_GE(camera->getPositionY(), camera->minY);
            ASSERT_LE(camera->getPositionY(), camera->maxY);
        }
    }
    // The lower limit is the negated far corner plus the window size: -1864 in x and -360 in y.
    EXPECT_FLOAT_EQ(camera->minX, -3000.0f + 1136.0f);
    EXPECT_FLOAT_EQ(camera->minY, -1000.0f + 640.0f);

    // A level narrower than the screen: the limits cross and the later one wins.
    auto narrow = cameraOver(500.0f, 300.0f);
    // The same sums give lower limits of 636 and 340 here, above the upper ones. In x the lower
    // limit is applied last, in y the upper one, hence the different expectations below.
    narrow->target = {-200.0f, -100.0f};
    narrow->update(1.0f / 60);
    EXPECT_FLOAT_EQ(narrow->getPositionX(), narrow->minX);
    EXPECT_FLOAT_EQ(narrow->getPositionY(), narrow->maxY);
}

TEST_F(CameraTest, HuntFramesAheadOfThePlayerAndLooksAtANearZombie)
{
    GameScene* scene = runningHunt();
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->lookBlend, 0.0f);
    EXPECT_FLOAT_EQ(scene->camera->targetOffset.x, -180.0f) << "facing right, the view is 180 pixels ahead";

    const engine::Vec2 at = scene->player->getPosition();
    const auto zombie = scene->addZombieWithCoords({at.x + 400.0f, at.y},
                                                   ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
    ASSERT_TRUE(zombie);
    const float before = scene->lookBlend;
    // Called directly instead of running a frame, so that exactly one step of the blend is
    // measured.
    scene->calculateCameraPosition(true, false);
    EXPECT_NEAR(scene->lookBlend, before + 0.012f * FPSManager::sharedManager()->FPSRatio(), 1e-5f);
    EXPECT_LT(scene->camera->targetOffset.x, 0.0f);
    EXPECT_GT(scene->camera->targetOffset.x, -180.0f) << "the look-ahead fades while the look blends in";
}

// The look-ahead is the camera's own 180 pixels: the gun's look distance and its limit to zero, which the
// armed humanoid keeps up to date, do not move the view.
TEST_F(CameraTest, LookAheadIgnoresTheGunsLookDistance)
{
    GameScene* scene = runningHunt();
    ASSERT_NE(scene, nullptr);
    struct Case {
        float look;
        bool limited;
    };
    for (const Case& c : {Case{150.0f, false}, Case{60.0f, true}, Case{400.0f, false}}) {
        // Set right before the camera is calculated, with no frame in between that could overwrite
        // the values. None of the distances is 180, so a camera that read them would miss the
        // expected offset.
        scene->player->lookDistance = c.look;
        scene->player->setLimitLookDistanceToZero(c.limited);
        scene->calculateCameraPosition(true, false);
        EXPECT_FLOAT_EQ(scene->camera->targetOffset.x, -180.0f) << c.look << " " << c.limited;
    }
}

} // namespace
