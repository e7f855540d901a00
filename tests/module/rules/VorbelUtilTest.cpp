// The small UI and math helpers: random whole numbers, tints, label fitting, rotations and shuffles.

#include "tests/support/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "module/data/PlayerDataRandom.h"
#include "module/util/VorbelMathUtil.h"
#include "module/ui/VorbelUtil.h"

namespace {

// Compares the math and UI helpers with results worked out by hand. Random helpers are made
// repeatable through srand48, or for the shuffle through a replaceable source, so exact sequences
// and shares can be checked. That generator state is shared by the process, so a test that
// compares draws seeds it right before them. The label and node tests retain what they create and
// release it at the end.
DATA_TEST(VorbelMathUtilTest, RandomNumberFromCoversBothEndsOnly)
{
    srand48(7);
    EXPECT_EQ(VorbelMathUtil::randomNumberFrom(4, 4), 4.0f);
    bool sawLow = false;
    bool sawHigh = false;
    // Four values are possible, so 2000 draws missing one of the ends is practically out of the
    // question.
    for (int i = 0; i < 2000; ++i) {
        const float value = VorbelMathUtil::randomNumberFrom(2, 5);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 5.0f);
        // Cutting off the fraction must change nothing: the result is a float that holds a whole
        // number.
        ASSERT_EQ(value, static_cast<float>(static_cast<int>(value)));
        sawLow |= value == 2.0f;
        sawHigh |= value == 5.0f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    for (int i = 0; i < 200; ++i) {
        const float value = VorbelMathUtil::randomFloatFrom(1.5f, 2.5f);
        ASSERT_GE(value, 1.5f);
        // Unlike the whole-number draw, the upper end is excluded here.
        ASSERT_LT(value, 2.5f);
    }
}

DATA_TEST(VorbelMathUtilTest, PlayerDataWholeNumberIsTheSameDraw)
{
    // The one-time seeding must be over before srand48(99); if it came with the first wholeNumber
    // call, it would replace the seed and the two sequences would differ.
    PlayerDataRandom::seedOnce();
    // A negative start and a range of one value are included. A helper that skipped the draw for
    // {7, 7} while the other made it would shift every later value.
    const std::pair<int, int> ranges[] = {{0, 3}, {1, 3}, {4, 6}, {-2, 2}, {7, 7}};
    srand48(99);
    std::vector<int32_t> rules;
    for (int i = 0; i < 50; ++i)
        for (const auto& [a, b] : ranges)
            rules.push_back(PlayerDataRandom::wholeNumber(a, b));
    // The same seed and the same order of ranges replay the 250 draws, so k must advance once per
    // call.
    srand48(99);
    for (int i = 0, k = 0; i < 50; ++i)
        for (const auto& [a, b] : ranges)
            ASSERT_EQ(rules[static_cast<std::size_t>(k++)], static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(a, b)));
}

DATA_TEST(VorbelMathUtilTest, BezierAndCentredRect)
{
    EXPECT_FLOAT_EQ(VorbelMathUtil::bezierValAt(1, 5, 7, 3, 0), 1);
    EXPECT_FLOAT_EQ(VorbelMathUtil::bezierValAt(1, 5, 7, 3, 1), 3);
    // The last argument is the position along the curve. Halfway the weights are 1/8, 3/8, 3/8 and
    // 1/8, so 0, 0, 1, 1 gives 0.5.
    EXPECT_FLOAT_EQ(VorbelMathUtil::bezierValAt(0, 0, 1, 1, 0.5f), 0.5f);
    const engine::Rect rect = VorbelMathUtil::centeredRectFromWidth(40, 10);
    EXPECT_FLOAT_EQ(rect.origin.x, -20);
    EXPECT_FLOAT_EQ(rect.origin.y, -5);
    EXPECT_FLOAT_EQ(rect.size.width, 40);
}

DATA_TEST(VorbelMathUtilTest, RandomObjectPicksEveryElementOfSeveral)
{
    const std::vector<std::shared_ptr<int>> none;
    // An empty list gives null rather than an index into nothing.
    EXPECT_EQ(VorbelMathUtil::randomObjectFromArray(none), nullptr);
    const std::vector<std::shared_ptr<int>> one{std::make_shared<int>(9)};
    EXPECT_EQ(VorbelMathUtil::randomObjectFromArray(one), one[0]);
    const std::vector<std::shared_ptr<int>> three{std::make_shared<int>(0), std::make_shared<int>(1),
                                                  std::make_shared<int>(2)};
    // floor(n x u): each of the three about a third of the time, the last among them.
    srand48(3);
    std::vector<int> picks(3, 0);
    for (int i = 0; i < 3000; ++i)
        ++picks[static_cast<std::size_t>(*VorbelMathUtil::randomObjectFromArray(three))];
    // 1000 picks each are expected with a deviation of about 26, so the band of 150 either way
    // leaves ample room yet catches an element that is left out or favoured.
    for (int count : picks) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    // The same draw through lrand48Unit gives the index by hand.
    srand48(11);
    const double u = VorbelMathUtil::lrand48Unit();
    srand48(11);
    // A u of 0.7 would give 2.1 and so index 2.
    EXPECT_EQ(*VorbelMathUtil::randomObjectFromArray(three), static_cast<int>(3.0 * u));
}

DATA_TEST(VorbelMathUtilTest, ShuffleFollowsTheFixedSourceAndKeepsEveryElement)
{
    std::vector<std::shared_ptr<int>> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(std::make_shared<int>(i));
    // Always 0: each pass swaps every position with the first, a rotation by one per pass.
    VorbelMathUtil::setArc4randomSource([] { return 0u; });
    VorbelMathUtil::shuffleArray(items);
    // The source is set through a static call and would outlast this test, so the fixed one is
    // taken away right after the shuffle.
    VorbelMathUtil::setArc4randomSource(nullptr);
    std::vector<int> order;
    for (const auto& item : items)
        order.push_back(*item);
    // A net rotation by one. Swapping with the first from the last position down goes 4 1 2 3 0,
    // then 3 1 2 4 0, then 2 1 3 4 0, then 1 2 3 4 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0}));
    std::vector<std::shared_ptr<int>> empty;
    VorbelMathUtil::shuffleArray(empty);
    EXPECT_TRUE(empty.empty());
}

DATA_TEST(VorbelUtilTest, TintColours)
{
    const engine::Color3B base(125, 154, 158);
    const engine::Color3B white = VorbelUtil::colorForTintingColor(base, base);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
    const engine::Color3B wanted(10, 20, 30);
    const engine::Color3B same = VorbelUtil::colorForTintingColor(engine::Color3B(255, 255, 255), wanted);
    EXPECT_EQ(same.r, 10);
    EXPECT_EQ(same.g, 20);
    EXPECT_EQ(same.b, 30);
    // Brighter than the artwork cannot be tinted: full brightness, not a wrapped byte; a black base too.
    const engine::Color3B capped = VorbelUtil::colorForTintingColor(engine::Color3B(100, 0, 50), engine::Color3B(200, 9, 25));
    // Per channel the tint is wanted x 255 / base: 200 over 100 gives 510, held at 255; a base of
    // 0 gives 255 without dividing; 25 over 50 gives 127.5, cut to 127.
    EXPECT_EQ(capped.r, 255);
    EXPECT_EQ(capped.g, 255);
    EXPECT_EQ(capped.b, 127);
    EXPECT_EQ(VorbelUtil::colorWithByte(77).g, 77);
}

DATA_TEST(VorbelUtilTest, ScaleLabelStepsDownUntilItFits)
{
    engine::Label* label = engine::Label::createWithSystemFont("A label to fit", "Arial", 20);
    ASSERT_TRUE(label);
    label->retain();
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 1.0f);
    // The first step of 0.02 at or below the maximum's share of the width.
    EXPECT_NEAR(VorbelUtil::scaleLabel(label, width * 0.661f, 1), 0.66f, 1e-4);
    // Stepping from 1 by 0.02 passes 0.68, which is above 0.661, and stops at 0.66. The value
    // returned is also set on the label.
    EXPECT_NEAR(label->getScale(), 0.66f, 1e-4);
    // The maximum is far too wide to force a step, so this shows the floor: a start scale of 0.01
    // is raised to 0.05.
    EXPECT_NEAR(VorbelUtil::scaleLabel(label, width * 4, 0.01f), 0.05f, 1e-6);
    // A maximum below 1 counts as 1; the loop still ends.
    EXPECT_LE(VorbelUtil::scaleLabel(label, 0, 1), 1.0f / width + 0.02f);

    engine::Label* other = engine::Label::createWithSystemFont("A label to fit", "Arial", 20);
    other->retain();
    // Both labels share one scale, measured on their joined width, here twice the single one: the
    // first step at or below 0.521 is 0.52.
    EXPECT_NEAR(VorbelUtil::scaleLabels(label, other, width * 2 * 0.521f, 1), 0.52f, 1e-4);
    EXPECT_NEAR(other->getScale(), 0.52f, 1e-4);
    // With no second label the start scale comes back as it was given.
    EXPECT_FLOAT_EQ(VorbelUtil::scaleLabels(label, nullptr, 10, 0.8f), 0.8f);
    label->release();
    other->release();
}

DATA_TEST(VorbelUtilTest, RotationsRoundTripThroughARotatedNode)
{
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->setRotation(30);
    // The position must have no effect on the angles; an offset leaking into the conversion would
    // show here.
    parent->setPosition(50, 20);
    // The parent's 30 degrees are added on the way to world space, 10 + 30 = 40, and taken off on
    // the way back.
    EXPECT_NEAR(VorbelUtil::convertRotationToWorldSpace(10, parent), 40, 1e-3);
    EXPECT_NEAR(VorbelUtil::convertRotationToNodeSpace(40, parent), 10, 1e-3);
    parent->release();
}

} // namespace
