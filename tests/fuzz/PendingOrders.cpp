// The pending-order file: any file loads as a list of orders, and the list written back loads as the same list.

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/FakeServer.h"

#include "module/data/GameData.h"
#include "module/data/ProductOrderData.h"
#include "module/util/SaveLoadWrapper.h"

#include <tuple>

namespace {

using Row = std::tuple<std::string, std::string, int32_t, int32_t, int32_t, int32_t>;

std::vector<Row> rowsOf(const GameData& data)
{
    std::vector<Row> rows;
    for (const ProductOrderPtr& o : data.pendingOrders())
        rows.emplace_back(o->orderId, o->productId, o->screenCode, o->viewId, o->itemId, o->buttonId);
    return rows;
}

std::string orderFile() { return fuzz::scratchFolder() + GameData::kOrderFileName; }

/// Empties the list, puts the text in the file and loads it.
void loadFrom(GameData& data, const std::string& text)
{
    data.clearOrderData();
    qv::SaveLoadWrapper::writeStringToFile(text, GameData::kOrderFileName);
    data.loadOrderData();
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->clearOrderData();
    auto order = std::make_shared<ProductOrderData>();
    order->orderId = "u1-20240305103000-1234";
    order->productId = "jewel_60";
    order->screenCode = 21;
    order->viewId = 2;
    order->itemId = 5;
    order->buttonId = 1;
    data->addOrderData(order, true);
    data->addOrderData(std::make_shared<ProductOrderData>(), true);
    const std::string written = fileContent(orderFile());
    data->clearOrderData();
    return {written, fileContent(orderFile())};
}

void setUp()
{
    silenceLogs();
    usePlayerData();
    static FakeServer server; // nothing here may reach a real address
    GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    GameData& data = *GameData::sharedData();
    loadFrom(data, std::string(reinterpret_cast<const char*>(bytes), size));
    const std::vector<Row> read = rowsOf(data);
    fuzz::check(data.saveOrderData(), "the order file is written");
    const std::string written = fuzz::fileContent(orderFile());
    loadFrom(data, written);
    fuzz::check(rowsOf(data) == read, "the orders written read back the same", written);
    return 0;
}
