// The long-range drop props in a long-range hunt: with the coin prop every caught zombie drops one coin of
// 500, credited when picked up; with the part prop each drops part 16 on a draw below 0.5.
#include "engine/base/Random.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLongeKind = 6;
constexpr int kPropPart = 16;

/// The word the generator keeps for an output: the inverse of the Mersenne Twister's tempering.
uint32_t untempered(uint32_t y)
{
    y ^= y >> 18;
    uint32_t x = y;
    for (int i = 0; i < 3; ++i)
        x = y ^ ((x << 15) & 0xefc60000u);
    y = x;
    for (int i = 0; i < 5; ++i)
        x = y ^ ((x << 7) & 0x9d2c5680u);
    y = x;
    for (int i = 0; i < 3; ++i)
        x = y ^ (x >> 11);
    return x;
}

/// Sets the shared generator so that its next `count` draws are all `draw` (raised to a multiple of 2^-32, so
/// never below it): the state's first words are zero, so each new word is the one 397 places on, which holds
/// the draw.
void scriptDraws(double draw, std::size_t count = 200)
{
    const uint32_t output = static_cast<uint32_t>(std::ceil(draw * 0x1p32));
    std::vector<uint32_t> words(624, 0);
    for (std::size_t k = 0; k < count && 397 + k < words.size(); ++k)
        words[397 + k] = untempered(output);
    std::stringstream text;
    for (uint32_t word : words)
        text << word << ' ';
    text << 624; // the read position, for the standard library that keeps it: the state is used up
    text >> engine::randomEngine();
    std::mt19937 copy = engine::randomEngine();
    ASSERT_EQ(copy(), output) << "the script did not take";
}

class LongePropDropsTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        const auto state = GameState::sharedState();
        state->levelKind = kLongeKind;
        state->levelTheme = kLongeKind;
    }
    void TearDown() override
    {
        GameState::sharedState()->clearData();
        GameState::sharedState()->levelKind = 0;
        GameState::sharedState()->levelTheme = 0;
        ZombieWorldTest::TearDown();
    }
    std::vector<std::shared_ptr<PickableCoin>> coinsWorth(int value) const
    {
        std::vector<std::shared_ptr<PickableCoin>> coins;
        for (const auto& item : scene->level->pickableItems)
            if (auto coin = std::dynamic_pointer_cast<PickableCoin>(item); coin && coin->pickableInfo && coin->pickableInfo->coinValue == value)
                coins.push_back(coin);
        return coins;
    }
    int propParts() const
    {
        int n = 0;
        for (const auto& item : scene->level->pickableItems)
            if (const auto* part = dynamic_cast<const PickableMachinePart*>(item.get()); part && part->pickableInfo)
                n += part->pickableInfo->partId == kPropPart ? 1 : 0;
        return n;
    }
    /// A zombie carrying no part of its own, caught: its drops.
    void catchZombieAt(float x)
    {
        const auto zombie = zombieAt(x, kOrdinaryZombieTemplate);
        ASSERT_NE(zombie, nullptr);
        zombie->droppedItemKind = -1;
        scene->dropItemsFromZombie(zombie);
    }
};

TEST_F(LongePropDropsTest, WithTheCoinPropSixCaughtZombiesDropSixCoinsOfFiveHundredCreditedWhenPickedUp)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    const int value = static_cast<int>(std::ceil(500.0 * (1.0 + data->statIncreaseCoins())));
    struct Case {
        bool coinsProp, partsProp;
        std::size_t coins;
    };
    float x = -1000.0f;
    for (const Case c : {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 6}}) {
        SCOPED_TRACE(std::string("coin prop ") + (c.coinsProp ? "on" : "off") + ", part prop " + (c.partsProp ? "on" : "off"));
        const auto state = GameState::sharedState();
        state->zombiesDropCoins = c.coinsProp;
        state->zombiesDropItems = c.partsProp;
        const std::size_t before = coinsWorth(value).size();
        for (int i = 0; i < 6; ++i, x += 60.0f)
            catchZombieAt(x);
        EXPECT_EQ(coinsWorth(value).size() - before, c.coins);
    }

    // The prop's coins are credited as any coin: on pick-up, once the collected batch reaches the counter.
    const auto coins = coinsWorth(value);
    ASSERT_EQ(coins.size(), 6u);
    const int cash = data->currentCashAmount();
    for (const auto& coin : coins)
        scene->level->pickUpItem(coin);
    frames(240);
    EXPECT_EQ(data->currentCashAmount(), cash + 6 * value);
}

TEST_F(LongePropDropsTest, WithThePartPropACaughtZombieDropsPartSixteenOnADrawBelowOneHalf)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    GameState::sharedState()->zombiesDropItems = true;
    // Forty draws spread over [0, 1), with the edges 0.4999 and 0.5 among them: the twenty below 0.5 drop.
    std::vector<double> draws;
    for (int i = 0; i < 40; ++i)
        draws.push_back(i == 19 ? 0.4999 : i / 40.0);
    float x = -1300.0f;
    int dropped = 0;
    for (double draw : draws) {
        const int before = propParts();
        scriptDraws(draw);
        catchZombieAt(x);
        x += 70.0f;
        const bool drops = propParts() == before + 1;
        EXPECT_EQ(drops, draw < 0.5) << "draw " << draw;
        EXPECT_LE(propParts(), before + 1) << "one part at most";
        dropped += drops ? 1 : 0;
    }
    EXPECT_EQ(dropped, 20);

    GameState::sharedState()->zombiesDropItems = false;
    const int before = propParts();
    scriptDraws(0.0);
    catchZombieAt(x);
    EXPECT_EQ(propParts(), before) << "no prop, no part, whatever the draw";
}

/// How many outputs the shared generator gave since it was `from`.
int drawsSince(const std::mt19937& from)
{
    std::mt19937 copy = from;
    for (int n = 0; n < 10000; ++n, copy.discard(1))
        if (copy == engine::randomEngine())
            return n;
    return -1;
}

TEST_F(LongePropDropsTest, ThePartPropTakesOneDrawOfTheSharedGeneratorAndOnlyWithTheProp)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto state = GameState::sharedState();
    float x = -1300.0f;
    // The shared generator's draws one catch takes from the seed with the props given, and whether part 16 dropped.
    const auto dropFrom = [&](uint32_t seed, bool coins, bool parts) {
        const auto zombie = zombieAt(x, kOrdinaryZombieTemplate);
        x += 70.0f;
        EXPECT_NE(zombie, nullptr);
        zombie->droppedItemKind = -1;
        state->zombiesDropCoins = coins;
        state->zombiesDropItems = parts;
        const int before = propParts();
        engine::setRandomSeed(seed);
        const std::mt19937 start = engine::randomEngine();
        scene->dropItemsFromZombie(zombie);
        return std::make_pair(drawsSince(start), propParts() > before);
    };
    int drops = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A draw taken without the prop would move every later draw of the hunt.
        const int own = dropFrom(seed, false, false).first;
        ASSERT_GE(own, 0);
        EXPECT_EQ(dropFrom(seed, true, false).first, own) << "no part draw without the part prop";
        std::mt19937 outputs;
        outputs.seed(seed);
        outputs.discard(own);
        const bool below = outputs() * 0x1p-32 < 0.5;
        for (const bool coins : {false, true}) {
            const auto [draws, dropped] = dropFrom(seed, coins, true);
            EXPECT_EQ(draws, own + 1);
            EXPECT_EQ(dropped, below);
            drops += dropped ? 1 : 0;
        }
    }
    EXPECT_GT(drops, 0);
    EXPECT_LT(drops, 48);
}

} // namespace
