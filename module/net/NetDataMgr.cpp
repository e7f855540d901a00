#include "module/net/NetDataMgr.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "module/data/GameConfig.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/util/QVLog.h"

namespace {

constexpr const char* kGameId = "0001";
constexpr const char* kNoNetworkMessage = "网络连接错误，请检查网络";
constexpr int kTimeoutSeconds = 48;
// Position = value; the server sums the positions of a grant code.
constexpr const char* kGrantAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The network check; this edition always answers yes.
bool isNetworkAvailable()
{
    return true;
}

/// The logged form of a body or reply: secrets shown as three asterisks. One pass over the text, so a
/// huge token costs no more than its length; a secret cut off by the end of the text is masked to the end.
std::string maskedForLog(const std::string& text)
{
    static constexpr std::string_view kSecretKeys[] = {"sessionToken", "accessToken", "sdk_token", "newAccess",
                                                        "bindPassword"};
    const std::string_view all(text);
    std::string masked;
    masked.reserve(text.size());
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t quote = all.find('"', at);
        if (quote == std::string_view::npos)
            break;
        std::size_t valueAt = std::string_view::npos;
        for (const std::string_view key : kSecretKeys) {
            const std::string_view rest = all.substr(quote + 1);
            if (rest.substr(0, key.size()) == key && rest.substr(key.size(), 3) == "\":\"") {
                valueAt = quote + 1 + key.size() + 3;
                break;
            }
        }
        if (valueAt == std::string_view::npos) {
            masked.append(all.substr(at, quote + 1 - at));
            at = quote + 1;
            continue;
        }
        std::size_t end = valueAt;
        while (end < all.size() && all[end] != '"')
            end += all[end] == '\\' ? 2 : 1;
        masked.append(all.substr(at, valueAt - at)).append("***");
        if (end >= all.size())
            return masked;
        masked.push_back('"');
        at = end + 1;
    }
    masked.append(all.substr(std::min(at, all.size())));
    return masked;
}

/// The leading decimal digits of a text as a number; 0 without any.
int leadingNumber(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string grantCode(int amount)
{
    std::string code;
    int remaining = amount;
    while (remaining > 0) {
        const int position = PlayerDataRandom::below(std::min(remaining, 60) + 1);
        code.push_back(kGrantAlphabet[position]);
        remaining -= position;
    }
    return code;
}

} // namespace

NetDataMgr* NetDataMgr::getInstance()
{
    static NetDataMgr* instance = [] {
        auto* client = new NetDataMgr();
        client->initNet();
        return client;
    }();
    return instance;
}

void NetDataMgr::initNet()
{
    std::string error;
    _errorTexts = json11::Json::parse(engine::FileUtils::instance().getStringFromFile("neterror.json"), error);
}

std::shared_ptr<NetDataTelegram> NetDataMgr::makeTelegram(const std::string& path, json11::Json::object members)
{
    members["sessionToken"] = QVStorageCloud::sharedUtil()->userInfo.sessionToken;
    members["gameId"] = kGameId;
    auto telegram = std::make_shared<NetDataTelegram>();
    telegram->path = path;
    telegram->body = json11::Json(std::move(members));
    return telegram;
}

void NetDataMgr::sendHttpPostTelegram(const std::shared_ptr<NetDataTelegram>& telegram)
{
    if (!isNetworkAvailable()) {
        if (telegram->onComplete)
            telegram->onComplete(ErrorNetMsg{4, 0, kNoNetworkMessage});
        return;
    }
    _telegrams.push_back(telegram);
    const std::string body = telegram->body.dump();
    const std::string url = _baseUrl + telegram->path;
    qv::log("send :msg  %s  ===  %s", url.c_str(), maskedForLog(body).c_str());

    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setResponseCallback(
        [](engine::HttpClient* client, engine::HttpResponse* response) { getInstance()->httpRequestCompleted(client, response); });
    request->setRequestData(body.data(), body.size());
    request->setRequestId(telegram->mid);
    if (_sender) {
        _sender(request);
    } else {
        engine::HttpClient& client = engine::HttpClient::instance();
        client.setTimeoutForRead(kTimeoutSeconds);
        client.setTimeoutForConnect(kTimeoutSeconds);
        client.send(request);
    }
    request->release();
}

void NetDataMgr::httpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!response) {
        qv::log("revce :error response was null and returned");
        return;
    }
    const int64_t mid = response->getHttpRequest() ? response->getHttpRequest()->getRequestId() : -1;
    const auto found = std::find_if(_telegrams.begin(), _telegrams.end(),
                                    [mid](const auto& telegram) { return telegram->mid == mid; });
    if (found == _telegrams.end()) {
        qv::log("revce :error  telegram was null and returned");
        return;
    }
    const std::shared_ptr<NetDataTelegram> telegram = *found;
    const int status = static_cast<int>(response->getResponseCode());
    ErrorNetMsg outcome;
    json11::Json reply;
    if (!response->isSucceed()) {
        qv::log("revce :error  %s  === code: %d  %s", telegram->path.c_str(), status, response->getErrorBuffer().c_str());
        outcome = ErrorNetMsg{2, status, response->getErrorBuffer()};
    } else if (status != 200) {
        outcome = ErrorNetMsg{3, status, response->getErrorBuffer()};
    } else {
        const std::string text(response->getResponseData().begin(), response->getResponseData().end());
        std::string error;
        reply = json11::Json::parse(text, error);
        if (!error.empty()) {
            // A body that is not JSON (a proxy's page, a cut transfer) proves nothing: no order is settled on it.
            qv::log("revce :error %s  === reply is not JSON: %s", telegram->path.c_str(), error.c_str());
            outcome = ErrorNetMsg{2, status, error};
        } else if (!reply["error"].is_null()) {
            qv::log("revce :error %s  ===   %s", telegram->path.c_str(), maskedForLog(text).c_str());
            const std::string codeText = reply["error"]["code"].string_value();
            outcome = ErrorNetMsg{1, leadingNumber(codeText), _errorTexts[telegram->path][codeText].string_value()};
        } else {
            qv::log("revce :succeed %s  ===   %s", telegram->path.c_str(), maskedForLog(text).c_str());
        }
    }

    if (outcome.kind == 0) {
        telegram->onSucceed(reply, telegram);
        if (telegram->onComplete)
            telegram->onComplete(ErrorNetMsg{});
        GameDataNew::sharedData()->savePlayerData();
        removeTelegram(telegram->mid);
        return;
    }
    const bool drop = telegram->onFail ? telegram->onFail(outcome, telegram) : true;
    if (drop && telegram->onComplete)
        telegram->onComplete(outcome);
    if (outcome.kind == 3)
        qv::log("revce :error   %s  === code: %d  %s", telegram->path.c_str(), status, response->getErrorBuffer().c_str());
    if (drop)
        removeTelegram(telegram->mid);
}

void NetDataMgr::removeTelegram(int mid)
{
    const auto found = std::find_if(_telegrams.begin(), _telegrams.end(),
                                    [mid](const auto& telegram) { return telegram->mid == mid; });
    if (found != _telegrams.end())
        _telegrams.erase(found);
}

void NetDataMgr::dataUpload(const std::string& text, const std::string& key)
{
    if (_uploadBatch) {
        json11::Json::object body = _uploadBatch->body.object_items();
        json11::Json::object pairs = body["pairs"].object_items();
        pairs[key] = text;
        body["pairs"] = json11::Json(std::move(pairs));
        _uploadBatch->body = json11::Json(std::move(body));
        return;
    }
    _uploadBatch = makeTelegram("data/upload", {{"pairs", json11::Json::object{{key, text}}}});
    _uploadBatch->onSucceed = [this](const json11::Json& reply, const auto& telegram) { dataUploadSucceed(reply, telegram); };
    _uploadBatch->onFail = [this](const ErrorNetMsg& error, const auto& telegram) { return dataUploadFail(error, telegram); };
}

void NetDataMgr::Uploaddata()
{
    if (!isNetworkAvailable() || !_uploadBatch)
        return;
    std::shared_ptr<NetDataTelegram> batch = std::move(_uploadBatch);
    _uploadBatch.reset();
    sendHttpPostTelegram(batch);
}

void NetDataMgr::dataUploadSucceed(const json11::Json&, const std::shared_ptr<NetDataTelegram>&)
{
    // The server time of the reply matters only to the play-time limit, which lives with the account services.
}

bool NetDataMgr::dataUploadFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram)
{
    // A lost batch would lose saves: its sections go back into the pending batch unless a newer copy waits there.
    qv::log("upload batch failed (kind %d), kept for the next send", error.kind);
    const json11::Json::object failedPairs = telegram->body["pairs"].object_items();
    if (!_uploadBatch) {
        _uploadBatch = makeTelegram("data/upload", {{"pairs", json11::Json(failedPairs)}});
        _uploadBatch->onSucceed = telegram->onSucceed;
        _uploadBatch->onFail = telegram->onFail;
        return true;
    }
    json11::Json::object body = _uploadBatch->body.object_items();
    json11::Json::object pairs = body["pairs"].object_items();
    for (const auto& [key, text] : failedPairs)
        pairs.emplace(key, text);
    body["pairs"] = json11::Json(std::move(pairs));
    _uploadBatch->body = json11::Json(std::move(body));
    return true;
}

void NetDataMgr::longeUpload()
{
    GameData::sharedData()->loadLongData();
    auto telegram = makeTelegram("longe/data/upload", {{"data", GameData::sharedData()->longData()->to_json()}});
    telegram->onSucceed = [](const json11::Json&, const auto&) {};
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::GameConfig()
{
    auto telegram = makeTelegram("settings/fetch", {{"platform", "android"}, {"version", "1.5.0"}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { GameConfigSucceed(reply, sent); };
    telegram->onFail = [](const ErrorNetMsg&, const auto&) { return true; };
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::GameConfigSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>&)
{
    ::GameConfig::sharedData()->parseConfig(reply);
}

std::string NetDataMgr::orderIdOf(const std::shared_ptr<NetDataTelegram>& telegram)
{
    return telegram->body["order_id"].string_value();
}

void NetDataMgr::applyOrderReply(const json11::Json& reply)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
    GameDataNew::sharedData()->setCumulativeConsumption(reply["cum_consume"].int_value());
}

void NetDataMgr::productBuy(const std::string& productId, const std::string& orderId,
                            NetDataTelegram::Completion completion, int price)
{
    auto telegram = makeTelegram("product/buy", {{"product_id", productId}, {"order_id", orderId}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { productBuySucceed(reply, sent); };
    telegram->onFail = [this](const ErrorNetMsg& error, const auto& sent) { return productBuyFail(error, sent); };
    telegram->onComplete = std::move(completion);
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::productBuySucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram)
{
    applyOrderReply(reply);
    GameData::sharedData()->removeOrderDaataById(orderIdOf(telegram));
}

bool NetDataMgr::productBuyFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram)
{
    if (error.kind == 1)
        GameData::sharedData()->removeOrderDaataById(orderIdOf(telegram));
    return true;
}

void NetDataMgr::productOrderQuery(const std::string& orderId, NetDataTelegram::Completion completion)
{
    auto telegram = makeTelegram("product/orderQuery", {{"order_id", orderId}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { productOrderQuerySucceed(reply, sent); };
    telegram->onFail = [this](const ErrorNetMsg& error, const auto& sent) { return productOrderQueryFail(error, sent); };
    telegram->onComplete = std::move(completion);
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::productOrderQuerySucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram)
{
    applyOrderReply(reply);
    const std::string orderId = orderIdOf(telegram);
    // A query of the placing popup grants through its completion; the start-up check delivers here.
    if (!telegram->onComplete && !GameDOrder::compensation(orderId))
        return;
    GameData::sharedData()->removeOrderDaataById(orderId);
}

bool NetDataMgr::productOrderQueryFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram)
{
    if (error.kind == 1)
        GameData::sharedData()->removeOrderDaataById(orderIdOf(telegram));
    return true;
}

void NetDataMgr::accountJewelConsume(int amount, const std::string& orderId, NetDataTelegram::Completion completion)
{
    if (amount < 1) {
        if (completion)
            completion(ErrorNetMsg{});
        return;
    }
    TalkingDataHelper::onPurchase("product_other", 1, amount);
    auto telegram = makeTelegram("account/jewelConsume", {{"jewel_nums", amount}, {"order_id", orderId}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { accountJewelConsumeSucceed(reply, sent); };
    telegram->onFail = [this](const ErrorNetMsg& error, const auto& sent) { return accountJewelConsumeFail(error, sent); };
    telegram->onComplete = std::move(completion);
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::accountJewelConsumeSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>&)
{
    applyOrderReply(reply);
}

bool NetDataMgr::accountJewelConsumeFail(const ErrorNetMsg&, const std::shared_ptr<NetDataTelegram>&)
{
    return true;
}

void NetDataMgr::pieceGet(int partId, int count, int from, NetDataTelegram::Completion completion)
{
    auto telegram = makeTelegram("piece/get", {{"piece_id", std::to_string(partId)}, {"piece_nums", count}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { pieceGetSucceed(reply, sent); };
    telegram->onFail = [](const ErrorNetMsg&, const auto&) { return true; };
    telegram->onComplete = std::move(completion);
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::pieceGetSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>&)
{
    GameDataNew::sharedData()->updatePieceFromReply(reply);
}

void NetDataMgr::titanHermes(NetDataTelegram::Completion completion, int amount)
{
    auto telegram = makeTelegram("titan/zeus", {{"code", grantCode(amount)}});
    telegram->onSucceed = [this](const json11::Json& reply, const auto& sent) { titanHermesSucceed(reply, sent); };
    telegram->onFail = [](const ErrorNetMsg&, const auto&) { return true; };
    telegram->onComplete = std::move(completion);
    sendHttpPostTelegram(telegram);
}

void NetDataMgr::titanHermesSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>&)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
}
