/*
 * Checks the price and build buttons and the plate behind numbers by switching them between states
 * and reading back what is visible and where it sits. Visibility is judged with shown(), since a
 * part can be hidden through a parent such as innerNode while its own flag stays on. States are
 * entered one after another on the same button, so a part left over from the state before makes a
 * check fail. Layout checks use tables of worked numbers, and just the loader's spin needs frames
 * to pass.
 */
#include "module/ui/BuyButton.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/NumberBackground.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/TextContainer.h"
#include "UiFixture.h"

namespace {

using engine::Vec2;

// The empty subclass keeps these tests under a suite name of their own.
class PriceButtonsTest : public UiTest { };

/// Visible itself and through every ancestor up to the button.
bool shown(const engine::Node* node, const engine::Node* root)
{
    // Stops at root without looking at root's own flag, so a hidden button does not make its parts
    // count as hidden.
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    // Running out of parents leaves node null, so a null part or one that is not under root counts
    // as not shown.
    return node == root;
}

} // namespace

TEST_F(PriceButtonsTest, PriceSitsAtTheLooksOffsetFittedIntoItsWidth)
{
    // An anchor x of 1 pins the price's right edge, so longer numbers grow to the left; look 71
    // centres it with 0.5. The scale column is an upper limit, not the exact scale.
    const struct {
        ButtonGraphicTypes look;
        int currency;
        float scale, maxWidth;
        Vec2 at, anchor;
    } cases[] = {
        {59, 0, 0.75f, 142, {50, 0}, {1, 0.4f}}, {71, 2, 0.5f, 154, {0, 0}, {0.5f, 0.4f}},
        {171, 1, 0.65f, 96, {0, 10}, {1, 0.4f}}, {200, 1, 0.65f, 96, {0, 10}, {1, 0.4f}},
        {61, 1, 0.5f, 84, {25, 0}, {1, 0.4f}},   {174, -1, 0.5f, 100, {23, 0}, {1, 0.4f}},
        {92, 1, 0.5f, 22, {-6, 0}, {1, 0.4f}},
    };
    for (const auto& c : cases) {
        auto button = BuyButton::createWithBuyButtonType(c.look, 1234);
        // Stops here when the label is absent, because the checks below read through it.
        ASSERT_TRUE(button && button->priceLabel) << c.look;
        EXPECT_EQ(button->currencyKind, c.currency) << c.look;
        EXPECT_EQ(button->priceLabel->getString(), "1234");
        EXPECT_EQ(button->priceLabel->getPosition(), c.at) << c.look;
        EXPECT_EQ(button->priceLabel->getAnchorPoint(), c.anchor) << c.look;
        EXPECT_FLOAT_EQ(button->labelMaxWidth, c.maxWidth) << c.look;
        // The drawn width is the content width times the scale, and the 0.001 allows for float
        // rounding. Together with the next check, the price may be shrunk to fit but is never
        // enlarged beyond the look's scale.
        EXPECT_LE(button->priceLabel->getContentSize().width * button->priceLabel->getScale(), c.maxWidth + 0.001f);
        EXPECT_LE(button->priceLabel->getScale(), c.scale);
        EXPECT_TRUE(button->purchaseSound);
        EXPECT_FALSE(button->busy);
    }
    auto coins = BuyButton::createWithBuyButtonType(59, 1234);
    EXPECT_EQ(coins->icon->getDrawName(), "cash_amount_icon_currency.png");
    EXPECT_EQ(coins->icon->getPosition(), Vec2(74, 0));
}

TEST_F(PriceButtonsTest, EachStateShowsItsOwnParts)
{
    // The order of the calls below matters: each state is entered straight from the one before,
    // with no reset in between.
    auto button = BuyButton::createWithBuyButtonType(61, 50);
    scene->addChild(button.get());
    const engine::Node* root = button.get();
    EXPECT_TRUE(shown(button->priceLabel.get(), root));
    EXPECT_TRUE(shown(button->icon.get(), root));

    button->updateAsFreeWithText("FREE");
    EXPECT_TRUE(button->isFree);
    EXPECT_TRUE(shown(button->freeLabel.get(), root));
    EXPECT_FALSE(shown(button->priceLabel.get(), root));
    EXPECT_FALSE(shown(button->icon.get(), root)) << "no currency icon when free";
    // 0 must not end the free state, while any real price, such as the 77 below, does and brings
    // the icon back.
    button->updatePrice(0);
    EXPECT_TRUE(button->isFree) << "a price of 0 keeps a free button free";
    button->updatePrice(77);
    EXPECT_FALSE(button->isFree);
    EXPECT_EQ(button->priceLabel->getString(), "77");
    EXPECT_TRUE(shown(button->icon.get(), root));

    // A ready-made price text has a label of its own, so the number label has to give way to it.
    button->updatePriceString("1.99 $");
    EXPECT_TRUE(shown(button->priceTextLabel.get(), root));
    EXPECT_FALSE(shown(button->priceLabel.get(), root));
    EXPECT_EQ(button->priceTextLabel->getString(), "1.99 $");

    button->showLoader();
    EXPECT_TRUE(button->busy);
    EXPECT_TRUE(shown(button->loaderIcon.get(), root));
    // The price parts are hidden together through innerNode, which lets hideLoader bring back the
    // same content without setting it again.
    EXPECT_FALSE(shown(button->innerNode.get(), root));
    const float before = button->loaderIcon->getRotation();
    // 15 frames at 60 a second are a quarter of a second, so a quarter turn: 90 degrees. The
    // rotation is compared with its starting value, as that need not be 0.
    frames(15);
    EXPECT_NEAR(button->loaderIcon->getRotation() - before, 90.0f, 1.0f) << "a turn a second";
    button->hideLoader();
    EXPECT_FALSE(button->busy);
    EXPECT_TRUE(shown(button->innerNode.get(), root));
    EXPECT_FALSE(shown(button->loaderIcon.get(), root));

    button->updateToUnlockedAtLevel(12);
    // The locked state also counts as busy, although no loader is running.
    EXPECT_TRUE(button->busy);
    EXPECT_FALSE(shown(button->innerNode.get(), root));
    EXPECT_TRUE(shown(button->unlockPlate.get(), root));
    EXPECT_TRUE(shown(button->lockIcon.get(), root));
    EXPECT_EQ(button->lockIcon->getPosition(), Vec2(64, 4));
    EXPECT_EQ(button->unlockText->text(), "Level 12");

    button->updateToMaxLevel();
    EXPECT_TRUE(shown(button->maxLevelText.get(), root));
    EXPECT_EQ(button->maxLevelText->text(), "Max level");
    button->updateToMachineRunning();
    EXPECT_TRUE(shown(button->runningLabel.get(), root));
    EXPECT_EQ(button->runningLabel->getString(), "");

    // Setting a price is the way back from the special states: it clears busy and hides the parts
    // that the three states above brought in.
    button->updatePrice(5);
    EXPECT_FALSE(button->busy);
    // The casts give the list one element type; the members point to different classes, and a
    // braced list in a for loop cannot be deduced from mixed types.
    for (const engine::Node* hidden : {static_cast<const engine::Node*>(button->maxLevelText.get()),
                                       static_cast<const engine::Node*>(button->unlockPlate.get()),
                                       static_cast<const engine::Node*>(button->runningLabel.get()),
                                       static_cast<const engine::Node*>(button->lockIcon.get())})
        EXPECT_FALSE(shown(hidden, root));
    EXPECT_TRUE(shown(button->innerNode.get(), root));
}

TEST_F(PriceButtonsTest, DisablingDimsThePriceInAnyState)
{
    auto button = BuyButton::createWithBuyButtonType(59, 10);
    button->showDisabledState();
    // Dimmed to about half of 255; enabling must bring back the full value, not a multiple of the
    // dimmed one.
    EXPECT_EQ(button->priceLabel->getOpacity(), 127);
    EXPECT_TRUE(shown(button->secondaryIcon.get(), button.get()));
    button->showEnabledState();
    EXPECT_EQ(button->priceLabel->getOpacity(), 255);
}

TEST_F(PriceButtonsTest, MachineBuildButtonStarRows)
{
    auto five = MachineBuildButton::createWithUpgradeButtonType(17, 5);
    ASSERT_EQ(five->goldenStars.size(), 5u);
    // Stars stand 13 apart around x = 15, to the right of the upgrade icon: 15 - 2 * 13 = -11 up
    // to 15 + 2 * 13 = 41.
    const float expected[] = {-11, 2, 15, 28, 41};
    for (int i = 0; i < 5; ++i) {
        // Golden and empty stars share their places, so hiding a golden one uncovers the empty one
        // at the same spot.
        EXPECT_EQ(five->emptyStars[i]->getPositionX(), expected[i]);
        EXPECT_EQ(five->goldenStars[i]->getPositionX(), expected[i]);
        EXPECT_FLOAT_EQ(five->goldenStars[i]->getScale(), 0.8f);
    }
    EXPECT_EQ(five->upgradeIcon->getPosition(), Vec2(-37, 0));
    five->updateMaxStarsCount(5);
    // Piece 3 sits 24 inside the body's edge, so adding 24 gives half the width: 136 / 2 = 68.
    EXPECT_EQ(five->colorBg->piece(3)->getPositionX() + 24, 135.0f / 2 + 0.5f) << "135 is laid out as 136";

    auto twelve = MachineBuildButton::createWithUpgradeButtonType(17, 5);
    twelve->updateMaxStarsCount(12);
    // Raising the maximum has to rebuild the row; the size is asserted before front() and back(),
    // which are undefined on an empty vector.
    ASSERT_EQ(twelve->goldenStars.size(), 12u);
    EXPECT_EQ(twelve->goldenStars.front()->getPositionX(), -51.0f);
    // Twelve stars close up to 12 apart: -51 + 11 * 12 = 81, still centred on 15. They are
    // narrowed across but keep their full height.
    EXPECT_EQ(twelve->goldenStars.back()->getPositionX(), 81.0f);
    EXPECT_NEAR(twelve->goldenStars[0]->getScaleX(), 0.728f, 0.001f);
    EXPECT_FLOAT_EQ(twelve->goldenStars[0]->getScaleY(), 0.8f);
    EXPECT_EQ(twelve->upgradeIcon->getPosition(), Vec2(-79, 0));
    EXPECT_EQ(twelve->colorBg->piece(3)->getPositionX() + 24, 107.0f) << "body 214 wide";

    auto three = MachineBuildButton::createWithUpgradeButtonType(18, 3);
    // Without an icon there is nothing to make room for, so the row is centred on 0: -13, 0, 13.
    EXPECT_FALSE(three->upgradeIcon);
    EXPECT_EQ(three->goldenStars[0]->getPositionX(), -13.0f);
    EXPECT_EQ(three->goldenStars[2]->getPositionX(), 13.0f);

    five->updateGoldenStarsToCount(0);
    for (const auto& star : five->goldenStars)
        EXPECT_FALSE(star->isVisible());
    // A count above the five stars present lights them all and goes no further.
    five->updateGoldenStarsToCount(9);
    for (const auto& star : five->goldenStars)
        EXPECT_TRUE(star->isVisible());
}

TEST_F(PriceButtonsTest, MachineBuildButtonPresentations)
{
    auto button = MachineBuildButton::createWithUpgradeButtonType(16, 5);
    const engine::Node* root = button.get();
    button->updateAsNotBought();
    EXPECT_TRUE(shown(button->buyText.get(), root));
    EXPECT_FALSE(shown(button->goldenStars[0].get(), root));
    EXPECT_EQ(button->buyText->text(), "Buy");
    button->updateAsUnlockedAtLevel(82);
    EXPECT_TRUE(shown(button->unlockPlate.get(), root));
    EXPECT_TRUE(shown(button->unlockText.get(), root));
    EXPECT_EQ(button->unlockText->text(), "Unlocks at level 82");
    EXPECT_FALSE(shown(button->innerNode.get(), root));
    // 82 and 83 pin the limit from both sides: the plate stays, but the text shown a moment ago
    // has to go.
    button->updateAsUnlockedAtLevel(83);
    EXPECT_TRUE(shown(button->unlockPlate.get(), root));
    EXPECT_FALSE(shown(button->unlockText.get(), root));
    button->updateAsNormal();
    EXPECT_TRUE(shown(button->goldenStars[0].get(), root));
    EXPECT_FALSE(shown(button->unlockPlate.get(), root));
}

TEST_F(PriceButtonsTest, NumberPlatesLayTheirThreePiecesOut)
{
    // Skin 0 adds its ends outside the width: 17 + 101 = 118 for the right end, 101 + 2 * 17 = 135
    // in all, and 101 / 5 = 20.2 for a 5-point slice. Centred, 101 becomes 102 so that both halves
    // are whole. Skin 4 counts its ends of 14 within the width, so 102 - 28 = 74 is left for the
    // slice, a scale of 7.4. Alignment 2 is laid out leftwards from 0.
    const struct {
        NumberBackgroundTypes skin;
        int alignment;
        float width;
        float left, right, slice, sliceScale, current;
    } cases[] = {
        {0, 0, 101, 17, 118, 17, 20.2f, 135},    {0, 1, 101, -51, 51, 0, 20.4f, 136},
        {0, 2, 101, -118, -17, -17, 20.2f, 135}, {4, 1, 101, -37, 37, 0, 7.4f, 102},
        {1, 0, 101, 17, 118, 17, 20.2f, 135},    {20, 0, 101, 17, 118, 17, 20.2f, 135},
        {4, 0, 20, 14, 14, 14, 0, 28}, // narrower than its inset ends: no slice, never mirrored
    };
    for (const auto& c : cases) {
        auto plate = NumberBackground::createWithType(c.skin, c.alignment, c.width);
        ASSERT_TRUE(plate) << c.skin;
        EXPECT_EQ(plate->leftEnd->getPositionX(), c.left) << c.skin << "/" << c.alignment;
        EXPECT_EQ(plate->rightEnd->getPositionX(), c.right) << c.skin << "/" << c.alignment;
        EXPECT_EQ(plate->slice->getPositionX(), c.slice) << c.skin << "/" << c.alignment;
        EXPECT_FLOAT_EQ(plate->slice->getScaleX(), c.sliceScale) << c.skin << "/" << c.alignment;
        EXPECT_FLOAT_EQ(plate->currentWidth(), c.current) << c.skin << "/" << c.alignment;
        // The right end is the left picture mirrored, so its x scale has to stay at -1 whatever
        // the width.
        EXPECT_EQ(plate->rightEnd->getScaleX(), -1.0f);
        EXPECT_EQ(plate->leftEnd->getOpacity(), 102);
    }
    auto plate = NumberBackground::createWithType(0, engine::TextHAlignment::RIGHT, 10);
    // The anchor at the right edge makes the slice stretch to the left, in step with where the
    // left end goes.
    EXPECT_EQ(plate->slice->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(plate->leftEnd->getDrawName(), "number_background_border.png");
    plate->updateOpacity(0.5f);
    // 255 * 0.5 = 127.5, with the fraction dropped.
    EXPECT_EQ(plate->slice->getOpacity(), 127);
}
