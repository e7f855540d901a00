/*
 * Answers HTTP requests by running route handlers, each inside a database transaction, and turns
 * their outcomes into status codes and bodies. `open` must succeed first: it opens the database,
 * then builds and binds the front, which is handed `answer` and the database's `batch` as
 * callbacks. `answer` sends listed method and path pairs to `handlePlain` and other POSTs to
 * `handle`. Handlers refuse by throwing `RequestError`, which undoes their writes; other standard
 * exceptions become a 500 reply.
 */
#include "server/GameServer.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

} // namespace

std::string errorObject(int code, const std::string& message)
{
    return refusalReply(code, message).dump();
}

std::string loggable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, as a byte above 0x7f could otherwise be negative and index kHex out of range.
        // A newline, 0x0a, becomes \x0a, and a backslash is doubled so text already holding \x0a
        // stays distinguishable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte > 0x7e) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

GameServer::GameServer(ServerSettings settings) : _settings(std::move(settings)), _routes(buildRouteTable())
{
}

GameServer::~GameServer()
{
    stop();
}

bool GameServer::openDatabase(std::string& error)
{
    // The tables come from the route table, which the constructor has already built.
    return _db.open(_settings.databasePath, _routes.schema(), error);
}

bool GameServer::open(std::string& error)
{
    if (!openDatabase(error))
        return false;
    // The crypto library loads its configuration and seeds its generator on first use, which cost the
    // first login several milliseconds: done here, before anyone waits for it.
    digestOf(randomToken());
    _http = std::make_unique<HttpFront>(
        _settings, [this](const HttpRequest& request) { return answer(request); },
        [this](const std::function<void()>& work) { return _db.batch(work); });
    // A failed bind drops the front, so `serve`, `serveInBackground` and `stop` find null and skip
    // it.
    if (!_http->bind(error)) {
        _http.reset();
        return false;
    }
    _port = _http->port();
    if (_http->mostConnections() < _settings.mostConnections)
        std::fprintf(stderr, "zh_server: the open-file limit allows %zu connections at once, not %zu\n",
                     _http->mostConnections(), _settings.mostConnections);
    return true;
}

void GameServer::serve()
{
    if (_http)
        _http->run();
}

void GameServer::serveInBackground()
{
    if (!_http)
        return;
    _thread = std::thread([this] { _http->run(); });
    // The socket already listens, so early connections wait in its backlog; this only spares stop()
    // from racing the start of the loop.
    for (int i = 0; i < 5000 && !_http->running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop()
{
    if (_http)
        _http->stop();
    // Joining after the stop request lets the loop finish before the members it uses are
    // destroyed; a second call, as from the destructor, finds nothing to join.
    if (_thread.joinable())
        _thread.join();
}

HttpReply GameServer::answer(const HttpRequest& request)
{
    const auto& plain = _routes.plainRoutes();
    // Exact method and path pairs win over the general POST form below, so a plain route can also
    // be a POST.
    if (plain.count({request.method, request.path}) > 0) {
        PlainRequest fields{request.method, request.path, formFields(request.query)};
        // A prefix test, so a type followed by "; charset=utf-8" still counts.
        if (request.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
            // Query fields come first, as a name given twice keeps its first value.
            for (auto& [name, value] : formFields(request.body))
                fields.fields.emplace(name, value);
        }
        // Checked after the merge, so one pass covers query and body fields, names as well as
        // values.
        for (const auto& [name, value] : fields.fields) {
            if (!isUtf8(name) || !isUtf8(value))
                return {400, kJson, errorObject(errors::kBadBody, "fields must be UTF-8 text")};
        }
        PlainReply reply = handlePlain(fields);
        return {reply.status, std::move(reply.contentType), std::move(reply.body)};
    }
    if (request.method == "POST" && request.path.size() > 1 && request.path[0] == '/') {
        HandledReply reply = handle(request.path.substr(1), request.body);
        return {reply.status, kJson, std::move(reply.body)};
    }
    return {404, kJson, errorObject(errors::kUnknownPath, "no such request")};
}

HandledReply GameServer::handle(const std::string& path, const std::string& bodyText)
{
    const Route* route = _routes.find(path);
    if (!route)
        return {404, errorObject(errors::kUnknownPath, "no such request")};
    if (bodyText.size() > _settings.largestBody)
        return {413, errorObject(errors::kBodyTooLarge, "body too large")};
    bool notUtf8 = false;
    const std::optional<rapidjson::Document> body = parseJson(bodyText, &notUtf8);
    // Text the server would store and serve to others is refused like a bad field, so the client shows its
    // text for the path (a name that cannot be used).
    if (notUtf8)
        return {200, errorObject(errors::kBadBody, "text must be UTF-8")};
    if (!body || !body->IsObject())
        return {400, errorObject(errors::kBadBody, "the body must be a JSON object")};

    RequestContext context(path, *body, _db, _settings, _routes);
    try {
        // The session check and the handler share one transaction, so no other request's write
        // falls between them and a throw undoes the handler's writes. Dumping the reply inside
        // means a failure there rolls back too.
        std::string reply = _db.transaction([&] {
            if (route->access == Access::Session) {
                const std::string token = context.optionalString("sessionToken");
                Statement session = _db.query(
                    "SELECT accounts.id, accounts.user_id FROM sessions JOIN accounts ON accounts.id = sessions.account_id "
                    "WHERE sessions.token_digest = ?",
                    digestOf(token));
                // An empty token is refused before the query is stepped, so its digest is never
                // looked up.
                if (token.empty() || !session.next())
                    throw RequestError(errors::kBadSession, "no valid session");
                context.account = Account{session.integer(0), session.text(1)};
            }
            return route->handler(context).dump();
        });
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s answered\n", loggable(path).c_str());
        // Reached after the commit, or inside `batch` after the savepoint is released; there the
        // reply stands only if the batch itself commits.
        return {200, std::move(reply)};
    } catch (const RequestError& refusal) {
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s refused with %d: %s\n", loggable(path).c_str(), refusal.code,
                         loggable(refusal.what()).c_str());
        // A refusal travels as status 200 with an error object, unlike the 400 that `handlePlain`
        // gives for the same exception.
        return {200, errorObject(refusal.code, refusal.what())};
    } catch (const std::exception& fault) {
        // Logged even when not verbose; the client gets only a general message, while the cause,
        // such as a `DatabaseError`, stays in the log.
        std::fprintf(stderr, "zh_server: %s failed: %s\n", loggable(path).c_str(), loggable(fault.what()).c_str());
        return {500, errorObject(errors::kServerFault, "the request could not be completed")};
    }
}

PlainReply GameServer::handlePlain(const PlainRequest& request)
{
    const auto& routes = _routes.plainRoutes();
    // Looked up here as well, so a direct call with an unlisted pair gets a 404 instead of
    // dereferencing the end iterator.
    const auto found = routes.find({request.method, request.path});
    if (found == routes.end())
        return {404, "text/plain; charset=utf-8", "no such request"};
    try {
        return _db.transaction([&] { return found->second(request, _db, _settings); });
    } catch (const RequestError& refusal) {
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s refused with %d: %s\n", loggable(request.path).c_str(), refusal.code,
                         loggable(refusal.what()).c_str());
        return {400, "application/json; charset=utf-8", errorObject(refusal.code, refusal.what())};
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "zh_server: %s failed: %s\n", loggable(request.path).c_str(), loggable(fault.what()).c_str());
        return {500, "application/json; charset=utf-8", errorObject(errors::kServerFault, "the request could not be completed")};
    }
}

} // namespace server
