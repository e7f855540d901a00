// The home base scene: production through its plant taps and worker list on a fixed clock, across a
// restart; the speed-ups paid once, also after a lost reply; scrolling, buttons and repaired data.

#include "tests/module/scenes/home/HomeFixture.h"
#include "tests/support/SavedSections.h"
#include "tests/support/VideoAnswer.h"

#include <algorithm>
#include <functional>

#include "engine/events/EventCustom.h"
#include "module/data/GameDOrder.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/scenes/home/PopupHomeLvUp.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"

namespace {

class HomeSceneTest : public HomeTest {
protected:
    /// Chooses the workers of the plant in view through its worker list; whileOpen runs with the list open.
    void confirmWorkers(const std::vector<StoredZombiePtr>& workers, const std::function<void()>& whileOpen = {})
    {
        home->openZombieListDialog(home->currentPlant);
        auto* dialog = static_cast<ZombieListDialog*>(home->workerListDialog.get());
        ASSERT_TRUE(dialog);
        if (whileOpen)
            whileOpen();
        dialog->selectedZombies = workers;
        QVUtils::dispatchCustomEvent(QVUtils::sprintf("CONFIRM_HOMELANDZOMBIE_%d", dialog->popupType), dialog);
        // The list closes; the scene takes touches again once it has animated out.
        dialog->animateOut();
        step(30);
        EXPECT_FALSE(home->workerListDialog);
        EXPECT_TRUE(home->touchesEnabled);
    }
    /// A tap on the middle of the screen: a plant tap.
    void tapPlant()
    {
        input().tap(1, centre());
        step(1);
    }
    void restart()
    {
        home->leftFromScene();
        home.reset();
        step(2);
        ASSERT_TRUE(showHome());
    }
    /// Presses a control where the scene says it is, once it says it is shown, as the host's scripts do.
    void pressControl(const char* name)
    {
        engine::Vec2 at;
        for (int frame = 0; frame < 120 && !HomeLand::controlWorldPosition(name, at); ++frame)
            step(1);
        ASSERT_TRUE(HomeLand::controlWorldPosition(name, at)) << name;
        input().tap(1, at);
        step(1);
    }
    bool tapThroughConversation() { return FrontEndTest::tapThroughConversation(*home->tutorialLayer, [] { step(1); }); }
    int requestsTo(const std::string& path) const
    {
        int count = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            count += server->path(i) == path;
        return count;
    }
    std::size_t lastRequestTo(const std::string& path) const
    {
        std::size_t last = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            if (server->path(i) == path)
                last = i;
        return last;
    }
};

TEST_F(HomeSceneTest, APlantRunsItsCycleOnTheClockAcrossARestart)
{
    const auto zombie = storeZombie();
    ASSERT_TRUE(showHome());
    EXPECT_FALSE(home->countdownPanel->isVisible());
    // Nothing ready: a tap opens the worker list.
    tapPlant();
    ASSERT_TRUE(home->workerListDialog);
    home->workerListDialog->animateOut();
    step(30);
    zombie->statBonus[1] = 0.25f;
    confirmWorkers({zombie});
    EXPECT_EQ(zombie->plant, 0);
    const int32_t yield = plant(0).cycleYield;
    ASSERT_GT(yield, 0);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + static_cast<int32_t>(7200 * (1 - 0.25f)));
    step(1);
    EXPECT_TRUE(home->countdownPanel->isVisible());
    EXPECT_EQ(home->countdownTitleLabel->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_PLANT_COUNTDOWN2"));
    now += 5400 - 3600;
    step(1);
    EXPECT_EQ(home->countdownTitleLabel->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_PLANT_COUNTDOWN"));

    // The player leaves; time passes in the background; the cycle is booked while away.
    home->leftFromScene();
    home.reset();
    step(2);
    now += 4000;
    data->FactoryTimerCallback();
    EXPECT_EQ(plant(0).readyAmount[0], yield);
    ASSERT_TRUE(showHome());
    EXPECT_EQ(plantViewOf(0)->bubbles.size(), 1u);
    EXPECT_FALSE(home->countdownPanel->isVisible());

    // Gathering pays once, then the next cycle starts when the bubbles have flown.
    const int32_t power = data->getHomeData()->power;
    tapPlant();
    tapPlant();
    EXPECT_EQ(data->getHomeData()->power, power + yield);
    step(130);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 5400);
    tapPlant();
    EXPECT_EQ(data->getHomeData()->power, power + yield);
}

TEST_F(HomeSceneTest, AWorkerMovedOrFreedLeavesTheRosterConsistent)
{
    const auto first = storeZombie();
    const auto second = storeZombie(2);
    ASSERT_TRUE(showHome());
    confirmWorkers({first, second});
    ASSERT_EQ(plantViewOf(0)->figures.size(), 2u);
    const int32_t bothYield = plant(0).cycleYield;
    home->tweenBgToOffset(1);
    confirmWorkers({second});
    EXPECT_EQ(second->plant, 1);
    EXPECT_EQ(first->plant, 0);
    EXPECT_LT(plant(0).cycleYield, bothYield);
    EXPECT_EQ(plantViewOf(0)->figures.size(), 1u);
    EXPECT_EQ(plantViewOf(1)->figures.size(), 1u);
    home->tweenBgToOffset(0);
    confirmWorkers({});
    EXPECT_EQ(first->plant, -1);
    EXPECT_EQ(plant(0).cycleYield, -1);
    EXPECT_EQ(plant(0).productionEnd, 0);
    EXPECT_TRUE(plantViewOf(0)->figures.empty());
}

TEST_F(HomeSceneTest, TheScriptsControlsStaffAndGatherAPlantAndTheHostHearsIt)
{
    std::vector<std::string> notes;
    HomeLand::setObserver([&notes](const std::string& note) { notes.push_back(note); });
    const auto zombie = storeZombie(2);
    ASSERT_TRUE(showHome());
    engine::Vec2 at;
    EXPECT_FALSE(HomeLand::controlWorldPosition("worker", at));
    EXPECT_FALSE(HomeLand::controlWorldPosition("workers-confirm", at));
    pressControl("plant");
    ASSERT_TRUE(home->workerListDialog);
    EXPECT_FALSE(HomeLand::controlWorldPosition("plant", at));
    pressControl("worker");
    pressControl("workers-confirm");
    EXPECT_EQ(zombie->plant, 0);
    const int32_t cycle = plant(0).productionEnd - static_cast<int32_t>(now);
    ASSERT_GT(cycle, 0);

    now += 7200;
    data->FactoryTimerCallback();
    const int32_t ready = plant(0).readyAmount[0];
    const int32_t before = data->getHomeData()->power;
    pressControl("plant");
    step(130);
    HomeLand::setObserver({});
    EXPECT_EQ(data->getHomeData()->power, before + ready);
    const std::vector<std::string> expected{
        QVUtils::sprintf("home plant 0 staffed by 1, cycle ends in %d s", cycle),
        QVUtils::sprintf("home plant 0 gathered %d, its counter at %d", ready, before),
        QVUtils::sprintf("home plant 0 counter shows %d", before + ready)};
    EXPECT_EQ(notes, expected);
}

TEST_F(HomeSceneTest, TheIntroductionLeadsFromAPlantTapThroughTheWorkerListToItsGift)
{
    // The introduction's worker list brings its own stored zombies.
    TutorialLayer::setCurrentTutorial('m');
    ASSERT_TRUE(showHome());
    EXPECT_EQ(home->tutorialLayer->conversationId, 82);
    ASSERT_TRUE(tapThroughConversation());
    // The step waits for a tap on the plant: no scrolling, an arrow at it.
    EXPECT_TRUE(TutorialLayer::onceGo);
    EXPECT_FALSE(home->bgScrollEnabled);
    EXPECT_TRUE(home->tutorialLayer->arrowShown);
    const float y = home->scrollLayer->getPositionY();
    drag(centre(), {0.0f, 40.0f}, 5);
    EXPECT_EQ(home->scrollLayer->getPositionY(), y);
    EXPECT_FALSE(home->workerListDialog) << "a long drag is no tap";
    drag(centre(), {0.0f, 5.0f}, 5);
    ASSERT_TRUE(home->workerListDialog) << "a short one is";
    pressControl("worker");
    pressControl("workers-confirm");
    EXPECT_EQ(data->workersOf(0).size(), 1u);
    EXPECT_TRUE(data->isTutorialCompleted('m'));
    step(30);
    EXPECT_FALSE(home->workerListDialog);
    EXPECT_EQ(home->tutorialLayer->conversationId, 83);
    EXPECT_TRUE(TutorialLayer::noTouch);

    const auto stocks = [this] {
        const auto h = data->getHomeData();
        return std::vector<int32_t>{h->power, h->smelting, h->laboratory, h->water};
    };
    const std::vector<int32_t> before = stocks();
    ASSERT_TRUE(tapThroughConversation());
    EXPECT_EQ(stocks(), (std::vector<int32_t>{before[0] + 40, before[1] + 40, before[2] + 40, before[3] + 40}));
    EXPECT_FALSE(TutorialLayer::noTouch);
    EXPECT_FALSE(TutorialLayer::onceGo);
    EXPECT_TRUE(home->touchesEnabled);
    EXPECT_TRUE(home->bgScrollEnabled);
}

TEST_F(HomeSceneTest, ClosingAShortageBringsBackThePopupBelowAndTheLastCloseTheInterface)
{
    data->getGeneralInfo()->cash = 0;
    ASSERT_TRUE(showHome());
    home->tweenBgToOffset(HomeLand::kArsenal);
    step(40);
    home->openHomeLvUp();
    step(40);
    const auto levelUp = home->homeLvUpPopup;
    ASSERT_TRUE(levelUp);
    // No coins: the popup reports the shortage and shrinks away; the scene opens the shortage popup over it.
    levelUp->buttonClicked(PopupHomeLvUp::kLevelUpButtonId, nullptr, nullptr);
    step(40);
    ASSERT_TRUE(home->shortagePopup);
    EXPECT_FALSE(levelUp->isVisible());
    home->shortagePopup->animateOut();
    step(40);
    EXPECT_FALSE(home->shortagePopup);
    EXPECT_TRUE(levelUp->isVisible()) << "the level-up popup comes back to full size";
    EXPECT_FALSE(home->touchesEnabled) << "and the interface stays away";
    EXPECT_NE(home->buttonLooks[HomeLand::kLuckyButton]->getPosition(), home->buttonRests[HomeLand::kLuckyButton]);

    levelUp->animateOut();
    step(40);
    EXPECT_FALSE(home->homeLvUpPopup);
    EXPECT_TRUE(home->touchesEnabled);
    EXPECT_TRUE(home->bgScrollEnabled);
    for (const int32_t id : {HomeLand::kLuckyButton, HomeLand::kBackButton, HomeLand::kShopButton, HomeLand::kLevelUpButton, HomeLand::kDroidButton})
        EXPECT_EQ(home->buttonLooks[id]->getPosition(), home->buttonRests[id]) << "button " << id;
    // On the arsenal the premium speed-up stays out of view.
    EXPECT_LT(home->buttonLooks[HomeLand::kSpeedUpButton]->getPositionX(), home->buttonRests[HomeLand::kSpeedUpButton].x - 100);
}

TEST_F(HomeSceneTest, AStorageShortageStartsItsTutorialOnceAndThenOpensTheShortagePopup)
{
    ASSERT_TRUE(showHome());
    PopupController::NotEnoughResourcesInfo storage;
    storage.currencyType = 9;
    storage.amount = 1;
    home->notEnoughResources(storage);
    EXPECT_FALSE(home->shortagePopup);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('2'));
    EXPECT_EQ(home->tutorialLayer->conversationId, 124);
    ASSERT_TRUE(tapThroughConversation());
    // The conversation ends pointing at the way back to the factory.
    EXPECT_TRUE(home->touchesEnabled);
    EXPECT_TRUE(home->tutorialLayer->arrowShown);
    step(20);
    EXPECT_EQ(home->buttonLooks[HomeLand::kBackButton]->getPosition(), home->buttonRests[HomeLand::kBackButton]);

    data->updateTutorialAsCompleted('2');
    home->notEnoughResources(storage);
    EXPECT_TRUE(home->shortagePopup);
}

TEST_F(HomeSceneTest, TheArsenalMakesItsProductRowAndSpendsItsSmelting)
{
    const auto zombie = storeZombie();
    plant(4).plantLevel = 4;
    data->getHomeData()->smelting = 30;
    ASSERT_TRUE(showHome());
    home->tweenBgToOffset(4);
    home->WeaponsFactoryProductBack(3);
    confirmWorkers({zombie});
    EXPECT_EQ(plant(4).resourceSlot, 3);
    // Row 3 costs 50 smelting; the stock stops at 0.
    EXPECT_EQ(data->getHomeData()->smelting, 0);
    const int32_t end = plant(4).productionEnd;
    EXPECT_GE(end, static_cast<int32_t>(now) + 2);
    EXPECT_LE(end, static_cast<int32_t>(now) + 120 * 60);
    // Producing: a tap shows the hint once.
    tapPlant();
    ASSERT_TRUE(home->arsenalHint);
    const auto hint = home->arsenalHint;
    tapPlant();
    EXPECT_EQ(home->arsenalHint, hint);
    now = end;
    data->FactoryTimerCallback();
    const int32_t items = plant(4).readyAmount[0];
    EXPECT_EQ(plantViewOf(4)->bubbles.size(), static_cast<std::size_t>(items));
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    tapPlant();
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + items);
    step(200);
    // The arsenal waits for a new choice of product and workers.
    EXPECT_EQ(plant(4).productionEnd, 0);
}

TEST_F(HomeSceneTest, ACycleStartedWhileFinishedItemsWaitKeepsThemAndPaysOnce)
{
    const auto zombie = storeZombie();
    plant(4).plantLevel = 4;
    data->getHomeData()->smelting = 100;
    ASSERT_TRUE(showHome());
    home->tweenBgToOffset(4);
    home->WeaponsFactoryProductBack(3);
    confirmWorkers({zombie});
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    // The cycle ends while the worker list is open; the next one is confirmed from it.
    int32_t items = 0;
    confirmWorkers({zombie}, [&] {
        now = plant(4).productionEnd;
        data->FactoryTimerCallback();
        items = plant(4).readyAmount[0];
    });
    ASSERT_GT(items, 0);
    step(200);
    EXPECT_EQ(data->getHomeData()->smelting, 0) << "two cycles of 50 smelting each";
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + items);
    ASSERT_GT(plant(4).productionEnd, static_cast<int32_t>(now)) << "the new cycle runs";
    // Ended again with the list open, which is confirmed empty: the items wait for a tap.
    confirmWorkers({}, [&] {
        now = plant(4).productionEnd;
        data->FactoryTimerCallback();
    });
    EXPECT_EQ(plant(4).readyAmount[0], items);
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + items);
    tapPlant();
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + 2 * items);
}

TEST_F(HomeSceneTest, TheArsenalHintShowsAgainAfterTheSceneWasLeftWhileItShowed)
{
    const auto zombie = storeZombie();
    data->getHomeData()->smelting = 100;
    ASSERT_TRUE(showHome());
    home->tweenBgToOffset(4);
    step(40);
    confirmWorkers({zombie});
    ASSERT_GT(plant(4).productionEnd, static_cast<int32_t>(now));
    tapPlant();
    ASSERT_TRUE(home->arsenalHint);
    // Leaving within the hint's 2 s ends its actions with the scene's tree.
    restart();
    home->tweenBgToOffset(4);
    step(40);
    tapPlant();
    EXPECT_TRUE(home->arsenalHint);
}

TEST_F(HomeSceneTest, APremiumSpeedUpIsSentWithExactlyItsPriceAndNotOneLess)
{
    const auto zombie = storeZombie();
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    now += 3600;
    const int32_t price = data->priceSpeedUpProduction(0);
    ASSERT_EQ(price, 6);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(price - 1);
    home->buttonPressed(HomeLand::kSpeedUpButton);
    EXPECT_EQ(requestsTo("account/jewelConsume"), 0) << "one short of the price";
    ASSERT_TRUE(home->shortagePopup);
    home->shortagePopup->animateOut();
    step(40);
    ASSERT_FALSE(home->shortagePopup);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(price);
    home->buttonPressed(HomeLand::kSpeedUpButton);
    EXPECT_EQ(requestsTo("account/jewelConsume"), 1) << "exactly the price";
    EXPECT_FALSE(home->shortagePopup);
    // Answered, so no speed-up is left waiting for the next test of the program.
    server->reply(lastRequestTo("account/jewelConsume"), R"({"jewel_nums":0,"cum_consume":6})");
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
}

TEST_F(HomeSceneTest, APremiumSpeedUpIsPaidOnceAndRecoveredOnceAfterALostReply)
{
    const auto zombie = storeZombie();
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    now += 3600;
    EXPECT_EQ(data->priceSpeedUpProduction(0), 6);
    home->buttonPressed(HomeLand::kSpeedUpButton);
    ASSERT_EQ(requestsTo("account/jewelConsume"), 1);
    EXPECT_FALSE(home->touchesEnabled);
    server->reply(lastRequestTo("account/jewelConsume"), R"({"jewel_nums":94,"cum_consume":6})");
    EXPECT_TRUE(home->touchesEnabled);
    EXPECT_EQ(plant(0).readyCount, 1);
    EXPECT_EQ(plant(0).speedUpsToday, 1);
    EXPECT_TRUE(data->pendingOrders().empty());
    // Nothing left to speed up: a second press asks nothing.
    home->buttonPressed(HomeLand::kSpeedUpButton);
    EXPECT_EQ(requestsTo("account/jewelConsume"), 1);

    // The next cycle; this time the reply is lost and the game restarts.
    tapPlant();
    // The gathering mark clears 3 s after the gather; until then no speed-up is offered.
    step(200);
    ASSERT_GT(plant(0).productionEnd, static_cast<int32_t>(now));
    home->buttonPressed(HomeLand::kSpeedUpButton);
    ASSERT_EQ(requestsTo("account/jewelConsume"), 2);
    server->lose(lastRequestTo("account/jewelConsume"));
    EXPECT_EQ(plant(0).readyCount, 0);
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    EXPECT_EQ(data->pendingOrders()[0]->screenCode, 11);
    restart();
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_EQ(requestsTo("product/orderQuery"), 1);
    server->reply(lastRequestTo("product/orderQuery"), R"({"jewel_nums":82,"cum_consume":18})");
    EXPECT_EQ(plant(0).readyCount, 1);
    EXPECT_EQ(plant(0).speedUpsToday, 2);
    EXPECT_TRUE(data->pendingOrders().empty());
    GameDOrder::checkOrder();
    EXPECT_EQ(requestsTo("product/orderQuery"), 1);
}

TEST_F(HomeSceneTest, ASpeedUpWhoseReplyWasLostAndWhoseCycleEndedGivesTheCyclesProductAfterARestart)
{
    const auto zombie = storeZombie();
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    const int32_t yield = plant(0).cycleYield;
    ASSERT_GT(yield, 0);
    now += 3600;
    home->buttonPressed(HomeLand::kSpeedUpButton);
    ASSERT_EQ(requestsTo("account/jewelConsume"), 1);
    server->lose(lastRequestTo("account/jewelConsume"));
    ASSERT_EQ(data->pendingOrders().size(), 1u);

    // The game is gone until the cycle has ended on its own; its product waits to be gathered.
    home->leftFromScene();
    home.reset();
    step(2);
    now += 7200;
    data->FactoryTimerCallback();
    ASSERT_EQ(plant(0).readyAmount[0], yield);
    ASSERT_FALSE(data->CheckCanSpeedUp(0));
    const int32_t power = data->getHomeData()->power;
    ASSERT_TRUE(showHome());
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_EQ(requestsTo("product/orderQuery"), 1);
    server->reply(lastRequestTo("product/orderQuery"), R"({"jewel_nums":94,"cum_consume":6,"order_nums":6,"product_id":""})");
    EXPECT_EQ(data->getHomeData()->power, power + yield) << "the premium spent brings the cycle's product";
    EXPECT_EQ(plant(0).readyAmount[0], yield) << "the cycle's own product still waits";
    EXPECT_TRUE(data->pendingOrders().empty());
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    EXPECT_EQ(requestsTo("product/orderQuery"), 1) << "delivered once";
    EXPECT_EQ(data->getHomeData()->power, power + yield);
}

// The cycle's booked product is what the speed-up paid for: taking the plant's workers away afterwards (which
// forgets the per-cycle yield) must not turn the recovered speed-up into nothing.
TEST_F(HomeSceneTest, ARecoveredSpeedUpGivesTheEndedCyclesBookedProductEvenAfterItsWorkersLeft)
{
    const auto zombie = storeZombie();
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    now += 3600;
    home->buttonPressed(HomeLand::kSpeedUpButton);
    ASSERT_EQ(requestsTo("account/jewelConsume"), 1);
    server->lose(lastRequestTo("account/jewelConsume"));
    home->leftFromScene();
    home.reset();
    step(2);
    now += 7200;
    data->FactoryTimerCallback();
    const int32_t booked = plant(0).readyAmount[0];
    ASSERT_GT(booked, 0);
    data->setProductionpPrepare(0, {}, 0);
    ASSERT_EQ(plant(0).cycleYield, -1);
    const int32_t power = data->getHomeData()->power;
    ASSERT_TRUE(showHome());
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_EQ(requestsTo("product/orderQuery"), 1);
    server->reply(lastRequestTo("product/orderQuery"), R"({"jewel_nums":94,"cum_consume":6,"order_nums":6,"product_id":""})");
    EXPECT_EQ(data->getHomeData()->power, power + booked);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(HomeSceneTest, ARefusedOrShortSpeedUpLeavesThePlantRunning)
{
    const auto zombie = storeZombie();
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(5);
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    home->buttonPressed(HomeLand::kSpeedUpButton);
    EXPECT_TRUE(home->shortagePopup);
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
    EXPECT_EQ(requestsTo("account/jewelConsume"), 0);
    home->shortagePopup.reset();

    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    home->buttonPressed(HomeLand::kSpeedUpButton);
    server->reply(lastRequestTo("account/jewelConsume"), R"({"error":{"code":"1004","message":"Not enough plutonium."}})");
    EXPECT_TRUE(home->touchesEnabled);
    EXPECT_EQ(plant(0).readyCount, 0);
    EXPECT_EQ(plant(0).speedUpsToday, 0);
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(HomeSceneTest, DragsSnapToAPlantAndTheArsenalHidesTheSpeedUps)
{
    ASSERT_TRUE(showHome());
    const float start = home->scrollLayer->getPositionY();
    // Less than 15 points: nothing moves, and the end counts as a plant tap.
    drag(centre(), {0.0f, 3.0f}, 4);
    EXPECT_FLOAT_EQ(home->scrollLayer->getPositionY(), start);
    EXPECT_TRUE(home->workerListDialog);
    // The tap's snap ends before the list opens, so the speed-ups stay out of view under the list.
    step(20);
    EXPECT_FLOAT_EQ(home->buttonLooks[HomeLand::kSpeedUpButton]->getPositionX(), home->buttonRests[HomeLand::kSpeedUpButton].x - 250);
    home->workerListDialog->animateOut();
    step(30);
    // A slow drag of 400 points upwards rounds to the next plant.
    drag(centre() + engine::Vec2{0.0f, -200.0f}, {0.0f, 10.0f}, 40);
    step(40);
    EXPECT_EQ(home->currentPlant, 1);
    // A fling downwards picks the lower index even from nearer the higher one.
    home->scrollLayer->setPositionY(home->snapPosition(1) + 0.4f * 596);
    drag(centre(), {0.0f, -30.0f}, 3);
    step(40);
    EXPECT_EQ(home->currentPlant, 1);
    // Never past the last plant.
    for (int i = 0; i < 4; ++i) {
        drag(centre() + engine::Vec2{0.0f, -300.0f}, {0.0f, 40.0f}, 15);
        step(40);
    }
    EXPECT_EQ(home->currentPlant, 4);
    EXPECT_FLOAT_EQ(home->scrollLayer->getPositionY(), home->snapPosition(4));
    EXPECT_FLOAT_EQ(home->buttonLooks[HomeLand::kSpeedUpButton]->getPositionX(), home->buttonRests[HomeLand::kSpeedUpButton].x - 200);
    home->tweenBgToOffset(2);
    step(20);
    EXPECT_EQ(home->buttonLooks[HomeLand::kSpeedUpButton]->getPosition(), home->buttonRests[HomeLand::kSpeedUpButton]);
}

TEST_F(HomeSceneTest, TheLevelUpButtonGlowsOnEveryVisitWhileAPlantCanLevelUp)
{
    // A level-1 plant at player level 12 can level up (its step needs player level 8 and no resources).
    ASSERT_TRUE(showHome());
    EXPECT_TRUE(home->buttonDataWithId(HomeLand::kLevelUpButton)->isHighlighted());
    restart();
    EXPECT_TRUE(home->buttonDataWithId(HomeLand::kLevelUpButton)->isHighlighted());
    // Within one visit an unchanged answer changes nothing; a changed one is shown.
    data->getGeneralInfo()->playerLevel = 5;
    home->tweenBgToOffset(1);
    EXPECT_FALSE(home->buttonDataWithId(HomeLand::kLevelUpButton)->isHighlighted());
}

TEST_F(HomeSceneTest, TheVideoButtonNeedsLevelTenAndAds)
{
    data->getGeneralInfo()->playerLevel = 9;
    ASSERT_TRUE(showHome());
    EXPECT_FALSE(home->buttonDataWithId(HomeLand::kVideoButton));
    home->buttonPressed(HomeLand::kVideoButton);
    step(2);
    restart();
    data->getGeneralInfo()->playerLevel = 10;
    restart();
    EXPECT_EQ(home->buttonDataWithId(HomeLand::kVideoButton) != nullptr, IAPHelper::isShowAd());
}

TEST_F(HomeSceneTest, TheFactorysLevelUpRequestOpensTheArsenalOnTheFifthFrame)
{
    data->getGeneralInfo()->playerLevel = 14;
    GameState::sharedState()->openHomeLevelUp = true;
    HomeLand* built = HomeLand::create();
    home = qv_adopt(built);
    director().replaceScene(built);
    EXPECT_FALSE(GameState::sharedState()->openHomeLevelUp);
    EXPECT_EQ(home->currentPlant, 4);
    step(4);
    EXPECT_FALSE(home->homeLvUpPopup);
    step(2);
    ASSERT_TRUE(home->homeLvUpPopup);
    EXPECT_EQ(static_cast<PopupHomeLvUp*>(home->homeLvUpPopup.get())->selectedPlant, 4);
}

TEST_F(HomeSceneTest, DamagedHomeDataIsRepairedAndSavedBack)
{
    const auto zombie = storeZombie();
    const auto twin = storeZombie();
    twin->serial = zombie->serial;
    zombie->plant = 1;
    twin->plant = 2;
    const auto stray = storeZombie();
    stray->plant = 9;
    plant(3).plantLevel = 40;
    plant(0).productionEnd = static_cast<int32_t>(now) + 10 * 86400;
    plant(2).readyCount = 1;
    plant(2).readyAmount[0] = -5;
    data->getHomeData()->water = -20;
    support::SavedSections::mark();
    ASSERT_TRUE(showHome());
    EXPECT_EQ(plant(3).plantLevel, 9);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 7200);
    EXPECT_EQ(plant(2).readyAmount[0], 0);
    EXPECT_EQ(data->getHomeData()->water, 0);
    EXPECT_EQ(zombie->plant, 1);
    EXPECT_EQ(twin->plant, -1);
    EXPECT_EQ(stray->plant, -1);
    EXPECT_TRUE(support::SavedSections::keys().count(GameData::kHomeLandKey));
    EXPECT_TRUE(support::SavedSections::keys().count(GameData::kZombieDataKey));
    EXPECT_FALSE(data->repairHomeData());
}

TEST_F(HomeSceneTest, ADamagedArsenalBonusNeitherOverflowsNorFloodsThePlant)
{
    // A cycle that ends with a bonus beyond any count: the items saturate instead of wrapping.
    plant(4).plantLevel = 3;
    plant(4).resourceSlot = 0;
    plant(4).cycleYield = 1;
    plant(4).productionEnd = static_cast<int32_t>(now) - 1;
    plant(4).bonusValue = 3.0e9f;
    data->FactoryTimerCallback();
    EXPECT_EQ(plant(4).readyAmount[0], 100000);
    support::SavedSections::mark();
    ASSERT_TRUE(showHome());
    // The bonus is repaired and saved; the plant shows a row of icons, not one per item.
    EXPECT_EQ(plant(4).bonusValue, 0.0f);
    EXPECT_TRUE(support::SavedSections::keys().count(GameData::kHomeLandKey));
    EXPECT_EQ(plantViewOf(4)->bubbles.size(), 30u);
    EXPECT_EQ(plant(4).readyAmount[0], 100000);
}

} // namespace

TEST_F(HomeSceneTest, AGatherReachesTheServerAsItIsMadeAndARestartKeepsIt)
{
    const auto zombie = storeZombie();
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    now += 7200;
    data->FactoryTimerCallback();
    const int32_t ready = plant(0).readyAmount[0];
    ASSERT_GT(ready, 0);
    const int32_t before = data->getHomeData()->power;
    const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    tapPlant();
    ASSERT_EQ(data->getHomeData()->power, before + ready);
    EXPECT_GE(requestTo("data/upload", from), 0) << "sent with the gather, not 10 s later";
    // A game killed now starts again from what the server holds: the product in stock, none left to gather.
    support::SavedSections::restartFromTheServer(*data, *server, sections, from);
    EXPECT_EQ(data->getHomeData()->power, before + ready);
    EXPECT_EQ(plant(0).readyCount == 0 || plant(0).readyAmount[0] == 0, true);
    data->gatherProduction(0);
    EXPECT_EQ(data->getHomeData()->power, before + ready) << "not gathered twice";
}

TEST_F(HomeSceneTest, AVideoSpeedUpIsGrantedOnceForAWatchedVideoAndSentAtOnce)
{
    support::AnsweredVideos videos;
    const auto zombie = storeZombie();
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    const int32_t tier = plant(0).speedUpsToday;

    // Closed early: the plant runs on, and another speed-up may be asked for.
    home->buttonPressed(HomeLand::kVideoButton);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(3);
    EXPECT_EQ(plant(0).readyCount, 0);
    EXPECT_GT(plant(0).productionEnd, static_cast<int32_t>(now));
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);

    // Watched: the cycle is booked now, without a tier, and goes to the server with the video's answer.
    now += 61;
    const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    home->buttonPressed(HomeLand::kVideoButton);
    ASSERT_EQ(videos.shown, 2);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(plant(0).readyCount, 1);
    EXPECT_EQ(plant(0).speedUpsToday, tier);
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
    EXPECT_GE(requestTo("data/upload", from), 0) << "sent with the grant";
    const int32_t ready = plant(0).readyAmount[0];
    ASSERT_GT(ready, 0);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(plant(0).readyAmount[0], ready) << "one answer, one grant";
    support::SavedSections::restartFromTheServer(*data, *server, sections, from);
    EXPECT_EQ(plant(0).readyCount, 1);
    EXPECT_EQ(plant(0).readyAmount[0], ready);
}

TEST_F(HomeSceneTest, AVideoSpeedUpIsOfferedUpToTheDaysLimitOnly)
{
    support::AnsweredVideos videos;
    const auto fyber = FyberHelper::sharedHelper();
    const int32_t limit = fyber->limitPerDayPlant;
    fyber->limitPerDayPlant = 2;
    const auto zombie = storeZombie();
    ASSERT_TRUE(showHome());
    confirmWorkers({zombie});
    const int32_t end = plant(0).productionEnd;
    for (int view = 1; view <= 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        now += 61;
        home->buttonPressed(HomeLand::kVideoButton);
        EXPECT_EQ(videos.shown, std::min(view, 2)) << "the last view below the limit plays, none at it";
        if (videos.shown == view)
            support::AnsweredVideos::end(3);
        EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
        EXPECT_EQ(plant(0).productionEnd, end);
    }
    EXPECT_EQ(fyber->viewsToday(VideoPlacementPlantBoost), 2);
    fyber->limitPerDayPlant = limit;
}
