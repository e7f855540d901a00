#include "module/net/NetDataMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVLog.h"

namespace {

constexpr const char* kGameId = "0001";
constexpr const char* kNoNetworkMessage = "网络连接错误，请检查网络";
constexpr int kTimeoutSeconds = 48;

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

/// The leading decimal digits of a text as a number kept in 32 bits; 0 without any (no sign, no spaces).
int leadingNumber(const std::string& text)
{
    uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10u + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int>(number);
}

} // namespace

NetDataMgr* NetDataMgr::getInstance()
{
    static NetDataMgr* instance = [] {
        auto* client = new NetDataMgr();
        client->initNet();
        client->loadUnsettledGrants();
        return client;
    }();
    return instance;
}

void NetDataMgr::initNet()
{
    // The error texts are read again on their next use, from the search paths set by then.
    _errorTextsRead = false;
    // The server address is configuration: the run script points the module at its stand-in server.
    if (const char* url = std::getenv("ZH_GAME_SERVER_URL"); url && *url) {
        _baseUrl = url;
        if (_baseUrl.back() != '/')
            _baseUrl.push_back('/');
    }
}

const json11::Json& NetDataMgr::errorTexts()
{
    // Read on first use: the client can be made before the application has set the asset search paths.
    if (!_errorTextsRead) {
        _errorTextsRead = true;
        std::string error;
        _errorTexts = json11::Json::parse(engine::FileUtils::instance().getStringFromFile("neterror.json"), error);
        if (!_errorTexts.is_object())
            qv::log("neterror.json is missing or not a JSON object; server errors show no text");
    }
    return _errorTexts;
}

void NetDataMgr::setGrantAlphabet(std::string alphabet)
{
    if (alphabet.size() != 64) {
        qv::log("a grant alphabet needs 64 characters; the old one stays");
        return;
    }
    _grantAlphabet = std::move(alphabet);
}

NetDataMgr::Telegram NetDataMgr::makeTelegram(const std::string& path, json11::Json::object members)
{
    members["sessionToken"] = QVStorageCloud::sharedUtil()->userInfo.sessionToken;
    members["gameId"] = kGameId;
    auto telegram = std::make_shared<NetDataTelegram>();
    telegram->path = path;
    telegram->body = json11::Json(std::move(members));
    return telegram;
}

NetDataMgr::Telegram NetDataMgr::request(const std::string& path, json11::Json::object members, ReplyHandler onSucceed,
                                         FailureHandler onFail, Completion completion,
                                         std::vector<NetDataTelegram::Need> needs)
{
    Telegram telegram = makeTelegram(path, std::move(members));
    telegram->onSucceed = [this, onSucceed](const json11::Json& reply, const Telegram& sent) { (this->*onSucceed)(reply, sent); };
    if (onFail)
        telegram->onFail = [this, onFail](const ErrorNetMsg& error, const Telegram& sent) { return (this->*onFail)(error, sent); };
    telegram->onComplete = std::move(completion);
    telegram->needs = std::move(needs);
    return telegram;
}

void NetDataMgr::sendHttpPostTelegram(const Telegram& telegram)
{
    if (!ChartboostHelper::sharedHelper()->checHasNetwork()) {
        if (telegram->onComplete)
            telegram->onComplete(ErrorNetMsg{4, 0, kNoNetworkMessage});
        return;
    }
    _telegrams.push_back(telegram);
    const std::string body = telegram->body.dump();
    const std::string url = _baseUrl + telegram->path;
    qv::log("send :msg  %s  ===  %s", url.c_str(), maskedForLog(body).c_str());
    if (_requestObserver)
        _requestObserver(telegram->path);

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

namespace {

/// The first member the reply lacks (or has with another type), or an empty text.
std::string missingMember(const json11::Json& reply, const std::vector<NetDataTelegram::Need>& needs)
{
    for (const NetDataTelegram::Need& need : needs) {
        if (reply[need.member].type() != need.type)
            return need.member;
    }
    return {};
}

} // namespace

void NetDataMgr::httpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response)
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
    const Telegram telegram = *found;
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
        if (!error.empty() || !reply.is_object()) {
            // A body that is not a JSON object (a proxy's page, a cut transfer) proves nothing: no order is settled on it.
            qv::log("revce :error %s  === reply is not a JSON object: %s", telegram->path.c_str(), error.c_str());
            outcome = ErrorNetMsg{2, status, error.empty() ? "reply is not a JSON object" : error};
        } else if (!reply["error"].is_null()) {
            qv::log("revce :error %s  ===   %s", telegram->path.c_str(), maskedForLog(text).c_str());
            const std::string codeText = reply["error"]["code"].string_value();
            outcome = ErrorNetMsg{1, leadingNumber(codeText), errorTexts()[telegram->path][codeText].string_value()};
        } else if (const std::string missing = missingMember(reply, telegram->needs); !missing.empty()) {
            // Without the member its handler would read 0 or empty text as the server's word (a balance of 0).
            qv::log("revce :error %s  === reply lacks \"%s\"", telegram->path.c_str(), missing.c_str());
            outcome = ErrorNetMsg{2, status, "reply lacks \"" + missing + "\""};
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
    // Without a failure handler the request is fire-and-forget: the caller is not told, the telegram goes.
    const bool tell = telegram->onFail && telegram->onFail(outcome, telegram);
    const bool drop = !telegram->onFail || tell;
    if (tell && telegram->onComplete)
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
