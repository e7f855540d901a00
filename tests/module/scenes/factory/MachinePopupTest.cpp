// The machine popup: a tap on a running machine offers the boost, which the premium road pays once and
// the machine turns into a due batch; a paid boost whose reply was lost is delivered once at the next start.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include <set>

#include "module/data/GameDOrder.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/ui/BuyButton.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

// Drives the machine popup through the factory scene: a tap opens it, then the tests move a
// batch's `productionStart` against the fixture's clock `now` and call `updateStatus` to read
// price, bar, label and visibility. The purchase tests go on to the fixture's server: they press
// the boost button, find the request by its path, reply to it and compare the machine's record.
// That record (`producing`, `boosted`, `productionStart`) is the state the popup, the scene's
// machine and the order delivery share. The helpers keep an order: level first, then `enter()`,
// then `factoryHintFlag`, then the tap, because the flag decides whether the opened popup asks a
// price.
class MachinePopup : public FactoryTest {
protected:
    std::size_t lastRequestOf(const std::string& path) const
    {
        // The request count stands for "not found", as no request has that index. Callers must
        // check the result against `server->count()` before they use it for a body or a reply.
        std::size_t found = server->count();
        // The loop runs to the end instead of stopping at a match, so the latest request for the
        // path wins.
        for (std::size_t i = 0; i < server->count(); ++i)
            if (server->path(i) == path)
                found = i;
        return found;
    }
    /// Loads machine 1 at a level where its batch is long enough to be boosted, and taps it.
    std::shared_ptr<ZombieMachine> tapRunningMachine()
    {
        auto first = runningMachineInView();
        // The point lies 40 above the machine's own origin and is turned into world coordinates,
        // so the tap follows the machine wherever the view has put it.
        tapAt(first->convertToWorldSpace({0.0f, 40.0f}));
        seconds(0.5);
        // The machine is returned whether or not a popup came up, so callers assert
        // `factory->machinePopup` themselves.
        return first;
    }
    /// At level 5, machine 1's boost popup as a tap on it opens it, priced (no free boost offered).
    std::shared_ptr<PopupMachine> pricedBoostPopup(std::shared_ptr<ZombieMachine>& first)
    {
        data->setPlayerLevel(5);
        // A fatal gtest assertion can't stand in a function that returns a value, so failure is
        // told by null and the caller asserts on it. `first` is then left unset.
        if (!enter())
            return nullptr;
        // With this flag true the boost is free and its price reads 0, so it has to be cleared
        // before the tap.
        data->getKioskInfo()->factoryHintFlag = false;
        first = tapRunningMachine();
        return factory->machinePopup;
    }
};

TEST_F(MachinePopup, TheBoostIsPricedByTheTimeLeftAndHiddenNearTheEnd)
{
    const struct {
        // 121 s costs 2 while 120 s still costs 1, so the step lies just above two minutes. A
        // single second costs 1 and no time left gives 0.
        int seconds, price;
    } prices[] = {{121, 2}, {120, 1}, {6, 1}, {1, 1}, {0, 0}};
    for (const auto& row : prices)
        EXPECT_EQ(PopupMachine::boostPriceForSecondsLeft(row.seconds), row.price) << row.seconds;

    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = tapRunningMachine();
    ASSERT_TRUE(factory->machinePopup) << "a tap on a running machine offers its boost";
    auto popup = factory->machinePopup;
    EXPECT_TRUE(popup->boostMode);
    ASSERT_TRUE(popup->boostButton);
    EXPECT_TRUE(popup->boostButton->isVisible());
    // Start plus length is the batch's end, so the clock now stands 4 s before it, below the
    // five-second limit.
    now = first->record->productionStart + first->getMachineInfo()->productionSeconds - 4.0;
    popup->updateStatus();
    EXPECT_FALSE(popup->boostButton->isVisible()) << "5 seconds or less are not offered";
    // 4.0 - 3.5 leaves half a second. The frames that follow let the popup find this out by
    // itself, without a direct `updateStatus` call.
    now += 3.5;
    seconds(0.5);
    EXPECT_TRUE(popup->closing) << "with a second left the popup closes itself";
}

TEST_F(MachinePopup, TheVideoBoostIsOfferedFromLevelFour)
{
    for (const auto& [level, offered] : {std::pair{3, false}, std::pair{4, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        data->setPlayerLevel(level);
        ASSERT_TRUE(enter());
        tapRunningMachine();
        ASSERT_TRUE(factory->machinePopup);
        auto popup = factory->machinePopup;
        // Both buttons exist at level 3 as well. Whether the video is offered shows in position
        // and visibility, not in a missing button.
        ASSERT_TRUE(popup->boostMode && popup->videoButton && popup->boostButton);
        // The boost button steps aside for the video button only when that is offered.
        EXPECT_EQ(popup->boostButton->getPositionX() < 0.0f, offered);
        popup->updateStatus();
        EXPECT_EQ(popup->videoButton->isVisible(), offered);
        // Emptied so that the next level's check can't be met by this level's popup.
        factory->machinePopup.reset();
    }
}

TEST_F(MachinePopup, TheBarFollowsTheExactTimeWhileTheLabelCountsWholeSeconds)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = false; // priced, not free
    auto first = tapRunningMachine();
    ASSERT_TRUE(factory->machinePopup);
    auto popup = factory->machinePopup;
    ASSERT_TRUE(popup->barFill && popup->timeLabel);
    // A length of 300 s fixes the table's numbers, whatever the machine's own design says.
    popup->design->productionSeconds = 300;
    // Fill (1 - E / 300) x 366, rounded to whole points, then a tenth of it as the x scale.
    const struct {
        // At 59.1 s the fill is (1 - 0.197) x 366 = 293.9, rounded to 294, so the scale is 29.4;
        // the label cuts 240.9 down to 240. At 59.0 s the bar is the same but the label reads 241.
        double elapsed;
        float scale;
        int left;
        bool running = true;
    } cases[] = {{59.1, 29.4f, 240}, {180.2, 14.6f, 119}, {59.0, 29.4f, 241}, {180.0, 14.6f, 120}, {0.0, 36.6f, 300},
                 {297.5, 0.3f, 2},   {150.0, 36.6f, 300, false}, // a stopped batch shows its whole time
                 {300.0, 0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << (c.running ? "" : ", stopped"));
        first->record->producing = c.running;
        // Setting the start back from `now` gives the wanted elapsed time without moving the
        // clock, so the rows may go backwards in time.
        first->record->productionStart = now - c.elapsed;
        popup->updateStatus();
        EXPECT_FLOAT_EQ(popup->barFill->getScaleX(), c.scale);
        EXPECT_EQ(popup->timeLabel->text(), TimerController::formatTime(c.left));
        // At five seconds or less the button is hidden, so its price is compared only above that.
        if (c.left > 5) {
            EXPECT_EQ(popup->boostButton->price, PopupMachine::boostPriceForSecondsLeft(c.left));
        }
    }
}

/// The first zombie figure of the tree.
const KioskZombieGraphics* figureIn(const engine::Node& node)
{
    // The node itself is tried before its children, which makes the search depth first: the figure
    // found is the first in drawing-tree order, not the nearest to the root.
    if (const auto* figure = dynamic_cast<const KioskZombieGraphics*>(&node))
        return figure;
    // A null child counts as a branch without a figure, and the search goes on to the next one.
    for (const engine::Node* child : node.getChildren())
        if (const auto* found = child ? figureIn(*child) : nullptr)
            return found;
    return nullptr;
}

/// True when a text of the tree reads `wanted`.
bool showsText(const engine::Node& node, const std::string& wanted)
{
    // The whole text has to match, not a part of it. A text container that reads differently is
    // still searched for children.
    if (const auto* text = dynamic_cast<const TextContainer*>(&node); text && text->text() == wanted)
        return true;
    for (const engine::Node* child : node.getChildren())
        if (child && showsText(*child, wanted))
            return true;
    return false;
}

TEST_F(MachinePopup, TheMysteriousPopupNamesItsZombiesAreaAndShowsTheSwampsOneFullSize)
{
    ASSERT_TRUE(enter());
    // Areas 1 to 4 have texts of their own; the swamp's stands for any other.
    const char* const use[] = {"TEXT_UI_USE_MYSTERIOUS_SWAMP", "TEXT_UI_USE_MYSTERIOUS_BEACH", "TEXT_UI_USE_MYSTERIOUS_SNOW",
                               "TEXT_UI_USE_MYSTERIOUS_CHINATOWN", "TEXT_UI_USE_MYSTERIOUS_LAGOON"};
    // Holds the areas met so far. It limits the loop to one popup per area and is compared at the
    // end.
    std::set<int> seen;
    for (int id = 1; id <= 50; ++id) {
        const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(id));
        // Ids without a design, and machines without a mysterious zombie, have no such popup to
        // test.
        if (!design || design->mysteriousZombieId == ZombieIdNone)
            continue;
        const int theme = static_cast<int>(ZombieInfoForProducts::infoWithZombieId(design->mysteriousZombieId)->theme);
        // `insert` reports false in `second` when the area is already there, so later machines of
        // the same area are passed over.
        if (!seen.insert(theme).second)
            continue;
        SCOPED_TRACE(testing::Message() << "machine " << id << ", area " << theme);
        const auto popup = PopupMachine::createUseMysteriousPopupWithMachineId(static_cast<MachineIds>(id), nullptr, true);
        ASSERT_TRUE(popup);
        // Area 0 and any number outside 1 to 4 fall to index 0, which also keeps the index inside
        // the array.
        const char* key = use[theme >= 1 && theme <= 4 ? theme : 0];
        EXPECT_TRUE(showsText(*popup, TextManager::sharedManager()->localizedStringForKey(key))) << key;
    }
    // Without this check the loop would pass even if it had skipped every machine.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4})) << "a machine of each area";

    // A bought machine shows its mysterious zombie: the swamp's (31) at full size, the others at three quarters.
    int other = 2;
    // Looks for the first machine from 2 on whose zombie isn't the swamp's. The bound ends the
    // search at 50 if there is none, and the check on `swamp` below would then fail.
    while (other < 50 && MachineInfo::infoWithMachineId(static_cast<MachineIds>(other))->mysteriousZombieId == 31)
        ++other;
    for (const int id : {1, other}) {
        const auto record = data->machineDataWithIdString(data->machineIdStringWithIdNumber(static_cast<MachineIds>(id)));
        ASSERT_TRUE(record);
        // Set before the popup is made, because the figure is expected in the popup of a bought
        // machine.
        record->bought = true;
        const auto popup = PopupMachine::createUseMysteriousPopupWithMachineId(static_cast<MachineIds>(id), nullptr, true);
        ASSERT_TRUE(popup);
        const auto* figure = figureIn(*popup);
        ASSERT_TRUE(figure) << "machine " << id;
        const bool swamp = MachineInfo::infoWithMachineId(static_cast<MachineIds>(id))->mysteriousZombieId == 31;
        // Proves the premise: machine 1 has the swamp's zombie and the second machine another, so
        // both scales are really tested.
        EXPECT_EQ(swamp, id == 1);
        EXPECT_FLOAT_EQ(figure->getScale(), swamp ? 1.0f : 0.75f) << "machine " << id;
    }
}

TEST_F(MachinePopup, TheBoostLeavesAtFiveSecondsLeftAndThePopupAtOne)
{
    std::shared_ptr<ZombieMachine> first;
    const auto popup = pricedBoostPopup(first);
    ASSERT_TRUE(popup && popup->ready && popup->boostButton);
    // The table is built around a limit of 5; with another limit its rows would expect the wrong
    // thing.
    ASSERT_EQ(popup->design->boostMinSeconds, 5);
    // Whole seconds count: 1.5 s left is 1.
    const struct {
        // 5.5 s counts as 5, which isn't more than the limit, so the button goes. 2.0 s keeps the
        // popup open. The closing row stands last, as the rows before it expect `closing` to be
        // false.
        double left;
        bool offered, closes;
    } cases[] = {{6.0, true, false}, {5.5, false, false}, {2.0, false, false}, {1.5, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " s left");
        first->record->productionStart = now - (popup->design->productionSeconds - c.left);
        popup->updateStatus();
        EXPECT_EQ(popup->boostButton->isVisible(), c.offered);
        EXPECT_EQ(popup->closing, c.closes);
    }
}

TEST_F(MachinePopup, ABatchOfNoTimeShowsAFullBarAndOneOfASecondEmptiesIt)
{
    std::shared_ptr<ZombieMachine> first;
    const auto popup = pricedBoostPopup(first);
    ASSERT_TRUE(popup && popup->barFill);
    // A time of 0 has nothing to divide by: the bar stays whole rather than reading 0 / 0.
    const struct {
        // One second with half of it gone gives 0.5 x 366 = 183 points, a scale of 18.3. A
        // negative length is expected to act like 0 and leave the bar at its full 36.6.
        int total;
        double elapsed;
        float scale;
    } cases[] = {{0, 0.5, 36.6f}, {1, 0.5, 18.3f}, {1, 0.0, 36.6f}, {-5, 0.5, 36.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " s, " << c.elapsed << " s in");
        popup->design->productionSeconds = c.total;
        // A stopped batch shows a full bar too, so without this the full-bar rows would prove
        // nothing about the length.
        first->record->producing = true;
        first->record->productionStart = now - c.elapsed;
        popup->updateStatus();
        EXPECT_FLOAT_EQ(popup->barFill->getScaleX(), c.scale);
    }
}

TEST_F(MachinePopup, TheVideoButtonCountsTheBoostVideosLeftToday)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    tapRunningMachine();
    ASSERT_TRUE(factory->machinePopup);
    auto popup = factory->machinePopup;
    ASSERT_TRUE(popup->videoButton && popup->viewsText);
    ASSERT_TRUE(popup->videoButton->isVisible()) << "offered on a channel with ads from level 4";
    const auto videos = FyberHelper::sharedHelper();
    const int32_t limit = videos->dailyLimit(VideoPlacementSqueezerBoost);
    ASSERT_GT(limit, 0);
    // Built from the helper's own counts, so the test doesn't depend on the limit's value: with a
    // limit of 5 and 2 videos seen it would be "3/5".
    const std::string left = QVUtils::sprintf("%d/%d", limit - videos->viewsToday(VideoPlacementSqueezerBoost), limit);
    EXPECT_EQ(popup->viewsText->text(), left);
    // Blanked first, so that the right text afterwards can come only from the new `updateStatus`.
    popup->viewsText->updateText("");
    popup->updateStatus();
    EXPECT_EQ(popup->viewsText->text(), left) << "each offer of the boost writes it again";
}

TEST_F(MachinePopup, ThePhonesBoostPopupIsSmallerAndLowerWithTheProductsLeftOnTheLeftPlate)
{
    // The scale, offset and plate positions below are the phone's, so the test stops here on
    // another platform type.
    ASSERT_EQ(HardwareDetection::platformType(), HardwareDetection::kPlatformPhone);
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    tapRunningMachine();
    auto popup = factory->machinePopup;
    ASSERT_TRUE(popup && popup->boostMode);
    EXPECT_FLOAT_EQ(popup->popupScale, 0.9f * HardwareDetection::contentScale());
    EXPECT_FLOAT_EQ(popup->openOffset.y, -26.0f);
    ASSERT_TRUE(popup->productsLeftLabel && popup->valueLabel);
    // The positions checked belong to the plates that hold the labels, so both parents must exist
    // before they are read.
    ASSERT_TRUE(popup->productsLeftLabel->getParent() && popup->valueLabel->getParent());
    EXPECT_FLOAT_EQ(popup->productsLeftLabel->getParent()->getPositionX(), -87.0f);
    EXPECT_FLOAT_EQ(popup->valueLabel->getParent()->getPositionX(), 87.0f);
}

TEST_F(MachinePopup, ATapOffersTheBoostOnlyWithMoreThanFiveSecondsLeft)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = false;
    auto first = machine(1);
    fill(*first);
    frames(40); // the start guard
    const double total = first->getMachineInfo()->productionSeconds;
    // Keeps every row's start in the past: the largest time left is 6 s, well inside a batch of
    // more than 10 s.
    ASSERT_GT(total, 10.0);
    const struct {
        // The tap compares the exact time, so 5.2 s still opens the popup, although `updateStatus`
        // counts whole seconds and would hide the button there.
        double left;
        bool offered;
    } cases[] = {{5.2, true}, {5.0, false}, {4.9, false}, {6.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        first->record->productionStart = now - (total - c.left);
        // Called directly, so the result depends on the time left and not on where a touch lands.
        factory->machineClicked(first);
        EXPECT_EQ(static_cast<bool>(factory->machinePopup), c.offered);
        if (factory->machinePopup)
            closePopup(factory->machinePopup);
        ASSERT_FALSE(factory->machinePopup);
    }
}

TEST_F(MachinePopup, APaidBoostIsChargedOnceAndMakesTheBatchDue)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(50);
    data->getKioskInfo()->factoryHintFlag = false; // no free boost left
    auto first = tapRunningMachine();
    ASSERT_TRUE(factory->machinePopup);
    auto popup = factory->machinePopup;
    const int price = popup->boostButton->price;
    // A price of 0 would mean the free boost, and the test would then miss the paid road.
    ASSERT_GE(price, 1);
    const auto button = popup->buttonWithId(PopupMachine::kBoostButton);
    ASSERT_TRUE(button);
    tapAt(button->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    const std::size_t request = lastRequestOf("account/jewelConsume");
    ASSERT_LT(request, server->count()) << "the premium road asks the server";
    EXPECT_EQ(server->body(request)["jewel_nums"].int_value(), price);
    ASSERT_EQ(data->pendingOrders().size(), 1u) << "kept until the boost is given";
    EXPECT_EQ(data->pendingOrders().front()->screenCode, PopupMachine::kOrderScreenCode);
    // Asking isn't enough: the record stays as it was until the server's reply comes.
    EXPECT_FALSE(first->record->boosted);
    server->reply(request, R"({"jewel_nums":40,"cum_consume":10})");
    EXPECT_TRUE(first->record->boosted);
    // A start of 0 makes the elapsed time as large as `now` itself, which puts the batch past its
    // end.
    EXPECT_DOUBLE_EQ(first->record->productionStart, 0.0);
    EXPECT_TRUE(data->pendingOrders().empty());
    seconds(0.5);
    // The machine's own flag is separate from the record's: the reply sets the record, and the
    // scene takes it over in the frames that follow.
    EXPECT_TRUE(first->boosted) << "the scene turns the machine to turbo";
    const std::size_t requests = server->count();
    seconds(1.0);
    // The latest charge still has the old index, so no second one was sent. Requests for other
    // paths may have been added meanwhile.
    EXPECT_EQ(lastRequestOf("account/jewelConsume"), request) << "charged once";
    EXPECT_GE(server->count(), requests);
}

TEST_F(MachinePopup, TheFreeBoostCostsNothingAndIsUsedUp)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = true;
    auto first = tapRunningMachine();
    ASSERT_TRUE(factory->machinePopup);
    EXPECT_EQ(factory->machinePopup->boostButton->price, 0);
    const auto button = factory->machinePopup->buttonWithId(PopupMachine::kBoostButton);
    tapAt(button->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    // No reply is given here: the free boost takes effect with the tap itself.
    EXPECT_TRUE(first->record->boosted);
    EXPECT_FALSE(data->getKioskInfo()->factoryHintFlag);
    EXPECT_NEAR(data->getKioskInfo()->lastPopupTime, now, 0.05) << "restamped when used";
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(MachinePopup, ABoostWhoseReplyWasLostIsDeliveredOnceAtTheNextStart)
{
    const auto record = data->machineDataWithIdNumber(1);
    record->producing = true;
    record->productionStart = now;
    const auto order = GameDOrder::getProductOrderData(PopupMachine::kBoostButton, PopupMachine::kOrderScreenCode);
    // The order carries the machine's number as its item, which is how the delivery finds the
    // record of machine 1.
    order->itemId = 1;
    ASSERT_TRUE(data->addOrderData(order, true));
    // An empty hook stands for a start at which nothing can deliver this order yet.
    GameDOrder::setDeliveryHook(PopupMachine::kOrderScreenCode, {});
    EXPECT_FALSE(GameDOrder::compensation(order->orderId)) << "kept while no delivery is registered";
    GameDOrder::setDeliveryHook(PopupMachine::kOrderScreenCode, PopupMachine::orderBoughtSucceed);
    EXPECT_TRUE(GameDOrder::compensation(order->orderId));
    EXPECT_TRUE(record->boosted);
    EXPECT_DOUBLE_EQ(record->productionStart, 0.0);
    // Delivered again (a second reply) it gives nothing more: the batch is boosted already.
    record->productionStart = now - 5.0;
    // The start was just moved to five seconds ago, so a repeated delivery that wrote to the
    // record would show as a 0.
    PopupMachine::orderBoughtSucceed(order);
    EXPECT_TRUE(record->boosted);
    EXPECT_DOUBLE_EQ(record->productionStart, now - 5.0) << "the record is left as it was";

    // Through the order recovery at start: the query's reply settles and removes it.
    const auto lost = GameDOrder::getProductOrderData(PopupMachine::kBoostButton, PopupMachine::kOrderScreenCode);
    lost->itemId = 1;
    // Cleared because a batch already boosted would be left alone, as just shown, and the recovery
    // would have no visible effect.
    record->boosted = false;
    ASSERT_TRUE(data->addOrderData(lost, true));
    // Run state is reset before `checkOrder` so that the check behaves as in a newly started game.
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    const std::size_t query = lastRequestOf("product/orderQuery");
    ASSERT_LT(query, server->count());
    server->reply(query, R"({"jewel_nums":40,"cum_consume":10})");
    EXPECT_TRUE(record->boosted);
    EXPECT_FALSE(data->getProductOrderByid(lost->orderId));
}

} // namespace
