// The black market's draw for a fixed seed, its scheduled redraw and countdown, the check of offers that
// come back from the file, and its coin and shortage roads.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/GameDataNew.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/util/SaveLoadWrapper.h"
#include "module/data/PlayerDataTime.h"
#include "tests/support/FloatingTip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SavedSections.h"
#include "tests/support/VideoAnswer.h"

namespace {

// Opens the black market popup on the shop fixture and checks how it draws, saves, prices and
// sells its six offers. The offers and the pools they are drawn from live in the GameDataNew
// singleton, while redraw counts, coins and stored zombies live in the player data. A test usually
// puts an offer into a slot, calls createOneProductUI() so that the buttons match it, sets a
// balance and presses the button. Purchases that need the server are then answered through the
// fake server, followed by a frame that lets the reply take effect.
class BlackMarketTest : public ShopTest {
protected:
    // The singleton outlives a test, so offers left by an earlier one are dropped before the
    // market is opened.
    void SetUp() override
    {
        ShopTest::SetUp();
        GameDataNew::sharedData()->blackMarketOffers().clear();
        GameDataNew::sharedData()->loadblackMarke();
    }
    // The listeners are attached before the popup opens, so events raised while opening are
    // counted too. The expectation does not end the helper, which can therefore return null after
    // a failure.
    std::shared_ptr<PopupBlackMarket> openMarket()
    {
        auto market = PopupBlackMarket::createPopupBlackMarket(layer);
        EXPECT_TRUE(market);
        if (market) {
            listen(market, {"NOT_ENOUGH_RESOURCES", "CASH_AMOUNT_UPDATED"});
            open(market);
        }
        return market;
    }
    // Turns offers into rows of type, subType, num, cost, product and video flag, so lists are
    // compared by value and not by pointer. The bought flag and the currency are not part of a
    // row, so tests check those separately.
    static std::vector<std::string> describe(const std::vector<BlackMarkePtr>& offers)
    {
        std::vector<std::string> rows;
        for (const auto& offer : offers)
            rows.push_back(QVUtils::sprintf("%d/%d/%d/%d/%s/%d", offer->type, offer->subType, offer->num, offer->cost,
                                            offer->ProductId.c_str(), offer->canPlayAd));
        return rows;
    }
    // A reference to the live list: changes made through it reach the market, but the buttons
    // follow only after createOneProductUI().
    std::vector<BlackMarkePtr>& offers() { return GameDataNew::sharedData()->blackMarketOffers(); }
    /// The third slot made its pool's last premium-priced row, unbought and for sale, and shown; empty when the
    /// pool has no such row.
    BlackMarkePtr premiumOfferInTheThirdSlot(PopupBlackMarket& market)
    {
        const auto offer = offers()[2];
        // There is no break, so each premium row overwrites the one before and the last one stays.
        for (const auto& row : GameDataNew::sharedData()->blackMarketPools().at(2))
            if (row->isDiamond)
                offer->copydata(row);
        // Cleared after the copy, so whatever the slot held before, the offer is sold for its
        // price and not for a video.
        offer->canPlayAd = false;
        offer->isGet = false;
        market.createOneProductUI();
        return offer->isDiamond ? offer : nullptr;
    }
    /// A coin offer of the weighted list with its weight and cost.
    static BlackMarkePtr weightedRow(float weight, int32_t cost)
    {
        // The cost doubles as a label: the tests tell from it which row was drawn.
        auto offer = std::make_shared<BlackMarkeData>();
        offer->type = 4;
        offer->rand = weight;
        offer->cost = cost;
        return offer;
    }
    /// A fresh offer copied from the first row of the pool with that kind and currency; kind -1 when none.
    static BlackMarkePtr rowOf(int32_t pool, int32_t kind, bool premium)
    {
        // A new object, so a test can change the offer without touching the table's row. The type
        // of -1 stays when nothing matches, which is why callers check the type before they use
        // the offer.
        auto offer = std::make_shared<BlackMarkeData>();
        offer->type = -1;
        for (const auto& row : GameDataNew::sharedData()->blackMarketPools().at(pool))
            if (row->type == kind && row->isDiamond == premium) {
                offer->copydata(row);
                break;
            }
        return offer;
    }
};

TEST_F(BlackMarketTest, TheSameSeedDrawsTheSameOffersFromTheTable)
{
    auto market = openMarket();
    ASSERT_EQ(offers().size(), 6u);
    // The generator is reset before each of the two draws; without the second reset, the second
    // draw would continue where the first stopped.
    PlayerDataRandom::resetSeeding();
    market->randomProduct();
    const auto first = describe(offers());
    PlayerDataRandom::resetSeeding();
    market->randomProduct();
    EXPECT_EQ(describe(offers()), first);
    EXPECT_TRUE(PopupBlackMarket::offersMatchTable(offers()));
    for (int slot : {0, 1})
        EXPECT_EQ(offers()[static_cast<std::size_t>(slot)]->type, 0) << "slot " << slot << " is a plant resource";
}

TEST_F(BlackMarketTest, TheResourceSlotsTakeTheirTiersInTheirShares)
{
    auto market = openMarket();
    std::map<int32_t, int> firstSlot;
    std::map<int32_t, int> secondSlot;
    std::map<int32_t, int> kinds;
    const auto& pool0 = GameDataNew::sharedData()->blackMarketPools().at(0);
    const auto& pool1 = GameDataNew::sharedData()->blackMarketPools().at(1);
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const auto a = market->getRandOneProduct(0);
        const auto b = market->getRandOneProduct(1);
        // A draw is assigned to its tier by cost, which works as long as the rows of a pool have
        // different costs.
        for (std::size_t t = 0; t < pool0.size(); ++t)
            firstSlot[static_cast<int32_t>(t)] += a->cost == pool0[t]->cost;
        for (std::size_t t = 0; t < pool1.size(); ++t)
            secondSlot[static_cast<int32_t>(t)] += b->cost == pool1[t]->cost;
        ++kinds[a->subType];
    }
    // Of 3000 draws, the first slot's tiers should get about 900, 1200 and 900, each give or take
    // 120.
    EXPECT_NEAR(firstSlot[0], kDraws * 0.3, kDraws * 0.04);
    EXPECT_NEAR(firstSlot[1], kDraws * 0.4, kDraws * 0.04);
    EXPECT_NEAR(firstSlot[2], kDraws * 0.3, kDraws * 0.04);
    EXPECT_NEAR(secondSlot[0], kDraws * 0.5, kDraws * 0.04);
    // The four resources share the first slot evenly, about 750 draws each.
    for (int32_t kind = 0; kind < 4; ++kind)
        EXPECT_NEAR(kinds[kind], kDraws * 0.25, kDraws * 0.04) << kind;
}

TEST_F(BlackMarketTest, AWeightedListTakesRowsByTheirWeights)
{
    auto market = openMarket();
    market->coinCandidates = {weightedRow(1, 1)};
    // The sum is a field of its own and is not derived from the list here, so each change of the
    // candidates has to set it as well.
    market->coinWeightSum = 1;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(market->randFourToSixProduct(true)->cost, 1) << "a sum of 1 always gives the first row";
    // The draw takes r from 0 to 3 and subtracts the weights until it reaches 0 or less. The
    // largest r, 3, is used up by the first weight of 3, so the second row is never reached.
    market->coinCandidates = {weightedRow(3, 1), weightedRow(1, 2)};
    market->coinWeightSum = 4;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(market->randFourToSixProduct(true)->cost, 1) << "weights 3 and 1 never reach the second row";
    market->coinCandidates.clear();
    market->coinWeightSum = 0;
    // An empty list still yields an offer and not null. Type 0 is also the type of a resource
    // offer, so only the zero amount and cost mark it as empty.
    const auto none = market->randFourToSixProduct(true);
    EXPECT_EQ(none->type, 0);
    EXPECT_EQ(none->num, 0);
    EXPECT_EQ(none->cost, 0);
}

TEST_F(BlackMarketTest, WeightsOneAndThreeSplitTheDrawsEvenly)
{
    auto market = openMarket();
    // r of 0 or 1 stops on the first row (r - 1 reaches 0), 2 and 3 on the second.
    market->coinCandidates = {weightedRow(1, 1), weightedRow(3, 2)};
    market->coinWeightSum = 4;
    constexpr int kDraws = 2000;
    int first = 0;
    for (int i = 0; i < kDraws; ++i)
        first += market->randFourToSixProduct(true)->cost == 1;
    // The first row has a quarter of the weight but two of the four values of r, so about 1000 of
    // 2000 draws are expected, within 100.
    EXPECT_NEAR(first, kDraws / 2, kDraws * 0.05);
}

TEST_F(BlackMarketTest, APaidRedrawIsPricedByItsStepAndSentAtExactlyThatBalance)
{
    auto market = openMarket();
    ASSERT_TRUE(market->refreshButtonData);
    // Paid redraws since the scheduled one, the price and the product of the next.
    struct Step {
        int32_t count, price;
        const char* product;
    };
    // The price climbs with the paid redraws, 2, 5, 10, 15, 20, and then stays at 20 with the same
    // product however many follow.
    const Step steps[] = {{0, 2, "product0111"},  {1, 5, "product0112"},  {2, 10, "product0113"}, {3, 15, "product0114"},
                          {4, 20, "product0115"}, {5, 20, "product0115"}, {6, 20, "product0115"}};
    for (const Step& step : steps) {
        SCOPED_TRACE("after " + std::to_string(step.count) + " paid redraws");
        // The count is started afresh and raised step by step, then createOneProductUI() works out
        // the refresh price from it.
        data->initUpdateNum();
        for (int32_t i = 0; i < step.count; ++i)
            data->addUpdateNum();
        market->createOneProductUI();
        EXPECT_EQ(market->refreshPrice, step.price);
        // Events and requests add up over the whole test, so each step compares with the counts it
        // began with.
        const int shortages = events["NOT_ENOUGH_RESOURCES"];
        const std::size_t sent = server->count();
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(step.price - 1);
        market->buttonClicked(PopupBlackMarket::kRefreshButton, nullptr, market->refreshButtonData);
        EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], shortages + 1) << "one short of the price";
        EXPECT_EQ(shortage.amount, step.price);
        EXPECT_EQ(server->count(), sent);
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(step.price);
        market->buttonClicked(PopupBlackMarket::kRefreshButton, nullptr, market->refreshButtonData);
        EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], shortages + 1) << "exactly the price";
        ASSERT_EQ(server->count(), sent + 1);
        EXPECT_EQ(server->path(sent), "product/buy");
        EXPECT_EQ(server->body(sent)["product_id"].string_value(), step.product);
        // The refusal ends the order without a redraw, and the buttons are enabled again by hand
        // so that the next step can press one.
        server->reply(sent, R"({"error":{"code":"1010","message":"No."}})");
        frames(1);
        market->enableButtons();
    }
}

TEST_F(BlackMarketTest, ACoinOfferIsBoughtWithExactlyItsPrice)
{
    auto market = openMarket();
    auto offer = rowOf(0, 0, false);
    ASSERT_EQ(offer->type, 0) << "the table has a coin-priced resource row";
    ASSERT_GT(offer->cost, 0);
    offer->subType = 1;
    offers()[0] = offer;
    market->createOneProductUI();
    // Set to the price itself, so the purchase must succeed at equality and leave a balance of 0.
    data->updateCurrentCashAmount(offer->cost);
    market->buttonClicked(0, nullptr, market->buttonWithId(0));
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 0);
    EXPECT_TRUE(offer->isGet);
    EXPECT_EQ(data->currentCashAmount(), 0);
}

TEST_F(BlackMarketTest, AnOwnedAccessoryIsNeverOffered)
{
    // Bought before the market opens, so the accessory is already owned when the market makes its
    // first draw.
    data->buyAccessoryWithId(GameData::stringIdTranslatedAccessoryId("aC"), true);
    auto market = openMarket();
    for (int i = 0; i < 200; ++i)
        for (int32_t slot = 3; slot < 6; ++slot)
            EXPECT_NE(market->getRandOneProduct(slot)->stringId, "aC");
}

TEST_F(BlackMarketTest, ARepeatedAccessoryIsPickedAgainPastEachEarlierOfferInTurn)
{
    auto market = openMarket();
    const auto accessory = [](const char* id, float weight, bool premium) {
        auto row = std::make_shared<BlackMarkeData>();
        row->type = 3;
        row->isDiamond = premium;
        row->stringId = id;
        row->rand = weight;
        return row;
    };
    const auto earlier = [](const char* id) {
        auto offer = std::make_shared<BlackMarkeData>();
        offer->type = 3;
        offer->stringId = id;
        return offer;
    };
    // The fourth slot holds "aB", the fifth "aA". A sixth-slot "aA" is picked again past the fifth, and the
    // "aB" it then gets stands, since the fourth was passed; an "aB" is picked again past the fourth into
    // "aA", and that again past the fifth into "aB". Either way the slot shows "aB".
    market->coinCandidates = {accessory("aA", 1, false), accessory("aB", 3, false)};
    market->coinWeightSum = 4;
    // Only two earlier offers are listed, so the pick is treated as the one that follows them.
    offers() = {earlier("aB"), earlier("aA")};
    for (int i = 0; i < 60; ++i) {
        // The budget is passed by reference and lowered by each re-pick. It is renewed for each
        // draw, so one draw cannot use up the next one's.
        int repicksLeft = 32;
        ASSERT_EQ(market->pickPastEarlierOffers(market->randFourToSixProduct(true), true, repicksLeft)->stringId, "aB")
            << "draw " << i;
    }

    // Only an accessory is picked again, though a zombie shares the empty id of an earlier offer.
    auto zombie = std::make_shared<BlackMarkeData>();
    zombie->type = 1;
    zombie->rand = 1;
    market->coinCandidates = {zombie, accessory("aA", 3, false)};
    offers() = {earlier("")};
    int repicksLeft = 32;
    EXPECT_EQ(market->pickPastEarlierOffers(zombie, true, repicksLeft)->type, 1);
    // Nothing was picked again, so the budget is untouched.
    EXPECT_EQ(repicksLeft, 32);

    // A premium pick makes that pass itself, from the premium list; where every row repeats an earlier
    // accessory it ends once the slot's re-picks are spent.
    market->premiumCandidates = {accessory("aA", 1, true)};
    market->premiumWeightSum = 1;
    offers() = {earlier("aA")};
    const auto pick = market->randFourToSixProduct(false);
    EXPECT_EQ(pick->type, 3) << "picked again from the coin list";
    EXPECT_EQ(pick->stringId, "aA");
    // The single premium row always repeats the earlier "aA". With two re-picks allowed, the
    // search must stop when both are spent; the accessory it returns does not matter here.
    repicksLeft = 2;
    market->pickPastEarlierOffers(pick, false, repicksLeft);
    EXPECT_EQ(repicksLeft, 0);
}

TEST_F(BlackMarketTest, SavedOffersComeBackUntilTheScheduledRedraw)
{
    auto market = openMarket();
    // Marked before saving, because the flag has to travel through the file like the rest of the
    // offer.
    offers()[0]->isGet = true;
    GameDataNew::sharedData()->saveBlackMaketData();
    const auto saved = describe(offers());
    market->animateOut();
    seconds(0.3);
    // Emptying the list in memory makes the reopened market take its offers from the file.
    offers().clear();

    market = openMarket();
    EXPECT_EQ(describe(offers()), saved);
    EXPECT_TRUE(offers()[0]->isGet);
    EXPECT_FALSE(market->buttonWithId(0)) << "a bought offer shows its marker, not a button";
    EXPECT_TRUE(market->buttonWithId(1));
}

TEST_F(BlackMarketTest, EditedOffersAreRefusedAndRedrawn)
{
    auto market = openMarket();
    // A coin price of 1 stands for an edited file: the offer is complete, but no row of the table
    // has it.
    offers()[3]->cost = 1;
    offers()[3]->isDiamond = false;
    GameDataNew::sharedData()->saveBlackMaketData();
    market->animateOut();
    seconds(0.3);
    offers().clear();

    // Capturing starts before the market is reopened, since the refusal is logged while it opens.
    support::LogCapture log;
    market = openMarket();
    EXPECT_TRUE(log.contains("matches no row of the table"));
    EXPECT_TRUE(PopupBlackMarket::offersMatchTable(offers()));
    // The forced redraw is not counted as a paid one, so the price steps do not move.
    EXPECT_EQ(data->getUpdateNum(), 0);
}

TEST_F(BlackMarketTest, TheCountdownRunsToTheScheduledRedrawWhichDrawsAgain)
{
    auto market = openMarket();
    const auto next = timeFromDayStamp(data->getMiscData()->blackMarketStamp);
    ASSERT_TRUE(next);
    frames(1);
    // The clock is cut to whole seconds before subtracting. With 7384 seconds left, the hours are
    // 2 and the minutes 184 / 60, so 3.
    const int64_t left = *next - static_cast<int64_t>(now);
    EXPECT_EQ(market->timerHours, left / 3600);
    EXPECT_EQ(market->timerMinutes, left % 3600 / 60);
    // One paid redraw is recorded, so that the scheduled redraw has a price step to set back.
    data->addUpdateNum();
    // One second past the stamp; the next frame must notice it, draw again and move the stamp to a
    // later time.
    now = static_cast<double>(*next) + 1;
    frames(1);
    EXPECT_EQ(data->getUpdateNum(), 0) << "the scheduled redraw restarts the price steps";
    EXPECT_EQ(market->refreshPrice, 2);
    EXPECT_GT(timeFromDayStamp(data->getMiscData()->blackMarketStamp).value_or(0), *next);
}

TEST_F(BlackMarketTest, TheBoughtMarkerTakesTheBuyButtonsPlaceAndOnePriceShowsOnRefresh)
{
    auto market = openMarket();
    // A bought offer has a marker instead of a button, so all six are put on sale before the
    // buttons are looked up by tag.
    for (const auto& offer : offers())
        offer->isGet = false;
    market->createOneProductUI();
    // Built a second time on purpose: anything the rebuild failed to remove would show up in the
    // price count at the end.
    market->createOneProductUI();
    // The buy buttons keep the slot's tag: the lower row's at y -130, the upper row's at 60.
    for (int32_t slot = 0; slot < 6; ++slot) {
        const engine::Node* buy = market->offersLayer->getChildByTag(slot);
        ASSERT_TRUE(buy) << slot;
        EXPECT_FLOAT_EQ(buy->getPositionY(), slot < 3 ? 60.0f : -130.0f) << slot;
    }
    // The position is copied now, because the button is gone after removeButton().
    const engine::Vec2 buyAt = market->offersLayer->getChildByTag(4)->getPosition();
    market->removeButton(4);
    int markers = 0;
    // All children are walked, since getChildByTag() would return one node and hide a leftover
    // button with the same tag.
    for (const engine::Node* child : market->offersLayer->getChildren())
        if (child->getTag() == 4) {
            ++markers;
            EXPECT_FLOAT_EQ(child->getPositionX(), buyAt.x);
            EXPECT_FLOAT_EQ(child->getPositionY(), -130.0f);
        }
    EXPECT_EQ(markers, 1) << "the marker in the button's place, the button gone";
    EXPECT_FALSE(market->buttonWithId(4));
    int prices = 0;
    // Tag 1000 marks the price on the refresh button.
    for (const engine::Node* child : market->refreshButton->getChildren())
        prices += child->getTag() == 1000 ? 1 : 0;
    EXPECT_EQ(prices, 1) << "a redraw replaces the refresh price, it does not add one";
}

TEST_F(BlackMarketTest, ACoinOfferIsBoughtAtOnceAndShortCoinsReportTheShortage)
{
    auto market = openMarket();
    const auto offer = std::make_shared<BlackMarkeData>();
    for (const auto& row : GameDataNew::sharedData()->blackMarketPools().at(0))
        if (!row->isDiamond) {
            offer->copydata(row);
            break;
        }
    offer->subType = 1;
    offers()[0] = offer;
    market->createOneProductUI();
    // One coin short: the event must carry the full price, not the missing coin, and the offer
    // must stay unbought.
    data->updateCurrentCashAmount(offer->cost - 1);
    tapButton(market->buttonWithId(0));
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.amount, offer->cost);
    EXPECT_FALSE(offer->isGet);

    market->maximizePopup();
    seconds(0.3);
    data->updateCurrentCashAmount(offer->cost + 10);
    // Read before the tap, because the offer with subType 1 is credited to this amount.
    const int32_t smelting = data->currentMachinekSmelting();
    tapButton(market->buttonWithId(0));
    EXPECT_TRUE(offer->isGet);
    EXPECT_EQ(data->currentCashAmount(), 10);
    EXPECT_EQ(data->currentMachinekSmelting(), smelting + offer->num);
    EXPECT_FALSE(market->buttonWithId(0));
}

TEST_F(BlackMarketTest, APremiumZombieOfferWithFullStorageAsksForCapacity)
{
    auto market = openMarket();
    for (const auto& row : GameDataNew::sharedData()->blackMarketPools().at(2))
        if (row->isDiamond)
            offers()[2]->copydata(row);
    offers()[2]->canPlayAd = false;
    market->createOneProductUI();
    // Fills the storage up to its limit. The loop relies on each call adding a zombie, and it
    // starts from whatever is already stored.
    while (static_cast<int32_t>(data->getStoredZombies().size()) < data->currentzombieMaxLimit())
        data->addZombieToStorageWithZombieID(1, 2, 100);
    tapButton(market->buttonWithId(2));
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 9);
    // The shortage is reported before anything is ordered, so no pending order is left that could
    // be delivered later.
    EXPECT_TRUE(data->pendingOrders().empty()) << "no order";
}

TEST_F(BlackMarketTest, ACoinPartOfferRefusedByTheServerGivesTheCoinsBack)
{
    auto market = openMarket();
    auto offer = rowOf(3, 6, false);
    ASSERT_EQ(offer->type, 6) << "the table has a coin-priced part row";
    offer->subType = 2;
    offers()[3] = offer;
    market->createOneProductUI();
    data->updateCurrentCashAmount(offer->cost + 10);

    const auto lastGrant = [this] {
        // Searches backwards for the newest grant request and returns the request count when there
        // is none, which is why the result is compared with count() before it is used.
        for (std::size_t i = server->count(); i-- > 0;)
            if (server->path(i) == "piece/get")
                return i;
        return server->count();
    };
    tapButton(market->buttonWithId(3));
    const std::size_t refused = lastGrant();
    ASSERT_LT(refused, server->count()) << "the parts are asked of the server";
    // The coins leave before the server answers, so the refusal below has something to give back:
    // the balance goes from 10 to the price plus 10.
    EXPECT_EQ(data->currentCashAmount(), 10) << "taken when the grant is sent";
    EXPECT_FALSE(market->buttonWithId(3)) << "marked bought at once";
    server->reply(refused, R"({"error":{"code":"1010","message":"No."}})");
    frames(1);
    EXPECT_EQ(data->currentCashAmount(), offer->cost + 10) << "a refused grant costs nothing";
    EXPECT_FALSE(offer->isGet);
    EXPECT_TRUE(market->buttonWithId(3)) << "the offer is on sale again";

    // The parts' reward display came up with the first tap and holds the touches until it is closed.
    ASSERT_TRUE(closeConversation());
    tapButton(market->buttonWithId(3));
    const std::size_t granted = lastGrant();
    // The second grant must be a later request than the refused one; otherwise the reply would go
    // to a request already answered.
    ASSERT_GT(granted, refused);
    server->reply(granted, R"({"pieceInfoForClient":{"piece_id":"piece0002","piece_nums":3}})");
    frames(1);
    EXPECT_EQ(data->currentCashAmount(), 10);
    EXPECT_TRUE(offer->isGet);
    EXPECT_FALSE(market->buttonWithId(3));
}

TEST_F(BlackMarketTest, TheRecoveryDeliversNoOfferEditedInTheFile)
{
    auto market = openMarket();
    market->animateOut();
    seconds(0.3);
    auto premium = rowOf(3, 1, true);
    ASSERT_EQ(premium->type, 1) << "the table has a premium zombie row";
    offers()[4] = premium;
    ASSERT_TRUE(PopupBlackMarket::offersMatchTable(offers()));
    // The order names the slot by its button, 4, and the offer by its product, and the recovery
    // has to find the offer from these two.
    auto order = GameDOrder::getProductOrderData(4, 13);
    order->productId = premium->ProductId;

    // The same order, once with the offer as drawn and once with its amount raised in the file.
    struct Case {
        int32_t amount;
        bool delivered;
    };
    // Both amounts are worked out before the first pass, which matters because that pass changes
    // the num of this very offer. The edited amount comes first, so the offer is still unbought
    // when the true one is tried.
    for (const Case& c : {Case{premium->num * 100, false}, Case{premium->num, true}}) {
        offers()[4]->num = c.amount;
        offers()[4]->isGet = false;
        GameDataNew::sharedData()->saveBlackMaketData();
        // With the list empty, the recovery has to read the offers from the file and check them
        // against the table.
        offers().clear();
        const std::size_t stored = data->getStoredZombies().size();
        support::LogCapture log;
        PopupBlackMarket::orderBoughtSucceed(order);
        ASSERT_EQ(offers().size(), 6u);
        EXPECT_EQ(offers()[4]->isGet, c.delivered) << "amount " << c.amount;
        EXPECT_EQ(data->getStoredZombies().size() > stored, c.delivered) << "amount " << c.amount;
        EXPECT_EQ(log.contains("match no draw of the table"), !c.delivered);
    }
}

TEST_F(BlackMarketTest, TheZombiesOfAnOfferAreShownOnce)
{
    auto market = openMarket();
    auto offer = rowOf(2, 1, false);
    ASSERT_EQ(offer->type, 1) << "the table has a coin-priced zombie row";
    // The row comes from the third slot's pool but is sold in the sixth, as the purchase goes by
    // the offer's type.
    offers()[5] = offer;
    market->createOneProductUI();
    data->updateCurrentCashAmount(offer->cost);
    tapButton(market->buttonWithId(5));
    EXPECT_TRUE(offer->isGet);
    // The granted zombies are kept in the singleton, so any left there would still be present for
    // a later popup.
    EXPECT_TRUE(GameDataNew::sharedData()->grantedZombies().empty()) << "emptied once the result popup has them";
}

TEST_F(BlackMarketTest, TheDrawEndsWithEmptyPools)
{
    auto market = openMarket();
    // The accessor gives a const view, so the const is cast away to empty the pools. The rows are
    // cleared but the keys stay, so lookups with at() still succeed.
    auto& pools = const_cast<std::map<int32_t, std::vector<BlackMarkePtr>>&>(GameDataNew::sharedData()->blackMarketPools());
    // A copy, not a reference, so the rows survive the clearing.
    const auto kept = pools;
    for (auto& [pos, rows] : pools)
        rows.clear();
    market->randomProduct();
    EXPECT_EQ(offers().size(), 6u);
    for (const auto& offer : offers())
        EXPECT_EQ(offer->num, 0);
    // Put back because the pools are shared with later tests. The checks above are EXPECTs, which
    // do not leave the test early, so this line is reached even when one fails.
    pools = kept;
}

} // namespace

TEST_F(BlackMarketTest, AVideoOfferIsGrantedOnceForAWatchedVideoFreeAndSentAtOnce)
{
    support::AnsweredVideos videos;
    for (const bool premium : {false, true}) {
        SCOPED_TRACE(premium ? "premium-priced" : "coin-priced");
        auto market = openMarket();
        auto offer = rowOf(0, 0, false);
        ASSERT_EQ(offer->type, 0) << "the table has a coin-priced resource row";
        // The same resource row is offered in both currencies, to show that the video replaces the
        // price in either one.
        offer->isDiamond = premium;
        offer->subType = 1;
        offer->canPlayAd = true;
        offer->isGet = false;
        offers()[0] = offer;
        market->createOneProductUI();
        // Both balances could pay for more than nothing, so a wrongly taken price would show up as
        // a changed amount.
        data->updateCurrentCashAmount(offer->cost + 7);
        setPremium(500);
        const int32_t smelting = data->currentMachinekSmelting();
        const int shown = videos.shown;

        market->buttonClicked(0, nullptr, market->buttonWithId(0));
        ASSERT_EQ(videos.shown, shown + 1);
        // An answer of 3 is a skipped video and 1 a watched one; only the second may grant the
        // offer.
        support::AnsweredVideos::end(3);
        EXPECT_FALSE(offer->isGet) << "a skipped video grants nothing";
        EXPECT_EQ(data->currentMachinekSmelting(), smelting);

        // The sections are saved and the request position noted before the grant, so the restart
        // below works from that older state and the requests sent since.
        const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();
        market->buttonClicked(0, nullptr, market->buttonWithId(0));
        ASSERT_EQ(videos.shown, shown + 2);
        support::AnsweredVideos::end(1);
        EXPECT_TRUE(offer->isGet);
        EXPECT_EQ(data->currentMachinekSmelting(), smelting + offer->num);
        EXPECT_EQ(data->currentCashAmount(), offer->cost + 7) << "no coins taken";
        EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 500) << "no premium taken";
        EXPECT_EQ(requestsOf("product/buy"), 0u);
        EXPECT_FALSE(market->buttonWithId(0)) << "bought: no second video";
        // A repeated answer to the same video must not add the resource a second time.
        support::AnsweredVideos::end(1);
        EXPECT_EQ(data->currentMachinekSmelting(), smelting + offer->num) << "one answer, one grant";
        // The offers' file marks it bought at once; the server must hold the grant as well.
        support::SavedSections::restartFromTheServer(*data, *server, sections, from);
        EXPECT_EQ(data->currentMachinekSmelting(), smelting + offer->num);
        // Each pass opens its own market and attaches its own listeners, so those of this pass are
        // dropped; left in place, they would count events of the next.
        market->removeFromParent();
        listeners.clear();
    }
}

TEST_F(BlackMarketTest, APremiumOrderTakesOneDrawOfThePlayerDataWhetherOrNotOneIsPending)
{
    // The order id draws from the generator the next redraw uses, so a purchase that finds its product
    // already pending must draw too, or every later offer shifts.
    const auto drawsTakenBy = [](const std::function<void()>& act) {
        // Seeds the generator, runs the action and reads the next number, then replays the same
        // seed to find where that number stands. If the action took one draw, the number is the
        // second of the sequence and the result is 1. More than seven draws give -1.
        srand48(4242);
        act();
        const long next = lrand48();
        srand48(4242);
        for (int taken = 0; taken < 8; ++taken)
            if (lrand48() == next)
                return taken;
        return -1;
    };
    struct Case {
        const char* what;
        bool pending;
    };
    for (const Case& c : {Case{"nothing pending", false}, Case{"the product pending", true}}) {
        SCOPED_TRACE(c.what);
        auto market = openMarket();
        auto premium = rowOf(3, 1, true);
        ASSERT_EQ(premium->type, 1) << "the table has a premium zombie row";
        premium->canPlayAd = false;
        premium->isGet = false;
        offers()[4] = premium;
        market->createOneProductUI();
        // Enough for the offer and the redraw together, since both are ordered in one pass.
        setPremium(premium->cost + market->refreshPrice);
        const std::string redrawProduct = "product0111";
        if (c.pending)
            for (const std::string& product : {premium->ProductId, redrawProduct}) {
                // The older orders are made before the generator is seeded, so any draw they take
                // is not counted.
                auto older = GameDOrder::getProductOrderData(4, 13);
                older->productId = product;
                data->addOrderData(older, true);
            }
        const std::size_t pending = data->pendingOrders().size();

        EXPECT_EQ(drawsTakenBy([&] { market->buttonClicked(4, nullptr, market->buttonWithId(4)); }), 1) << "offer";
        market->enableButtons();
        // A count of 0 makes the next redraw product0111, the product for which an order was filed
        // above.
        data->initUpdateNum();
        market->createOneProductUI();
        EXPECT_EQ(drawsTakenBy([&] { market->buttonClicked(PopupBlackMarket::kRefreshButton, nullptr, market->refreshButtonData); }), 1)
            << "paid redraw";
        // With nothing pending, the offer and the redraw file one order each, so two more. With
        // both products already pending, the number stays the same.
        EXPECT_EQ(data->pendingOrders().size(), pending + (c.pending ? 0 : 2)) << "a pending product is asked about, not filed again";
        market->removeFromParent();
        listeners.clear();
        // Orders live in the player data, so they are removed one by one; otherwise the next pass
        // would not start with the pending orders it means to have.
        while (!data->pendingOrders().empty())
            data->removeOrderDaataById(data->pendingOrders().front()->orderId);
    }
}

namespace {

TEST_F(BlackMarketTest, EachSlotShowsTheIconOfItsOwnKindOfOffer)
{
    auto market = openMarket();
    ASSERT_GE(offers().size(), 6u);
    // The two resource slots by their resource, the part offers by their part, the rest by their own icon.
    struct Slot {
        int32_t type, subType;
        const char* icon; // the offer's own
        const char* shown;
        float scale;
    };
    // The third and sixth slots hold the same type as the first two but keep their own icon, so
    // the slot decides whether the resource picture is used. For parts the subType decides: 1
    // shows part 1 and 4 shows part 3.
    const Slot slots[] = {{4, 0, "own_0.png", "resPowerIcons.png", 0.7f},
                          {4, 3, "own_1.png", "resWaterIcons.png", 0.7f},
                          {4, 0, "own_2.png", "own_2.png", 0.6f},
                          {6, 1, "own_3.png", "activity_icon_special_zombie_part_1.png", 0.8f},
                          {6, 4, "own_4.png", "activity_icon_special_zombie_part_3.png", 0.8f},
                          {4, 1, "own_5.png", "own_5.png", 0.7f}};
    for (std::size_t slot = 0; slot < 6; ++slot) {
        offers()[slot]->type = slots[slot].type;
        offers()[slot]->subType = slots[slot].subType;
        offers()[slot]->icon = slots[slot].icon;
    }
    market->createOneProductUI();
    std::vector<std::pair<std::string, float>> shown, expected;
    for (const Slot& slot : slots)
        expected.emplace_back(slot.shown, slot.scale);
    // Icons are recognised by their height, 150 in the upper row and -40 in the lower, with the
    // shine sprite left out. The comparison is ordered, so the icons must have been added slot by
    // slot.
    for (engine::Node* node : market->offersLayer->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getDrawName() != "exp_star_shine.png" &&
                                                                (node->getPositionY() == 150 || node->getPositionY() == -40))
            shown.emplace_back(sprite->getDrawName(), node->getScale());
    EXPECT_EQ(shown, expected);
}

TEST_F(BlackMarketTest, FiveSavedOffersAreDrawnAgainIntoSix)
{
    auto market = openMarket();
    // The five offers left are unchanged rows of the table, so only their number can cause the new
    // draw.
    offers().pop_back();
    GameDataNew::sharedData()->saveBlackMaketData();
    market->animateOut();
    seconds(0.3);
    offers().clear();

    market = openMarket();
    EXPECT_EQ(offers().size(), 6u) << "a short list from the file is not shown with an empty slot";
    EXPECT_TRUE(market->buttonWithId(5));
}


TEST_F(BlackMarketTest, AZombieOfferOfTheFirstTwoKindsWearsThreeOrFourStarsInPlaceOfItsName)
{
    auto market = openMarket();
    ASSERT_GE(offers().size(), 6u);
    struct Case {
        int32_t subType;
        std::size_t stars;
        float firstStarX; // three stars start further right, so that either row is centred
    };
    // Kind 0 wears three stars from x 29, kind 1 four from x 19, and kind 2 none, so its name must
    // be shown.
    for (const Case c : {Case{0, 3, 29}, Case{1, 4, 19}, Case{2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "zombie offer of kind " << c.subType);
        offers()[3]->type = 1;
        offers()[3]->subType = c.subType;
        offers()[3]->icon = "zombie_offer.png";
        offers()[3]->nameKey.clear();
        offers()[3]->num = 7;
        market->createOneProductUI();
        std::size_t stars = 0;
        bool named = false;
        for (engine::Node* node : market->offersLayer->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getDrawName() == "zombie_offer.png") {
                EXPECT_FLOAT_EQ(node->getScale(), 0.8f);
                // The stars are children of the offer's icon, so the number of children is the
                // number of stars.
                stars = node->getChildrenCount();
                if (stars > 0) {
                    EXPECT_FLOAT_EQ(node->getChildren().front()->getPositionX(), c.firstStarX);
                }
            }
            // The name has no tag to look for, so it is found by its exact place in the fourth
            // slot, the left one of the lower row.
            if (node->getPositionX() == -0.3f * PopupBlackMarket::kWidth && node->getPositionY() == -90)
                named = true;
        }
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(named, c.stars == 0) << "the stars take the name's place";
    }
}

TEST(BlackMarketRedraws, EachOfTheFiveRedrawProductsIsKnownAsOne)
{
    // Steps 0 to 4 cover the five products, product0111 to product0115; the ids just below and
    // above must not be taken for redraws.
    for (int32_t step = 0; step < 5; ++step)
        EXPECT_TRUE(PopupBlackMarket::isRedrawProduct(PopupBlackMarket::refreshProductFor(step))) << "step " << step;
    EXPECT_FALSE(PopupBlackMarket::isRedrawProduct("product0110"));
    EXPECT_FALSE(PopupBlackMarket::isRedrawProduct("product0116"));
}

TEST_F(BlackMarketTest, APremiumOfferIsOrderedAtExactlyItsPriceAndARefusalShowsTheServersWords)
{
    auto market = openMarket();
    const auto offer = premiumOfferInTheThirdSlot(*market);
    ASSERT_TRUE(offer) << "the third slot's pool has a premium-priced row";
    ASSERT_GT(offer->cost, 0);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(offer->cost - 1);
    const std::size_t sent = server->count();
    market->buttonClicked(2, nullptr, market->buttonWithId(2));
    // The counter is cumulative: it reads 1 after the purchase that is one short and must still
    // read 1 after the one at the exact price.
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1) << "one short";
    EXPECT_EQ(shortage.amount, offer->cost);
    EXPECT_EQ(server->count(), sent);

    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(offer->cost);
    market->buttonClicked(2, nullptr, market->buttonWithId(2));
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1) << "exactly its price";
    ASSERT_EQ(server->count(), sent + 1);
    EXPECT_EQ(server->path(sent), "product/buy");
    server->reply(sent, R"({"error":{"code":"1004"},"jewel_nums":0})");
    frames(1);
    EXPECT_EQ(floatingTip(), std::optional<std::string>("Not enough plutonium."));
    // A refused order leaves the offer unbought, so it can be ordered again.
    EXPECT_FALSE(offer->isGet);
}

} // namespace

namespace {

/// The summon popup the market has open over itself, or none.
PopupZombieConjure* summonOver(const PopupBlackMarket& market)
{
    // Summon popups are looked for only among the direct children of the market's content root,
    // and the first one found is returned. The pointer is borrowed from the node tree and is of no
    // use once the popup is removed.
    for (engine::Node* child : market.contentRoot->getChildren())
        if (auto* summon = dynamic_cast<PopupZombieConjure*>(child))
            return summon;
    return nullptr;
}

TEST_F(BlackMarketTest, TheTitleGrowsToThePhonesScale)
{
    auto market = openMarket();
    // The title is animated, so its scale is read only after a second has passed.
    seconds(1);
    const engine::Node* title = nullptr;
    // The title is identified by picture and height together, just below the popup's upper edge.
    // The search runs to the end, so the last match counts.
    for (engine::Node* child : market->contentRoot->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && sprite->getDrawName() == "empty_popup.png" && child->getPositionY() == PopupBlackMarket::kHeight / 2 - 5)
            title = child;
    ASSERT_TRUE(title);
    ASSERT_EQ(HardwareDetection::platformType(), HardwareDetection::kPlatformPhone) << "the tests run as a phone";
    EXPECT_FLOAT_EQ(title->getScale(), 0.8f);
}

TEST_F(BlackMarketTest, TheCountdownShowsTheTimeLeftAlsoWithATextThatTakesNoNumbers)
{
    auto market = openMarket();
    ASSERT_TRUE(market->timerText);
    frames(1);
    // Rebuilds the text from the timer's fields at each call, so this check shows only that text
    // and fields agree; the fixed times below check the fields against the clock.
    const auto shown = [&] {
        return QVUtils::sprintf("%02d:%02d:%02d", market->timerHours, market->timerMinutes, market->timerSeconds);
    };
    EXPECT_EQ(market->timerText->text(), shown());
    EXPECT_GT(market->timerHours * 3600 + market->timerMinutes * 60 + market->timerSeconds, 0);
    // What the player reads an hour, two minutes and three seconds before the redraw, by the clock alone.
    const auto next = timeFromDayStamp(data->getMiscData()->blackMarketStamp);
    ASSERT_TRUE(next);
    // The clock is cut to whole seconds, so 3722.5 seconds before the stamp counts as 3723 left:
    // 3600 + 120 + 3, which reads 01:02:03.
    now = static_cast<double>(*next) - 3722.5;
    frames(1);
    EXPECT_EQ(market->timerText->text(), "01:02:03");

    // A text table without the countdown's text: its key is no format, and the time is shown as it is.
    engine::FileUtils& files = engine::FileUtils::instance();
    // Kept so that the real texts can be restored at the end; the text manager is shared with
    // other tests.
    const auto paths = files.getSearchPaths();
    files.setSearchPaths({ZH_SOURCE_DIR "/tests/module/util/fixtures/values"});
    // The language is set again after each change of the search paths, so that the texts come from
    // the new place.
    TextManager::sharedManager()->setLanguage("en");
    // Makes sure the fixture really lacks the text: a missing key comes back as itself.
    ASSERT_EQ(TextManager::sharedManager()->localizedStringForKey("TEXT_BLACK_MARKET_UPDATE_2"), "TEXT_BLACK_MARKET_UPDATE_2");
    // One second later 3722 seconds are left, so the text must also have moved on and not merely
    // stayed.
    now += 1;
    frames(1);
    EXPECT_EQ(market->timerText->text(), "01:02:02");
    files.setSearchPaths(paths);
    TextManager::sharedManager()->setLanguage("en");
}

TEST_F(BlackMarketTest, AZombieOfferOpensTheSummonPopupOfItsKindAfterItsPurchase)
{
    auto market = openMarket();
    // Kinds 2 to 5 summon ten, 0, 1 and 7 one; the others open nothing.
    struct Case {
        int32_t subType;
        int32_t conjureType;
    };
    // The kinds on both sides of each range are tried: -1, 6 and 8 open nothing, 2 and 5 bound the
    // summons of ten.
    const Case cases[] = {{-1, 0}, {0, ZOMBIE_CONJURE_ONCE}, {1, ZOMBIE_CONJURE_ONCE}, {2, ZOMBIE_CONJURE_TEN},
                          {5, ZOMBIE_CONJURE_TEN}, {6, 0}, {7, ZOMBIE_CONJURE_ONCE}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zombie offer of kind " << c.subType);
        auto offer = rowOf(2, 1, false);
        ASSERT_EQ(offer->type, 1) << "the table has a coin-priced zombie row";
        offer->subType = c.subType;
        offer->canPlayAd = false;
        offers()[5] = offer;
        market->createOneProductUI();
        data->updateCurrentCashAmount(offer->cost);
        market->buttonClicked(5, nullptr, market->buttonWithId(5));
        // The purchase must succeed for every kind, also for those that open no summon popup.
        ASSERT_TRUE(offer->isGet);
        PopupZombieConjure* summon = summonOver(*market);
        EXPECT_EQ(summon != nullptr, c.conjureType != 0) << "a summon popup opens";
        EXPECT_EQ(summon ? summon->conjureType : 0, c.conjureType);
        // Removed so that summonOver() cannot find this popup again in the next case, where
        // perhaps none should open.
        if (summon)
            summon->removeFromParent();
        market->enableButtons();
    }
}

TEST_F(BlackMarketTest, ARefusedPartGrantGivesBackEvenOneCoinAndLaterPurchasesGoThrough)
{
    auto market = openMarket();
    auto part = rowOf(3, 6, false);
    ASSERT_EQ(part->type, 6) << "the table has a coin-priced part row";
    part->subType = 2;
    // The smallest possible price, so that the refund is checked at its lower end: the balance
    // goes from 1 to 0 and back to 1.
    part->cost = 1;
    offers()[3] = part;
    auto resource = rowOf(0, 0, false);
    resource->subType = 1;
    offers()[0] = resource;
    auto video = rowOf(0, 0, false);
    video->subType = 2;
    video->canPlayAd = true;
    offers()[1] = video;
    market->createOneProductUI();
    data->updateCurrentCashAmount(1);
    market->buttonClicked(3, nullptr, market->buttonWithId(3));
    EXPECT_EQ(data->currentCashAmount(), 0);
    // Starts at the request count, meaning not found, and ends at the last match because the loop
    // does not stop early.
    std::size_t grant = server->count();
    for (std::size_t i = 0; i < server->count(); ++i)
        if (server->path(i) == "piece/get")
            grant = i;
    ASSERT_LT(grant, server->count()) << "the parts are asked of the server";
    server->reply(grant, R"({"error":{"code":"1010","message":"No."}})");
    frames(1);
    EXPECT_EQ(data->currentCashAmount(), 1) << "the one coin comes back";
    // The flag is now set on the market, and the two purchases that follow must not be held back
    // by it.
    ASSERT_TRUE(market->partGrantRefused);

    // The refusal belongs to that part offer: a coin offer and a video offer bought next are marked bought.
    data->updateCurrentCashAmount(resource->cost);
    market->buttonClicked(0, nullptr, market->buttonWithId(0));
    EXPECT_TRUE(resource->isGet);
    EXPECT_FALSE(market->buttonWithId(0)) << "the coin offer's button gives way to the bought marker";
    // Called directly in place of playing a video, so only the granting step of a video offer runs
    // here.
    market->buttonGet(1);
    EXPECT_TRUE(video->isGet);
    EXPECT_FALSE(market->buttonWithId(1)) << "the video offer's button gives way to the bought marker";
}

TEST_F(BlackMarketTest, TheRecoveryRedrawsForARedrawOrderAndDeliversTheLastSlotButNoSlotOutside)
{
    auto market = openMarket();
    market->animateOut();
    seconds(0.3);

    // A redraw is told by its product; a button other than the redraw's is logged as a damaged file.
    for (const int32_t button : {PopupBlackMarket::kRefreshButton, 2}) {
        SCOPED_TRACE(testing::Message() << "redraw order of button " << button);
        // The order carries the first redraw product under both buttons, so the two passes differ
        // only in the button, and the redraw must happen in both.
        auto order = GameDOrder::getProductOrderData(button, 13);
        order->productId = PopupBlackMarket::refreshProductFor(0);
        const int32_t left = data->getMiscData()->blackMarketBuysLeft;
        const int32_t redraws = data->getUpdateNum();
        support::LogCapture log;
        PopupBlackMarket::orderBoughtSucceed(order);
        EXPECT_EQ(data->getUpdateNum(), redraws + 1);
        // The purchases left go down by one but never below 0: 3 becomes 2, and 0 stays 0.
        EXPECT_EQ(data->getMiscData()->blackMarketBuysLeft, std::max(left - 1, 0));
        EXPECT_EQ(log.contains("damaged order file"), button != PopupBlackMarket::kRefreshButton);
    }

    auto premium = rowOf(3, 1, true);
    ASSERT_EQ(premium->type, 1) << "the table has a premium zombie row";
    struct Case {
        int32_t button;
        std::size_t saved;
        bool delivered;
    };
    // The last slot's order is delivered; the redraw's button with an offer's product, and the last slot
    // of a short list, deliver nothing.
    for (const Case& c : {Case{5, 6, true}, Case{PopupBlackMarket::kRefreshButton, 6, false}, Case{5, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "order of button " << c.button << " with " << c.saved << " offers saved");
        // A new list of six is drawn for each case, because the previous one may have been cut to
        // five or reloaded.
        PlayerDataRandom::resetSeeding();
        market->randomProduct();
        offers()[5] = premium;
        premium->isGet = false;
        // Checked before the list is cut, so a refusal in the third case is due to its length and
        // not to an invalid offer.
        ASSERT_TRUE(PopupBlackMarket::offersMatchTable(offers()));
        offers().resize(c.saved);
        GameDataNew::sharedData()->saveBlackMaketData();
        offers().clear();
        auto order = GameDOrder::getProductOrderData(c.button, 13);
        order->productId = premium->ProductId;
        const std::size_t stored = data->getStoredZombies().size();
        PopupBlackMarket::orderBoughtSucceed(order);
        EXPECT_EQ(data->getStoredZombies().size() > stored, c.delivered);
        if (c.button == 5 && c.saved == 6) {
            ASSERT_EQ(offers().size(), 6u);
            EXPECT_EQ(offers()[5]->isGet, c.delivered);
        }
    }
}

TEST_F(BlackMarketTest, AnAgreedPremiumOfferIsDeliveredInPlaceOfItsButtonWithNoTip)
{
    auto market = openMarket();
    const auto offer = premiumOfferInTheThirdSlot(*market);
    ASSERT_TRUE(offer) << "the third slot's pool has a premium-priced row";
    // The button's place is noted now, because the marker that replaces it carries the same tag
    // and must stand exactly there.
    const engine::Vec2 buyAt = market->offersLayer->getChildByTag(2)->getPosition();
    setPremium(offer->cost);
    const std::size_t sent = server->count();
    market->buttonClicked(2, nullptr, market->buttonWithId(2));
    EXPECT_FALSE(summonOver(*market)) << "nothing is shown before the server agrees";
    ASSERT_EQ(server->count(), sent + 1);
    ASSERT_EQ(server->path(sent), "product/buy");
    // The reply gives the new premium balance, 0, which the game must take over as its own.
    server->reply(sent, R"({"jewel_nums":0,"cum_consume":50})");
    frames(1);

    // The server took the price: the player sees what was paid for, bought, and no error.
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 0);
    EXPECT_TRUE(offer->isGet);
    EXPECT_TRUE(summonOver(*market)) << "the zombies paid for are summoned";
    EXPECT_FALSE(market->buttonWithId(2));
    const engine::Node* marker = market->offersLayer->getChildByTag(2);
    ASSERT_TRUE(marker);
    EXPECT_FLOAT_EQ(marker->getPositionX(), buyAt.x);
    EXPECT_FLOAT_EQ(marker->getPositionY(), buyAt.y);
    EXPECT_EQ(floatingTip(), std::nullopt);
    // The list is emptied and loaded again, so the last check reads the bought flag from the file
    // and not from the offer in memory.
    offers().clear();
    GameDataNew::sharedData()->BlackMarketDataloadTest();
    ASSERT_EQ(offers().size(), 6u);
    EXPECT_TRUE(offers()[2]->isGet) << "the offers' file keeps it bought";
}

} // namespace
