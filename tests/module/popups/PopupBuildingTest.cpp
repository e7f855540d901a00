// The building helpers, the counter links, upgrade rows and stat bars.

#include "tests/module/popups/PopupFixture.h"

#include "engine/render/Sprite.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/UpgradeBlock.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/UIHintBubble.h"
#include "engine/render/Label.h"
#include "module/util/TextContainer.h"

namespace {

// Each test starts with a recording popup of type 6 that is already on the scene and fully open,
// as open waits for the opening animation. Its button list then holds just the close button, which
// the counts below build on.
class Building : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        popup = RecordingPopup::create(6, engine::Size(700, 500));
        open(popup);
    }
    std::shared_ptr<RecordingPopup> popup;
};

TEST_F(Building, RemovingAllButtonsKeepsTheCloseTheCallToActionAndThePermanentOnes)
{
    popup->createCtaButtonWithType(1);
    // The second call replaces the first button instead of adding another, so the list keeps a
    // single entry under the call-to-action id.
    popup->createCtaButtonWithType(0);
    ASSERT_TRUE(popup->ctaButton);
    EXPECT_EQ(std::count_if(popup->buttons.begin(), popup->buttons.end(),
                            [](const auto& b) { return b->buttonId == PopupController::kCtaButtonId; }),
              1);
    auto plain = popup->createButtonWithType(1, 40);
    auto kept = popup->createButtonWithType(1, 41);
    popup->addPermanentButtonId(41);
    auto price = popup->createBuybuttonWithType(60, 42, 5);

    popup->removeAllButtons();
    std::vector<int32_t> ids;
    for (const auto& button : popup->buttons)
        ids.push_back(button->buttonId);
    // The survivors keep their order of creation. Button 41 stays because its id was registered as
    // permanent; 40 and the price button 42 are dropped from the list and also detached from the
    // popup.
    EXPECT_EQ(ids, (std::vector<int32_t>{PopupController::kCloseButtonId, PopupController::kCtaButtonId, 41}));
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(price->getParent(), nullptr);
    EXPECT_EQ(kept->getParent(), popup->contentRoot.get());
}

TEST_F(Building, ButtonsAreFoundAndRemovedById)
{
    auto price = popup->createBuybuttonWithType(60, 50, 5);
    popup->createButtonWithType(1, 51);
    EXPECT_EQ(popup->buyButtonWithButtonId(50), price);
    // The lookup by id is limited to price buttons, so an ordinary button with a matching id gives
    // an empty result.
    EXPECT_FALSE(popup->buyButtonWithButtonId(51)) << "not a price button";
    EXPECT_EQ(popup->buttonDataWithId(51), popup->buttonWithId(51));
    popup->removeButtonWithId(51);
    EXPECT_FALSE(popup->buttonWithId(51));
    // An unknown id is ignored, and so is the null button added below. The final count would show
    // it if either had changed the list.
    popup->removeButtonWithId(999);
    popup->removeBuyButton(price);
    EXPECT_FALSE(popup->buttonWithId(50));
    EXPECT_EQ(price->getParent(), nullptr);
    popup->addButtonData(nullptr);
    EXPECT_EQ(popup->buttons.size(), 1u) << "only the close button";
}

TEST_F(Building, BoxesTakeTheirStyleOrTheGivenOpacity)
{
    struct Case {
        BoxedAreaTypes style;
        float opacity;
        uint8_t pieceOpacity;
    };
    // An opacity of -1 means the style's own value: 25 for style 3, and 255 for style 1 and for
    // the unknown style 77. A given opacity overrides the style and is cut to a whole number, as
    // 0.5 * 255 = 127.5 becomes 127.
    for (const Case& c : {Case{3, -1, 25}, Case{3, 0.5f, 127}, Case{1, -1, 255}, Case{77, -1, 255}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " opacity " << c.opacity);
        auto box = popup->createBoxedAreaWithType(c.style, engine::Vec2(10, 20), 100, 50, c.opacity);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getParent(), popup->backgroundNode.get());
        EXPECT_EQ(box->getPosition(), engine::Vec2(10, 20));
        ASSERT_TRUE(box->piece(1));
        EXPECT_EQ(box->piece(1)->getOpacity(), c.pieceOpacity);
    }
    auto holder = popup->createNormalBoxedAreaAtPosition(engine::Vec2(0, 0), 100, 50, -1);
    EXPECT_EQ(holder->getChildrenCount(), 3u);
}

TEST_F(Building, HintBubblesGoAtAnyTouchAndAreNotShownWhileClosing)
{
    popup->addChallengeHelpText("Tip", popup->contentRoot->convertToWorldSpace(engine::Vec2(0, 0)));
    ASSERT_EQ(popup->hintBubbles.size(), 1u);
    // The touch lands 100 above the point the bubble was made for, so the bubble goes without
    // being hit itself.
    tap(popup->contentRoot->convertToWorldSpace(engine::Vec2(0, 100)));
    EXPECT_TRUE(popup->hintBubbles.empty());

    popup->animateOut();
    popup->addLevelUpItemHintWithText("Late", engine::Vec2(0, 0));
    EXPECT_TRUE(popup->hintBubbles.empty());
}

TEST_F(Building, AFloatingTextRisesAndIsGoneAfterTwoSeconds)
{
    auto text = popup->addFloatTextWithText("+10");
    ASSERT_TRUE(text);
    seconds(1.0);
    EXPECT_GT(text->getPositionY(), 35.0f) << "eased out: most of the rise comes early";
    EXPECT_EQ(text->getParent(), popup->contentRoot.get());
    // This brings the total to 2.1 seconds, just past the text's life of two. The local pointer
    // keeps the node alive, so its missing parent can still be checked.
    seconds(1.1);
    EXPECT_EQ(text->getParent(), nullptr);
}

TEST_F(Building, CounterLinksForwardToTheRightCounterAndDoNothingUnlinked)
{
    // With no counter linked, these amounts are dropped rather than kept for later. The checks
    // after linking depend on it: cash comes to 30 - 10 = 20, not 25, and part 1 shows 6, not 9.
    popup->addDelayedCash(5);
    popup->addDelayedMachinePart(3, 1);
    EXPECT_EQ(popup->cashPosition(), engine::Vec2(0, 0));

    auto currency = CurrencyIndicator::create();
    auto parts = MachinePartsIndicator::create();
    scene->addChild(currency.get());
    scene->addChild(parts.get());
    popup->linkCurrencyIndicator(currency);
    popup->linkMachinePartsIndicator(parts);

    popup->addDelayedCash(30);
    popup->applyDelayedCash(10);
    EXPECT_EQ(currency->counters[CurrencyIndicator::kCash].delayed, 20);
    popup->addDelayedPlutonium(-4);
    popup->addDelayedPlutonium(7);
    // Nine is more than can be pending after the two additions, so the counter has to stop at 0.
    popup->applyDelayedPlutonium(9);
    EXPECT_EQ(currency->delayedPremiumAmount(), 0) << "never below 0";

    struct Case {
        int32_t partId;
        int counter;
    };
    // Part ids do not match counter numbers: 0, 2 and 3 go to counters 1, 2 and 3, while 1 and the
    // unknown 9 both go to counter 4. Taking the amount off again each time lets the last two
    // cases share that counter.
    for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{3, 3}, Case{1, 4}, Case{9, 4}}) {
        SCOPED_TRACE(testing::Message() << "part " << c.partId);
        popup->addDelayedMachinePart(6, c.partId);
        EXPECT_EQ(parts->delayedAmount(c.counter), 6);
        popup->applyDelayedMachinePart(6, c.partId);
        EXPECT_EQ(parts->delayedAmount(c.counter), 0);
    }
    EXPECT_EQ(popup->machinePart4Position(), parts->machinePart4Position());
    // Without this, the equality above would also hold if every position came back the same.
    EXPECT_NE(popup->machinePart4Position(), popup->machinePart1Position());

    popup->animateOut();
    seconds(0.2);
    // Closing clears the popup's own pointer, while the indicator itself lives on through the
    // scene and this test.
    EXPECT_FALSE(popup->currencyIndicator) << "the links go with the popup";
}

TEST_F(Building, StarRowsAreCentredAndFillUpToTheirMaximum)
{
    auto one = UpgradeProgressBar::createWithCurrentLevel(0, 1, 150);
    ASSERT_EQ(one->fullStars.size(), 1u);
    EXPECT_FLOAT_EQ(one->fullStars[0]->getPositionX(), 0);

    auto four = UpgradeProgressBar::createWithCurrentLevel(2, 4, 150);
    std::vector<float> xs;
    for (const auto& star : four->fullStars)
        xs.push_back(star->getPositionX());
    // Stars are 16 apart and centred on 0, so four of them start at -1.5 * 16 = -24. A single star
    // lands exactly on 0.
    EXPECT_EQ(xs, (std::vector<float>{-24, -8, 8, 24}));
    EXPECT_TRUE(four->fullStars[1]->isVisible());
    EXPECT_FALSE(four->fullStars[2]->isVisible());
    // The level is limited to the number of stars, so 9 is stored as 4 and lights the last one.
    // Star i shows when i is below the level, so level 2 lights indexes 0 and 1.
    four->updateCurrentLevel(9);
    EXPECT_EQ(four->currentLevel, 4);
    EXPECT_TRUE(four->fullStars[3]->isVisible());
    four->updateCurrentLevel(0);
    for (const auto& star : four->fullStars)
        EXPECT_FALSE(star->isVisible());
}

TEST_F(Building, AnUpgradeRowAtTheMaximumShowsNoUpgradeLabelAndRaisesItsButton)
{
    auto row = popup->createUpgradeBlockToPosition(engine::Vec2(0, 50), 60, nullptr, "Power", 2, 5);
    auto top = popup->createUpgradeBlockToPosition(engine::Vec2(0, -100), 61, nullptr, "Speed", 5, 5, 1);
    ASSERT_TRUE(row && top);
    EXPECT_TRUE(row->upgradeLabel->isVisible());
    // The button sits 6 above the row's own y, here 50 + 6. At the maximum level it sits 16 above,
    // which gives -100 + 16 = -84 for the second row.
    EXPECT_FLOAT_EQ(row->buyButton->getPositionY(), 56);
    EXPECT_FALSE(top->upgradeLabel->isVisible());
    EXPECT_FLOAT_EQ(top->buyButton->getPositionY(), -84);
    EXPECT_EQ(top->buyButton->currencyKind, 1) << "a row priced in premium currency";
    // The level bar hangs on the popup's background, not on the row, so removing the row node
    // alone would leave the bar behind.
    EXPECT_EQ(row->levelBar->getParent(), popup->backgroundNode.get());
    EXPECT_FLOAT_EQ(row->levelBar->getPositionY(), 56 - 54);
    EXPECT_EQ(popup->upgradeBlocks.size(), 2u);
}

TEST_F(Building, ValueTextsWrapTheAddedPartWhenTheLineIsTooWide)
{
    auto row = popup->createUpgradeBlockToPosition(engine::Vec2(0, 0), 60, nullptr, "Power", 1, 5);
    row->updateCurrentPropertyString("A", "1");
    row->updateAddedPropertyString("+", "1");
    // Short texts fit on one line: the added part shares the current part's y and starts to the
    // right of its value.
    EXPECT_FLOAT_EQ(row->addedNameLabel->getPositionY(), row->currentNameLabel->getPositionY());
    EXPECT_GT(row->addedNameLabel->getPositionX(), row->currentValueLabel->getPositionX());

    // These texts are too wide for one line, so the added part moves below and starts again at the
    // current part's left edge. The last argument asks for the green colour; the later call
    // without it gives white.
    row->updateCurrentPropertyString("Harpoon damage", "12345", true);
    row->updateAddedPropertyString("next level", "+6789");
    EXPECT_FLOAT_EQ(row->addedNameLabel->getPositionX(), row->currentNameLabel->getPositionX());
    EXPECT_LT(row->addedNameLabel->getPositionY(), row->currentNameLabel->getPositionY());
    EXPECT_FLOAT_EQ(row->addedValueLabel->getPositionY(), row->addedNameLabel->getPositionY());
    EXPECT_EQ(row->currentNameLabel->label()->getColor(), engine::Color3B(90, 235, 90));
    row->updateCurrentPropertyString("A", "1");
    EXPECT_EQ(row->currentValueLabel->label()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(Building, RemovingAllUpgradeRowsTakesTheirBoxesBarsAndButtons)
{
    auto row = popup->createUpgradeBlockToPosition(engine::Vec2(0, 0), 60, nullptr, "Power", 1, 5);
    // Counted after the row was made, so it includes the row's pieces on the background. The
    // pointers copied below keep those pieces alive, so their parents can be checked after
    // removal.
    const std::size_t backgroundPieces = popup->backgroundNode->getChildrenCount();
    auto fill = row->fillBox;
    auto bar = row->levelBar;
    auto button = row->buyButton;
    popup->removeAllUpgradeBlocks();
    EXPECT_TRUE(popup->upgradeBlocks.empty());
    EXPECT_EQ(popup->backgroundNode->getChildrenCount(), backgroundPieces - 4) << "three boxes and the level bar";
    EXPECT_EQ(fill->getParent(), nullptr);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(row->getParent(), nullptr);
    // The row's button was registered with the popup under the row's id, so it must leave the
    // button list as well as the scene.
    EXPECT_FALSE(popup->buttonWithId(60));
}

TEST_F(Building, AStatBarTweensFromItsStartToItsRatiosTheAddedPartLater)
{
    // The first two ratios are the targets of the current and added bars, and the last two are
    // their starts. The current bar runs from 0.2 to 0.5 within a quarter second, while the added
    // one needs up to half a second to get from 0.3 to 0.8.
    auto bar = StatsProgressBar::createWithRatio(0.5f, 0.8f, 0.2f, 0.3f);
    ASSERT_TRUE(bar);
    scene->addChild(bar.get());
    EXPECT_FLOAT_EQ(bar->currentBar->currentRatio, 0.2f);
    EXPECT_FLOAT_EQ(bar->addedBar->currentRatio, 0.3f);
    seconds(0.25);
    EXPECT_NEAR(bar->currentBar->currentRatio, 0.5f, 0.001f);
    EXPECT_LT(bar->addedBar->currentRatio, 0.8f);
    seconds(0.25);
    EXPECT_NEAR(bar->addedBar->currentRatio, 0.8f, 0.001f);
}

} // namespace
