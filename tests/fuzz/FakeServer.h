#pragma once
// The server client's sender seam for fuzz targets: requests are kept, and answered when told.

#include "engine/platform/HttpClient.h"
#include "module/net/NetDataMgr.h"

#include <string>
#include <vector>

namespace fuzz {

class FakeServer {
public:
    FakeServer()
    {
        NetDataMgr::getInstance()->setSender([this](engine::HttpRequest* request) {
            request->retain();
            _requests.push_back(request);
        });
    }
    ~FakeServer()
    {
        answerAll("{}");
        NetDataMgr::getInstance()->setSender(nullptr);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::size_t count() const { return _requests.size(); }

    /// Delivers a reply to the oldest unanswered request and forgets it.
    void answerOldest(bool transferred, long status, const std::string& body)
    {
        engine::HttpRequest* request = _requests.front();
        _requests.erase(_requests.begin());
        auto* response = new engine::HttpResponse(request);
        response->setSucceed(transferred);
        response->setResponseCode(status);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        if (!transferred)
            response->setErrorBuffer("timed out");
        NetDataMgr::getInstance()->httpRequestCompleted(nullptr, response);
        response->release();
        request->release();
    }

    /// Answers every request, those the answers send included, with the body.
    void answerAll(const std::string& body)
    {
        while (!_requests.empty())
            answerOldest(true, 200, body);
    }

private:
    std::vector<engine::HttpRequest*> _requests;
};

} // namespace fuzz
