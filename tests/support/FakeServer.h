#pragma once
// A game server behind the client that keeps every request and answers it when the test says so.

#include "engine/platform/HttpClient.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Json.h"

#include <cstddef>
#include <string>
#include <vector>

class FakeServer {
public:
    FakeServer()
    {
        NetDataMgr::getInstance()->setSender([this](engine::HttpRequest* request) {
            request->retain();
            _requests.push_back(request);
            _answered.push_back(false);
        });
    }
    /// Drops from the client what was never answered, so the next test's client starts with no request
    /// of this one waiting (a later fixture would otherwise find it pending and its handlers alive).
    ~FakeServer()
    {
        for (std::size_t i = 0; i < _requests.size(); ++i)
            if (!_answered[i])
                drop(i);
        NetDataMgr::getInstance()->setSender(nullptr);
        for (engine::HttpRequest* request : _requests)
            request->release();
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::size_t count() const { return _requests.size(); }
    /// The path of request i after the base address.
    std::string path(std::size_t i) const
    {
        return _requests.at(i)->getUrl().substr(NetDataMgr::getInstance()->baseUrl().size());
    }
    json11::Json body(std::size_t i) const
    {
        const auto& data = _requests.at(i)->getRequestData();
        std::string error;
        return json11::Json::parse(std::string(data.begin(), data.end()), error);
    }
    /// Answers request i with status 200 and the text.
    void reply(std::size_t i, const std::string& text) { deliver(i, true, 200, text); }
    /// Request i's transfer fails (the reply was lost).
    void lose(std::size_t i) { deliver(i, false, 0, ""); }
    /// Answers request i with an HTTP status.
    void status(std::size_t i, long code) { deliver(i, true, code, ""); }
    /// Answers with the text, in order, every request from index `first` on, those the answers send included.
    void replyFrom(std::size_t first, const std::string& text)
    {
        for (std::size_t i = first; i < count(); ++i)
            reply(i, text);
    }

private:
    /// Disarms the waiting telegram's handlers, then fails its transfer: the client forgets it, nothing runs.
    void drop(std::size_t i)
    {
        const int64_t mid = _requests[i]->getRequestId();
        for (const auto& telegram : NetDataMgr::getInstance()->pendingTelegrams()) {
            if (telegram->mid != mid)
                continue;
            telegram->onSucceed = nullptr;
            telegram->onFail = [](const ErrorNetMsg&, const NetDataMgr::Telegram&) { return true; };
            telegram->onComplete = nullptr;
            deliver(i, false, 0, "");
            return;
        }
    }
    void deliver(std::size_t i, bool succeed, long code, const std::string& text)
    {
        _answered[i] = true;
        auto* response = new engine::HttpResponse(_requests.at(i));
        response->setSucceed(succeed);
        response->setResponseCode(code);
        response->setResponseData(std::vector<char>(text.begin(), text.end()));
        if (!succeed)
            response->setErrorBuffer("timed out");
        NetDataMgr::getInstance()->httpRequestCompleted(nullptr, response);
        response->release();
    }

    std::vector<engine::HttpRequest*> _requests;
    std::vector<bool> _answered;
};
