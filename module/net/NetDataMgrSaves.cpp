// Save sections travel in one pending upload batch; the download restores them all. The long-range
// record travels on its own.

#include <algorithm>

#include "engine/platform/UserDefault.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/platform/AntiIndulgence.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVLog.h"

namespace {

/// Merges section texts into a batch's pairs; with `overwrite` false a newer text already there wins.
void mergePairs(NetDataTelegram& batch, const json11::Json::object& pairs, bool overwrite)
{
    json11::Json::object body = batch.body.object_items();
    json11::Json::object merged = body["pairs"].object_items();
    for (const auto& [key, text] : pairs) {
        if (overwrite)
            merged[key] = text;
        else
            merged.emplace(key, text);
    }
    body["pairs"] = json11::Json(std::move(merged));
    batch.body = json11::Json(std::move(body));
}

} // namespace

void NetDataMgr::dataUpload(const std::string& text, const std::string& key)
{
    if (_sectionObserver)
        _sectionObserver(key, text);
    _latestSectionTexts[key] = text;
    if (_uploadBatch) {
        mergePairs(*_uploadBatch, {{key, text}}, true);
        return;
    }
    _uploadBatch = request("data/upload", {{"pairs", json11::Json::object{{key, text}}}}, &NetDataMgr::dataUploadSucceed,
                           &NetDataMgr::dataUploadFail, nullptr);
}

void NetDataMgr::Uploaddata()
{
    // Files a failed write left older than memory (a read-only folder) are written again on this tick,
    // network or not: a change that never comes again would leave them so for the next start.
    if (_grantsFileUnwritten)
        saveUnsettledGrants();
    GameCenterHelper::saveUnwrittenFilesOfShared();
    GameDataNew::saveUnwrittenFilesOfShared();
    QVStorageCloud::sharedUtil()->saveUnwrittenFile();
    FyberHelper::saveUnwrittenFileOfShared();
    engine::UserDefault::flushInstance();
    if (!ChartboostHelper::sharedHelper()->checHasNetwork())
        return;
    resendLostGrants();
    // Settled orders whose deliveries are in this batch leave their file when it is answered; with no batch
    // waiting, their deliveries went out with an earlier one or saved nothing.
    std::vector<std::string> settled;
    for (const std::string& orderId : GameData::sharedData()->ordersAwaitingSave())
        if (std::none_of(_ordersInBatches.begin(), _ordersInBatches.end(),
                         [&](const auto& sent) { return std::find(sent.second.begin(), sent.second.end(), orderId) != sent.second.end(); }))
            settled.push_back(orderId);
    if (!_uploadBatch) {
        GameData::sharedData()->ordersSaved(settled);
        return;
    }
    Telegram batch = std::move(_uploadBatch);
    _uploadBatch.reset();
    if (!settled.empty())
        _ordersInBatches[batch->mid] = std::move(settled);
    sendHttpPostTelegram(batch);
}

void NetDataMgr::dataUploadSucceed(const json11::Json& reply, const Telegram& telegram)
{
    if (const auto sent = _ordersInBatches.find(telegram->mid); sent != _ordersInBatches.end()) {
        GameData::sharedData()->ordersSaved(sent->second);
        _ordersInBatches.erase(sent);
    }
    if (!QVStorageCloud::sharedUtil()->userInfo.playTimeLimited)
        return;
    const std::string text = reply["sysTime"].string_value();
    qv::log("Systime : %s", text.c_str());
    AntiIndulgence::GetInstance()->SetCurrentSystime(serverSecondsOf(text));
}

bool NetDataMgr::dataUploadFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    // A lost batch would lose saves: its sections go back into the pending batch unless a later batch holds
    // a newer copy. The new batch takes the session token of now, so a batch refused for an old token goes through.
    qv::log("upload batch failed (kind %d), kept for the next send", error.kind);
    // Its orders go with the next batch, which carries their deliveries again.
    std::vector<std::string> orders;
    if (const auto sent = _ordersInBatches.find(telegram->mid); sent != _ordersInBatches.end()) {
        orders = std::move(sent->second);
        _ordersInBatches.erase(sent);
    }
    // Only the texts still the newest of their section: with two batches in flight, the older one's failure
    // must not bring back a text the later one replaced, whether that one went through or failed too.
    json11::Json::object failedPairs;
    for (const auto& [key, text] : telegram->body["pairs"].object_items())
        if (const auto latest = _latestSectionTexts.find(key); latest == _latestSectionTexts.end() || latest->second == text.string_value())
            failedPairs.emplace(key, text);
    if (failedPairs.empty()) {
        // Every text is in a later batch. With none waiting, the orders wait for the newest one in flight (one
        // already answered has their deliveries on the server).
        if (!_uploadBatch && !orders.empty()) {
            const auto newest = std::find_if(_telegrams.rbegin(), _telegrams.rend(), [&](const Telegram& each) {
                return each != telegram && each->path == "data/upload";
            });
            if (newest != _telegrams.rend()) {
                auto& held = _ordersInBatches[(*newest)->mid];
                held.insert(held.end(), orders.begin(), orders.end());
            }
        }
        return true;
    }
    if (!_uploadBatch) {
        _uploadBatch = request("data/upload", {{"pairs", json11::Json(failedPairs)}}, &NetDataMgr::dataUploadSucceed,
                               &NetDataMgr::dataUploadFail, nullptr);
        return true;
    }
    mergePairs(*_uploadBatch, failedPairs, false);
    return true;
}

void NetDataMgr::dataDownload(Completion completion)
{
    sendHttpPostTelegram(request("data/download", {}, &NetDataMgr::dataDownloadSucceed, &NetDataMgr::dataDownloadFail,
                                 std::move(completion), {{"pairs", json11::Json::OBJECT}}));
}

void NetDataMgr::dataDownloadSucceed(const json11::Json& reply, const Telegram&)
{
    GameData::sharedData()->updateGameProgressWithDictionary(reply["pairs"]);
}

bool NetDataMgr::dataDownloadFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::longeUpload()
{
    GameData::sharedData()->loadLongData();
    sendHttpPostTelegram(request("longe/data/upload", {{"data", GameData::sharedData()->longData()->to_json()}},
                                 &NetDataMgr::longeUploadSucceed, nullptr, nullptr));
}

void NetDataMgr::longeUploadSucceed(const json11::Json&, const Telegram&)
{
}

void NetDataMgr::longeDownload()
{
    // Without the record's numbers the reply would reset the player's long-range progress to 0.
    sendHttpPostTelegram(request("longe/data/download", {}, &NetDataMgr::longeDownloaducceed, nullptr, nullptr,
                                 {{"level", json11::Json::NUMBER}, {"stage", json11::Json::NUMBER}}));
}

void NetDataMgr::longeDownloaducceed(const json11::Json& reply, const Telegram&)
{
    GameData::sharedData()->loadLongData();
    GameData::sharedData()->longData()->jsonTo(reply);
}
