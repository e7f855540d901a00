// What each kind of level-end popup shows for a finished hunt: its buttons, the revival price, the caught
// zombies' row and the reports it makes while it is built.

#include "tests/module/popups/gameplay/GameplayPopupFixture.h"

#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/util/TextContainer.h"

#include <algorithm>

namespace {

using Screens = GameplayPopupTest;

// The tests prepare the shared game state, build one kind of GameplayPopup from it and read the
// result: the ids that can be pressed, the nodes, the prices and the requests sent. State has to
// be set before the popup is created, since the content is checked straight after creation.
// Because GameState and the player data are shared, loops remove each popup from its parent and
// reset what would leak into the next case. Id lists are sorted before comparison where the order
// of the buttons is of no interest.
std::vector<int32_t> sorted(std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(Screens, EachKindOffersItsButtons)
{
    struct Case {
        const char* name;
        int type;
        // Runs after the level number is set to 3, so a case can replace that default, as the
        // tutorial case does with 206.
        std::function<void()> setUp;
        std::vector<int32_t> pressable;
    };
    const std::vector<Case> cases = {
        {"pause", GameplayPopup::kPaused, [] {}, {0, 1}},
        {"boss time-out: one centred exit", GameplayPopup::kBossOutOfTime, [] {}, {0}},
        {"results without catches", GameplayPopup::kLevelEnded, [] {}, {2, 3}},
        {"results in the tutorial level: the factory only", GameplayPopup::kLevelEnded,
         [] { GameState::sharedState()->levelNumber = 206; }, {3}},
        {"zombie wave lost", GameplayPopup::kZombieWaveLost, [] {}, {0}},
        {"long-range level won", GameplayPopup::kLongeLevelWon, [] {}, {3, 12}},
        {"long-range stage complete", GameplayPopup::kLongeStageComplete, [] {}, {3, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::sharedState()->levelNumber = 3;
        c.setUp();
        // Relies on the numeric order of the kinds: those from kLevelEnded upward are given a
        // level, while those below it are created with a null level.
        auto level = c.type >= GameplayPopup::kLevelEnded ? LevelInfo::levelInfoForLevelNumber(
                                                                static_cast<LevelNumbers>(GameState::sharedState()->levelNumber))
                                                          : nullptr;
        auto popup = showType(c.type, level);
        ASSERT_TRUE(popup);
        EXPECT_EQ(sorted(pressableIds(*popup)), sorted(c.pressable));
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(Screens, ALongRangeEndingShowsItsStagesAwardsForTheLevelsCleared)
{
    // One award column; stage 1 pays 100 and stage 2 pays 300, each over ten levels.
    auto config = GameConfig::sharedData();
    config->resetForNewRun();
    // The first three lines are headings. In the two data rows the first column counts stages from
    // zero, so the row starting with 1 belongs to stage 2; the third column is the number of
    // levels and the fourth the full amount.
    config->parseConfig(json11::Json::object{{"longeAward", "h,h,h,1\nh,h,h,0\nh,h,h,0\n0,0,10,100\n1,0,10,300\n"}});
    data->loadLongData();
    const auto& longe = data->longData();
    // Looks two levels down, at the parts inside each holder of the reward row, and collects only
    // text nodes; the cast gives null for other parts, which are skipped. No holders give an empty
    // list.
    const auto amounts = [](const GameplayPopup& popup) {
        std::vector<std::string> shown;
        for (engine::Node* holder : popup.rewardRow->getChildren())
            for (engine::Node* part : holder->getChildren())
                if (auto* text = dynamic_cast<TextContainer*>(part))
                    shown.push_back(text->text());
        return shown;
    };
    struct Case {
        const char* name;
        int32_t stage, level;
        std::vector<std::string> shown;
    };
    // The share is the recorded level plus one, divided by ten and capped at one. Level 4 gives 5
    // / 10 of 300, which is 150; level 12 would give 13 / 10 and is held at the full 300.
    const std::vector<Case> cases = {
        {"four levels of stage 2 and the one just cleared: half of its 300", 2, 4, {"X150"}},
        {"twelve levels of stage 2 and the one just cleared: all of it", 2, 12, {"X300"}},
        {"a stage with no awards", 3, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These go into the shared record that the popup reads, so they are set before it is
        // created.
        longe->recordedStage = c.stage;
        longe->recordedLevel = c.level;
        auto popup = showType(GameplayPopup::kLongeLevelWon, plainLevel());
        ASSERT_TRUE(popup);
        EXPECT_EQ(amounts(*popup), c.shown);
        ASSERT_TRUE(popup->heading);
        EXPECT_EQ(popup->heading->isVisible(), !c.shown.empty()) << "the heading goes without awards";
        popup->removeFromParentAndCleanup(true);
    }
    // Drops the award table made up here, so that later tests do not see it.
    config->resetForNewRun();
}

TEST_F(Screens, APauseMadeInTheBackgroundOpensAtOnce)
{
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "in the foreground");
        GameState::sharedState()->appInBackground = background;
        auto popup = showType(GameplayPopup::kPaused);
        ASSERT_TRUE(popup);
        // Two frames are too few for the foreground opening to finish, so the two cases can still
        // be told apart.
        frames(2);
        EXPECT_EQ(popup->buttonsLocked, !background);
        const auto exit = popup->buttonWithId(GameplayPopup::kExitButton)->getContainerNode();
        // The resting height is 100 above the lower edge, measured from the middle of the window:
        // for a window 960 high it is -480 + 76 + 24 = -380.
        const float resting = -HardwareDetection::realWinSize().height / 2 + 76.0f + 24.0f;
        // The exact float comparison is deliberate: a button still on its way stands at some other
        // height, and one placed at once stands exactly here.
        EXPECT_EQ(exit->getPositionY() == resting, background) << "the buttons are in place at once";
        popup->removeFromParentAndCleanup(true);
    }
    // The flag lives in the shared state and would make later popups open without their animation.
    GameState::sharedState()->appInBackground = false;
}

TEST_F(Screens, TheLastZombieWaveOffersOnlyTheMap)
{
    // A reference to the shared record, so the wave number written in the loop is the one the
    // popup sees.
    auto& wave = *data->getZombieWaveData();
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "last wave" : "a wave to go");
        wave.waveNumber = last ? data->getMaxWaveForZombieWaves() : 0;
        auto popup = showType(GameplayPopup::kZombieWaveWon, plainLevel());
        ASSERT_TRUE(popup);
        // The expected ids are already in ascending order, so only the popup's list needs sorting.
        const std::vector<int32_t> expected = last ? std::vector<int32_t>{2} : std::vector<int32_t>{2, 200};
        EXPECT_EQ(sorted(pressableIds(*popup)), expected);
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(Screens, TheRevivalIsPricedByTheRevivalsBoughtAndRefusedWhenUnaffordable)
{
    struct Case {
        int index;
        int premium;
        bool enabled;
        int price;
    };
    // The index picks one of three prices: 10, 20 or 50. With 49 premium the third price is still
    // shown but its button is disabled. Indexes 3 and -1 lie outside the prices and give 0 and a
    // disabled button, although 100 premium would cover any of them.
    for (const Case& c : std::vector<Case>{{0, 100, true, 10}, {1, 100, true, 20}, {2, 100, true, 50}, {2, 49, false, 50},
                                           {3, 100, false, 0}, {-1, 100, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " with " << c.premium);
        setPremium(c.premium);
        auto popup = show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, c.index));
        ASSERT_TRUE(popup);
        auto button = popup->buttonWithId(GameplayPopup::kResurrectionButton);
        ASSERT_TRUE(button);
        EXPECT_EQ(!button->isDisabled(), c.enabled);
        // The price is kept by the button's node, not by its ButtonData; the cast gives null if
        // the node is not a BuyButton, which the next assertion catches.
        auto price = std::dynamic_pointer_cast<BuyButton>(button->getContainerNode());
        ASSERT_TRUE(price);
        EXPECT_EQ(price->price, c.price);
        EXPECT_FALSE(popup->buttonWithId(GameplayPopup::kExitButton)->isDisabled()) << "the exit stays usable";
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(Screens, ADefeatInAZombieWaveEndsTheWaveRecord)
{
    GameState::sharedState()->zombieWaveHunt = true;
    data->getZombieWaveData()->active = true;
    // Nothing is tapped and no time is stepped: showing the defeat popup is enough to end the
    // record.
    ASSERT_TRUE(show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, 0)));
    EXPECT_FALSE(data->getZombieWaveData()->active);
}

TEST_F(Screens, TheCaughtZombiesStandInARowThatShrinksPastEight)
{
    // The three counts cover two separate limits: the spacing narrows above seven zombies, and the
    // whole row is scaled down above eight. Eight therefore has the narrow spacing at full size.
    for (int n : {3, 8, 9}) {
        SCOPED_TRACE(testing::Message() << n << " caught");
        // Both lists are emptied in each round, otherwise the catches of the earlier rounds would
        // be added to this one.
        GameState::sharedState()->resetZombieArrays();
        GameState::sharedState()->spawnedZombies.clear();
        huntCaught(std::vector<ZombieIds>(n, kUnlockedZombie));
        auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
        ASSERT_TRUE(popup);
        ASSERT_EQ(popup->caughtZombieSprites.size(), static_cast<std::size_t>(n));
        const float spacing = n <= 7 ? 60.0f : 50.0f;
        // The row is centred on zero, so the first figure stands half the row's length to the
        // left: -60 for three, -175 for eight and -200 for nine zombies.
        EXPECT_FLOAT_EQ(popup->caughtZombieSprites.front()->getPositionX(), std::round(-spacing * (n - 1) / 2.0f));
        EXPECT_FLOAT_EQ(popup->caughtZombieSprites[1]->getPositionX() - popup->caughtZombieSprites[0]->getPositionX(), spacing);
        EXPECT_FLOAT_EQ(popup->zombieRow->getScale(), n == 9 ? 0.9f : 1.0f);
        EXPECT_TRUE(popup->plutoniumBar);
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(Screens, APerfectHuntIsReportedOnceAndPlutoniumZombiesDoNotCount)
{
    huntCaught({kUnlockedZombie, kUnlockedZombie});
    // This zombie is spawned but never caught, and the hunt must still count as perfect.
    GameState::sharedState()->addSpawnedZombie(ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(3000)));
    ASSERT_TRUE(showType(GameplayPopup::kLevelEnded, plainLevel()));
    EXPECT_EQ(requestsOf("account/perfect"), 1u);

    // An ordinary zombie that was not caught spoils the hunt. The request count covers the whole
    // test, so it stays at 1 instead of going back to 0.
    GameState::sharedState()->addSpawnedZombie(ZombieInfoForGameplay::createWithZombieId(kUnlockedZombie));
    ASSERT_TRUE(showType(GameplayPopup::kLevelEnded, plainLevel()));
    EXPECT_EQ(requestsOf("account/perfect"), 1u) << "a zombie got away: no perfect hunt";
}

TEST_F(Screens, AMysteriousLevelOffersTheRetryOnlyToWhoCanPayIt)
{
    huntCaught({}, 1);
    // 49 and 50 lie on either side of the retry's price.
    for (int premium : {49, 50}) {
        SCOPED_TRACE(premium);
        setPremium(premium);
        auto popup = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
        ASSERT_TRUE(popup);
        const std::vector<int32_t> expected = premium >= 50 ? std::vector<int32_t>{2, 201} : std::vector<int32_t>{2};
        EXPECT_EQ(sorted(pressableIds(*popup)), expected);
        // Exactly one of the two is true: either the retry is offered, or the map button is
        // highlighted as the only way on.
        EXPECT_EQ(popup->buttonWithId(GameplayPopup::kToMapButton)->isHighlighted(), premium < 50);
        if (premium >= 50) {
            EXPECT_EQ(popup->buttonWithId(GameplayPopup::kRetryButton)->serverProductId, "product0241");
            EXPECT_FALSE(popup->zombieCountBadge->isVisible());
        }
        popup->removeFromParentAndCleanup(true);
    }
    // Without this the hunt that was not cleared would still be in the lists, and the level below
    // would not count as cleared.
    GameState::sharedState()->resetZombieArrays();
    GameState::sharedState()->spawnedZombies.clear();
    huntCaught({kUnlockedZombie});
    auto cleared = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
    ASSERT_TRUE(cleared);
    EXPECT_EQ(pressableIds(*cleared), std::vector<int32_t>{3}) << "a cleared mysterious level leads to the factory";
    EXPECT_FALSE(cleared->plutoniumBar);
    // Everything spawned in the last hunt was caught, yet a mysterious level sends no perfect
    // report.
    EXPECT_EQ(requestsOf("account/perfect"), 0u);
}

} // namespace
