// Activity events, league titles and collectible pieces.

#include <random>

#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVLog.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

constexpr const char* kClientVersion = "1.5.0";
/// Grants sent and not yet answered, kept across runs.
constexpr const char* kUnsettledGrantsFile = "unsettledGrants.json";
/// The "type" the black market's piece grants carry.
constexpr int kBlackMarketPieceType = 12;

/// The piece index of an item id: items 6, 7 and 8 are pieces 1 to 3, everything else piece 0.
int pieceIndexOfItem(int itemId)
{
    return itemId >= 6 && itemId <= 8 ? itemId - 5 : 0;
}

/// What a piece reply's handler reads.
std::vector<NetDataTelegram::Need> pieceReplyNeeds()
{
    return {{"pieceInfoForClient", json11::Json::OBJECT}};
}

} // namespace

void NetDataMgr::eventlist()
{
    sendHttpPostTelegram(request("eventv2/list", {{"platform", IAPHelper::CurrentPlatform()}, {"version", kClientVersion}},
                                 &NetDataMgr::eventlistSucceed, &NetDataMgr::eventlistFail, nullptr));
}

void NetDataMgr::eventlistSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->activityDataloadFromJson(reply);
}

bool NetDataMgr::eventlistFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::eventFinish(const std::string& eventId, int eventIndex, bool ad, Completion completion)
{
    _finishedEventId = eventId;
    _finishedEventIndex = eventIndex;
    sendHttpPostTelegram(request("eventv2/finish",
                                 {{"eventId", eventId}, {"ad", ad}, {"platform", IAPHelper::CurrentPlatform()},
                                  {"version", kClientVersion}},
                                 &NetDataMgr::eventFinishSucceed, &NetDataMgr::eventFinishFail, std::move(completion),
                                 {{"jewel_nums", json11::Json::NUMBER}}));
}

void NetDataMgr::eventFinishSucceed(const json11::Json& reply, const Telegram&)
{
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    mirror->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
    mirror->activityDataUpdeteFromJson(_finishedEventId, _finishedEventIndex, reply);
}

bool NetDataMgr::eventFinishFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::designationFinish(int designationIndex, Completion completion, bool ad)
{
    _designationIndex = designationIndex;
    const std::string id = designationIdOfRank(designationIndex);
    sendHttpPostTelegram(request("designation/finish", {{"designation_id", ad ? id + "_AD" : id}},
                                 &NetDataMgr::designationFinishSucceed, &NetDataMgr::designationFinishFail,
                                 std::move(completion), {{"jewel_nums", json11::Json::NUMBER}}));
}

void NetDataMgr::designationFinishSucceed(const json11::Json& reply, const Telegram&)
{
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    mirror->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
    mirror->account()->designation_ids.push_back(designationIdOfRank(_designationIndex));
}

bool NetDataMgr::designationFinishFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

std::string NetDataMgr::newGrantId()
{
    static std::mt19937_64 draws(std::random_device{}());
    char id[64];
    std::snprintf(id, sizeof id, "%s-%d-%016llx", QVStorageCloud::sharedUtil()->userInfo.mineuserid.c_str(), ++_grantCount,
                  static_cast<unsigned long long>(draws()));
    return id;
}

void NetDataMgr::sendPieceGrant(int pieceIndex, int count, json11::Json::object extra, Completion completion)
{
    extra["piece_id"] = pieceIdOfIndex(pieceIndex);
    extra["piece_nums"] = count;
    // The grant id lets the server pay a grant sent again after a lost reply only once.
    extra["grant_id"] = newGrantId();
    sendHttpPostTelegram(grantTelegram("piece/get", std::move(extra), std::move(completion)));
}

void NetDataMgr::pieceGet(int itemId, int count, Completion completion)
{
    sendPieceGrant(pieceIndexOfItem(itemId), count, {}, std::move(completion));
}

void NetDataMgr::pieceGet(int itemId, int count, int, Completion completion)
{
    pieceGet(itemId, count, std::move(completion));
}

void NetDataMgr::pieceGet2(int pieceIndex, int count, Completion completion)
{
    sendPieceGrant(pieceIndex, count, {{"type", kBlackMarketPieceType}}, std::move(completion));
}

void NetDataMgr::pieceGetSucceed(const json11::Json& reply, const Telegram& telegram)
{
    settleGrant(telegram);
    GameDataNew::sharedData()->account()->jsonTopieceZombiePart(reply, false);
}

bool NetDataMgr::pieceGetFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    return keepGrantForResend(error, telegram);
}

void NetDataMgr::pieceExchange(const std::string& pieceId, Completion completion)
{
    sendHttpPostTelegram(request("piece/exchange", {{"piece_id", pieceId}}, &NetDataMgr::pieceExchangeSucceed,
                                 &NetDataMgr::pieceExchangeFail, std::move(completion), pieceReplyNeeds()));
}

void NetDataMgr::pieceExchangeSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->account()->jsonTopieceZombiePart(reply, true);
}

bool NetDataMgr::pieceExchangeFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::pieceInfo()
{
    sendHttpPostTelegram(request("piece/info", {}, &NetDataMgr::pieceInfoSucceed, &NetDataMgr::pieceInfoFail, nullptr,
                                 {{"pieceInfoForClientList", json11::Json::ARRAY}}));
}

void NetDataMgr::pieceInfoSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->account()->jsonTopieceZombiePartArry(reply);
}

bool NetDataMgr::pieceInfoFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

bool NetDataMgr::keepGrantForResend(const ErrorNetMsg& error, const Telegram& telegram)
{
    // A refusal is the server's answer: the grant ends and the caller hears it. A lost reply or a bad status
    // may hide a grant the server never made: it waits, pending, for the next send, and the caller hears
    // the outcome of that.
    // A refusal for an ended session (a new login while the grant was out) is not the grant's answer either.
    const bool sessionEnded = error.kind == 1 && error.code == kSessionEndedCode;
    if (error.kind != 2 && error.kind != 3 && !sessionEnded) {
        settleGrant(telegram);
        return true;
    }
    qv::log("grant %s lost (kind %d), sent again later", telegram->path.c_str(), error.kind);
    _lostGrants.push_back(telegram);
    return false;
}

void NetDataMgr::resendLostGrants()
{
    std::vector<Telegram> grants = std::move(_lostGrants);
    _lostGrants.clear();
    for (const Telegram& grant : grants) {
        removeTelegram(grant->mid);
        grant->updeteMid();
        // The session may have been opened again meanwhile; the grant id keeps the account paid once.
        json11::Json::object body = grant->body.object_items();
        body["sessionToken"] = QVStorageCloud::sharedUtil()->userInfo.sessionToken;
        grant->body = json11::Json(std::move(body));
        sendHttpPostTelegram(grant);
    }
}

NetDataMgr::Telegram NetDataMgr::grantTelegram(const std::string& path, json11::Json::object members, Completion completion)
{
    const bool premium = path == "titan/zeus";
    Telegram grant = premium ? request(path, std::move(members), &NetDataMgr::titanHermesSucceed,
                                       &NetDataMgr::titanHermesFail, std::move(completion), {{"jewel_nums", json11::Json::NUMBER}})
                             : request(path, std::move(members), &NetDataMgr::pieceGetSucceed, &NetDataMgr::pieceGetFail,
                                       std::move(completion), pieceReplyNeeds());
    // Kept before it is sent: a process that ends before the answer sends it again at the next start.
    json11::Json::object kept = grant->body.object_items();
    kept.erase("sessionToken");
    _unsettledGrants[grant->body["grant_id"].string_value()] =
        json11::Json::object{{"path", path}, {"body", json11::Json(std::move(kept))}};
    saveUnsettledGrants();
    return grant;
}

void NetDataMgr::settleGrant(const Telegram& telegram)
{
    if (_unsettledGrants.erase(telegram->body["grant_id"].string_value()) > 0)
        saveUnsettledGrants();
}

void NetDataMgr::saveUnsettledGrants() const
{
    json11::Json::array grants;
    for (const auto& [id, grant] : _unsettledGrants)
        grants.push_back(grant);
    // Unwritten, they are written again at the next upload (the writer logs the refusals).
    _grantsFileUnwritten = !qv::SaveLoadWrapper::writeStringToFile(json11::Json(grants).dump(), kUnsettledGrantsFile);
}

void NetDataMgr::loadUnsettledGrants()
{
    for (const Telegram& grant : _lostGrants)
        removeTelegram(grant->mid);
    _lostGrants.clear();
    _unsettledGrants.clear();
    std::string text;
    if (!qv::SaveLoadWrapper::loadStringFromFile(text, kUnsettledGrantsFile))
        return;
    std::string error;
    const json11::Json grants = json11::Json::parse(text, error);
    for (const json11::Json& grant : grants.array_items()) {
        const std::string path = grant["path"].string_value();
        if ((path != "titan/zeus" && path != "piece/get") || !grant["body"]["grant_id"].is_string()) {
            qv::log("an unreadable grant in %s is skipped", kUnsettledGrantsFile);
            continue;
        }
        _lostGrants.push_back(grantTelegram(path, grant["body"].object_items(), nullptr));
    }
}
