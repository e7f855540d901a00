// Every server product the client names is sold by the stand-in server program, at the price the client
// shows (the lowest, where the client shows one product at several prices), and every prize pays what the
// client shows flying in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <httplib.h>

#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupMysteriousConjure.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/util/Json.h"
#include "tests/support/ServerProcess.h"

namespace {

/// A player of the real program with a balance no price reaches.
class Buyer {
public:
    explicit Buyer(int port) : _http("127.0.0.1", port)
    {
        _http.set_connection_timeout(30, 0);
        _http.set_read_timeout(60, 0);
        const json11::Json login = post("newSessionV2", json11::Json::object{{"accessToken", ""},
                                                                             {"userData", json11::Json::object{{"deviceId", "d"}}},
                                                                             {"platform", ""},
                                                                             {"version", "1.5.0"}});
        _token = login["sessionToken"].string_value();
    }
    bool loggedIn() const { return !_token.empty(); }
    /// The balance after buying the product with a new order, or the refusal's code as text.
    json11::Json buy(const std::string& productId)
    {
        return post("product/buy", json11::Json::object{{"sessionToken", _token},
                                                        {"product_id", productId},
                                                        {"order_id", "walk-" + std::to_string(++_orders)}});
    }
    int64_t balance()
    {
        return static_cast<int64_t>(post("titan/hades", json11::Json::object{{"sessionToken", _token}})["jewel_nums"].number_value());
    }

private:
    json11::Json post(const std::string& path, const json11::Json& body)
    {
        const httplib::Result result = _http.Post(("/" + path).c_str(), body.dump(), "application/json");
        std::string error;
        return result ? json11::Json::parse(result->body, error) : json11::Json();
    }

    httplib::Client _http;
    std::string _token;
    int _orders = 0;
};

/// Every "productNNNN" written out in the client's sources.
std::set<std::string> productIdsInTheSources()
{
    std::set<std::string> ids;
    const std::regex product("product[0-9]{4}");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZH_SOURCE_DIR "/module")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto match = std::sregex_iterator(source.begin(), source.end(), product); match != std::sregex_iterator(); ++match)
            ids.insert(match->str());
    }
    return ids;
}

/// The product ids the client sells with every premium price it shows for each.
std::map<std::string, std::set<int64_t>> pricesTheClientShows()
{
    std::map<std::string, std::set<int64_t>> prices;
    const auto add = [&](const std::string& id, int64_t price) {
        if (!id.empty())
            prices[id].insert(price);
    };
    for (int id = EquipmentIdHarpoon1; id <= EquipmentIdFlyingIceTrap; ++id) {
        const auto item = static_cast<EquipmentIds>(id);
        if (const auto info = ItemsInfo::infoWithEquipmentId(item); info && !info->premiumProductId.empty())
            add(info->premiumProductId, info->premiumPrice);
        for (int level = 0; level < 12; ++level) {
            if (ItemsInfo::ammoUpgradeCurrencyTypeForItemId(item, level) == CurrencyTypePremium)
                add(ItemsInfo::ammoUpgradeJewelProductID(item, level), ItemsInfo::ammoUpgradePriceForItemId(item, level));
            if (ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId(item, level) == CurrencyTypePremium)
                add(ItemsInfo::refillTimeUpgradeJewelProductID(item, level), ItemsInfo::refillTimeUpgradePriceForItemId(item, level));
        }
    }
    for (int id = 1; id <= 42; ++id) {
        const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id));
        // Shown at no price where it is not sold for premium (the pumpkin: a holiday accessory).
        if (accessory && !accessory->premiumProductId.empty())
            add(accessory->premiumProductId, accessory->currency == CurrencyTypePremium ? accessory->price : 0);
    }
    for (const DroidTypes droid : {DroidTypeNormal, DroidTypeBoss})
        for (int owned = 0; owned < DroidInfo::maxDroidCountWithDroidType(droid); ++owned)
            if (DroidInfo::droidCostCurrencyTypeWithDroidType(droid, owned) == CurrencyTypePremium)
                add(DroidInfo::droidCostJewelProductID(droid, owned), DroidInfo::droidCostWithDroidType(droid, owned));
    for (int count = 0; count < 24; ++count)
        add(PopupMysteriousConjure::productForCount(count), PopupMysteriousConjure::priceForCount(count));
    for (int count = 0; count < 5; ++count)
        add(PopupBlackMarket::refreshProductFor(count), PopupBlackMarket::refreshPriceFor(count));
    add(PopupNotEnoughResources::kCapacityProductId, PopupNotEnoughResources::kCapacityPrice);
    add("product0240", PopupMysteriousZombiesOnMap::kLurePrice);
    add(GameplayPopup::kRetryProductId, GameplayPopup::kRetryPrice);
    return prices;
}

/// The prizes: the new-year slot machine's and the zombie waves', with the premium each shows flying in.
std::map<std::string, int64_t> prizesTheClientShows()
{
    std::map<std::string, int64_t> prizes = {{"product0301", 2},  {"product0302", 3},  {"product0303", 5}, {"product0304", 8},
                                             {"product0305", 10}, {"product0306", 15}, {"product0307", 20}};
    const int64_t wavePremium[] = {5, 15, 30, 50};
    for (int step = 0; step < 4; ++step)
        for (int i = 0; i < 4; ++i)
            prizes["product" + std::to_string(1101 + step * 4 + i)] = wavePremium[step];
    return prizes;
}

} // namespace

TEST(ProductCatalogue, EveryProductTheClientNamesIsSoldAtItsPriceOrPaysItsPrize)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--start-balance", "100000000"});
    ASSERT_TRUE(process.running());
    Buyer buyer(process.port());
    ASSERT_TRUE(buyer.loggedIn());

    const std::map<std::string, std::set<int64_t>> prices = pricesTheClientShows();
    const std::map<std::string, int64_t> prizes = prizesTheClientShows();
    ASSERT_GT(prices.size(), 90u);
    int64_t balance = buyer.balance();
    for (const auto& [product, shown] : prices) {
        const json11::Json reply = buyer.buy(product);
        EXPECT_FALSE(reply["error"].is_object()) << product << " is refused: " << reply.dump();
        const int64_t after = static_cast<int64_t>(reply["jewel_nums"].number_value());
        // One id at several prices (shared upgrade ids): the server never takes more than the shop showed.
        EXPECT_EQ(balance - after, *shown.begin()) << product;
        balance = after;
    }
    for (const auto& [product, prize] : prizes) {
        const json11::Json reply = buyer.buy(product);
        const int64_t after = static_cast<int64_t>(reply["jewel_nums"].number_value());
        EXPECT_EQ(after - balance, prize) << product << " pays its prize: " << reply.dump();
        balance = after;
    }

    // Ids the client builds by number (the black market's parts, the zombie waves' prizes) and every id
    // written out anywhere in the client: none is refused as unknown.
    std::set<std::string> named = productIdsInTheSources();
    for (int number = 87; number <= 98; ++number)
        named.insert("product00" + std::to_string(number));
    ASSERT_GT(named.size(), 50u);
    for (const std::string& product : named) {
        if (prices.count(product) || prizes.count(product))
            continue;
        const json11::Json reply = buyer.buy(product);
        EXPECT_FALSE(reply["error"].is_object()) << product << " is refused: " << reply.dump();
        balance = static_cast<int64_t>(reply["jewel_nums"].number_value());
    }
    EXPECT_EQ(buyer.balance(), balance);
}
