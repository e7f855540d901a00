/*
 * Checks a background assembled from nine numbered pieces around an inner rectangle, in rows from
 * the top left. The tests build one with box() and compare the position, anchor and scale of its
 * pieces after a resize, a progress change or an opacity tween. A gradient can stand in for the
 * lower rows, and absent frames leave null pieces that later calls have to tolerate. The tween
 * test also needs the background in the scene, where stepped time drives its actions.
 */
#include "module/ui/ScalableBgSprite.h"

#include "module/ui/UiTags.h"
#include "UiFixture.h"

namespace {

using engine::Vec2;

class ScalableBgSpriteTest : public UiTest { };

std::shared_ptr<ScalableBgSprite> box(float w, float h, float corner, const std::string& gradient = "", float inset = 0)
{
    return ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "popup_box_color", w, h, corner, gradient,
                                                       inset);
}

} // namespace

TEST_F(ScalableBgSpriteTest, PiecesSitOnTheInnerRectangleAndStretchByTheCorner)
{
    // A corner of 10 leaves an inner rectangle of 80 x 40 centred on the origin, so its edges lie
    // at x = -40 and 40 and y = -20 and 20. Each outer piece is anchored on the side facing the
    // centre and extends outwards. The stretch is the inner size over the corner: 80 / 10 = 8 and
    // 40 / 10 = 4.
    auto background = box(100, 60, 10);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->getAnchorPoint(), Vec2(0, 0));
    const struct {
        int piece;
        Vec2 position, anchor;
        float scaleX, scaleY;
    } expected[] = {
        {1, {-40, 20}, {1, 0}, 1, 1},   {2, {0, 20}, {0.5f, 0}, 8, 1},   {3, {40, 20}, {0, 0}, 1, 1},
        {4, {-40, 0}, {1, 0.5f}, 1, 4}, {5, {0, 0}, {0.5f, 0.5f}, 8, 4}, {6, {40, 0}, {0, 0.5f}, 1, 4},
        {7, {-40, -20}, {1, 1}, 1, 1},  {8, {0, -20}, {0.5f, 1}, 8, 1},  {9, {40, -20}, {0, 1}, 1, 1},
    };
    for (const auto& e : expected) {
        engine::Sprite* piece = background->piece(e.piece);
        ASSERT_NE(piece, nullptr) << e.piece;
        EXPECT_EQ(piece->getPosition(), e.position) << e.piece;
        EXPECT_EQ(piece->getAnchorPoint(), e.anchor) << e.piece;
        EXPECT_FLOAT_EQ(piece->getScaleX(), e.scaleX) << e.piece;
        EXPECT_FLOAT_EQ(piece->getScaleY(), e.scaleY) << e.piece;
    }
}

TEST_F(ScalableBgSpriteTest, SizesAreRoundedAndMadeEven)
{
    // The width is rounded to a whole number and an odd result goes up by one, so half of it is
    // whole too. For example 100.5 becomes 101, then 102, and the corner sits at 102 / 2 - 10 =
    // 41, while 99 becomes 100 and gives 40.
    const struct {
        float width, cornerX;
    } cases[] = {{101, 41}, {100.4f, 40}, {100.5f, 41}, {99, 40}};
    for (const auto& c : cases) {
        auto background = box(100, 60, 10);
        background->updateDimensionsWithWidth(c.width, 60);
        EXPECT_EQ(background->piece(3)->getPositionX(), c.cornerX) << c.width;
        EXPECT_EQ(background->piece(1)->getPositionX(), -c.cornerX) << c.width;
    }
}

TEST_F(ScalableBgSpriteTest, AGradientReplacesTheLowerSevenPieces)
{
    auto withGradient = box(100, 60, 10, "popup_box_gradient.png", 4);
    for (int n = 1; n <= 3; ++n)
        EXPECT_NE(withGradient->piece(n), nullptr);
    for (int n = 4; n <= 9; ++n)
        EXPECT_EQ(withGradient->piece(n), nullptr);
    ASSERT_NE(withGradient->gradient(), nullptr);
    // The inset of 4 applies on both sides: the left edge is -50 + 4 = -46 and the width is 100 -
    // 2 x 4 = 92. It starts at y = 20, the top of the inner rectangle.
    EXPECT_EQ(withGradient->gradient()->getPosition(), Vec2(-46, 20));
    EXPECT_FLOAT_EQ(withGradient->gradient()->getScaleX(), 92.0f / 64.0f) << "placeholder frames are 64 wide";

    engine::PlaceholderAssets::instance().setEnabled(false);
    auto missing = box(100, 60, 10, "popup_box_gradient.png", 4);
    ASSERT_TRUE(missing) << "missing frames leave gaps, not a failure";
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(missing->piece(n), nullptr);
    EXPECT_EQ(missing->gradient(), nullptr);
    // With no pieces at all, these calls must do nothing rather than dereference null, and a
    // position asked of an absent piece is zero.
    missing->updateOpacity(0.5f);
    missing->tintToColor(engine::Color3B(1, 2, 3));
    missing->updateWidthAsProgressBarWithRatio(0.5f);
    EXPECT_EQ(missing->getPositionFrom(4), Vec2(0, 0));
}

TEST_F(ScalableBgSpriteTest, ProgressBarFillsFromTheLeft)
{
    // F is the filled length, 200 x ratio, with the ratio held between 0 and 1. The left cap grows
    // first: F = 4 gives 4 / 10 = 0.4 across and 0.7 + 0.3 x 0.4 = 0.82 in height. Then the middle
    // takes (100 - 10) / 10 = 9 at half, and (200 - 20) / 10 = 18 when full, when the right cap
    // shows.
    const struct {
        float ratio, left, leftY, middle, right;
    } cases[] = {
        {0.0f, 0, 0.7f, 0, 0}, {-0.5f, 0, 0.7f, 0, 0}, {0.02f, 0.4f, 0.82f, 0, 0}, // F = 4
        {0.5f, 1, 1, 9, 0}, // F = 100
        {1.0f, 1, 1, 18, 1},   {1.5f, 1, 1, 18, 1},
    };
    for (const auto& c : cases) {
        auto bar = box(200, 40, 10);
        bar->updateWidthAsProgressBarWithRatio(c.ratio);
        for (int n : {1, 7}) {
            EXPECT_FLOAT_EQ(bar->piece(n)->getScaleX(), c.left) << c.ratio;
            EXPECT_FLOAT_EQ(bar->piece(n)->getScaleY(), c.leftY) << c.ratio;
        }
        EXPECT_FLOAT_EQ(bar->piece(4)->getScaleX(), c.left);
        for (int n : {2, 5, 8}) {
            EXPECT_FLOAT_EQ(bar->piece(n)->getScaleX(), c.middle) << c.ratio;
            // The middle pieces are anchored by their left edge at -100 + 10 = -90, so they grow
            // to the right instead of from their centre.
            EXPECT_EQ(bar->piece(n)->getAnchorPoint().x, 0.0f);
            EXPECT_EQ(bar->piece(n)->getPositionX(), -90.0f);
        }
        for (int n : {3, 6, 9})
            EXPECT_FLOAT_EQ(bar->piece(n)->getScaleX(), c.right) << c.ratio;
        // A narrowed cap shifts left to keep its outer edge at -100. At scale 0.4 it is 4 wide and
        // its right edge sits at -90 - 0.6 x 10 = -96.
        EXPECT_FLOAT_EQ(bar->piece(1)->getPositionX(), -90.0f - (1.0f - c.left) * 10.0f) << c.ratio;
    }
}

TEST_F(ScalableBgSpriteTest, OpacityTweensAfterItsDelayAndANewTweenReplacesIt)
{
    auto background = box(100, 60, 10);
    scene->addChild(background.get());
    background->updateOpacity(1.0f);
    // The arguments after the target are the duration and then the delay. At 0.2 s the delay of
    // 0.25 s still holds; at 0.5 s the fade is halfway, near 127, with some slack for frame steps.
    background->updateOpacity(0.0f, 0.5f, 0.25f);
    seconds(0.2);
    EXPECT_EQ(background->piece(5)->getOpacity(), 255);
    seconds(0.3);
    EXPECT_NEAR(background->piece(5)->getOpacity(), 127, 6);
    // Had the first fade kept running, it would have pulled the opacity down to about 25 by the
    // next check.
    background->updateOpacity(1.0f, 0.1f, 0.0f);
    seconds(0.2);
    EXPECT_EQ(background->piece(5)->getOpacity(), 255);
    EXPECT_EQ(background->getActionByTag(uitags::kBackgroundOpacityTween), nullptr);
    background->tintToColor(engine::Color3B(10, 20, 30));
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(background->piece(n)->getColor(), engine::Color3B(10, 20, 30));
}
