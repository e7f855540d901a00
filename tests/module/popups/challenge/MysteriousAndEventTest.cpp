// The mysterious zombie popup (its three states, the lure bought once for premium currency, the way to the
// level and to the factory, the map told of every change) and the city event banner (its dates and its page).

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "engine/render/SpriteFrameCache.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/popups/challenge/PopupBreltoEvent.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/util/TextContainer.h"
#include "tests/support/LocalNoon.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks the mysterious zombie popup against the perfect hunts and stored zombies of an area, and
// the city event banner against the clock. The hunts, storage or date are set before a popup is
// created, since they decide its state or whether it exists. A lure bought through the fake server
// and an order confirmed later must both end with five hunts and one map update. Ways out of a
// popup are seen as custom events, and the opened event page as a log line.
class MysteriousZombie : public ChallengePopupTest {
protected:
    void setPerfectHunts(WorldThemes theme, int32_t n)
    {
        // The data can only add hunts, so the difference is passed, and it may be negative: going
        // from 7 hunts to 2 adds -5.
        data->addPerfectHuntsForTheme(theme, n - data->perfectHuntsForTheme(theme));
    }
    std::shared_ptr<PopupMysteriousZombiesOnMap> openPopup(WorldThemes theme)
    {
        auto popup = PopupMysteriousZombiesOnMap::createWithTheme(theme, layer);
        EXPECT_TRUE(popup);
        if (popup) {
            open(popup);
            listen(popup, {"ANIMATED_OUT", "NOT_ENOUGH_RESOURCES", "PLAYER_WANTS_TO_KIOSK", "PLAYER_WENT_TO_Mysterious_LEVEL"});
        }
        return popup;
    }
    static std::string state(const PopupMysteriousZombiesOnMap& popup)
    {
        // A button that isn't registered counts as not enabled, just like a disabled one.
        const auto enabled = [&popup](int32_t id) {
            auto button = popup.buttonWithId(id);
            return button && !button->isDisabled();
        };
        // A state needs its text and button on screen and the other state's button out of use. If
        // the parts contradict each other, the result is "?", which matches no expected state.
        if (onScreen(popup.caughtText) && onScreen(popup.factoryButton) && enabled(PopupMysteriousZombiesOnMap::kFactoryButtonId)
            && !enabled(PopupMysteriousZombiesOnMap::kLevelButtonId))
            return "caught";
        if (onScreen(popup.availableText) && onScreen(popup.levelButton) && enabled(PopupMysteriousZombiesOnMap::kLevelButtonId)
            && !enabled(PopupMysteriousZombiesOnMap::kFactoryButtonId))
            return "available";
        if (onScreen(popup.lockedText) && onScreen(popup.ribbon) && onScreen(popup.lureButton) && !enabled(PopupMysteriousZombiesOnMap::kLevelButtonId))
            return "locked";
        return "?";
    }
    static int activeHeads(const PopupMysteriousZombiesOnMap& popup)
    {
        // Without the frame in the cache nothing is counted; the check for null keeps a head
        // without a frame from matching it.
        engine::SpriteFrame* active = engine::SpriteFrameCache::instance().getSpriteFrameByName("Mysterious_zombie_ui_popup_ribbon_head_active.png");
        int count = 0;
        for (const auto& head : popup.heads)
            count += active && head->getSpriteFrame() == active ? 1 : 0;
        return count;
    }
};

TEST_F(MysteriousZombie, TheStateFollowsStorageAndPerfectHunts)
{
    struct Case {
        int32_t hunts;
        bool caught;
        const char* state;
        int heads;
        const char* count;
    };
    // Hunts beyond five light no further heads: 7 still gives 5. Being caught wins over the hunts,
    // as the last row shows with only 2. That row has to stay last, because the stored zombie
    // isn't taken out again.
    const Case cases[] = {
        {0, false, "locked", 0, "0/1"},
        {3, false, "locked", 3, "0/1"},
        {5, false, "available", 5, "0/1"},
        {7, false, "available", 5, "0/1"},
        {2, true, "caught", 2, "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + std::string(" with ") + std::to_string(c.hunts));
        if (c.caught)
            data->addZombieToStorageWithZombieID(33, 2, 1, 1);
        setPerfectHunts(WorldThemeSnow, c.hunts);
        auto popup = PopupMysteriousZombiesOnMap::createWithTheme(WorldThemeSnow, layer);
        ASSERT_TRUE(popup);
        scene->addChild(popup.get(), 800);
        EXPECT_EQ(state(*popup), c.state);
        EXPECT_EQ(activeHeads(*popup), c.heads);
        EXPECT_EQ(popup->countText->text(), c.count);
        // The picture is drawn in black until the zombie is caught, so the two sides must be
        // opposites.
        EXPECT_EQ(popup->cardPicture->getColor() == engine::Color3B(0, 0, 0), !c.caught);
        popup->removeFromParent();
    }
    // Kind 33 in storage counts for the snow area alone; for the beach it takes kind 32, which a
    // later test stores.
    EXPECT_FALSE(PopupMysteriousZombiesOnMap::isCaught(WorldThemeBeach)) << "another area's kind does not count";
}

TEST_F(MysteriousZombie, TheLureFillsThePerfectHuntsToFiveOnce)
{
    setPerfectHunts(WorldThemeBeach, 2);
    // 80 covers the price of 50 and leaves the 30 that the reply names.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(80);
    int& mapUpdates = counted("UPDATE_Mysterious_ZOMBIES_ON_MAP");
    auto popup = openPopup(WorldThemeBeach);
    const std::size_t from = server->count();
    press(popup, PopupMysteriousZombiesOnMap::kLureButtonId);
    const auto sent = requestsOf("product/buy", from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(server->body(sent[0])["product_id"].string_value(), "product0240");
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    // The pending order carries the screen code and the area. With these two, orderBoughtSucceed()
    // can finish the purchase without an open popup.
    EXPECT_EQ(data->pendingOrders().front()->screenCode, PopupMysteriousZombiesOnMap::kOrderScreenCode);
    EXPECT_EQ(data->pendingOrders().front()->viewId, WorldThemeBeach);
    // The map is told only after the server has confirmed the purchase.
    EXPECT_EQ(mapUpdates, 0);

    server->reply(sent[0], R"({"jewel_nums":30,"cum_consume":50})");
    frames(1);
    // The lure fills up to five and doesn't add five: from 2 hunts it gives 3.
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeBeach), 5);
    EXPECT_EQ(mapUpdates, 1);
    EXPECT_EQ(state(*popup), "available");
    EXPECT_TRUE(data->isTutorialCompleted('k'));
    EXPECT_TRUE(data->isTutorialCompleted('j'));
}

TEST_F(MysteriousZombie, AShortBalanceBuysNothing)
{
    // One less than the price of 50.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(49);
    auto popup = openPopup(WorldThemeSwamp);
    const std::size_t from = server->count();
    press(popup, PopupMysteriousZombiesOnMap::kLureButtonId);
    EXPECT_TRUE(requestsOf("product/buy", from).empty());
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    // The amount reported is the full price, not the 1 that is lacking.
    EXPECT_EQ(shortage.amount, 50);
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeSwamp), 0);
}

TEST_F(MysteriousZombie, ALostConfirmationFillsItsAreaAtTheNextStart)
{
    int& mapUpdates = counted("UPDATE_Mysterious_ZOMBIES_ON_MAP");
    setPerfectHunts(WorldThemeCity, 1);
    // Built by hand with the two fields the handler needs; no popup is open, as after a restart.
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = PopupMysteriousZombiesOnMap::kOrderScreenCode;
    order->viewId = WorldThemeCity;
    PopupMysteriousZombiesOnMap::orderBoughtSucceed(order);
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeCity), 5);
    // Only the area named in the order is filled.
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeSwamp), 0);
    EXPECT_EQ(mapUpdates, 1);
    EXPECT_TRUE(data->isTutorialCompleted('k'));
}

TEST_F(MysteriousZombie, TheGoButtonsLeadToTheLevelOrTheFactory)
{
    int& mapUpdates = counted("UPDATE_Mysterious_ZOMBIES_ON_MAP");
    // Starts at -1 because 0 is a valid second id, so an event that never came can't pass for one
    // that did.
    QVUtils::DoubleIntIdInfo went{-1, -1};
    // This listens to the full event name with its number, since the ids travel as the event's
    // user data, which is copied out here.
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom("PLAYER_WENT_TO_Mysterious_LEVEL_27", [&went](engine::EventCustom* event) {
        went = *static_cast<QVUtils::DoubleIntIdInfo*>(event->getUserData());
    }));
    setPerfectHunts(WorldThemeLagoon, 5);
    auto popup = openPopup(WorldThemeLagoon);
    press(popup, PopupMysteriousZombiesOnMap::kLevelButtonId);
    EXPECT_EQ(events["PLAYER_WENT_TO_Mysterious_LEVEL"], 1);
    EXPECT_EQ(went.firstId, WorldThemeLagoon);
    EXPECT_EQ(went.secondId, 0);
    EXPECT_EQ(mapUpdates, 1);
    EXPECT_TRUE(popup->closing);

    // Kind 32 is the beach's zombie; with it in storage the popup opens as caught and offers the
    // factory.
    data->addZombieToStorageWithZombieID(32, 2, 1, 1);
    int& toFactory = counted("PLAYER_WANTS_TO_KIOSK_27");
    auto caught = PopupMysteriousZombiesOnMap::createWithTheme(WorldThemeBeach, layer);
    open(caught);
    press(caught, PopupMysteriousZombiesOnMap::kFactoryButtonId);
    EXPECT_EQ(toFactory, 1);
    // The kind is left in the kiosk data before the popup closes, so the factory can tell which
    // zombie was meant.
    EXPECT_EQ(data->getKioskInfo()->pendingMysteriousKind, 32);
    EXPECT_TRUE(caught->closing);
}

TEST_F(MysteriousZombie, TheTouchThatClosesTheHintDoesNotReopenIt)
{
    auto popup = openPopup(WorldThemeSwamp);
    press(popup, PopupMysteriousZombiesOnMap::kHelpButtonId);
    EXPECT_EQ(popup->hintBubbles.size(), 1u);
    // The same press first closes the bubble as a touch anywhere would and then reaches the help
    // button, which must not open a new one.
    press(popup, PopupMysteriousZombiesOnMap::kHelpButtonId);
    EXPECT_TRUE(popup->hintBubbles.empty());
}

// --- The city event banner ---

class CityEventBanner : public ChallengePopupTest {
protected:
    /// The clock at noon, local time, of the date.
    void setDate(int year, int month, int day) { now = support::localNoon(year, month, day); }
};

TEST_F(CityEventBanner, OnlyTheTwoEventWeeksOf2019HaveABanner)
{
    struct Case {
        int year, month, day;
        bool banner;
        int32_t city;
    };
    // The dates are the first and last days of both weeks and the days just outside: 21 to 27
    // October and 28 October to 3 November. The row for 2020 shows that the year counts too.
    const Case cases[] = {
        {2019, 10, 20, false, 0}, {2019, 10, 21, true, PopupBreltoEvent::kChengdu}, {2019, 10, 27, true, PopupBreltoEvent::kChengdu},
        {2019, 10, 28, true, PopupBreltoEvent::kGuangzhou}, {2019, 11, 3, true, PopupBreltoEvent::kGuangzhou}, {2019, 11, 4, false, 0},
        {2020, 10, 21, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        setDate(c.year, c.month, c.day);
        auto popup = PopupBreltoEvent::create();
        // The cast is needed because a shared pointer converts to bool only explicitly.
        EXPECT_EQ(static_cast<bool>(popup), c.banner);
        if (popup) {
            EXPECT_EQ(popup->eventCity, c.city);
        }
    }
}

TEST_F(CityEventBanner, TheButtonOpensTheShownCitysPageEachTime)
{
    // This day lies in the second week, so the banner shows the second city and its page is
    // eventPages[1].
    setDate(2019, 10, 30);
    auto popup = PopupBreltoEvent::create();
    ASSERT_TRUE(popup);
    open(popup);
    // Capture begins after the popup has opened, so the two lines counted below come from the two
    // presses.
    support::LogCapture log;
    press(popup, PopupBreltoEvent::kOpenPageButtonId);
    press(popup, PopupBreltoEvent::kOpenPageButtonId);
    EXPECT_EQ(log.count("JNI::openUrl(\"" + PopupBreltoEvent::eventPages[1] + "\")"), 2u);
    EXPECT_FALSE(popup->closing) << "the banner stays open";
    listen(popup);
    press(popup, PopupController::kCloseButtonId);
    seconds(0.5);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);
}

} // namespace
