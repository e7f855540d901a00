#include "engine/platform/HttpClient.h"

#include "engine/base/MainThreadQueue.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>

namespace engine {

// ---- HttpRequest and HttpResponse ----

HttpRequest* HttpRequest::create()
{
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* data, size_t size)
{
    if (data && size > 0)
        _data.assign(data, data + size);
    else
        _data.clear();
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request)
{
    if (_request)
        _request->retain();
}

HttpResponse::~HttpResponse()
{
    safeRelease(_request);
}

// ---- HttpClient ----

// One request on its way: a copy of what to send, taken on the main thread, and what came back.
// The worker thread touches only this, never the request object or its reference count.
struct HttpClient::Job {
    HttpRequest* request = nullptr;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeout = 0;
    long readTimeout = 0;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURLcode result = CURLE_OK;
    long responseCode = 0;
    std::vector<char> responseData;
    std::vector<char> responseHeader;

    bool prepare();

    ~Job()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

namespace {

CURLM* multiOf(void* multi)
{
    return static_cast<CURLM*>(multi);
}

size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* buffer = static_cast<std::vector<char>*>(user);
    buffer->insert(buffer->end(), data, data + size * count);
    return size * count;
}

// Keeps only the headers of the last response (a "100 Continue" comes before the real one).
size_t appendHeader(char* data, size_t size, size_t count, void* user)
{
    auto* buffer = static_cast<std::vector<char>*>(user);
    const size_t length = size * count;
    if (length >= 5 && std::memcmp(data, "HTTP/", 5) == 0)
        buffer->clear();
    buffer->insert(buffer->end(), data, data + length);
    return length;
}

} // namespace

// Prepares the easy handle; false when curl refuses an option.
bool HttpClient::Job::prepare()
{
    easy = curl_easy_init();
    if (!easy)
        return false;
    for (const std::string& header : headers) {
        curl_slist* extended = curl_slist_append(headerList, header.c_str());
        if (!extended)
            return false;
        headerList = extended;
    }
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // Only web addresses: a URL handed over by a server must not reach local files or other protocols.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer) == CURLE_OK;
    if (connectTimeout > 0)
        ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeout) == CURLE_OK;
    if (readTimeout > 0)
        ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT, readTimeout) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &responseData) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, &responseHeader) == CURLE_OK;
    if (type == HttpRequest::Type::POST || !body.empty()) {
        // A null body pointer would make curl read the body from standard input.
        static const char kEmpty[] = "";
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? kEmpty : body.data()) == CURLE_OK;
        if (type == HttpRequest::Type::GET)
            ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET") == CURLE_OK;
    }
    return ok;
}

namespace {

std::unique_ptr<HttpClient>& sharedClient()
{
    static std::unique_ptr<HttpClient> client;
    return client;
}

} // namespace

HttpClient& HttpClient::instance()
{
    // The queue is made first so that it outlives the client when statics are destroyed at exit.
    MainThreadQueue::shared();
    std::unique_ptr<HttpClient>& shared = sharedClient();
    if (!shared)
        shared.reset(new HttpClient());
    return *shared;
}

void HttpClient::destroyInstance()
{
    sharedClient().reset();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    *_alive = false;
    if (_worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        curl_multi_wakeup(multiOf(_multi));
        _worker.join();
    }
    if (_multi)
        curl_multi_cleanup(multiOf(_multi));
    for (std::unique_ptr<Job>& job : _queue)
        safeRelease(job->request);
}

bool HttpClient::startWorker()
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    if (!_multi)
        return false;
    _worker = std::thread([this] { workerLoop(); });
    return true;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    request->retain();
    auto job = std::make_unique<Job>();
    job->request = request;
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->headers = request->getHeaders();
    job->body = request->getRequestData();
    job->connectTimeout = _connectTimeout;
    job->readTimeout = _readTimeout;

    if (!_worker.joinable() && !startWorker()) {
        job->result = CURLE_FAILED_INIT;
        deliver(std::move(job));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(job));
        ++_unanswered;
    }
    curl_multi_wakeup(multiOf(_multi));
}

bool HttpClient::waitUntilAnswered(int milliseconds)
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _answered.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return _unanswered == 0; });
}

void HttpClient::workerLoop()
{
    CURLM* multi = multiOf(_multi);
    std::unique_ptr<Job> current;
    // Answered once its reply is posted, so a waiter's next frame delivers it.
    const auto finish = [this](std::unique_ptr<Job> job) {
        deliver(std::move(job));
        std::lock_guard<std::mutex> lock(_mutex);
        --_unanswered;
        _answered.notify_all();
    };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping)
                break;
            if (!current && !_queue.empty()) {
                current = std::move(_queue.front());
                _queue.pop_front();
            }
        }
        if (current && !current->easy) {
            if (!current->prepare() || curl_multi_add_handle(multi, current->easy) != CURLM_OK) {
                current->result = CURLE_FAILED_INIT;
                finish(std::move(current));
                continue;
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE || !current || message->easy_handle != current->easy)
                continue;
            current->result = message->data.result;
            curl_easy_getinfo(current->easy, CURLINFO_RESPONSE_CODE, &current->responseCode);
            curl_multi_remove_handle(multi, current->easy);
            finish(std::move(current));
        }
        if (!current) {
            std::lock_guard<std::mutex> lock(_mutex);
            if (!_queue.empty())
                continue;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopped: the running transfer is abandoned; its request goes back to the queue for the
    // destructor to release on the main thread.
    if (current) {
        curl_multi_remove_handle(multi, current->easy);
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_front(std::move(current));
    }
}

void HttpClient::deliver(std::unique_ptr<Job> job)
{
    if (job->easy) {
        curl_easy_cleanup(job->easy);
        job->easy = nullptr;
    }
    std::shared_ptr<bool> alive = _alive;
    performInMainThread([this, alive, job = std::shared_ptr<Job>(std::move(job))] {
        HttpRequest* request = job->request;
        auto* response = new HttpResponse(request);
        response->setSucceed(job->result == CURLE_OK);
        response->setResponseCode(job->responseCode);
        if (job->result != CURLE_OK)
            response->setErrorBuffer(job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(job->result));
        response->setResponseData(std::move(job->responseData));
        response->setResponseHeader(std::move(job->responseHeader));
        // A copy, so a callback that replaces itself on the request stays alive while it runs.
        const HttpRequest::Callback callback = request->getResponseCallback();
        if (*alive && callback)
            callback(this, response);
        response->release();
        request->release();
    });
}

} // namespace engine
