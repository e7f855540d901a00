// Zombie waves: line-ups, limits by player level, the daily reset in UTC+8, rewards of a won wave and
// the damage of a stun.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDataForReward.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/ProductOrderData.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace {

// Plays won zombie waves against the shared game state: a test sets the player level and wave
// number, lets GameState fill its reward list, and checks the list or claims it into the player
// data. Entry 0 of the list is the coins, and the drawn rewards follow. Rewards depend on random
// draws, so some tests count kinds over many runs, while another peeks at the generator's next
// value and predicts the reward. The daily reset, the line-up tables, the reward makers and the
// stun damage are checked directly.
class WavesTest : public RulesTest {
protected:
    // The list lives in the shared state and is the same one that claiming reads. Tests that draw
    // in a loop clear it before each draw, so its size speaks for that draw alone.
    std::vector<std::shared_ptr<GameDataForReward>>& rewards() { return GameState::sharedState()->zombieWaveRewards; }

    /// The shared generator's next draw, left to be drawn: the reward draw's first value is this modulo its range.
    static long nextDraw()
    {
        PlayerDataRandom::below(1); // the run's seeding happens before the look
        unsigned short probe[3] = {0, 0, 0};
        // The 48-bit state can be read only by replacing it: seed48 installs the probe and returns
        // a pointer to the old state.
        const unsigned short* current = seed48(probe);
        // Copied at once, because the pointer leads into the library's own buffer, which the next
        // seed48 call overwrites.
        unsigned short state[3] = {current[0], current[1], current[2]};
        seed48(state);
        const long next = lrand48();
        // Put back a second time, since lrand48 has just moved the state on. The code under test
        // then draws the very value returned here.
        seed48(state);
        return next;
    }
};

TEST_F(WavesTest, LineUpsAndLimits)
{
    EXPECT_EQ(data->getZombieNumbersByCurrentWaveNumber(9), (std::vector<int32_t>{15, 3, 2}));
    EXPECT_EQ(data->getZombieNumbersByCurrentWaveNumber(24), (std::vector<int32_t>{10, 4, 3}));
    // 24 is the last wave in the table; a number past either end gives an empty line-up instead of
    // a read outside it.
    EXPECT_EQ(data->getZombieNumbersByCurrentWaveNumber(25), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(data->getZombieNumbersByCurrentWaveNumber(-1), (std::vector<int32_t>{0, 0, 0}));

    setLevel(44);
    EXPECT_EQ(data->getMaxWaveForZombieWaves(), 10);
    EXPECT_EQ(data->getLevelForNextWave(10), 44);
    // Past the last wave the answer is 999, not a level from the table.
    EXPECT_EQ(data->getLevelForNextWave(25), 999);
    setLevel(16);
    EXPECT_EQ(data->getMaxWaveForZombieWaves(), 25);
    // Unlocked before the first durability check, so the 0 at level 16 comes from the level and
    // not from a lack of accessories.
    data->unlockAllAccessories();
    EXPECT_EQ(data->getHomelandDurabilityMax(), 0);
    setLevel(30);
    EXPECT_EQ(data->getHomelandDurabilityMax(), 104); // base 20 at level 30, plus 2 for each of the 42 accessories
}

TEST_F(WavesTest, RestoreAndDailyResetInUtc8)
{
    auto& wave = *data->getZombieWaveData();
    // Starting from 0 shows that restoring does not push the count below zero.
    wave.resetCount = 0;
    wave.restore();
    EXPECT_EQ(wave.resetCount, 0);
    EXPECT_EQ(wave.health, 1000);
    EXPECT_TRUE(wave.active);

    // Local time is UTC: a reset at 15:00 UTC and a check at 17:00 UTC lie on two UTC+8 days.
    now = 1709650800.0; // 2024-03-05 15:00 UTC
    wave.resetStamp = "2024-3-5-15-0-0";
    wave.waveNumber = 7;
    data->checkRestoreTime();
    EXPECT_EQ(wave.waveNumber, 7);
    // A check on the same UTC+8 day changes nothing and saves nothing.
    EXPECT_TRUE(saved().empty());
    // In UTC+8 the reset was at 23:00 on 5 March and this check is at 1:00 on 6 March. Comparing
    // plain UTC dates would see the same day and miss the reset.
    now = 1709658000.0; // 17:00 UTC, 1:00 the next day in UTC+8
    data->checkRestoreTime();
    EXPECT_EQ(wave.waveNumber, 0);
    EXPECT_EQ(wave.resetCount, 2);
    // UTC+8 serves only to compare the days; the stamp itself is written in local time, here still
    // 5 March.
    EXPECT_EQ(wave.resetStamp, "2024-3-5-17-0-0");
    EXPECT_EQ(saved().count(GameData::kZombieWaveInfoKey), 1u);
}

TEST_F(WavesTest, WonWaveThreePaysCoinsFirst)
{
    setLevel(20);
    data->getZombieWaveData()->waveNumber = 3;
    GameState::sharedState()->getRandomZombieWaveRewards();
    ASSERT_GE(rewards().size(), 2u);
    ASSERT_TRUE(rewards()[0]);
    EXPECT_EQ(rewards()[0]->rewardKind, GameDataForReward::Coins);
    // Wave x player level x 5: 3 x 20 x 5 = 300. The test of the other multiples of five expects
    // the same product at level 30.
    EXPECT_EQ(rewards()[0]->coins, 300);
    const int32_t cash = data->currentCashAmount();
    data->claimRewardFromZombieWaveReward();
    EXPECT_EQ(data->currentCashAmount(), cash + 300);
}

TEST_F(WavesTest, WaveTenPaysPremiumAndAGrantedPart)
{
    setLevel(20);
    data->getZombieWaveData()->waveNumber = 10;
    GameState::sharedState()->getRandomZombieWaveRewards();
    ASSERT_EQ(rewards().size(), 3u);
    const auto& premium = *rewards()[1];
    EXPECT_EQ(premium.rewardKind, GameDataForReward::Premium);
    EXPECT_EQ(premium.premiumAmount, 5);
    // Cuts off the seven letters of "product" to leave the number, as in "product1101".
    const int product = std::stoi(premium.productId.substr(7));
    EXPECT_GE(product, 1101);
    EXPECT_LE(product, 1104);
    const auto& part = *rewards()[2];
    EXPECT_EQ(part.rewardKind, GameDataForReward::SpecialPart);
    // The part is tied to the product drawn for the premium reward: 1101 goes with part 5, and
    // 1104 with part 8.
    EXPECT_EQ(part.partId, 5 + product - 1101);
    EXPECT_EQ(part.partCount, 1);
    EXPECT_TRUE(part.partGranted);

    // The premium reward becomes a pending order sent to the server; the granted part asks for nothing.
    const std::size_t telegrams = NetDataMgr::getInstance()->pendingTelegrams().size();
    data->claimRewardFromZombieWaveReward();
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    EXPECT_EQ(data->pendingOrders()[0]->productId, premium.productId);
    EXPECT_EQ(data->pendingOrders()[0]->screenCode, -1);
    EXPECT_EQ(NetDataMgr::getInstance()->pendingTelegrams().size(), telegrams + 1);
}

TEST_F(WavesTest, RewardDrawsOverManyWaves)
{
    setLevel(30);
    // Item rewards are drawn from bought equipment; an item that is bought is needed for the kind
    // to appear at all.
    data->equipmentDataWithId(20)->bought = true;
    std::map<int32_t, int> kinds;
    // 24 waves remain once the multiples of five are left out, which makes 480 draws in all.
    for (int32_t w = 11; w <= 40; ++w) {
        if (w % 5 == 0)
            continue;
        for (int run = 0; run < 20; ++run) {
            rewards().clear();
            data->getZombieWaveData()->waveNumber = w;
            GameState::sharedState()->getRandomZombieWaveRewards();
            for (std::size_t i = 1; i < rewards().size(); ++i) {
                // An entry can be empty, so it is checked before use.
                if (!rewards()[i])
                    continue;
                ++kinds[rewards()[i]->rewardKind];
                if (rewards()[i]->rewardKind == GameDataForReward::Zombie) {
                    EXPECT_EQ(rewards()[i]->zombie->quality, 2);
                    EXPECT_LE(rewards()[i]->zombie->level, 3);
                }
                if (rewards()[i]->rewardKind == GameDataForReward::Item) {
                    EXPECT_EQ(rewards()[i]->itemId, 20);
                }
            }
        }
    }
    EXPECT_GT(kinds[GameDataForReward::Item], 0);
    EXPECT_GT(kinds[GameDataForReward::Zombie], 0);
    EXPECT_GT(kinds[GameDataForReward::Power] + kinds[GameDataForReward::Smelting] + kinds[GameDataForReward::Water]
                  + kinds[GameDataForReward::Laboratory],
              0);
    const std::size_t stored = data->getStoredZombies().size();
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    // Claims the last draw only, as the list was cleared before each run. Its kind is not known
    // here, so the stores are merely required not to shrink.
    data->claimRewardFromZombieWaveReward();
    EXPECT_GE(data->getStoredZombies().size(), stored);
    EXPECT_GE(data->equipmentDataWithId(20)->amount, traps);
}

TEST_F(WavesTest, AnyOtherMultipleOfFiveDrawsAPartAZombieABagOfEachPlantsYieldOrTwoItems)
{
    setLevel(30);
    data->equipmentDataWithId(20)->bought = true;
    // The plant each resource comes from, at levels that tell them apart: power from plant 2, smelting from
    // plant 0, laboratory from plant 1, water from plant 3.
    auto& plants = data->getHomeData()->plants;
    ASSERT_GE(plants.size(), 4u);
    plants[2]->plantLevel = 2;
    plants[0]->plantLevel = 3;
    plants[1]->plantLevel = 5;
    plants[3]->plantLevel = 7;
    int parts = 0, bags = 0, items = 0, qualityThree = 0, levelFive = 0;
    int lowest = 99, highest = 0;
    // Wave 10 has its own fixed rewards and is tested apart; these three share one set of draws.
    for (const int32_t w : {5, 30, 35}) {
        for (int run = 0; run < 100; ++run) {
            rewards().clear();
            data->getZombieWaveData()->waveNumber = w;
            GameState::sharedState()->getRandomZombieWaveRewards();
            ASSERT_EQ(rewards().size(), 2u) << "wave " << w;
            // At level 30 this is 750 for wave 5, 4500 for wave 30 and 5250 for wave 35.
            EXPECT_EQ(rewards()[0]->coins, w * 30 * 5);
            const GameDataForReward& reward = *rewards()[1];
            switch (reward.rewardKind) {
            case GameDataForReward::SpecialPart:
                ++parts;
                EXPECT_EQ(reward.partCount, 1);
                // Differs from wave 10, whose part comes already granted.
                EXPECT_FALSE(reward.partGranted);
                break;
            case GameDataForReward::Zombie:
                ASSERT_TRUE(reward.zombie);
                // Two different draws give a zombie: quality 3 at level 1, or level 5 at quality
                // 2. Quality is what tells them apart.
                if (reward.zombie->quality == 3) {
                    ++qualityThree;
                    EXPECT_EQ(reward.zombie->level, 1);
                } else {
                    ++levelFive;
                    EXPECT_EQ(reward.zombie->quality, 2) << "quality 1 with a level is kept as 2";
                    EXPECT_EQ(reward.zombie->level, 5);
                }
                break;
            case GameDataForReward::ResourceBag:
                ++bags;
                // Each amount is 5 x its plant's level x a draw of 4 to 13.
                for (const auto& [amount, level] : {std::pair{reward.powerAmount, 2}, std::pair{reward.smeltingAmount, 3},
                                                    std::pair{reward.laboratoryAmount, 5}, std::pair{reward.waterAmount, 7}}) {
                    // The levels differ so that an amount taken from the wrong plant soon fails:
                    // laboratory at level 5 must be a multiple of 25, from 100 to 325, while water
                    // at level 7 goes in steps of 35.
                    EXPECT_EQ(amount % (5 * level), 0) << amount << " at level " << level;
                    const int b = amount / (5 * level);
                    EXPECT_GE(b, 4) << amount << " at level " << level;
                    EXPECT_LE(b, 13) << amount << " at level " << level;
                    // Gathered over all four amounts of each bag. About 75 bags are expected in
                    // the 300 runs, hence some 300 draws of ten values, enough to meet both ends.
                    lowest = std::min(lowest, b);
                    highest = std::max(highest, b);
                }
                break;
            case GameDataForReward::Item:
                ++items;
                EXPECT_EQ(reward.itemId, 20);
                EXPECT_EQ(reward.itemCount, 2);
                break;
            default:
                ADD_FAILURE() << "kind " << reward.rewardKind << " at wave " << w;
            }
        }
    }
    EXPECT_GT(parts, 0);
    EXPECT_GT(qualityThree, 0);
    EXPECT_GT(bags, 0);
    EXPECT_GT(items, 0);
    EXPECT_GT(levelFive, 0);
    EXPECT_EQ(lowest, 4);
    EXPECT_EQ(highest, 13);
}

TEST_F(WavesTest, EachDrawOfAWonWaveGivesTheRewardOfItsRange)
{
    setLevel(30);
    data->equipmentDataWithId(20)->bought = true;
    // Not a multiple of five: r of 0 to 99, n rewards by the wave (1 up to 10, 2 to 15, 3 to 20, 4 above).
    const std::pair<int32_t, std::size_t> counted[] = {{9, 1}, {11, 2}, {14, 2}, {16, 3}, {19, 3}, {21, 4}};
    std::set<long> seenR;
    for (int run = 0; run < 3000; ++run) {
        const auto [w, n] = counted[run % std::size(counted)];
        rewards().clear();
        data->getZombieWaveData()->waveNumber = w;
        // Must be the last thing before the rewards are made: any draw in between would make r
        // belong to something else. A next value of 1234 gives r = 34, so zombies are expected.
        const long r = nextDraw() % 100;
        seenR.insert(r);
        GameState::sharedState()->getRandomZombieWaveRewards();
        SCOPED_TRACE(testing::Message() << "wave " << w << ", r " << r);
        if (r <= 29) {
            // Items come as one entry with a count of n, so the list has two entries at any wave.
            // Zombies and resources come as n separate entries, making 1 + n.
            ASSERT_EQ(rewards().size(), 2u);
            EXPECT_EQ(rewards()[1]->rewardKind, GameDataForReward::Item);
            EXPECT_EQ(rewards()[1]->itemCount, static_cast<int32_t>(n));
        } else if (r <= 98) {
            ASSERT_EQ(rewards().size(), 1 + n);
            for (std::size_t i = 1; i <= n; ++i) {
                const int32_t kind = rewards()[i]->rewardKind;
                // 30 to 68 are zombies and 69 to 98 single resources; which of the four resources
                // it is takes a further draw, so any of them is accepted.
                if (r <= 68)
                    EXPECT_EQ(kind, GameDataForReward::Zombie);
                else
                    EXPECT_TRUE(kind == GameDataForReward::Power || kind == GameDataForReward::Smelting
                                || kind == GameDataForReward::Water || kind == GameDataForReward::Laboratory)
                        << kind;
            }
        } else {
            ASSERT_EQ(rewards().size(), 2u);
            EXPECT_EQ(rewards()[1]->rewardKind, GameDataForReward::SpecialPart);
            EXPECT_EQ(rewards()[1]->partCount, static_cast<int32_t>(n));
        }
    }
    // The first and last values of the ranges must really have been drawn, or a border moved by
    // one could go unnoticed. At 3000 runs each r is expected about 30 times.
    for (const long edge : {29L, 30L, 68L, 69L, 98L, 99L})
        EXPECT_EQ(seenR.count(edge), 1u) << "r " << edge << " never drawn";

    // Any other multiple of five: v of 0 to 79.
    std::set<long> seenV;
    for (int run = 0; run < 3000; ++run) {
        // Alternates a low and a high wave to show that the ranges do not depend on n here.
        const int32_t w = run % 2 == 0 ? 5 : 30;
        rewards().clear();
        data->getZombieWaveData()->waveNumber = w;
        // 80 values this time: 0 to 14 a part, 15 to 19 a quality-3 zombie, 20 to 39 a bag, 40 to
        // 59 two items, 60 to 79 a level-5 zombie.
        const long v = nextDraw() % 80;
        seenV.insert(v);
        GameState::sharedState()->getRandomZombieWaveRewards();
        SCOPED_TRACE(testing::Message() << "wave " << w << ", v " << v);
        ASSERT_EQ(rewards().size(), 2u);
        const GameDataForReward& reward = *rewards()[1];
        if (v <= 14) {
            EXPECT_EQ(reward.rewardKind, GameDataForReward::SpecialPart);
        } else if (v <= 19 || v >= 60) {
            ASSERT_EQ(reward.rewardKind, GameDataForReward::Zombie);
            ASSERT_TRUE(reward.zombie);
            EXPECT_EQ(reward.zombie->level, v <= 19 ? 1 : 5);
            EXPECT_EQ(reward.zombie->quality, v <= 19 ? 3 : 2);
        } else if (v <= 39) {
            EXPECT_EQ(reward.rewardKind, GameDataForReward::ResourceBag);
        } else {
            EXPECT_EQ(reward.rewardKind, GameDataForReward::Item);
            EXPECT_EQ(reward.itemCount, 2);
        }
    }
    for (const long edge : {14L, 15L, 19L, 20L, 39L, 40L, 59L, 60L})
        EXPECT_EQ(seenV.count(edge), 1u) << "v " << edge << " never drawn";
}

TEST_F(WavesTest, RewardMakers)
{
    // Nothing bought: an item reward is empty.
    for (const auto& item : data->getEquipmentData())
        item->bought = false;
    // Callers must allow for this empty result, which is why the reward list can hold empty
    // entries.
    EXPECT_FALSE(GameDataForReward::createRewardItem(1));
    // A quality-1 zombie with a level carries quality 2, so its level survives a save.
    setLevel(20);
    const auto levelled = GameDataForReward::createRewardZombieWithLevel(5);
    EXPECT_EQ(levelled->zombie->quality, 2);
    EXPECT_EQ(levelled->zombie->level, 5);
    // Holds even for level 1: asking for quality 1 together with a level gives quality 2.
    EXPECT_EQ(GameDataForReward::createRewardZombie(1, 1)->zombie->quality, 2);
    const auto part = GameDataForReward::createRewardRandomSpecialZombiePart(3);
    EXPECT_GE(part->partId, 5);
    EXPECT_LE(part->partId, 8);
    EXPECT_FALSE(part->partGranted);
    EXPECT_EQ(GameDataForReward::createRewardCoin(7)->iconFile, "cash_amount_icon_currency.png");
    const auto order = GameDataForReward::createRewardPlutonium(5, "product1101")->getProductOrderData(4);
    // The number passed in becomes the order's button id, while the order id is filled in by the
    // call itself.
    EXPECT_EQ(order->buttonId, 4);
    EXPECT_FALSE(order->orderId.empty());
}

TEST_F(WavesTest, StunDamageByReason)
{
    EXPECT_EQ(data->getDamageByReasn(0), 1);
    EXPECT_EQ(data->getDamageByReasn(5), 2);
    EXPECT_EQ(data->getDamageByReasn(14), 0);
    EXPECT_EQ(data->getDamageByReasn(16), 0);
    GameState::sharedState()->levelTheme = 3;
    // Reason 1 depends on the level theme: 2 in theme 3 and 0 in theme 6.
    EXPECT_EQ(data->getDamageByReasn(1), 2);
    GameState::sharedState()->levelTheme = 6;
    EXPECT_EQ(data->getDamageByReasn(1), 0);
    // Back to theme 3, where reason 1 does 2 damage; in theme 6 it is 0 already and the cap to 1
    // would not show.
    GameState::sharedState()->levelTheme = 3;
    GameState::sharedState()->damageCap = true;
    EXPECT_EQ(data->getDamageByReasn(1), 1);
    EXPECT_EQ(data->getDamageByReasn(8), 1);

    data->equipmentDataWithId(20)->fullAmmoBought = true;
    data->getAccessoryData()[0]->probation = true;
    // One call clears both kinds of temporary flag: full ammo on equipment and probation on
    // accessories.
    data->clearProbation();
    EXPECT_FALSE(data->equipmentDataWithId(20)->fullAmmoBought);
    EXPECT_FALSE(data->getAccessoryData()[0]->probation);
}

} // namespace
