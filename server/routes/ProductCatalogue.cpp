// Premium prices of the products the game sells for premium currency, by server product id.

#include "server/routes/ProductCatalogue.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace server {

namespace {

struct ProductPrice {
    std::string_view productId;
    int64_t price;
};

// Sorted by product id. Where the game shows one product id at two prices (the trap upgrades share the ids of
// the other upgrades, and one refill id serves two levels), the lower price is charged: the server never takes
// more than the shop showed.
constexpr ProductPrice kPrices[] = {
    {"product0001", 150},
    {"product0002", 500},
    {"product0003", 150},
    {"product0004", 1100},
    {"product0005", 350},
    {"product0006", 250},
    {"product0007", 1100},
    {"product0008", 250},
    {"product0009", 250},
    {"product0010", 500},
    {"product0011", 250},
    {"product0012", 150},
    {"product0013", 1100},
    {"product0014", 150},
    {"product0015", 350},
    {"product0016", 1600},
    {"product0017", 1100},
    {"product0018", 1100},
    {"product0019", 500},
    {"product0020", 1300},
    {"product0022", 1200},
    {"product0023", 0},
    {"product0031", 5},
    {"product0032", 5},
    {"product0033", 15},
    {"product0034", 10},
    {"product0035", 15},
    {"product0036", 25},
    {"product0037", 20},
    {"product0038", 30},
    {"product0039", 15},
    {"product0041", 180},
    {"product0042", 390},
    {"product0043", 790},
    {"product0044", 790},
    {"product0045", 180},
    {"product0046", 300},
    {"product0047", 400},
    {"product0048", 600},
    {"product0049", 800},
    {"product0051", 800},
    {"product0052", 800},
    {"product0053", 800},
    {"product0054", 500},
    {"product0055", 800},
    {"product0061", 60},
    {"product0062", 580},
    {"product0063", 12},
    {"product0087", 20},
    {"product0088", 30},
    {"product0089", 50},
    {"product0090", 20},
    {"product0091", 30},
    {"product0092", 50},
    {"product0093", 20},
    {"product0094", 30},
    {"product0095", 50},
    {"product0096", 20},
    {"product0097", 30},
    {"product0098", 50},
    {"product0101", 20},
    {"product0102", 30},
    {"product0103", 50},
    {"product0104", 15},
    {"product0105", 120},
    {"product0106", 30},
    {"product0107", 120},
    {"product0111", 2},
    {"product0112", 5},
    {"product0113", 10},
    {"product0114", 15},
    {"product0115", 20},
    {"product0121", 1},
    {"product0122", 2},
    {"product0123", 4},
    {"product0124", 6},
    {"product0125", 8},
    {"product0126", 10},
    {"product0127", 12},
    {"product0128", 15},
    {"product0129", 18},
    {"product0130", 21},
    {"product0131", 24},
    {"product0132", 27},
    {"product0133", 30},
    {"product0134", 34},
    {"product0135", 38},
    {"product0136", 42},
    {"product0137", 46},
    {"product0138", 50},
    {"product0139", 55},
    {"product0140", 60},
    {"product0141", 65},
    {"product0142", 70},
    {"product0143", 75},
    {"product0144", 80},
    {"product0201", 20},
    {"product0202", 30},
    {"product0203", 120},
    {"product0204", 380},
    {"product0205", 120},
    {"product0206", 400},
    {"product0207", 10},
    {"product0208", 20},
    {"product0209", 80},
    {"product0210", 240},
    {"product0211", 120},
    {"product0212", 400},
    {"product0213", 20},
    {"product0214", 30},
    {"product0215", 90},
    {"product0216", 240},
    {"product0217", 120},
    {"product0218", 400},
    {"product0219", 30},
    {"product0220", 50},
    {"product0221", 120},
    {"product0222", 280},
    {"product0223", 120},
    {"product0240", 50},
    {"product0241", 50},
};

// Products that pay premium rather than cost it: the prizes of the new-year slot machine and of the zombie
// waves. The client places their orders with no price and shows the balance the reply brings.
constexpr ProductPrice kPrizes[] = {
    {"product0301", 2},  {"product0302", 3},  {"product0303", 5},  {"product0304", 8},  {"product0305", 10},
    {"product0306", 15}, {"product0307", 20}, {"product1101", 5},  {"product1102", 5},  {"product1103", 5},
    {"product1104", 5},  {"product1105", 15}, {"product1106", 15}, {"product1107", 15}, {"product1108", 15},
    {"product1109", 30}, {"product1110", 30}, {"product1111", 30}, {"product1112", 30}, {"product1113", 50},
    {"product1114", 50}, {"product1115", 50}, {"product1116", 50},
};

constexpr bool sortedById(std::span<const ProductPrice> rows)
{
    return std::is_sorted(rows.begin(), rows.end(),
                          [](const ProductPrice& a, const ProductPrice& b) { return a.productId < b.productId; });
}
static_assert(sortedById(kPrices));
static_assert(sortedById(kPrizes));

std::optional<int64_t> amountIn(std::span<const ProductPrice> rows, std::string_view productId)
{
    const auto found = std::lower_bound(rows.begin(), rows.end(), productId,
                                        [](const ProductPrice& row, std::string_view id) { return row.productId < id; });
    if (found == rows.end() || found->productId != productId)
        return std::nullopt;
    return found->price;
}

} // namespace

std::optional<int64_t> productPrice(std::string_view productId)
{
    return amountIn(kPrices, productId);
}

std::optional<int64_t> productPrize(std::string_view productId)
{
    return amountIn(kPrizes, productId);
}

} // namespace server
