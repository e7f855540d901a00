// Opening, closing, minimizing and maximizing a popup, its events, and the back key on a stack of popups.

#include "tests/module/popups/PopupFixture.h"

#include "module/popups/PopupConfirmBuy.h"

namespace {

using Lifecycle = PopupTest;

// The checks bracket the times instead of fixing them: opening ends between 0.25 and 0.35 seconds
// after it starts, closing between 0.1 and 0.2. The waits in the other tests of this file lean on
// the same lengths, so a changed duration can fail them as well.
TEST_F(Lifecycle, OpensInAThirdOfASecondAndClosesInLessThanAFifth)
{
    auto popup = RecordingPopup::create(7);
    ASSERT_TRUE(popup);
    listen(popup);
    EXPECT_TRUE(popup->inputDisabled) << "a built popup takes no input";
    // With false the helper returns while the opening still runs, so the start scale of 0.1 can be
    // read.
    open(popup, false);
    EXPECT_FLOAT_EQ(popup->contentRoot->getScale(), 0.1f);
    seconds(0.25);
    EXPECT_FALSE(popup->ready);
    EXPECT_TRUE(popup->inputDisabled);
    seconds(0.1);
    EXPECT_TRUE(popup->ready);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_FLOAT_EQ(popup->contentRoot->getScale(), 1.0f);
    EXPECT_EQ(popup->openCompleted, 1);

    popup->animateOut();
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1);
    EXPECT_TRUE(popup->inputDisabled);
    seconds(0.1);
    EXPECT_EQ(events["ANIMATED_OUT"], 0);
    EXPECT_EQ(popup->getParent(), scene);
    seconds(0.1);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup->buttons.empty());
}

TEST_F(Lifecycle, ClosingWhileOpeningSendsEachEventOnceAndNeverCompletesTheOpening)
{
    auto popup = RecordingPopup::create(7);
    listen(popup);
    open(popup, false);
    seconds(0.1);
    popup->animateOut();
    // The second call meets a popup that is already closing and must neither restart the close nor
    // send the start event again.
    popup->animateOut();
    // Half a second outlasts the rest of the opening too, so a completion that survived the close
    // would show up in `openCompleted`.
    seconds(0.5);
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);
    EXPECT_EQ(popup->openCompleted, 0);
    EXPECT_FALSE(popup->ready);
}

TEST_F(Lifecycle, EventNamesCarryThePopupType)
{
    auto popup = RecordingPopup::create(7);
    EXPECT_EQ(popup->eventName("ANIMATED_OUT"), "ANIMATED_OUT_7");
    int heard = 0;
    void* userData = nullptr;
    auto handle = QVUtils::addCustomEventListenerCallWithEventCustom("ANIMATED_OUT_7", [&](engine::EventCustom* event) {
        ++heard;
        userData = event->getUserData();
    });
    open(popup);
    popup->animateOut();
    seconds(0.2);
    EXPECT_EQ(heard, 1);
    // The user data is the popup's own address. The test still holds `popup`, so the pointer can
    // be compared after the close.
    EXPECT_EQ(userData, popup.get());
}

TEST_F(Lifecycle, SlidingInStartsOverThePointAndEndsAtTheTargetLoweredByTheScaledOffset)
{
    // Scale 2 and an offset with an x: only the offset's y, times the scale, moves the target.
    auto popup = RecordingPopup::createWith(6, engine::Size(0, 0), [](PopupController& p) {
        p.popupScale = 2.0f;
        p.openOffset = engine::Vec2(30, -20);
    });
    // Added by hand and not through `open`, because `animateInFromPosition` has to start the
    // opening here.
    scene->addChild(popup.get(), 800);
    const engine::Vec2 start(100, 60);
    popup->animateInFromPosition(start, engine::Vec2(0, 0));
    EXPECT_EQ(screenPoint(popup->contentRoot), start) << "the frame's centre starts on the given point";
    EXPECT_EQ(popup->slideStartPosition, start);
    // The target's y is 0 + (-20 * 2) = -40, and the offset's x of 30 is dropped.
    EXPECT_EQ(popup->slideTargetPosition, engine::Vec2(0, -40));
    seconds(0.35);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0, -40));
    EXPECT_FLOAT_EQ(popup->contentRoot->getScale(), 2.0f);
    EXPECT_EQ(popup->openCompleted, 1);
}

TEST_F(Lifecycle, TheDimLayerFadesInAndOutWithThePopup)
{
    auto dim = qv_adopt(engine::Node::create());
    dim->setVisible(false);
    dim->setOpacity(0);
    scene->addChild(dim.get());
    auto popup = RecordingPopup::create(12);
    popup->addDimLayer(dim);
    open(popup);
    EXPECT_TRUE(dim->isVisible());
    // 0.35 * 255 is 89.25, which the cast cuts to 89.
    EXPECT_EQ(dim->getOpacity(), static_cast<uint8_t>(0.35f * 255));
    popup->animateOut();
    seconds(0.2);
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 0);
    EXPECT_FALSE(popup->dimLayer);
}

TEST_F(Lifecycle, AMinimizedPopupIsHiddenAndTakesTouchesOnlyOnceItHasGrownBack)
{
    auto popup = RecordingPopup::create(6);
    open(popup);
    auto button = popup->createButtonWithType(1, 5);
    button->setPosition(0, 0);
    // Taken at full size and reused for all three taps, so that between them the popup's state
    // changes and not the place.
    const engine::Vec2 point = screenPoint(button);

    popup->minimizePopup();
    seconds(0.25);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FLOAT_EQ(popup->contentRoot->getScale(), 0.3f);
    tap(point);
    EXPECT_TRUE(popup->clicked.empty());

    popup->maximizePopup();
    EXPECT_TRUE(popup->isVisible());
    seconds(0.1);
    // The popup is already visible 0.1 seconds into the growth, but touches must wait for the
    // `maximized` callback, which has come by 0.25 seconds.
    tap(point);
    EXPECT_TRUE(popup->clicked.empty()) << "still growing";
    EXPECT_EQ(popup->maximized, 0);
    seconds(0.15);
    EXPECT_EQ(popup->maximized, 1);
    tap(point);
    // One entry in the list means that the two earlier taps were dropped, not queued until the
    // popup was back.
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{5});
}

TEST_F(Lifecycle, MinimizingOrMaximizingAClosingPopupLeavesItsCloseToFinish)
{
    for (const bool grow : {false, true}) {
        auto popup = RecordingPopup::create(7);
        // Both rounds use type 7 and therefore the same event names. The first round's counts and
        // listeners have to go before `listen` adds new ones, or the old listeners could count the
        // second popup's events too.
        events.clear();
        listeners.clear();
        listen(popup);
        open(popup);
        popup->animateOut();
        // A close is still running after 0.05 seconds, so the next call lands in the middle of it.
        seconds(0.05);
        if (grow)
            popup->maximizePopup();
        else
            popup->minimizePopup();
        seconds(0.3);
        EXPECT_EQ(events["ANIMATED_OUT"], 1) << (grow ? "maximized" : "minimized");
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(popup->inputDisabled);
        EXPECT_EQ(popup->maximized, 0);
    }
}

TEST_F(Lifecycle, TheBackKeyClosesOnlyTheTopPopupUntilItIsGone)
{
    auto lower = RecordingPopup::create(6);
    auto upper = RecordingPopup::create(7);
    open(lower);
    open(upper);
    int lowerOut = 0, upperOut = 0;
    auto a = QVUtils::addCustomEventListenerCallWithVoid("START_ANIMATING_OUT_6", [&] { ++lowerOut; });
    auto b = QVUtils::addCustomEventListenerCallWithVoid("START_ANIMATING_OUT_7", [&] { ++upperOut; });

    input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    // One frame is far shorter than the close, so the upper popup is still in the scene when the
    // second press arrives.
    frames(1);
    input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(upperOut, 1);
    EXPECT_EQ(lowerOut, 0) << "the closing top popup still stops the key";
    seconds(0.2);
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_FALSE(lower->closing);

    input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(lowerOut, 1);
    seconds(0.2);
    EXPECT_EQ(lower->getParent(), nullptr);
}

TEST_F(Lifecycle, APopupDroppedByItsSceneAtAnimatedOutLivesToTheEndOfTheFrame)
{
    auto popup = RecordingPopup::create(7);
    open(popup);
    // After the reset below, `held` is the test's one reference, and the listener drops it while
    // the closing event is still being sent. Something other than the test must then keep the
    // popup alive for what is left of the close.
    std::shared_ptr<RecordingPopup> held = popup;
    popup.reset();
    auto handle = QVUtils::addCustomEventListenerCallWithVoid("ANIMATED_OUT_7", [&] { held.reset(); });
    held->animateOut();
    seconds(0.3);
    EXPECT_FALSE(held);
}

TEST_F(Lifecycle, AShortageOfferCoversThePopupWhichGrowsBackWhenTheOfferHasGone)
{
    // The scene's part: on a shortage open the offer on top; when the offer has gone, bring the popup back.
    auto shop = RecordingPopup::create(6);
    open(shop);
    // Declared outside the handler so that the offer outlives the event that creates it and the
    // checks below can reach it.
    std::shared_ptr<PopupConfirmBuy> offer;
    int shopAsked = 0;
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        shop->eventName("NOT_ENOUGH_RESOURCES"), [&](engine::EventCustom* event) {
            const auto* info = static_cast<PopupController::NotEnoughResourcesInfo*>(event->getUserData());
            offer = PopupConfirmBuy::createWithPrice(info->amount, info->currencyType);
            listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(offer->eventName("OPEN_SHOP_TO_BUY_RESOURCES"),
                                                                            [&] { ++shopAsked; }));
            listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(offer->eventName("ANIMATED_OUT"),
                                                                            [&] { shop->maximizePopup(); }));
            scene->addChild(offer.get(), 800);
            offer->animateIn();
        }));

    // Ten coins against a price of 500 make the tap end in the shortage event and not in a
    // purchase.
    data->updateCurrentCashAmount(10);
    auto price = shop->createBuybuttonWithType(60, 3, 500);
    tap(screenPoint(price));
    ASSERT_TRUE(offer);
    // The shop's shrinking and the offer's opening run side by side, and 0.35 seconds covers both.
    seconds(0.35);
    EXPECT_FALSE(shop->isVisible()) << "shrunk away under the offer";
    EXPECT_TRUE(offer->ready);
    input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(shop->closing) << "the back key closes the offer only";
    seconds(0.2);
    EXPECT_EQ(offer->getParent(), nullptr);
    // The offer's ANIMATED_OUT handler has called `maximizePopup`, which shows the shop at once;
    // the growth itself needs the further 0.25 seconds.
    EXPECT_TRUE(shop->isVisible());
    seconds(0.25);
    EXPECT_EQ(shop->maximized, 1);
    EXPECT_FALSE(shop->inputDisabled);
    // Dismissing the offer with the back key must not pass for a request to open the shop.
    EXPECT_EQ(shopAsked, 0);
    EXPECT_EQ(data->currentCashAmount(), 10);
}

} // namespace
