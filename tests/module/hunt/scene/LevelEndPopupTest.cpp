// The hunt scene with its real level-end popups in stepped frames: a pause stores nothing, the end stores the
// catches once, the results' plutonium waits on the HUD's premium counter until it lands, and a bought revival
// brings the hunt back.
#include "engine/platform/FileUtils.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/net/GameDataNew.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ServerRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drives a started hunt into its pause, win, lose and time-out popups, presses their buttons by id
// and checks what the scene, the stored totals and the HUD counter hold afterwards. Where a button
// or an opening popup sends a request, the test supplies the reply itself, so the state before and
// after the answer can be told apart. Steps are separated by stretches of stepped time, because
// popups open and close over several frames.
class LevelEndPopupTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        server = std::make_unique<FakeServer>();
        // The handler captures the fixture and records each requested scene id, so it must not
        // outlive the fixture.
        GameScene::setSceneChangeHandler([this](int id) { sceneChanges.push_back(id); });
        GameData::sharedData()->updateTutorialAsCompleted('H');
    }
    void TearDown() override
    {
        // Cleared first, while `sceneChanges` still exists; the server goes next and the base
        // fixture last, the reverse of SetUp().
        GameScene::setSceneChangeHandler(nullptr);
        server.reset();
        ZombieWorldTest::TearDown();
    }
    // Gives null both for an empty node and for a node of another type, so one ASSERT_TRUE covers
    // both. The pointer does not own the popup and is good only while the popup is alive.
    GameplayPopup* popup(const std::shared_ptr<engine::Node>& node) const { return dynamic_cast<GameplayPopup*>(node.get()); }
    // Enters the catch straight into the game state, so no zombie has to be caught in the level.
    static void catchOne()
    {
        GameState::sharedState()->addCaughtZombie(
            ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate)));
    }
    // The leading `::` reaches the free helper; without it the name would find this member, which
    // takes one argument. The result is the index that reply() and body() take.
    std::size_t lastRequestOf(const std::string& path) const { return ::lastRequestOf(*server, path); }

    std::unique_ptr<FakeServer> server;
    std::vector<int> sceneChanges;
};

TEST_F(LevelEndPopupTest, APauseStoresNothingAndTheEndStoresTheCatchesOnce)
{
    ASSERT_NE(start(), nullptr);
    catchOne();
    const auto data = GameData::sharedData();
    const auto before = data->zombiesStoredTotal();

    scene->pauseButtonPressed(true);
    ASSERT_TRUE(popup(scene->activePopup));
    seconds(1.0f);
    EXPECT_EQ(data->zombiesStoredTotal(), before) << "the pause popup's opening stores nothing";
    popup(scene->activePopup)->buttonClicked(GameplayPopup::kResumeButton);
    seconds(0.5f);
    EXPECT_FALSE(scene->activePopup);
    EXPECT_FALSE(scene->isPaused);

    scene->showEndingScreen();
    auto* end = popup(scene->endPopup);
    ASSERT_TRUE(end);
    EXPECT_EQ(data->zombiesStoredTotal(), before) << "stored when the results have opened";
    // The total is unchanged right after showEndingScreen() and moves only while these frames run.
    seconds(1.5f);
    EXPECT_EQ(data->zombiesStoredTotal(), before + 1);
    // Leaving must neither store the catch again nor ask for more than one scene change.
    end->buttonClicked(GameplayPopup::kToMapButton);
    EXPECT_EQ(sceneChanges, std::vector<int>{4});
    EXPECT_EQ(data->zombiesStoredTotal(), before + 1);
}

TEST_F(LevelEndPopupTest, TheResultsPlutoniumWaitsOnTheHudCounterUntilItLands)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(scene->controls && scene->controls->currencyIndicator);
    const auto data = GameData::sharedData();
    // Leaves the count one short: with a need of 10, say, 9 is passed in and the single catch
    // below completes it, which earns 1 plutonium.
    data->updateCurrentZombieCountForPremiumCurrency(data->neededZombieCountForPremiumCurrency(false) - 1);
    catchOne();
    scene->showEndingScreen();
    ASSERT_TRUE(popup(scene->endPopup));
    EXPECT_EQ(popup(scene->endPopup)->plutoniumEarned, 1);
    server->reply(lastRequestOf("account/tenAward"), R"({"jewel_nums":11})");
    const auto& counter = *scene->controls->currencyIndicator;
    EXPECT_EQ(counter.delayedPremiumAmount(), 1) << "the granted plutonium is held back";
    seconds(6.0f);
    EXPECT_EQ(counter.delayedPremiumAmount(), 0) << "and released when it lands";
}

TEST_F(LevelEndPopupTest, ABoughtRevivalBringsTheHuntBack)
{
    ASSERT_NE(start(), nullptr);
    // Gives enough to pay for the revival; the reply further down matches it, 100 less 10 spent
    // leaving 90.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    scene->showLoseingScreen();
    auto* lost = popup(scene->activePopup);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->popupType, GameplayPopupTypeLost);
    seconds(1.5f);
    lost->buttonClicked(GameplayPopup::kResurrectionButton);
    // The click sends the request, so the reply can only be given after it, and the hunt is
    // checked once the popup has had time to close.
    server->reply(lastRequestOf("account/jewelConsume"), R"({"jewel_nums":90,"cum_consume":10})");
    seconds(0.5f);
    EXPECT_EQ(scene->resurrectionCount, 1);
    EXPECT_FALSE(scene->activePopup);
    EXPECT_FALSE(scene->isPaused);

    // A second defeat in the same hunt opens a new popup, whose index follows the one revival
    // already bought.
    scene->showLoseingScreen();
    ASSERT_TRUE(popup(scene->activePopup));
    EXPECT_EQ(popup(scene->activePopup)->resurrectionIndex, 1) << "the next revival costs more";
}

TEST_F(LevelEndPopupTest, ARankUpReportsItsTitleOnceAndItsRewardWaitsForTheClaim)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(scene->controls && scene->controls->currencyIndicator);
    catchOne();
    // Set before the ending screen opens, since the popup type is already checked as a rank-up
    // with no frame in between.
    scene->perfectHuntAchieved = true;
    scene->showEndingScreen();
    auto* end = popup(scene->endPopup);
    ASSERT_TRUE(end);
    EXPECT_EQ(scene->endPopupType, GameplayPopupTypeLevelEndedRankUp);
    const int reward = end->rankRewardAmount;
    // With a reward of 0 the held-back amount would be 0 before and after the claim, and the
    // checks on it would prove nothing.
    ASSERT_GT(reward, 0) << "the first rank pays a reward";
    const std::size_t report = lastRequestOf("designation/finish");
    EXPECT_EQ(server->body(report)["designation_id"].string_value().find("_AD"), std::string::npos) << "no video";
    server->reply(report, R"({"jewel_nums":5})");
    const auto& counter = *scene->controls->currencyIndicator;
    EXPECT_EQ(counter.delayedPremiumAmount(), reward) << "held back until the claim";
    seconds(5.0f);
    // The claim button belongs to the rank-up screen, so the test first makes sure that the
    // results have moved on to it.
    ASSERT_TRUE(end->rankUpScreenActive);
    end->buttonClicked(GameplayPopup::kRankUpCloseButton);
    EXPECT_EQ(counter.delayedPremiumAmount(), 0);
    // Goes through all the requests, because the index of the last one would not reveal a second
    // report sent by the claim.
    std::size_t reports = 0;
    for (std::size_t i = 0; i < server->count(); ++i)
        reports += server->path(i) == "designation/finish";
    EXPECT_EQ(reports, 1u);
}

TEST_F(LevelEndPopupTest, ALongRangeRevivalPropBringsTheHuntBackEvenAfterATimeOut)
{
    // Points file lookups at the project's own value tables before the config is parsed; the end
    // of the test sets the list to empty.
    engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/values"});
    auto config = GameConfig::sharedData();
    config->resetForNewRun();
    config->parseConfig(json11::Json::object{});
    // Stays -1 when the table has no such prop, which the assertion below catches; with several,
    // the last one is used.
    int revival = -1;
    for (const auto& prop : config->props())
        if (prop->kind == LongePropRevival)
            revival = prop->index;
    ASSERT_GE(revival, 0) << "the prop table has a revival prop";
    ASSERT_NE(start(), nullptr);
    auto state = GameState::sharedState();
    // Set after start(), so the hunt begins as the fixture sets it up and the end screens then
    // find a long-range run.
    state->levelKind = 6;
    state->levelTheme = 6;
    config->longePropAdd(revival, false);
    GameData::sharedData()->longData()->health = 1;

    catchOne();
    const auto data = GameData::sharedData();
    const auto before = data->zombiesStoredTotal();
    scene->showTimeOutScreen();
    auto* over = popup(scene->activePopup);
    ASSERT_TRUE(over);
    EXPECT_EQ(scene->activePopupType, GameplayPopupTypeLongeRunOver);
    ASSERT_TRUE(over->buttonWithId(GameplayPopup::kLongeRevivalButton));
    seconds(1.0f);
    EXPECT_EQ(data->zombiesStoredTotal(), before) << "a screen that can revive stores nothing yet";
    over->buttonClicked(GameplayPopup::kLongeRevivalButton);
    seconds(0.5f);
    EXPECT_FALSE(scene->isPaused) << "the hunt goes on";
    EXPECT_FALSE(scene->activePopup);
    // The value is a float, so it is compared with a small tolerance instead of exactly 0.
    EXPECT_LE(config->longePropValues(LongePropRevival), 0.001f) << "the prop is used up";
    catchOne();
    // Leaving stores what the run has gathered. Had the time-out or the revival stored the first
    // catch as well, the total would be up by 3 instead of 2.
    scene->playerLeftToLongeFromPopup();
    EXPECT_EQ(data->zombiesStoredTotal(), before + 2) << "both catches, the one after the revival too, once";

    // The game state and the config are shared objects, so the long-range settings are taken back
    // for whatever test runs next.
    state->levelKind = 0;
    state->levelTheme = 0;
    config->resetForNewRun();
    engine::FileUtils::instance().setSearchPaths({});
}

} // namespace
