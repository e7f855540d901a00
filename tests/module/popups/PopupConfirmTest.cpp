// The confirm-buy popup and the cross-promotion banner.

#include "tests/module/popups/PopupFixture.h"

#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupConfirmBuy.h"
#include "module/util/TextContainer.h"

namespace {

/// The banner with the store hook counted.
class CountingNewGame : public PopupNewGame {
public:
    // Builds the counting class itself, because the openStore override takes effect only on an
    // object of this type.
    static std::shared_ptr<CountingNewGame> create()
    {
        return qv_engine_allocator<CountingNewGame>::allocWith([](CountingNewGame& popup) { return popup.init(); });
    }
    int storeVisits = 0;

protected:
    CountingNewGame() = default;
    void openStore() override { ++storeVisits; }
};

using Confirm = PopupTest;

TEST_F(Confirm, TheCallToActionAsksTheSceneToSellTheMissingCurrencyAndCloses)
{
    auto popup = PopupConfirmBuy::createWithPrice(120, 1);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->popupType, 5);
    EXPECT_EQ(popup->titleString, "What are you buying");
    EXPECT_TRUE(popup->titleText->isVisible());
    ASSERT_TRUE(popup->ctaButton);
    EXPECT_EQ(popup->buttonWithId(PopupController::kCtaButtonId), popup->ctaButton);
    EXPECT_FALSE(popup->closeButton) << "type 5 keeps the derived popup's choice: none";
    // The listeners must be in place before the tap, since the record is copied out of the event
    // while it is delivered.
    listen(popup);
    open(popup);
    tapButton(popup->ctaButton);
    ASSERT_EQ(events["OPEN_SHOP_TO_BUY_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 1);
    // The price given at creation comes back as the missing amount, and its second argument as the
    // currency type.
    EXPECT_EQ(shortage.amount, 120);
    EXPECT_FALSE(shortage.missingParts);
    // Closing starts with the press, so this holds without waiting for the closing animation.
    EXPECT_TRUE(popup->closing);
}

TEST_F(Confirm, TheBannerOpensLargerAndLowerOnAPhoneWithOnlyItsOwnPieces)
{
    auto popup = CountingNewGame::create();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->popupType, 3);
    EXPECT_FALSE(popup->headerHolder);
    EXPECT_EQ(popup->popupSize.width, 2000);
    // The host answers a phone, so the phone's larger, lower banner is what must show.
    ASSERT_EQ(HardwareDetection::platformType(), HardwareDetection::kPlatformPhone);
    EXPECT_FLOAT_EQ(popup->popupScale, 1.26f) << "0.9, and 1.4 times that on a phone";
    EXPECT_FLOAT_EQ(popup->openOffset.y, -26);
    ASSERT_TRUE(popup->closeButton);
    EXPECT_FLOAT_EQ(popup->closeButton->getContainerNode()->getPositionX(), 250);
    // An exact count shows that the base class added no close button of its own beside the
    // banner's.
    EXPECT_EQ(popup->buttons.size(), 2u) << "the promotion button and its own close button";
}

TEST_F(Confirm, ATapOnTheBannerGoesToTheStoreButNotOneThatBeganOnTheButton)
{
    auto popup = CountingNewGame::create();
    open(popup);
    // Points are given in the background's space, so the banner's scale and offset are already
    // accounted for.
    const auto on = [&](float x, float y) { return popup->backgroundNode->convertToWorldSpace(engine::Vec2(x, y)); };
    tap(on(100, 80));
    EXPECT_EQ(popup->storeVisits, 1);

    input().touchBegan(1, screenPoint(popup->promoButton));
    input().touchEnded(1, on(100, 80));
    // The release is at the very spot that worked above, so it is the start on the button that
    // rules this touch out.
    EXPECT_EQ(popup->storeVisits, 1);

    tap(screenPoint(popup->promoButton));
    // The button lies on the banner, yet a tap on it counts once, not once for each of them.
    EXPECT_EQ(popup->storeVisits, 2);

    tap(on(600, 600));
    EXPECT_EQ(popup->storeVisits, 2) << "off the banner";
    EXPECT_FALSE(popup->closing) << "the banner does not close on outside touches";

    tapButton(popup->closeButton);
    EXPECT_TRUE(popup->closing);
    // The close button also lies within reach of the banner's touch handling, and pressing it must
    // not open the store.
    EXPECT_EQ(popup->storeVisits, 2);
}

} // namespace
