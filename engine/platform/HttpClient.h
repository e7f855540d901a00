#pragma once
// HTTP requests on a worker thread (libcurl), with every reply delivered on the main thread.

#include "engine/base/Ref.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

/// One request: what to send and whom to tell. The client copies what it sends at send(), so
/// later changes to the request do not reach a transfer already queued.
class HttpRequest : public Ref {
public:
    /// The method.
    enum class Type { GET, POST };
    /// Called on the main thread with the reply.
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// A GET with no URL; one reference is held by the creator.
    HttpRequest() = default;
    /// A request whose one reference is in the release pool.
    static HttpRequest* create();

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    /// Extra header lines, each "Name: value".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    /// The body; sent with a GET too when it is not empty.
    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return _data; }
    /// A text the caller uses to recognise the reply.
    void setTag(std::string tag) { _tag = std::move(tag); }
    const std::string& getTag() const { return _tag; }
    /// A number the caller uses to recognise the reply.
    void setRequestId(int64_t id) { _requestId = id; }
    int64_t getRequestId() const { return _requestId; }
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }

private:
    Type _type = Type::GET;
    std::string _url;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    int64_t _requestId = 0;
    Callback _callback;
};

/// The outcome of one request. isSucceed() means the transfer completed, whatever the HTTP status:
/// a 404 is a success with code 404. A failed transfer (refused, timed out, bad URL) has
/// isSucceed() false, curl's error text and the status code received before the failure, or 0.
class HttpResponse : public Ref {
public:
    /// A blank outcome of the request, which it retains; the client fills it (tests may, too).
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _responseCode; }
    const std::string& getErrorBuffer() const { return _errorBuffer; }
    /// The body as received.
    const std::vector<char>& getResponseData() const { return _responseData; }
    /// The raw header lines of the final response, status line included.
    const std::vector<char>& getResponseHeader() const { return _responseHeader; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setErrorBuffer(std::string error) { _errorBuffer = std::move(error); }
    void setResponseData(std::vector<char> data) { _responseData = std::move(data); }
    void setResponseHeader(std::vector<char> header) { _responseHeader = std::move(header); }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::string _errorBuffer;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
};

/// The shared HTTP client. Requests run one at a time, in the order sent, on one worker thread;
/// each reply reaches its callback through engine::performInMainThread, so a frame (or a test
/// draining the main-thread queue) delivers it. Call from the main thread only.
class HttpClient {
public:
    /// The shared client; the worker thread starts with the first request.
    static HttpClient& instance();
    /// Stops the shared client: aborts the running transfer, drops queued requests without calling
    /// back, and joins the worker. Replies already posted to the main thread are released there
    /// without a callback.
    static void destroyInstance();

    /// Queues the request, retaining it until its reply is delivered; a null request is ignored.
    void send(HttpRequest* request);

    /// Seconds allowed to connect, for every request sent from now on; 0 or less leaves curl's default.
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    /// Seconds allowed for a whole transfer, for every request sent from now on; 0 or less means none.
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }
    /// Waits until every request sent so far has its reply posted to the main thread (a host that steps
    /// frames faster than real time makes replies arrive at the same frame each run); false on the time limit.
    bool waitUntilAnswered(int milliseconds);

    ~HttpClient();

private:
    struct Job;

    HttpClient();
    bool startWorker();
    void workerLoop();
    void deliver(std::unique_ptr<Job> job);

    int _connectTimeout = 30;
    int _readTimeout = 60;

    std::mutex _mutex;
    std::deque<std::unique_ptr<Job>> _queue;
    // Requests sent whose replies are not yet posted to the main thread (under _mutex).
    int _unanswered = 0;
    std::condition_variable _answered;
    bool _stopping = false;
    void* _multi = nullptr;
    std::thread _worker;
    // Tells replies posted to the main thread whether this client still exists (main thread only).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace engine
