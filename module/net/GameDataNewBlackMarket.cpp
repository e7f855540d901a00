/*
 * Supplies the black market's offers and the figures they carry. The pools come from a table and
 * are read once. The offers on display live in a JSON file, which is read only while none are in
 * memory and rewritten whole on each save. The view edits the displayed offers in place, so a
 * change lasts past this run only after a save. Amounts and prices are worked out on request from
 * the plant levels, the player level and a fixed tier table.
 */
#include "module/net/GameDataNew.h"

#include <array>
#include <cmath>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/JsonReading.h"
#include "module/util/QVLog.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

const char* const kOfferTable = "blackMarke.csv";
const char* const kOffersFile = "saveBlackMaketData.json";
/// The table's first line is not read, its second names the columns.
constexpr unsigned int kColumnNamesRow = 1;
/// Offers past this many in the file are dropped (the view shows a handful).
constexpr std::size_t kMostOffers = 64;

/// The plant whose level sets a resource offer's amount, by resource kind.
int plantPositionForKind(int32_t kind)
{
    // Kind and plant position differ: kind 1 reads plant 2, kind 2 plant 0 and kind 3 plant 1.
    // Kind 0 and unknown kinds read plant 3.
    switch (kind) {
    case 1:
        return 2;
    case 2:
        return 0;
    case 3:
        return 1;
    default:
        return 3;
    }
}

struct PieceTier {
    int32_t premiumCost;
    int32_t coinCost;
    int32_t pieces;
};
constexpr std::array<PieceTier, 3> kPieceTiers = {{{20, 20000, 2}, {30, 30000, 3}, {50, 50000, 5}}};

} // namespace

// A failed load leaves the pools empty, so the next call tries again.
void GameDataNew::loadblackMarke()
{
    if (!_blackMarketPools.empty())
        return;
    CSV table;
    // Three lines are the least that hold an offer: the unread first line, the column names and
    // one row.
    if (!table.Load(kOfferTable) || table.rowCount() < 3) {
        qv::log("%s is missing or has no rows; no offer pools", kOfferTable);
        return;
    }
    table.setHeaderRow(kColumnNamesRow);
    for (unsigned int row = kColumnNamesRow + 1; row < table.rowCount(); ++row) {
        auto offer = std::make_shared<BlackMarkeData>();
        offer->loadCsv(CSV::TableLine(&table, static_cast<int>(row)));
        // The row must be loaded first, as its `pos` picks the pool.
        _blackMarketPools[offer->pos].push_back(std::move(offer));
    }
}

bool GameDataNew::saveBlackMaketData() const
{
    json11::Json::array offers;
    offers.reserve(_blackMarketOffers.size());
    for (const BlackMarkePtr& offer : _blackMarketOffers)
        offers.push_back(offer->to_json());
    const bool written = qv::SaveLoadWrapper::writeStringToFile(json11::Json(offers).dump(), kOffersFile);
    // A failed write is remembered so that `saveUnwrittenFiles` can repeat it.
    _offersFileUnwritten = !written;
    return written;
}

void GameDataNew::BlackMarketDataloadTest()
{
    if (!_blackMarketOffers.empty())
        return;
    std::string text;
    if (!qv::SaveLoadWrapper::loadStringFromFile(text, kOffersFile))
        return;
    const json11::Json offers = jsonreading::parseText(text);
    if (!offers.is_array()) {
        qv::log("%s is not a list; no offers", kOffersFile);
        return;
    }
    for (const json11::Json& element : offers.array_items()) {
        // Only stored offers count towards the limit; skipped entries do not.
        if (_blackMarketOffers.size() == kMostOffers) {
            qv::log("%s: offers past %zu dropped", kOffersFile, kMostOffers);
            break;
        }
        if (!element.is_object()) {
            qv::log("%s: an offer that is not an object is skipped", kOffersFile);
            continue;
        }
        auto offer = std::make_shared<BlackMarkeData>();
        offer->json_to(element);
        _blackMarketOffers.push_back(std::move(offer));
    }
}

int32_t GameDataNew::getBlackMarketResource(int32_t tier, int32_t kind)
{
    const auto data = GameData::sharedData();
    _homeData = data->getHomeData();
    if (tier < 0 || tier > 3)
        return 0;
    const std::size_t position = static_cast<std::size_t>(plantPositionForKind(kind));
    if (!_homeData || position >= _homeData->plants.size() || !_homeData->plants[position]) {
        qv::log("resource offer: plant %zu is missing; amount 0", position);
        return 0;
    }
    // At player level 20 and plant level 3, f is 30 and level * f is 600: tiers 0 to 2 give 480,
    // 960 and 1440.
    const int64_t f = 10 * static_cast<int64_t>(_homeData->plants[position]->plantLevel);
    const int64_t level = data->playerLevel();
    double amount = 0;
    switch (tier) {
    case 0:
        amount = std::trunc(static_cast<double>(level * f) * 0.8);
        break;
    case 1:
        amount = std::trunc(static_cast<double>(level * f) * 1.6);
        break;
    case 2:
        amount = std::trunc(static_cast<double>(level * f) * 2.4);
        break;
    default:
        // Here the level's share is cut to a whole number before multiplying: level 21 gives 8,
        // times 30 is 240. Levels 1 and 2 give 0.
        amount = std::trunc(static_cast<double>(level) * 0.4) * static_cast<double>(f);
        break;
    }
    return static_cast<int32_t>(amount);
}

int32_t GameDataNew::getBlackMarketZombiePart(const BlackMarkePtr& offer, int32_t tier, int32_t /*piece*/)
{
    if (tier < 0 || tier >= static_cast<int32_t>(kPieceTiers.size())) {
        qv::log("piece offer of tier %d does not exist", tier);
        return 0;
    }
    const PieceTier& row = kPieceTiers[static_cast<std::size_t>(tier)];
    // `isDiamond` must be set before the call, since it picks the price: tier 1 costs 30 or 30000
    // for the same 3 pieces. Without an offer only the count is returned.
    if (offer)
        offer->cost = offer->isDiamond ? row.premiumCost : row.coinCost;
    return row.pieces;
}

std::string GameDataNew::initProductNames(const BlackMarkePtr& offer, int32_t type, int32_t subType)
{
    return offer ? offer->initProductName(type, subType) : std::string();
}
