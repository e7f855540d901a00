#include "server/HttpFront.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include "server/ErrorCodes.h"
#include "server/Request.h"

namespace server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using Milliseconds = std::chrono::milliseconds;

constexpr int kListenBacklog = 512;
/// What one read takes off the socket while waiting for a request to start.
constexpr std::size_t kReadChunk = 16 * 1024;
/// How long and how much a connection being closed still reads from its client.
constexpr int kLingerMs = 1000;
constexpr std::size_t kLingerBytes = 1024 * 1024;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
/// Requests answered in one batch at most: more would hold the first replies back for the last ones.
constexpr std::size_t kBatchMost = 64;
/// Descriptors besides the connections: standard streams, the database and its log, the listener, the loops
/// and the one a connection over the bound needs to be turned away.
constexpr std::size_t kSpareDescriptors = 64;

/// Raises the open-file limit as far as the connection bound needs (distributions start users at 1024) and
/// returns the connections the limit allows. Past the limit accept fails, and a waiting client would get no
/// answer at all instead of the busy reply.
std::size_t connectionsTheFileLimitAllows(std::size_t wanted, int loops)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    const std::size_t spare = kSpareDescriptors + 2 * static_cast<std::size_t>(std::max(loops, 1));
    const rlim_t needed = static_cast<rlim_t>(wanted + spare);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return wanted;
    const auto allowed = static_cast<std::size_t>(limit.rlim_cur);
    return allowed > 2 * spare ? allowed - spare : allowed / 2;
}

std::string text(beast::string_view view)
{
    return std::string(view.data(), view.size());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Percent-decoding; a "%" not followed by two hexadecimal digits stays as it is.
std::string decoded(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += plusIsSpace && c == '+' ? ' ' : c;
        }
    }
    return out;
}

} // namespace

std::map<std::string, std::string> formFields(std::string_view text)
{
    std::map<std::string, std::string> fields;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        fields.emplace(decoded(name, true), decoded(value, true));
    }
    return fields;
}

namespace {
class Connection;
}

struct HttpFront::State {
    State(const ServerSettings& settings, HttpAnswer answer, HttpBatch batch)
        : settings(settings), answer(std::move(answer)), batch(std::move(batch))
    {
    }

    /// A whole request waiting for its loop's next batch.
    struct Waiting {
        std::shared_ptr<Connection> connection;
        HttpRequest request;
        unsigned version = 11;
        bool keepAlive = true;
        HttpReply reply;
    };
    /// The requests one loop has read and not yet answered.
    struct LoopQueue {
        std::vector<Waiting> waiting;
        bool flushPosted = false;
    };

    /// One event loop per thread, each connection on one loop for its whole life: its reads, answers and
    /// writes run on one thread, without handing over between threads.
    static std::vector<std::unique_ptr<asio::io_context>> makeLoops(int count)
    {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        for (int i = 0; i < std::max(1, count); ++i)
            loops.push_back(std::make_unique<asio::io_context>(1));
        return loops;
    }

    const ServerSettings& settings;
    HttpAnswer answer;
    HttpBatch batch;
    std::atomic<int> connections{0};
    std::atomic<bool> running{false};
    /// The bound of the settings, or less where the open-file limit does not allow it.
    std::size_t mostConnections = settings.mostConnections;
    std::size_t nextLoop = 0;
    // After the counters: the connections still pending when the loops go count them down.
    std::vector<std::unique_ptr<asio::io_context>> loops = makeLoops(settings.threads);
    /// One per loop, touched only by that loop's thread.
    std::vector<LoopQueue> queues = std::vector<LoopQueue>(loops.size());
    tcp::acceptor acceptor{*loops.front()};
    asio::steady_timer acceptPause{*loops.front()};
    int port = 0;

    /// The loop the next connection goes to, in turn.
    std::size_t loopForNext() { return nextLoop++ % loops.size(); }
    void accept();
    void admit(tcp::socket socket, std::size_t loop);
    /// Queues a request for its loop's next batch.
    void wait(std::size_t loop, Waiting waiting);
    /// Answers the oldest waiting requests of a loop in one batch and sends their replies.
    void flush(std::size_t loop);
    static HttpReply answerOne(const HttpAnswer& answer, const HttpRequest& request);
};

namespace {

/// One client connection: reads requests one after the other (pipelined ones from the same buffer),
/// answers each in order, and closes on a time-out, a framing fault or when either side asks.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpFront::State& state, std::size_t loop)
        : _stream(std::move(socket)), _state(state), _loop(loop),
          _buffer(std::max(state.settings.largestHeader, kReadChunk) + kReadChunk)
    {
        ++_state.connections;
    }
    ~Connection() { --_state.connections; }

    void start() { waitForRequest(); }

private:
    /// A kept-alive connection may sit idle for the idle time-out; once a request starts, all of it must
    /// arrive within the read time-out, however slowly it trickles in.
    void waitForRequest()
    {
        if (_buffer.size() > 0) {
            readHeader();
            return;
        }
        _stream.expires_after(Milliseconds(_state.settings.idleTimeoutMs));
        _stream.async_read_some(_buffer.prepare(kReadChunk), [self = shared_from_this()](error_code failure, std::size_t got) {
            if (failure)
                return self->close();
            self->_buffer.commit(got);
            self->readHeader();
        });
    }

    void readHeader()
    {
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(std::min<std::size_t>(_state.settings.largestHeader, UINT32_MAX)));
        _parser->body_limit(static_cast<std::uint64_t>(_state.settings.largestBody));
        _headerBytes = 0;
        _stream.expires_after(Milliseconds(_state.settings.readTimeoutMs));
        parseHeader();
    }

    /// Feeds the parser what has arrived. The parser bounds one unfinished line only, so the header's
    /// bytes are counted here against the bound of the whole.
    void parseHeader()
    {
        while (_buffer.size() > 0 && !_parser->is_header_done()) {
            error_code failure;
            const std::size_t used = _parser->put(_buffer.data(), failure);
            _buffer.consume(used);
            _headerBytes += used;
            if (_headerBytes > _state.settings.largestHeader)
                return refuseRead(http::error::header_limit);
            if (failure == http::error::need_more)
                break;
            if (failure)
                return refuseRead(failure);
        }
        if (_parser->is_header_done())
            return onHeader();
        if (_headerBytes + _buffer.size() > _state.settings.largestHeader)
            return refuseRead(http::error::header_limit);
        _stream.async_read_some(_buffer.prepare(kReadChunk), [self = shared_from_this()](error_code failure, std::size_t got) {
            if (failure == asio::error::eof)
                return self->refuseRead(http::error::partial_message);
            if (failure)
                return self->refuseRead(failure);
            self->_buffer.commit(got);
            self->parseHeader();
        });
    }

    void onHeader()
    {
        const auto& header = _parser->get();
        if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) > _state.settings.mostHeaders)
            return refuse(http::status::request_header_fields_too_large, errors::kBadBody, "too many header fields");
        // Chunked is the only transfer coding read here; with any other the body's end cannot be found.
        const auto coding = header.find(http::field::transfer_encoding);
        if (coding != header.end() && !beast::iequals(coding->value(), "chunked"))
            return refuse(http::status::bad_request, errors::kBadBody, "unsupported transfer encoding");
        const auto expect = header.find(http::field::expect);
        if (expect != header.end() && beast::iequals(expect->value(), "100-continue") && !_parser->is_done()) {
            asio::async_write(_stream, asio::buffer(kContinue.data(), kContinue.size()),
                              [self = shared_from_this()](error_code failed, std::size_t) {
                                  if (failed)
                                      return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody()
    {
        if (_parser->is_done())
            return answer();
        http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](error_code failure, std::size_t) {
            if (failure)
                return self->refuseRead(failure);
            self->answer();
        });
    }

    /// A request that could not be read whole: refused with an error object where the client may still
    /// listen, dropped where it is gone or too slow.
    void refuseRead(error_code failure)
    {
        if (failure == http::error::header_limit)
            return refuse(http::status::request_header_fields_too_large, errors::kBadBody, "request header too large");
        if (failure == http::error::body_limit)
            return refuse(http::status::payload_too_large, errors::kBodyTooLarge, "body too large");
        if (failure == beast::error::timeout || failure == http::error::end_of_stream || failure == asio::error::eof
            || failure == asio::error::connection_reset || failure == asio::error::operation_aborted)
            return close();
        // Malformed framing, or a request cut short by a client that stopped sending.
        refuse(http::status::bad_request, errors::kBadBody, "malformed request");
    }

    void answer()
    {
        http::request<http::string_body> request = _parser->release();
        HttpRequest in;
        in.method = text(request.method_string());
        const std::string target = text(request.target());
        const std::size_t question = target.find('?');
        in.path = decoded(std::string_view(target).substr(0, question), false);
        if (question != std::string::npos)
            in.query = target.substr(question + 1);
        in.contentType = text(request[http::field::content_type]);
        in.body = std::move(request.body());
        if (_state.batch) {
            _state.wait(_loop, {shared_from_this(), std::move(in), request.version(), request.keep_alive(), {}});
            return;
        }
        HttpReply out = HttpFront::State::answerOne(_state.answer, in);
        sendReply(std::move(out), request.version(), request.keep_alive());
    }

public:
    void sendReply(HttpReply out, unsigned version, bool keepAlive)
    {
        send(static_cast<http::status>(out.status), std::move(out.contentType), std::move(out.body), version, keepAlive);
    }

private:
    void refuse(http::status status, int code, const char* message)
    {
        send(status, kJson, refusalReply(code, message).dump(), 11, false);
    }

    void send(http::status status, std::string contentType, std::string body, unsigned version, bool keepAlive)
    {
        _reply = {};
        _reply.result(status);
        _reply.version(version);
        _reply.set(http::field::content_type, contentType);
        _reply.body() = std::move(body);
        _reply.keep_alive(keepAlive);
        _reply.prepare_payload();
        // A client that does not read its reply is dropped like one that does not send.
        _stream.expires_after(Milliseconds(_state.settings.readTimeoutMs));
        http::async_write(_stream, _reply, [self = shared_from_this()](error_code failure, std::size_t) {
            if (failure)
                return self->close();
            if (!self->_reply.keep_alive())
                return self->linger();
            self->waitForRequest();
        });
    }

    /// Closing while the client still sends would reset the connection and could discard the reply it
    /// has not read yet (a refusal of a body too large, say); so the rest is read and dropped for a while.
    void linger()
    {
        error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _buffer.consume(_buffer.size());
        _lingered = 0;
        _stream.expires_after(Milliseconds(std::min(_state.settings.readTimeoutMs, kLingerMs)));
        drain();
    }

    void drain()
    {
        _stream.async_read_some(_buffer.prepare(kReadChunk), [self = shared_from_this()](error_code failure, std::size_t got) {
            self->_lingered += got;
            if (failure || self->_lingered > kLingerBytes)
                return self->close();
            self->drain();
        });
    }

    void close()
    {
        error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

    beast::tcp_stream _stream;
    HttpFront::State& _state;
    std::size_t _loop;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::size_t _headerBytes = 0;
    std::size_t _lingered = 0;
    http::response<http::string_body> _reply;
};

/// The whole answer to a connection over the bound, sent without reading anything.
const std::string& busyReply()
{
    static const std::string reply = [] {
        const std::string body = refusalReply(errors::kServerFault, "too many connections").dump();
        return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: " + std::string(kJson) + "\r\nConnection: close\r\nContent-Length: "
               + std::to_string(body.size()) + "\r\n\r\n" + body;
    }();
    return reply;
}

} // namespace

void HttpFront::State::admit(tcp::socket socket, std::size_t loop)
{
    error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    if (connections.load() >= static_cast<int>(mostConnections)) {
        socket.non_blocking(true, ignored);
        socket.write_some(asio::buffer(busyReply()), ignored);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        return;
    }
    const auto executor = socket.get_executor();
    asio::post(executor, [connection = std::make_shared<Connection>(std::move(socket), *this, loop)] { connection->start(); });
}

HttpReply HttpFront::State::answerOne(const HttpAnswer& answer, const HttpRequest& request)
{
    try {
        return answer(request);
    } catch (const std::exception&) {
        // An exception out of a loop's handler would end the loop for every connection on it.
        return {500, kJson, refusalReply(errors::kServerFault, "the request could not be completed").dump()};
    }
}

void HttpFront::State::wait(std::size_t loop, Waiting waiting)
{
    LoopQueue& queue = queues[loop];
    queue.waiting.push_back(std::move(waiting));
    if (queue.flushPosted)
        return;
    // Posted behind the reads already done: every request that arrived with this one joins its batch.
    queue.flushPosted = true;
    asio::post(*loops[loop], [this, loop] { flush(loop); });
}

void HttpFront::State::flush(std::size_t loop)
{
    LoopQueue& queue = queues[loop];
    queue.flushPosted = false;
    const std::size_t taken = std::min(queue.waiting.size(), kBatchMost);
    std::vector<Waiting> batch(std::make_move_iterator(queue.waiting.begin()),
                               std::make_move_iterator(queue.waiting.begin() + static_cast<std::ptrdiff_t>(taken)));
    queue.waiting.erase(queue.waiting.begin(), queue.waiting.begin() + static_cast<std::ptrdiff_t>(taken));
    if (!queue.waiting.empty()) {
        queue.flushPosted = true;
        asio::post(*loops[loop], [this, loop] { flush(loop); });
    }
    bool committed = false;
    try {
        committed = this->batch([&] {
            for (Waiting& waiting : batch)
                waiting.reply = answerOne(answer, waiting.request);
        });
    } catch (const std::exception&) {
        committed = false;
    }
    for (Waiting& waiting : batch) {
        // Nothing of a batch that did not commit was kept: no request of it may be answered as done.
        if (!committed)
            waiting.reply = {500, kJson, refusalReply(errors::kServerFault, "the request could not be completed").dump()};
        waiting.connection->sendReply(std::move(waiting.reply), waiting.version, waiting.keepAlive);
    }
}

void HttpFront::State::accept()
{
    const std::size_t first = loopForNext();
    acceptor.async_accept(loops[first]->get_executor(), [this, first](error_code failure, tcp::socket socket) {
        if (failure == asio::error::operation_aborted || !acceptor.is_open())
            return;
        if (failure) {
            // Out of descriptors, most likely: pause instead of spinning on the same error.
            acceptPause.expires_after(Milliseconds(50));
            acceptPause.async_wait([this](error_code paused) {
                if (!paused)
                    accept();
            });
            return;
        }
        admit(std::move(socket), first);
        // Everyone else already waiting comes in now: one accept per turn of the queue would put each new
        // client behind every request of the clients already in.
        for (;;) {
            const std::size_t loop = loopForNext();
            tcp::socket next(*loops[loop]);
            error_code none;
            acceptor.accept(next, none);
            if (none)
                break;
            admit(std::move(next), loop);
        }
        accept();
    });
}

HttpFront::HttpFront(const ServerSettings& settings, HttpAnswer answer, HttpBatch batch)
    : _state(std::make_unique<State>(settings, std::move(answer), std::move(batch)))
{
}

HttpFront::~HttpFront()
{
    stop();
}

bool HttpFront::bind(std::string& error)
{
    State& state = *_state;
    const std::string where = state.settings.host + ":" + std::to_string(state.settings.port);
    error_code failure;
    tcp::resolver resolver(*state.loops.front());
    const auto found = resolver.resolve(state.settings.host, std::to_string(state.settings.port),
                                        tcp::resolver::passive | tcp::resolver::numeric_service, failure);
    if (failure || found.empty()) {
        error = "cannot resolve " + state.settings.host;
        return false;
    }
    const tcp::endpoint endpoint = found.begin()->endpoint();
    state.acceptor.open(endpoint.protocol(), failure);
    // Reuse of the address spares a restart the wait for old connections; the port itself is never shared.
    if (!failure)
        state.acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure)
        state.acceptor.bind(endpoint, failure);
    if (failure == asio::error::address_in_use) {
        error = "the port is in use: " + where;
        return false;
    }
    if (!failure)
        state.acceptor.listen(kListenBacklog, failure);
    // The accept loop takes every waiting connection in one go and must not block when there is none.
    if (!failure)
        state.acceptor.non_blocking(true, failure);
    if (failure) {
        error = "cannot listen on " + where + ": " + failure.message();
        return false;
    }
    state.port = state.acceptor.local_endpoint().port();
    state.mostConnections = connectionsTheFileLimitAllows(state.settings.mostConnections, state.settings.threads);
    return true;
}

int HttpFront::port() const
{
    return _state->port;
}

std::size_t HttpFront::mostConnections() const
{
    return _state->mostConnections;
}

void HttpFront::run()
{
    State& state = *_state;
    if (!state.acceptor.is_open() || state.loops.front()->stopped())
        return;
    state.running = true;
    asio::post(*state.loops.front(), [&state] { state.accept(); });
    std::vector<std::thread> helpers;
    // The other loops have no work yet: the guards keep them running until stopped.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (std::size_t i = 1; i < state.loops.size(); ++i) {
        guards.push_back(asio::make_work_guard(*state.loops[i]));
        helpers.emplace_back([&state, i] { state.loops[i]->run(); });
    }
    state.loops.front()->run();
    for (std::thread& helper : helpers)
        helper.join();
    state.running = false;
}

void HttpFront::stop()
{
    for (const auto& loop : _state->loops)
        loop->stop();
}

bool HttpFront::running() const
{
    return _state->running;
}

} // namespace server
