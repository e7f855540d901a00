// The effect sprites: hit flash looks, motor clouds' hold, drift and fade at two frame rates, and the masked
// container's scissor box that cuts an actor at the water line.
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/effects/MotorCloud.h"
#include "tests/module/hunt/effects/EffectsWorld.h"

#include <gtest/gtest.h>

namespace {

class SpritesTest : public EffectsWorldTest {
protected:
    // Puts the cloud into the running scene, whose frames then move and fade it. The fields are
    // set before any frame runs, so the first update already sees them. minSpeedX is 1.5 for every
    // cloud made here, the threshold the drift test works against. The returned pointer keeps a
    // cloud readable after it has left its parent.
    std::shared_ptr<MotorCloud> cloud(float holdFrames, const engine::Vec2& speed, bool driftsBack)
    {
        auto made = MotorCloud::create();
        if (!made)
            return nullptr;
        scene->addChild(made.get());
        made->holdFrames = holdFrames;
        made->speed = speed;
        made->minSpeedX = 1.5f;
        made->driftsBack = driftsBack;
        return made;
    }
};

TEST_F(SpritesTest, HitFlashTypesPickTheirPictureAndTint)
{
    struct Case {
        int type;
        const char* frame;
        engine::Color3B colour;
    };
    // Zombie and zombie head share a picture and differ in the tint alone, whose blue drops to
    // 100. The last row passes a bare 9 instead of a named type and expects the player's picture
    // without a tint.
    const Case cases[] = {
        {HitAnimationZombie, "harpoon_zombie_hit.png", {255, 255, 255}},
        {HitAnimationZombieHead, "harpoon_zombie_hit.png", {255, 255, 100}},
        {HitAnimationPlayer, "player_hit.png", {255, 255, 255}},
        {HitAnimationBalloon, "player_hit.png", {255, 255, 255}},
        {HitAnimationHazard, "harpoon_zombie_hit.png", {255, 255, 255}},
        {HitAnimationMysterious, "Mysterious_hit_effect.png", {255, 255, 255}},
        {HitAnimationMysteriousRing, "Mysterious_hit_ring.png", {214, 29, 29}},
        {9, "player_hit.png", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto flash = HitAnimation::createWithType(c.type);
        ASSERT_TRUE(flash);
        EXPECT_EQ(flash->getDrawName(), c.frame);
        EXPECT_EQ(flash->getColor(), c.colour);
    }
    auto plain = HitAnimation::create();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    plain->calculatePointInsideActor({5.0f, 5.0f});
    EXPECT_EQ(plain->pointInsideActor, engine::Vec2(0.0f, 0.0f)) << "nothing without a linked actor";
}

TEST_F(SpritesTest, AMotorCloudHoldsItsFramesByTheClockThenFadesInSeventeen)
{
    // The hold and the fade count differently. The hold follows the clock, so it takes half as
    // many frames at 30 frames per second, while the fade takes the same step in a frame at both
    // rates: 255 / 17 = 15, hence 240 after one frame.
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        settle(fps);
        auto still = cloud(0.0f, {0.0f, 0.0f}, false);
        auto held = cloud(20.0f, {0.0f, 0.0f}, false);
        frames(1);
        EXPECT_EQ(still->getOpacity(), 240) << "no hold: fading from the first frame";
        // holdFrames is given in sixtieths of a second. At 30 frames per second one frame uses up
        // two of them, so a hold of 20 lasts 10 frames.
        const int holding = fps == 60 ? 20 : 10;
        frames(holding - 1);
        EXPECT_EQ(held->getOpacity(), 255);
        // One frame of slack after the hold, since the check asks just that the fade has begun and
        // not for its exact value.
        frames(2);
        EXPECT_LT(held->getOpacity(), 255);
        frames(20);
        EXPECT_EQ(still->getParent(), nullptr) << "17 fade frames from full, then it goes";
    }
}

// With driftsBack set, a cloud at 2.0 is above the minimum of 1.5 and keeps its speed, while one
// at 1.0 is below it and slows. Without driftsBack the minimum plays no part and both axes slow.
TEST_F(SpritesTest, AMotorCloudDriftingBackSlowsOnlyBelowItsMinimum)
{
    settle(60);
    auto fast = cloud(20.0f, {2.0f, 0.0f}, true);
    auto slow = cloud(20.0f, {1.0f, 0.0f}, true);
    auto plain = cloud(20.0f, {1.0f, 4.0f}, false);
    frames(1);
    EXPECT_FLOAT_EQ(fast->speed.x, 2.0f);
    EXPECT_FLOAT_EQ(slow->speed.x, 0.88f);
    EXPECT_FLOAT_EQ(plain->speed.x, 0.98f);
    EXPECT_FLOAT_EQ(plain->speed.y, 3.8f);
    frames(1);
    // The second frame shows that a fixed 0.12 is taken off: 1.0, 0.88, 0.76. A factor of 0.88
    // would give 0.7744 and miss the tolerance.
    EXPECT_NEAR(slow->speed.x, 0.76f, 1e-6f);
    // The start: a vertical speed beyond 5 is limited, the carrier's velocity carries over.
    fast->calculateSpeedFromStartingAngle(0.0f, {3.0f, -40.0f}, false);
    // The -40 handed in is cut to -5. The x speed keeps the carrier's 3, give or take the largest
    // sideways push of 3 x 0.35 = 1.05, which is the tolerance used next.
    EXPECT_FLOAT_EQ(fast->speed.y, -5.0f);
    // Heading 0 puffs straight up within 20 degrees: cos stays within 0.35 of 0, the push within 1 to 3.
    EXPECT_NEAR(fast->speed.x, 3.0f, 1.05f);
    // The last argument replaced the flag that cloud() had set to true.
    EXPECT_FALSE(fast->driftsBack);
}

class MaskedContainerTest : public EffectsWorldTest {
protected:
    /// The scene's draw list of one frame.
    std::vector<engine::DrawCommand> drawn()
    {
        // A frame has to run first so that the renderer's list reflects the nodes as the test has
        // just arranged them. The list is returned by value, so later frames cannot change it
        // under the caller.
        frames(1);
        return engine::Director::instance().getRenderer()->commands();
    }
};

TEST_F(MaskedContainerTest, AnActorHalfUnderTheWaterLineIsDrawnOnlyAboveIt)
{
    const float waterLine = 200.0f;
    auto container = MaskedActorContainer::createWithYOffset(waterLine);
    ASSERT_TRUE(container);
    scene->addChild(container.get());
    // An actor whose body picture, 64 pixels tall on its centre, stands half below the line.
    auto actor = humanoidAt({300.0f, waterLine});
    ASSERT_TRUE(actor);
    auto body = qv_adopt(engine::Sprite::createWithSpriteFrameName("zombie_body_test.png"));
    ASSERT_TRUE(body);
    actor->addChild(body.get());
    // The actor moves from the scene into the container, because the scissor box encloses what the
    // container draws. The local pointer keeps the actor alive between the two calls.
    scene->removeChild(actor.get(), false);
    container->addChild(actor.get());
    container->updateCameraPositionY(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(container->clipRect.origin.y, waterLine);

    const auto commands = drawn();
    // Both indices start at the list's size, which means not found. The body counts as inside when
    // a ScissorOn came before it and no ScissorOff has come yet. Without any ScissorOn the
    // ASSERT_LT below fails, since on then stays at the size.
    std::size_t on = commands.size();
    std::size_t off = commands.size();
    int inside = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].kind == engine::DrawCommand::Kind::ScissorOn)
            on = i;
        else if (commands[i].kind == engine::DrawCommand::Kind::ScissorOff)
            off = i;
        else if (on < commands.size() && off == commands.size() && commands[i].node == body.get())
            ++inside;
    }
    ASSERT_LT(on, off);
    EXPECT_EQ(inside, 1) << "the actor's picture is drawn between the scissor commands";
    EXPECT_FLOAT_EQ(commands[on].rect.origin.y, waterLine);

    // Painted with and without the scissor box: below the line the actor is gone, above it stays whole.
    const engine::Size window = engine::Director::instance().getWinSize();
    // Starts from a fully transparent picture, because painted() takes any alpha above 0 as a
    // drawn pixel. Outlines and frame names are switched off for the same reason: they are not
    // part of the actor's picture.
    auto paint = [&](const std::vector<engine::DrawCommand>& list, engine::Image& picture) {
        picture.initWithColor(static_cast<int>(window.width), static_cast<int>(window.height), engine::Color4B(0, 0, 0, 0));
        engine::RasterOptions options;
        options.outline = false;
        options.frameNames = false;
        engine::rasterizeDrawList(list, picture, options);
    };
    // The same frame's commands without the scissor pair, so the two pictures can differ through
    // the scissor box and nothing else.
    std::vector<engine::DrawCommand> unmasked;
    for (const auto& command : commands)
        if (command.kind != engine::DrawCommand::Kind::ScissorOn && command.kind != engine::DrawCommand::Kind::ScissorOff)
            unmasked.push_back(command);
    engine::Image masked;
    engine::Image whole;
    paint(commands, masked);
    paint(unmasked, whole);
    const int top = static_cast<int>(window.height);
    // Counts drawn pixels in the columns 250 to 349 around the actor at x 300. World heights grow
    // upwards and picture rows downwards, so height y is read from row top - 1 - y. toY itself is
    // not counted.
    auto painted = [&](const engine::Image& picture, int fromY, int toY) {
        int count = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 250; x < 350; ++x)
                count += picture.pixelAt(x, top - 1 - y).a > 0 ? 1 : 0;
        return count;
    };
    const int line = static_cast<int>(waterLine);
    // The body picture reaches from 168 to 232. The bands cover 170 to 198 and 201 to 229, which
    // leaves the rows right at the line out of the count. These two asserts come first because a
    // zero in the masked picture proves nothing unless the whole picture has pixels there.
    ASSERT_GT(painted(whole, line - 30, line - 1), 0) << "the actor reaches below the line";
    ASSERT_GT(painted(whole, line + 1, line + 30), 0);
    EXPECT_EQ(painted(masked, line - 30, line - 1), 0) << "cut below the line";
    EXPECT_EQ(painted(masked, line + 1, line + 30), painted(whole, line + 1, line + 30)) << "whole above it";

    // The line follows the camera.
    container->updateCameraPositionY(-50.0f, 1.0f);
    // The camera's height is added to the container's own line: 200 - 50 = 150.
    EXPECT_FLOAT_EQ(container->clipRect.origin.y, 150.0f);
}

TEST_F(MaskedContainerTest, AHiddenContainerQueuesNoScissorCommands)
{
    auto container = MaskedActorContainer::createWithYOffset(100.0f);
    scene->addChild(container.get());
    // Hiding has to drop both commands together, as a ScissorOn left without its ScissorOff would
    // go on clipping what is drawn after it.
    container->setVisible(false);
    for (const auto& command : drawn()) {
        EXPECT_NE(command.kind, engine::DrawCommand::Kind::ScissorOn);
        EXPECT_NE(command.kind, engine::DrawCommand::Kind::ScissorOff);
    }
    auto plain = MaskedActorContainer::create();
    ASSERT_TRUE(plain) << "made from its frame";
    EXPECT_EQ(plain->clipRect.size.width, 0.0f) << "stale until the camera's first position";
}

} // namespace
