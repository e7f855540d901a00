/*
 * Sends small HTTP requests and turns each completion into one finish event. sendRequestToAddress
 * puts a numbered result into the pending list and writes the same number into the request's tag;
 * the engine's completion carries the tag back, which finds the result again. Every recognised
 * completion ends in cleanUpConnectionAndShowError, which sets the flag, announces the result and
 * removes it from the list. The caller shares the result object, so it can either keep it or wait
 * for the event.
 */
#include "module/net/ConnectionHandler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <rapidjson/document.h>

#include "engine/platform/HttpClient.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

/// One member's value: an int32 or a string; every other JSON value is the empty value.
engine::Value getJSONValue(const rapidjson::Value& member)
{
    // Only numbers that fit an int32 pass: 3000000000 or 1.5 becomes the empty value, as do
    // booleans, nested objects and arrays.
    if (member.IsInt())
        return engine::Value(member.GetInt());
    if (member.IsString())
        return engine::Value(std::string(member.GetString(), member.GetStringLength()));
    return engine::Value();
}

/// The transfer completed with a 2xx status.
bool isGoodReply(const engine::HttpResponse& response)
{
    // A transfer can succeed and still bring an error page, so both the transfer and the status
    // are checked: 204 passes, 304 and 404 do not.
    return response.isSucceed() && response.getResponseCode() >= 200 && response.getResponseCode() < 300;
}

} // namespace

std::shared_ptr<ConnectionHandler> ConnectionHandler::sharedHandler()
{
    // The constructor is private, which rules out make_shared.
    static const std::shared_ptr<ConnectionHandler> handler(new ConnectionHandler());
    return handler;
}

// Answers at once with an unfinished result. Its failed flag is false until the request ends, so
// false alone does not mean success; the finish event does.
ConnectionResultPtr ConnectionHandler::sendRequestToAddress(const std::string& address, bool post, const std::string& data,
                                                            double /*timeout*/, bool parseJson)
{
    auto result = std::make_shared<ConnectionResult>();
    result->init();

    auto* request = new engine::HttpRequest();
    request->setUrl(address);
    if (post) {
        request->setRequestType(engine::HttpRequest::Type::POST);
        request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    } else {
        request->setRequestType(engine::HttpRequest::Type::GET);
    }
    if (!data.empty())
        request->setRequestData(data.data(), data.size());
    // The callback looks the handler up again and captures nothing; the request is identified by
    // its tag alone.
    request->setResponseCallback(
        [](engine::HttpClient* client, engine::HttpResponse* response) { sharedHandler()->onHttpRequestCompleted(client, response); });

    // Numbers run on from 1 and skip 0, so no request can be mistaken for "none".
    if (++_lastConnectionId == 0)
        ++_lastConnectionId;
    result->connectionId = _lastConnectionId;
    request->setTag(std::to_string(result->connectionId));
    engine::HttpClient::instance().send(request);
    request->release();

    // Decides at completion whether the body is read. Without it a good status is enough for
    // success and values stays empty.
    result->expectsJson = parseJson;
    _pendingResults.push_back(result);
    return result;
}

ConnectionResultPtr ConnectionHandler::connectionResultWithConnection(uint32_t number) const
{
    for (const ConnectionResultPtr& result : _pendingResults) {
        if (result->connectionId == number)
            return result;
    }
    return nullptr;
}

// Completions with no response, an unreadable tag or a number that is no longer pending are
// dropped silently, so a request is finished at most once.
void ConnectionHandler::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response || !response->getHttpRequest())
        return;
    const std::string& tag = response->getHttpRequest()->getTag();
    char* end = nullptr;
    const unsigned long number = std::strtoul(tag.c_str(), &end, 10);
    // The whole tag must be a number: "12" is accepted, "12a" is not. The empty test is needed
    // because strtoul leaves end at the terminator for an empty text too. The range test keeps the
    // cast below from wrapping onto another request's number.
    if (tag.empty() || *end != '\0' || number > std::numeric_limits<uint32_t>::max())
        return;
    const auto id = static_cast<uint32_t>(number);
    const ConnectionResultPtr result = connectionResultWithConnection(id);
    if (!result)
        return;

    // A refused transfer or an error status is a failure, also for requests that read no reply.
    if (!isGoodReply(*response)) {
        qv::log("request %u failed (status %ld)", id, response->getResponseCode());
        cleanUpConnectionAndShowError(true, id);
        return;
    }
    if (!result->expectsJson) {
        cleanUpConnectionAndShowError(false, id);
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    // The limit is 262144 bytes; a reply of exactly that size is still parsed.
    if (body.size() > kMostReplyBytes) {
        qv::log("request %u: reply of %zu bytes is too long to read", id, body.size());
        cleanUpConnectionAndShowError(true, id);
        return;
    }
    const engine::ValueMap values = parseJSON(std::string(body.begin(), body.end()));
    // parseJSON gives an empty map both for broken text and for "{}", so an empty object also
    // counts as a failure here.
    if (values.empty())
        cleanUpConnectionAndShowError(true, id);
    else
        handleValuesFromJSON(values, id);
}

engine::ValueMap ConnectionHandler::parseJSON(const std::string& text)
{
    engine::ValueMap values;
    rapidjson::Document document;
    // Iterative parsing keeps deeply nested replies off the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject())
        return values;
    // If a name occurs twice, the later member replaces the earlier one.
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member)
        values[std::string(member->name.GetString(), member->name.GetStringLength())] = getJSONValue(member->value);
    return values;
}

void ConnectionHandler::handleValuesFromJSON(const engine::ValueMap& values, uint32_t number)
{
    const ConnectionResultPtr result = connectionResultWithConnection(number);
    if (!result)
        return;
    // The values must be in place before the clean-up, which announces the result to the
    // listeners.
    result->values = values;
    cleanUpConnectionAndShowError(false, number);
}

void ConnectionHandler::cleanUpConnectionAndShowError(bool failed, uint32_t number)
{
    // This shared pointer keeps the result alive through the dispatch and the removal, although
    // listeners receive only a bare pointer.
    const ConnectionResultPtr result = connectionResultWithConnection(number);
    if (!result)
        return;
    result->failed = failed;
    QVUtils::dispatchCustomEvent(kConnectionRequestFinished, result.get());
    // The position is looked up after the dispatch, because a listener may send a new request and
    // so change the list.
    const auto found = std::find(_pendingResults.begin(), _pendingResults.end(), result);
    if (found != _pendingResults.end())
        _pendingResults.erase(found);
}
