#include "module/ui/ScrollController.h"

#include "engine/events/InputInjector.h"
#include "engine/render/Sprite.h"
#include "module/ui/UiTags.h"
#include "module/util/QVAllocator.h"
#include "ScrollOwner.h"
#include "UiFixture.h"

#include <functional>
#include <algorithm>
#include <vector>

namespace {

using engine::Vec2;

/// A horizontal area of a 400-point view over 1600 points of content, touched anywhere on the screen.
class ScrollTest : public UiTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        setFramesPerSecond(GetParam());
        owner = std::make_unique<ScrollOwner>(scene);
        content = qv_adopt(engine::Node::create());
        scene->addChild(content.get());
    }

    std::shared_ptr<ScrollController> makeArea(const std::function<void(ScrollInfo&)>& adjust = {})
    {
        auto info = ScrollInfo::create();
        info->contentNode = content;
        info->viewSize = engine::Size(400, 300);
        info->contentSize = engine::Size(1600, 300);
        info->touchRect = engine::Rect(0, 0, 2000, 2000);
        if (adjust)
            adjust(*info);
        auto area = ScrollController::createWithScrollInfo(info);
        scene->addChild(area.get());
        owner->areas.push_back(area);
        return area;
    }

    /// Runs the gesture in 1/60 s ticks; touch samples arrive every tick, frames at the test's rate. After every
    /// 1/30 s the content's position is recorded.
    std::vector<Vec2> play(int ticks, const std::function<void(int tick)>& touchAt)
    {
        std::vector<Vec2> positions;
        const int ticksPerFrame = 60 / framesPerSecond;
        for (int tick = 1; tick <= ticks; ++tick) {
            now += 1.0 / 60.0;
            if (touchAt)
                touchAt(tick);
            if (tick % ticksPerFrame == 0)
                engine::Director::instance().stepFrames(1);
            if (tick % 2 == 0)
                positions.push_back(content->getPosition());
        }
        return positions;
    }

    /// A finger from (500, 100) moving `step` points a tick along x for `moves` ticks, then lifting.
    std::function<void(int)> swipe(float step, int moves)
    {
        return [step, moves](int tick) {
            engine::InputInjector& input = *engine::Director::instance().getInputInjector();
            if (tick == 1)
                input.touchBegan(1, Vec2(500, 100));
            else if (tick <= moves + 1)
                input.touchMoved(1, Vec2(500 + step * (tick - 1), 100));
            else if (tick == moves + 2)
                input.touchEnded(1, Vec2(500 + step * moves, 100));
        };
    }

    std::unique_ptr<ScrollOwner> owner;
    std::shared_ptr<engine::Node> content;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(FrameRates, ScrollTest, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

TEST_P(ScrollTest, DragFollowsTheFingerAtTheSamePositionsAtEitherFrameRate)
{
    makeArea();
    // 11 points a tick to the left for 0.5 s; the finger stays down.
    const std::vector<Vec2> positions = play(31, [](int tick) {
        engine::InputInjector& input = *engine::Director::instance().getInputInjector();
        if (tick == 1)
            input.touchBegan(1, Vec2(500, 100));
        else
            input.touchMoved(1, Vec2(500 - 11.0f * (tick - 1), 100));
    });
    // Nothing moves until the finger is 20 points from its start (two steps); then the content follows the
    // finger step for step, at 30 frames a second one doubled step a frame.
    EXPECT_EQ(positions[0], Vec2(0, 0));
    EXPECT_NEAR(positions.back().x, -11.0f * 28, 0.05f);
    // Sampled every 1/30 s (tick 2i + 2): both rates give the finger's travel since its second sample.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int tick = 2 * static_cast<int>(i) + 2;
        EXPECT_NEAR(positions[i].x, -11.0f * std::max(0, tick - 2), 0.05f) << "the same position at " << i << "/30 s";
    }
}

TEST_P(ScrollTest, SmallMovesNeverScrollAndAStillFingerStopsPushing)
{
    auto area = makeArea();
    play(9, swipe(-1.5f, 8)); // 12 points in all
    EXPECT_EQ(content->getPositionX(), 0.0f) << "taps on cells stay taps";
    engine::Director::instance().getInputInjector()->touchEnded(1, Vec2(488, 100));
    EXPECT_FLOAT_EQ(area->speed.x, -2.25f) << "the release still glides with half the last three steps";

    engine::InputInjector& input = *engine::Director::instance().getInputInjector();
    area->scrollToPosition(Vec2(-200, 0));
    input.touchBegan(2, Vec2(500, 100));
    now += 1.0 / framesPerSecond;
    input.touchMoved(2, Vec2(450, 100));
    engine::Director::instance().stepFrames(1);
    EXPECT_LT(content->getPositionX(), -200.0f);
    frames(2); // past 30 ms without a move
    const float afterMove = content->getPositionX();
    frames(6);
    EXPECT_EQ(content->getPositionX(), afterMove);
    input.touchEnded(2, Vec2(450, 100));
}

TEST_P(ScrollTest, FlingSpeedIsClampedAndGlidesOutWithFriction)
{
    auto area = makeArea();
    area->scrollToPosition(Vec2(-800, 0));
    // 300 points over the last three samples: a speed of 50, not 150.
    play(5, swipe(-100.0f, 3));
    EXPECT_FALSE(area->hasTouchPoint());
    const float released = content->getPositionX();
    frames(600);
    EXPECT_NEAR(area->speed.x, 0.0f, 0.01f);
    // Glide runs per frame: after the same number of frames both rates come to rest at the same place,
    // 50 x (0.95 + 0.95^2 + ...) ~ 950 points further on, stopped by the hard margin 100 points past the end.
    EXPECT_LE(content->getPositionX(), released);
    EXPECT_EQ(content->getPositionX(), -1200.0f) << "returned to the right end after the bounce";
}

TEST_P(ScrollTest, ReleaseSpeedIsHalfTheLastThreeStepsAndClamped)
{
    const struct {
        float step;
        float speed;
    } cases[] = {{-100.0f, -50.0f}, {-20.0f, -30.0f}, {40.0f, 50.0f}};
    for (const auto& c : cases) {
        owner->areas.clear();
        content->setPosition(Vec2(-800, 0));
        auto area = makeArea();
        area->scrollToPosition(Vec2(-800, 0));
        // Lift without a frame between the last sample and the release.
        engine::InputInjector& input = *engine::Director::instance().getInputInjector();
        input.touchBegan(1, Vec2(500, 100));
        for (int i = 1; i <= 4; ++i) {
            now += 1.0 / 60;
            input.touchMoved(1, Vec2(500 + c.step * i, 100));
        }
        input.touchEnded(1, Vec2(500 + c.step * 4, 100));
        EXPECT_FLOAT_EQ(area->speed.x, c.speed) << c.step;
        scene->removeChild(area.get());
    }
}

TEST_P(ScrollTest, ContentPastAnEndIsRubberBandedAndTweensBack)
{
    auto area = makeArea([](ScrollInfo& info) { info.contentSize = engine::Size(300, 300); });
    EXPECT_EQ(area->scrollRange, Vec2(0, 0));
    // Dragged right past the left end: after the first step every step is cut to a tenth.
    play(20, swipe(10.0f, 12));
    const float released = content->getPositionX();
    EXPECT_GT(released, 0.0f);
    EXPECT_LT(released, 30.0f);
    seconds(1.0);
    EXPECT_EQ(content->getPosition(), Vec2(0, 0)) << "back at the start";
    EXPECT_FALSE(area->tweening);
}

TEST_P(ScrollTest, DraggingAgainStopsAReturnTween)
{
    auto area = makeArea();
    content->setPosition(Vec2(60, 0));
    area->tweenToDefaultLeftPosition();
    frames(2);
    ASSERT_NE(content->getActionByTag(uitags::kScrollTween), nullptr);
    engine::Director::instance().getInputInjector()->touchBegan(1, Vec2(500, 100));
    EXPECT_EQ(content->getActionByTag(uitags::kScrollTween), nullptr);
    EXPECT_FALSE(area->tweening);
    const Vec2 held = content->getPosition();
    frames(3);
    EXPECT_EQ(content->getPosition(), held);
    engine::Director::instance().getInputInjector()->touchEnded(1, Vec2(500, 100));
}

TEST_P(ScrollTest, SnapsToTheGridAnchoredAtZero)
{
    auto area = makeArea([](ScrollInfo& info) {
        info.snapping = true;
        info.snapDistance = 120;
    });
    content->setPosition(Vec2(-250, 0));
    area->speed = Vec2(-2, 0);
    frames(1);
    EXPECT_TRUE(area->tweening);
    seconds(0.5);
    EXPECT_EQ(content->getPosition(), Vec2(-240, 0));
    area->tweenToSnapPosition(-3);
    seconds(0.5);
    EXPECT_EQ(content->getPosition(), Vec2(-360, 0));
    area->scrollToSnapPosition(-20);
    EXPECT_EQ(content->getPosition(), Vec2(-1200, 0)) << "x is clamped into the range";

    // Without a grid step nothing snaps and nothing divides by zero.
    auto gridless = makeArea([](ScrollInfo& info) { info.snapping = true; });
    gridless->tweenToClosestSnappingPosition();
    EXPECT_FALSE(gridless->tweening);
}

TEST_P(ScrollTest, VerticalScrollToOutsideTheRangeReturnsToTheNearestEnd)
{
    auto area = makeArea([](ScrollInfo& info) {
        info.horizontal = false;
        info.vertical = true;
        info.contentSize = engine::Size(400, 900);
    });
    area->scrollToPosition(Vec2(0, 700));
    EXPECT_EQ(content->getPosition(), Vec2(0, 700)) << "y is not clamped";
    frames(1);
    EXPECT_TRUE(area->tweening);
    seconds(0.5);
    EXPECT_EQ(content->getPosition(), Vec2(0, 600));
    area->scrollToPosition(Vec2(0, -500));
    frames(1);
    EXPECT_EQ(content->getPositionY(), -100.0f) << "the hard margin";
}

TEST_P(ScrollTest, CentresSmallContentOnEachAxisAlone)
{
    auto area = makeArea([](ScrollInfo& info) {
        info.centreSmallContent = true;
        info.defaultPosition = Vec2(10, 20);
        info.contentSize = engine::Size(301, 500);
    });
    EXPECT_EQ(area->defaultPosition, Vec2(60, 20));
    area->updateContentSize(engine::Size(1000, 101));
    EXPECT_EQ(area->defaultPosition, Vec2(10, -80));
    EXPECT_EQ(area->scrollRange, Vec2(600, 0));
}

TEST_P(ScrollTest, LoopingListRecyclesOneRowStepPerFrame)
{
    auto area = makeArea([](ScrollInfo& info) {
        info.cellSize = 100;
        info.cellsPerStep = 1;
    });
    std::vector<std::shared_ptr<engine::Sprite>> ring;
    std::vector<int> filled;
    for (int i = 0; i < 6; ++i) {
        ring.push_back(qv_adopt(engine::Sprite::create()));
        content->addChild(ring.back().get());
        area->addScrollCell(ring.back().get());
    }
    area->cellCallback = [&filled](engine::Ref* cell) {
        auto* sprite = static_cast<engine::Sprite*>(cell);
        sprite->setPositionX(sprite->getTag() * 100.0f); // the screen places each cell from its index
        filled.push_back(sprite->getTag());
    };
    area->updateFirst(-1);
    EXPECT_EQ(filled, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    filled.clear();

    // A 250-point jump recycles one row; the rest waits for the next movement.
    area->scrollToPosition(Vec2(-250, 0));
    frames(2);
    EXPECT_EQ(filled, (std::vector<int>{5}));
    area->scrollToPosition(Vec2(-260, 0));
    frames(1);
    EXPECT_EQ(filled, (std::vector<int>{5, 6}));
    std::vector<int> tags;
    for (const auto& cell : ring)
        tags.push_back(cell->getTag());
    EXPECT_EQ(tags, (std::vector<int>{5, 6, 1, 2, 3, 4}));

    filled.clear();
    area->scrollToPosition(Vec2(-100, 0));
    frames(2);
    EXPECT_EQ(filled, (std::vector<int>{0})) << "moving back, the front gains the lower index";

    // The same list driven by a drag, at either frame rate.
    area->updateFirst(-1);
    filled.clear();
    play(40, swipe(-10.0f, 35));
    for (const auto& cell : ring)
        EXPECT_NEAR(cell->getPositionX() + content->getPositionX(), 0.0f, 600.0f) << "every cell stays near the view";
}

TEST_P(ScrollTest, AnAreaThatGoesAwayTakesItsTweenOffTheContent)
{
    // The content belongs to the screen and may outlive the area that moves it.
    auto area = makeArea();
    content->setPosition(Vec2(60, 0));
    area->tweenToDefaultLeftPosition();
    frames(2);
    ASSERT_NE(content->getActionByTag(uitags::kScrollTween), nullptr);
    owner->areas.clear();
    area->removeFromParent();
    area.reset();
    EXPECT_EQ(content->getActionByTag(uitags::kScrollTween), nullptr);
    frames(30);
}
