/*
 * Decides what the ordinary slot machine pays and which symbols pass on its rolls. Results come
 * from `drawResults`: up to three attempts place machine parts the player still lacks,
 * `randomPrize(false)` fills the remaining places, `applyNoWinRule` limits the no-wins, and a
 * shuffle then mixes the places. Passing symbols come from `randomPrize(true)`, which can also
 * show machine parts. Both paths read the player's state from the shared `GameData` at the time of
 * the draw.
 */
#include "module/popups/rewards/SlotPrizes.h"

#include <cstdlib>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/VorbelMathUtil.h"

std::shared_ptr<ProductOrderData> SlotPrizeInfo::getProductOrderData(int32_t value)
{
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = -1;
    order->buttonId = value;
    order->setPderId();
    return order;
}

namespace slot_prizes {

namespace {

/// Per part 0, 2, 3: whether the machine upgrades still need more of it than owned, spent and 3 more.
struct Shortage {
    bool part1 = false;
    bool part2 = false;
    bool part3 = false;
};

// A part is short only while owned + spent + 3 stays below the need: with 10 needed, 4 owned and 2
// spent, 9 < 10 sets the flag, but 5 owned gives 10 and does not. When either total is missing all
// flags stay false, so the filler shows no machine part.
Shortage shortage()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto needed = data->totalMachinePartsNeeded();
    const auto spent = data->totalMachinePartsSpent();
    Shortage s;
    if (!needed || !spent)
        return s;
    s.part1 = data->currentMachinePart1Amount() + spent->machinePart1 + 3 < needed->machinePart1;
    s.part2 = data->currentMachinePart2Amount() + spent->machinePart2 + 3 < needed->machinePart2;
    s.part3 = data->currentMachinePart3Amount() + spent->machinePart3 + 3 < needed->machinePart3;
    return s;
}

int32_t coinTier(int32_t level, double g)
{
    const auto reached = [level](WorldThemes theme) { return level > GameData::levelWhenThemeUnlocks(theme); };
    struct Tier {
        int32_t a, b, c, d;
    };
    Tier tier{100, 250, 500, 750};
    if (reached(WorldThemeLagoon) || reached(WorldThemeCity))
        tier = {500, 1000, 2000, 5000};
    else if (reached(WorldThemeSnow))
        tier = {400, 750, 1500, 3000};
    else if (reached(WorldThemeBeach))
        tier = {250, 500, 1000, 2000};
    return g < 0.4 ? tier.a : g < 0.7 ? tier.b : g < 0.9 ? tier.c : tier.d;
}

// A missing home, an unknown type or an empty place counts as level 1, which keeps the part amount
// in `drawResults` from becoming zero.
int32_t plantLevel(int type)
{
    const auto& home = GameData::sharedData()->getHomeData();
    if (!home || type < 0 || type >= static_cast<int>(home->plants.size()) || !home->plants[static_cast<std::size_t>(type)])
        return 1;
    return home->plants[static_cast<std::size_t>(type)]->plantLevel;
}

} // namespace

double draw() { return static_cast<double>(lrand48()) / 2147483648.0; }

bool isScarceKind(int32_t zombieId)
{
    const auto info = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(zombieId));
    if (!info)
        return false;
    switch (static_cast<int>(info->actorTemplate)) {
    case 20: case 25: case 30: case 35: case 40: case 70: case 71: // the first scarce-kind flag
    case 21: case 41: case 65: case 66:                               // the second
        return true;
    default:
        return false;
    }
}

SlotPrizePtr symbol(int32_t prizeType)
{
    auto prize = std::make_shared<SlotPrizeInfo>();
    prize->prizeType = prizeType;
    return prize;
}

// `f` picks the kind (20 percent no-win, 25 zombies, 55 coins), `g` the coin tier or the part, and
// `h` whether a filler becomes a machine part. Separate draws keep the size of a prize independent
// of its kind.
SlotPrizePtr randomPrize(bool filler)
{
    auto prize = std::make_shared<SlotPrizeInfo>();
    const double f = draw();
    const double g = draw();
    const double h = draw();
    if (filler) {
        const Shortage s = shortage();
        if (((s.part1 || s.part2) && h < 0.15) || (!s.part1 && !s.part2 && s.part3 && h < 0.15)) {
            prize->prizeType = SlotPrizeMachinePart;
            prize->amount = 100;
            // `g` prefers part 0 or 2 at 40 percent each and part 3 at 20, then falls back to a
            // part that is short. If only part 3 is short, all three branches end at 3.
            if (g < 0.4)
                prize->machinePartId = s.part1 ? 0 : s.part2 ? 2 : 3;
            else if (g < 0.8)
                prize->machinePartId = s.part2 ? 2 : s.part1 ? 0 : 3;
            else
                prize->machinePartId = s.part3 ? 3 : s.part1 ? 0 : 2;
            return prize;
        }
    }
    if (f < 0.2) {
        prize->prizeType = SlotPrizeNoWin;
        return prize;
    }
    if (f < 0.45) {
        GameData::ZombieProductList kinds = GameData::sharedData()->arrayWithCurrentlyUnlockedZombies();
        VorbelMathUtil::shuffleArray(kinds);
        prize->prizeType = SlotPrizeZombies;
        if (kinds.empty() || !kinds.front()) {
            // Nothing unlocked to give: the draw is a no-win.
            prize->prizeType = SlotPrizeNoWin;
            return prize;
        }
        prize->zombieId = kinds.front()->zombieId;
        prize->amount = isScarceKind(prize->zombieId) ? static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 2))
                                                      : static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(2, 4));
        return prize;
    }
    prize->prizeType = SlotPrizeCoins;
    prize->amount = coinTier(GameData::sharedData()->playerLevel(), g);
    return prize;
}

// Needs three non-null prizes. The loop repeats because a redraw can be a no-win again, so
// `redraw` must be able to return something else or it never ends. From three no-wins, P2 may
// become coins while P3 draws another no-win; the second pass then redraws P3 alone.
void applyNoWinRule(std::vector<SlotPrizePtr>& p, const std::function<SlotPrizePtr()>& redraw)
{
    const auto noWin = [](const SlotPrizePtr& prize) { return prize->prizeType == SlotPrizeNoWin; };
    for (;;) {
        if (noWin(p[0]) && noWin(p[1]))
            p[1] = redraw();
        if (noWin(p[2]) && (noWin(p[0]) || noWin(p[1])))
            p[2] = redraw();
        if (static_cast<int>(noWin(p[0])) + noWin(p[1]) + noWin(p[2]) <= 1)
            return;
    }
}

std::vector<SlotPrizePtr> drawResults()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const double u1 = draw();
    const int attempts = u1 < 0.3 ? 1 : u1 < 0.7 ? 2 : u1 < 0.9 ? 3 : 0;
    const double u2 = draw();
    MachinePartsInfo lacking;
    if (const auto needed = data->totalMachinePartsNeeded(); const auto spent = data->totalMachinePartsSpent()) {
        lacking.machinePart1 = needed->machinePart1 - data->currentMachinePart1Amount() - spent->machinePart1;
        lacking.machinePart2 = needed->machinePart2 - data->currentMachinePart2Amount() - spent->machinePart2;
        lacking.machinePart3 = needed->machinePart3 - data->currentMachinePart3Amount() - spent->machinePart3;
    }
    // Indexed by attempt, not by part id; -1 leaves the place to an ordinary prize.
    int32_t parts[3] = {-1, -1, -1};
    for (int i = 0; i < attempts; ++i) {
        const int32_t id = data->randomMachinePartId();
        if (id < 0)
            continue;
        // The first attempt counts as two parts when u2 < 0.3, matching the doubled amount it gets
        // below. The remaining need is tested after the removal, so a part is placed only if the
        // need covers it.
        lacking.removePartsWithPartId(static_cast<MachinePartIds>(id), i == 0 && u2 < 0.3 ? 2 : 1);
        if (lacking.partCountWithMachinePartsId(static_cast<MachinePartIds>(id)) >= 0)
            parts[i] = id;
    }
    const int32_t level = data->playerLevel();
    const int plants[3] = {0, 1, 3};
    std::vector<SlotPrizePtr> prizes;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] < 0) {
            prizes.push_back(randomPrize(false));
            continue;
        }
        auto prize = std::make_shared<SlotPrizeInfo>();
        prize->prizeType = SlotPrizeMachinePart;
        prize->machinePartId = parts[i];
        // The product is a multiple of 10, so halving loses nothing: level 7 with plant level 3
        // gives 210 in full and 105 as a half.
        const int32_t full = level * plantLevel(plants[i]) * 10;
        prize->amount = i == 0 && u2 < 0.3 ? full : full / 2;
        prizes.push_back(prize);
    }
    // The rule depends on positions, so it runs before the shuffle; the number of no-wins it
    // guarantees is unaffected by the order.
    applyNoWinRule(prizes, [] { return randomPrize(false); });
    VorbelMathUtil::shuffleArray(prizes);
    return prizes;
}

} // namespace slot_prizes
