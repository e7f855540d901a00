// The black market's draw: the offers of each slot taken from the table's pools by tier and weight, and the
// check that saved offers are ones such a draw could have made.

#include "module/scenes/shop/PopupBlackMarket.h"

#include <cmath>
#include <cstdlib>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/util/QVLog.h"

namespace {

// Selects which offers count as resources when offersMatchTable() checks a slot; slots 0 and 1
// must carry it.
constexpr int32_t kResourceType = 0;
// The one type whose repeats within a draw are picked again, in pickPastEarlierOffers().
constexpr int32_t kAccessoryType = 3;
constexpr int32_t kPartType = 6;
/// A weighted slot gives up re-picking an accessory the draw already offers after this many re-picks.
constexpr int kMostRepicks = 32;

/// |lrand48()| reduced by n; the generator is seeded once per run.
int32_t randomBelow(int32_t n)
{
    return PlayerDataRandom::below(n);
}

// A position without a pool gives one shared empty vector, so callers can keep the reference and
// loop over it without a null check.
const std::vector<BlackMarkePtr>& pool(int32_t pos)
{
    static const std::vector<BlackMarkePtr> none;
    const auto& pools = GameDataNew::sharedData()->blackMarketPools();
    const auto found = pools.find(pos);
    return found == pools.end() ? none : found->second;
}

// An offer is a record of its own, because the draw writes subType, num and canPlayAd into it and
// the pool row has to stay as loaded. A null row gives the placeholder for a slot with nothing to
// offer.
BlackMarkePtr copyOf(const BlackMarkePtr& row)
{
    auto offer = std::make_shared<BlackMarkeData>();
    if (row)
        offer->copydata(row);
    else
        offer->subType = 0;
    return offer;
}

// The ids run by kind (1 to 4), then by tier (0 to 2): kind 1 tier 0 is product0087, kind 2 tier 1
// is 87 + 3 + 1 = product0091, kind 4 tier 2 is product0098.
std::string partProductId(int32_t kind, int32_t tier)
{
    char id[24]; // room for any int
    std::snprintf(id, sizeof id, "product%04d", 87 + (kind - 1) * 3 + tier);
    return id;
}

/// The tier a part count stands for, or -1.
int32_t partTierOf(int32_t count)
{
    return count == 2 ? 0 : count == 3 ? 1 : count == 5 ? 2 : -1;
}

// An accessory without a record counts as not owned, so it stays a candidate.
bool owns(const std::shared_ptr<GameData>& data, int32_t accessoryId)
{
    const auto record = data->accessoryDataWithId(accessoryId);
    return record && record->bought;
}

} // namespace

// Replaces the whole set. Offers go one by one into the mirror's own list, since the draws of
// slots 3 to 5 look there for accessories already offered; clearing it first keeps the previous
// set out of that comparison. Saving comes last, so the video choice is in the saved set.
void PopupBlackMarket::randomProduct()
{
    if (offersLayer)
        offersLayer->removeAllChildren();
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    mirror->loadblackMarke();
    std::vector<BlackMarkePtr>& offers = mirror->blackMarketOffers();
    offers.clear();
    std::vector<int32_t> videoCandidates;
    for (int32_t slot = 0; slot < 6; ++slot) {
        BlackMarkePtr offer = getRandOneProduct(slot);
        // playad is the row's permission, canPlayAd the draw's choice, so the choice starts false
        // in every slot.
        offer->canPlayAd = false;
        if (IAPHelper::isShowAd() && offer->playad)
            videoCandidates.push_back(slot);
        offers.push_back(offer);
    }
    if (!videoCandidates.empty()) {
        // The result indexes the candidates, not the slots: with slots 0, 3 and 5 as candidates, 1
        // chooses slot 3.
        const std::size_t chosen = videoCandidates.size() == 1 ? 0 : static_cast<std::size_t>(randomBelow(static_cast<int32_t>(videoCandidates.size())));
        offers[static_cast<std::size_t>(videoCandidates[chosen])]->canPlayAd = true;
    }
    mirror->saveBlackMaketData();
}

// Slots 0 and 1 take a row by tier from their own pools, slot 2 an evenly drawn row from pool 2,
// later slots a weighted row from pool 3. Where no row qualifies the result is the placeholder and
// not null, so randomProduct() uses it unchecked.
std::shared_ptr<BlackMarkeData> PopupBlackMarket::getRandOneProduct(int32_t slot)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    if (slot == 0 || slot == 1) {
        int32_t tier = 0;
        if (slot == 0) {
            const int32_t r = randomBelow(10);
            // 0 to 2 give tier 0, 3 to 6 tier 1 and 7 to 9 tier 2: chances of 3, 4 and 3 in 10.
            tier = r <= 2 ? 0 : r <= 6 ? 1 : 2;
        } else {
            tier = randomBelow(2);
        }
        const auto& rows = pool(slot);
        if (rows.empty())
            return copyOf(nullptr);
        // A pool shorter than the tiers offers its last row.
        const std::size_t index = std::min(static_cast<std::size_t>(tier), rows.size() - 1);
        BlackMarkePtr offer = copyOf(rows[index]);
        offer->subType = randomBelow(4);
        offer->initProductName(offer->type, offer->subType);
        // Uses the clamped index, so the amount belongs to the row offered: tier 2 on a pool of
        // two rows asks for the amount of tier 1.
        offer->num = mirror->getBlackMarketResource(static_cast<int32_t>(index), offer->subType);
        return offer;
    }
    if (slot == 2) {
        std::vector<BlackMarkePtr> premium;
        std::vector<BlackMarkePtr> coins;
        for (const auto& row : pool(2)) {
            const int32_t equipment = GameData::stringIdTranslatedEquipmentId(row->stringId);
            bool candidate = false;
            // An id that translates to -3 is gated by the player's level; any other needs an
            // equipment record that is bought.
            if (equipment == -3) {
                candidate = drawPlayerLevel >= GameData::stringIdTranslatedPlayLevel(row->stringId);
            } else {
                const auto record = data->equipmentDataWithId(equipment);
                candidate = record && record->bought;
            }
            if (candidate)
                (row->isDiamond ? premium : coins).push_back(row);
        }
        // One draw in ten goes to the coin rows. If the chosen list is empty the slot gets the
        // placeholder; the other list is not tried.
        const auto& list = randomBelow(10) == 9 ? coins : premium;
        if (list.empty())
            return copyOf(nullptr);
        return copyOf(list[list.size() == 1 ? 0 : static_cast<std::size_t>(randomBelow(static_cast<int32_t>(list.size())))]);
    }
    // The lists and sums are members because pickWeighted() reads them again on a re-pick; they
    // are rebuilt for the slot at hand.
    premiumCandidates.clear();
    coinCandidates.clear();
    premiumWeightSum = 0;
    coinWeightSum = 0;
    for (const auto& row : pool(3)) {
        const int32_t accessory = GameData::stringIdTranslatedAccessoryId(row->stringId);
        // Rows that name an accessory drop out once it is owned; rows without one are gated by
        // level.
        const bool candidate = accessory != 0 ? !owns(data, accessory)
                                              : drawPlayerLevel >= GameData::stringIdTranslatedPlayLevel(row->stringId);
        if (!candidate)
            continue;
        if (row->isDiamond) {
            premiumCandidates.push_back(row);
            // Truncated after every addition, so fractions do not build up: weights 1.5 and 1.5
            // give 1, then 2.
            premiumWeightSum = static_cast<int32_t>(std::trunc(premiumWeightSum + row->rand));
        } else {
            coinCandidates.push_back(row);
            coinWeightSum = static_cast<int32_t>(std::trunc(coinWeightSum + row->rand));
        }
    }
    const bool coinList = randomBelow(10) == 9;
    int repicksLeft = kMostRepicks;
    // The counter goes by reference into both calls, so this pass has just the re-picks that
    // pickWeighted() left over.
    return pickPastEarlierOffers(pickWeighted(coinList, repicksLeft), coinList, repicksLeft);
}

BlackMarkePtr PopupBlackMarket::pickPastEarlierOffers(BlackMarkePtr pick, bool coins, int& repicksLeft)
{
    if (!pick || pick->type != kAccessoryType)
        return pick;
    // Bounded: a list whose every row repeats an earlier accessory would never give up.
    for (const auto& earlier : GameDataNew::sharedData()->blackMarketOffers())
        while (earlier && earlier->stringId == pick->stringId && repicksLeft > 0) {
            // Counted down before the pick, because a premium pickWeighted() comes back into this
            // method; the shared counter ends that recursion. At 0 the pick stands even if it
            // repeats an offer.
            --repicksLeft;
            pick = pickWeighted(coins, repicksLeft);
        }
    return pick;
}

// Picks from the candidate lists as the last getRandOneProduct() call for a slot above 2 left
// them, with a fresh allowance of re-picks.
std::shared_ptr<BlackMarkeData> PopupBlackMarket::randFourToSixProduct(bool coins)
{
    int repicksLeft = kMostRepicks;
    return pickWeighted(coins, repicksLeft);
}

BlackMarkePtr PopupBlackMarket::pickWeighted(bool coins, int& repicksLeft)
{
    const std::vector<BlackMarkePtr>& list = coins ? coinCandidates : premiumCandidates;
    const int32_t sum = coins ? coinWeightSum : premiumWeightSum;
    BlackMarkePtr result = copyOf(nullptr);
    // A sum below 1 leaves nothing to draw from, so the first candidate is taken; with no
    // candidates the placeholder stays.
    if (sum < 1) {
        if (!list.empty())
            result = copyOf(list.front());
    } else {
        int32_t r = sum == 1 ? 0 : randomBelow(sum);
        for (const auto& row : list) {
            // Walks the rows until the draw is used up. With weights 5, 3 and 2 (sum 10), r = 5
            // falls to 0 on the first row, r = 6 goes 1, -2 and takes the second, r = 9 goes 4, 1,
            // -1 and takes the third.
            r = static_cast<int32_t>(std::trunc(r - row->rand));
            if (r <= 0) {
                result = copyOf(row);
                break;
            }
        }
    }
    if (result->type == kPartType) {
        result->subType = randomBelow(4) + 1;
        const int32_t t = randomBelow(9);
        // Out of nine values, 0 to 4 give tier 0, 5 to 7 tier 1 and 8 tier 2.
        const int32_t tier = t <= 4 ? 0 : t <= 7 ? 1 : 2;
        result->num = GameDataNew::sharedData()->getBlackMarketZombiePart(result, tier, result->subType);
        // Coin parts carry no product id, and offersMatchTable() expects exactly that.
        result->ProductId = result->isDiamond ? partProductId(result->subType, tier) : std::string();
        result->initProductName(result->type, result->subType);
    }
    // A premium pick makes its own pass over the earlier offers before the slot makes its.
    return coins ? result : pickPastEarlierOffers(result, false, repicksLeft);
}

int32_t PopupBlackMarket::refreshPriceFor(int32_t count)
{
    constexpr int32_t kPrices[] = {2, 5, 10, 15, 20};
    // Past the last step the price stays: count 1 costs 5, count 7 is held at 4 and costs 20.
    return kPrices[std::clamp(count, 0, 4)];
}

std::string PopupBlackMarket::refreshProductFor(int32_t count)
{
    // Same order and same clamp as kPrices, so a count names one price and its product; keep both
    // tables the same length.
    constexpr const char* kProducts[] = {"product0111", "product0112", "product0113", "product0114", "product0115"};
    return kProducts[std::clamp(count, 0, 4)];
}

// Has to accept whatever randomProduct() can make: a change to the draw needs the same change
// here, or init() throws away good saved offers and draws again.
bool PopupBlackMarket::offersMatchTable(const std::vector<BlackMarkePtr>& offers)
{
    GameDataNew::sharedData()->loadblackMarke();
    if (offers.size() != 6)
        return false;
    int videoOffers = 0;
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
        const BlackMarkePtr& offer = offers[slot];
        if (!offer) {
            qv::log("black market: offer %zu is missing", slot);
            return false;
        }
        videoOffers += offer->canPlayAd;
        if (offer->canPlayAd && !offer->playad) {
            qv::log("black market: offer %zu is a video offer its row does not allow", slot);
            return false;
        }
        // What an empty pool or list leaves in a slot.
        bool matched = offer->type == kResourceType && offer->subType == 0 && offer->num == 0 && offer->cost == 0 &&
                       !offer->isDiamond && offer->ProductId.empty() && offer->stringId.empty();
        if (!matched && slot < 2) {
            const auto& rows = pool(static_cast<int32_t>(slot));
            // The amount is checked against the tier whose price and currency match, and the
            // search ends at the first tier that fits.
            for (std::size_t tier = 0; tier < rows.size() && tier < 3 && !matched; ++tier)
                matched = offer->type == kResourceType && rows[tier]->type == kResourceType && offer->subType >= 0 &&
                          offer->subType <= 3 && offer->cost == rows[tier]->cost && offer->isDiamond == rows[tier]->isDiamond &&
                          offer->num >= 0 &&
                          // Plants and the player only rise, so a drawn amount never exceeds today's.
                          offer->num <= GameDataNew::sharedData()->getBlackMarketResource(static_cast<int32_t>(tier), offer->subType);
        } else if (!matched) {
            for (const auto& row : pool(slot == 2 ? 2 : 3)) {
                if (row->type != offer->type || row->isDiamond != offer->isDiamond || row->stringId != offer->stringId ||
                    row->zombieId != offer->zombieId || row->quality != offer->quality || row->level != offer->level)
                    continue;
                // Kind, amount and price of a part are drawn, not read from the row, so they are
                // worked out again: an amount of 3 means tier 1, and with kind 2 a premium offer
                // must carry product0091.
                if (row->type == kPartType) {
                    const int32_t tier = partTierOf(offer->num);
                    auto expected = std::make_shared<BlackMarkeData>();
                    expected->isDiamond = offer->isDiamond;
                    matched = tier >= 0 && offer->subType >= 1 && offer->subType <= 4 &&
                              GameDataNew::sharedData()->getBlackMarketZombiePart(expected, tier, offer->subType) == offer->num &&
                              expected->cost == offer->cost &&
                              offer->ProductId == (offer->isDiamond ? partProductId(offer->subType, tier) : std::string());
                } else {
                    // Other rows are offered as they stand, so amount, price and product must
                    // equal the row's.
                    matched = row->subType == offer->subType && row->num == offer->num && row->cost == offer->cost &&
                              row->ProductId == offer->ProductId;
                }
                if (matched)
                    break;
            }
        }
        if (!matched) {
            qv::log("black market: offer %zu matches no row of the table (kind %d, amount %d, price %d)", slot, offer->type,
                    offer->num, offer->cost);
            return false;
        }
    }
    if (videoOffers > 1) {
        qv::log("black market: %d video offers in one draw", videoOffers);
        return false;
    }
    return true;
}
