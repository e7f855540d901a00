#pragma once
// The server's HTTP/1.1 layer: an event-driven listener (Boost.Beast on Asio) that reads requests under the
// bounds of ServerSettings and hands each whole request to one answer function. A slow or idle client costs a
// connection slot and a few kilobytes, never a thread, so it cannot hold up the others.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "server/ServerSettings.h"

namespace server {

/// One request as read off the wire.
struct HttpRequest {
    std::string method;
    /// The path of the target, percent-decoded ("/sysTime").
    std::string path;
    /// What follows "?" in the target, as sent.
    std::string query;
    std::string contentType;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
};

using HttpAnswer = std::function<HttpReply(const HttpRequest&)>;
/// Runs the answers it is given inside one database transaction; false when that did not commit.
using HttpBatch = std::function<bool(const std::function<void()>&)>;

/// The fields of a query or a form-encoded body ("a=1&b=x+y"), decoded; a name given twice keeps its first value.
std::map<std::string, std::string> formFields(std::string_view text);

class HttpFront {
public:
    /// `settings` must outlive the listener; `answer` runs on the listener's threads, one call per request.
    /// With `batch`, the requests that arrived together on one thread are answered inside one call of it and
    /// their replies sent once it committed (or each answered 500 when it did not).
    HttpFront(const ServerSettings& settings, HttpAnswer answer, HttpBatch batch = {});
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Binds and listens on the settings' host and port; false with a reason (a port in use among them).
    bool bind(std::string& error);
    /// The bound port.
    int port() const;
    /// Connections answered at once: the settings' bound, or less where the open-file limit is lower (known
    /// once bound).
    std::size_t mostConnections() const;
    /// Answers connections on this thread and `settings.threads - 1` more until `stop`.
    void run();
    /// Stops answering; safe from any thread and more than once.
    void stop();
    /// True from the start of `run` until `stop`.
    bool running() const;

    /// What the listener and its connections share (defined with them).
    struct State;

private:
    std::unique_ptr<State> _state;
};

} // namespace server
