// The pending premium-currency orders of the player record and their file.

#include "module/data/GameData.h"

#include <algorithm>

#include "module/data/ProductOrderData.h"
#include "module/util/QVUtils.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

// Keeps purchase orders in two lists, pending and awaiting save, and rewrites the order file when
// either changes. addOrderData puts an order in the first list, settleOrderOnceSaved moves it to
// the second, and ordersSaved drops it once the caller hands back ids taken from
// ordersAwaitingSave. The file holds both lists as one, so loadOrderData brings the rows of both
// back as pending. Loading has to come before the first add, because it does nothing when either
// list holds an order.
constexpr std::size_t kOrderFieldCount = 6;

// Joins the fields with commas and no quoting, so neither id may hold a comma. A row such as
// A1,gem,2,3,4,5 splits into the six parts that updateOrderDataWithDictionary expects, in this
// same order.
std::string orderRow(const ProductOrderData& order)
{
    return order.orderId + "," + order.productId + "," + std::to_string(order.screenCode) + ","
           + std::to_string(order.viewId) + "," + std::to_string(order.itemId) + "," + std::to_string(order.buttonId);
}

} // namespace

bool GameData::addOrderData(const ProductOrderPtr& order, bool)
{
    _pendingOrders.push_back(order);
    // False means only that the file was not written; the order is already in the list.
    return saveOrderData();
}

void GameData::removeOrderDaataById(const std::string& orderId)
{
    const auto found = std::find_if(_pendingOrders.begin(), _pendingOrders.end(),
                                    [&](const ProductOrderPtr& order) { return order->orderId == orderId; });
    if (found == _pendingOrders.end())
        return;
    _pendingOrders.erase(found);
    saveOrderData();
}

void GameData::settleOrderOnceSaved(const std::string& orderId)
{
    const auto found = std::find_if(_pendingOrders.begin(), _pendingOrders.end(),
                                    [&](const ProductOrderPtr& order) { return order->orderId == orderId; });
    if (found == _pendingOrders.end())
        return;
    // The pointer is copied before the erase, which invalidates found. The file is written after
    // both steps, so it never shows the order missing from both lists.
    _ordersAwaitingSave.push_back(*found);
    _pendingOrders.erase(found);
    saveOrderData();
}

// The ids are a snapshot: an order settled while the caller's save is running is not among them,
// and stays in the list when ordersSaved receives that snapshot.
std::vector<std::string> GameData::ordersAwaitingSave() const
{
    std::vector<std::string> ids;
    for (const ProductOrderPtr& order : _ordersAwaitingSave)
        ids.push_back(order->orderId);
    return ids;
}

void GameData::ordersSaved(const std::vector<std::string>& orderIds)
{
    const auto saved = [&](const ProductOrderPtr& order) {
        return std::find(orderIds.begin(), orderIds.end(), order->orderId) != orderIds.end();
    };
    // remove_if moves the orders to keep to the front. When no id matches it returns the end, and
    // the file is left alone.
    const auto kept = std::remove_if(_ordersAwaitingSave.begin(), _ordersAwaitingSave.end(), saved);
    if (kept == _ordersAwaitingSave.end())
        return;
    _ordersAwaitingSave.erase(kept, _ordersAwaitingSave.end());
    saveOrderData();
}

// Searches the pending list alone, so a settled order that waits for its save is not found.
ProductOrderPtr GameData::getProductOrderByid(const std::string& orderId) const
{
    for (const ProductOrderPtr& order : _pendingOrders) {
        if (order->orderId == orderId)
            return order;
    }
    return nullptr;
}

ProductOrderPtr GameData::getProductOrderProductId(const std::string& productId) const
{
    for (const ProductOrderPtr& order : _pendingOrders) {
        if (order->productId == productId)
            return order;
    }
    return nullptr;
}

void GameData::loadOrderData()
{
    // Rows are appended to the pending list, so loading over held orders would duplicate them.
    if (!_pendingOrders.empty() || !_ordersAwaitingSave.empty())
        return;
    const engine::ValueMap dictionary = qv::SaveLoadWrapper::loadDictionary(kOrderFileName);
    const auto found = dictionary.find(kOrderFileName);
    if (found != dictionary.end() && found->second.getType() == engine::Value::Type::VECTOR)
        updateOrderDataWithDictionary(found->second.asValueVector());
}

bool GameData::saveOrderData()
{
    if (qv::SaveLoadWrapper::writeDictionary(createOrderDataDictionary(), kOrderFileName)) {
        _orderFileUnwritten = false;
        return true;
    }
    // The orders stay in memory; the next change or the next upload tick writes the file again (the writer logs).
    _orderFileUnwritten = true;
    return false;
}

engine::ValueMap GameData::createOrderDataDictionary() const
{
    engine::ValueVector rows;
    for (const ProductOrderPtr& order : _pendingOrders)
        rows.emplace_back(orderRow(*order));
    // A settled order whose delivery is not saved yet reads as pending at the next start.
    for (const ProductOrderPtr& order : _ordersAwaitingSave)
        rows.emplace_back(orderRow(*order));
    engine::ValueMap dictionary;
    dictionary[kOrderFileName] = engine::Value(std::move(rows));
    return dictionary;
}

void GameData::updateOrderDataWithDictionary(const engine::ValueVector& values)
{
    for (const engine::Value& value : values) {
        if (value.getType() != engine::Value::Type::STRING)
            continue;
        auto order = std::make_shared<ProductOrderData>();
        const std::vector<std::string> parts = QVUtils::splitString(value.asString(), ',');
        if (parts.size() == kOrderFieldCount) {
            order->orderId = parts[0];
            order->productId = parts[1];
            order->screenCode = QVUtils::leadingInt(parts[2].c_str());
            order->viewId = QVUtils::leadingInt(parts[3].c_str());
            order->itemId = QVUtils::leadingInt(parts[4].c_str());
            order->buttonId = QVUtils::leadingInt(parts[5].c_str());
        }
        _pendingOrders.push_back(std::move(order));
    }
}

void GameData::clearOrderData()
{
    _pendingOrders.clear();
    _ordersAwaitingSave.clear();
    // Writes an empty row list, so that the next load does not bring the orders back.
    saveOrderData();
}
