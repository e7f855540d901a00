#include "server/GameServer.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include <httplib.h>
#include <sys/socket.h>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"

namespace server {

namespace {

constexpr int kListenBacklog = 512;

} // namespace

std::string errorObject(int code, const std::string& message)
{
    return refusalReply(code, message).dump();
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
    return _db.open(_settings.databasePath, _routes.schema(), error);
}

bool GameServer::open(std::string& error)
{
    if (!openDatabase(error))
        return false;
    _http = std::make_unique<httplib::Server>();
    const int threads = _settings.threads;
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    _http->set_payload_max_length(_settings.largestBody);
    _http->set_keep_alive_max_count(100000);
    // Replies go out in more than one write; without this each kept-alive request waits for a delayed ACK.
    _http->set_tcp_nodelay(true);
    int listening = -1;
    _http->set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    _http->set_read_timeout(30, 0);
    // Plain paths first: the catch-all below would take every POST.
    for (const auto& [key, handler] : _routes.plainRoutes()) {
        const auto& [method, path] = key;
        const auto answer = [this, method = method](const httplib::Request& request, httplib::Response& response) {
            PlainRequest plain{method, request.path, {}};
            for (const auto& [name, value] : request.params)
                plain.fields.emplace(name, value);
            const PlainReply reply = handlePlain(plain);
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType);
        };
        if (method == "GET")
            _http->Get(path, answer);
        else
            _http->Post(path, answer);
    }
    _http->Post(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const HandledReply reply = handle(request.matches[1].str(), request.body);
        response.status = reply.status;
        response.set_content(reply.body, "application/json; charset=utf-8");
    });
    // Refusals httplib makes itself (a body over the bound, an unknown method) still answer an error object.
    _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        const int code = response.status == 413 ? errors::kBodyTooLarge
                         : response.status == 404 ? errors::kUnknownPath
                                                  : errors::kBadBody;
        response.set_content(errorObject(code, "request refused"), "application/json; charset=utf-8");
    });
    if (_settings.port == 0) {
        _port = _http->bind_to_any_port(_settings.host);
        if (_port <= 0) {
            error = "cannot bind " + _settings.host;
            return false;
        }
    } else {
        if (!_http->bind_to_port(_settings.host, _settings.port)) {
            error = "cannot bind " + _settings.host + ":" + std::to_string(_settings.port);
            return false;
        }
        _port = _settings.port;
    }
    // httplib listens with a backlog of 5; many clients connecting at once would wait for SYN retries.
    if (listening >= 0)
        ::listen(listening, kListenBacklog);
    return true;
}

void GameServer::serve()
{
    if (_http)
        _http->listen_after_bind();
}

void GameServer::serveInBackground()
{
    if (!_http)
        return;
    _thread = std::thread([this] { _http->listen_after_bind(); });
    // The socket already listens, so early connections wait in its backlog; this only spares stop()
    // from racing the start of the accept loop.
    for (int i = 0; i < 5000 && !_http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop()
{
    if (_http)
        _http->stop();
    if (_thread.joinable())
        _thread.join();
}

HandledReply GameServer::handle(const std::string& path, const std::string& bodyText)
{
    const Route* route = _routes.find(path);
    if (!route)
        return {404, errorObject(errors::kUnknownPath, "no such request")};
    if (bodyText.size() > _settings.largestBody)
        return {413, errorObject(errors::kBodyTooLarge, "body too large")};
    const std::optional<rapidjson::Document> body = parseJson(bodyText);
    if (!body || !body->IsObject())
        return {400, errorObject(errors::kBadBody, "the body must be a JSON object")};

    RequestContext context(path, *body, _db, _settings, _routes);
    try {
        std::string reply = _db.transaction([&] {
            if (route->access == Access::Session) {
                const std::string token = context.optionalString("sessionToken");
                Statement session = _db.query(
                    "SELECT accounts.id, accounts.user_id FROM sessions JOIN accounts ON accounts.id = sessions.account_id "
                    "WHERE sessions.token_digest = ?",
                    digestOf(token));
                if (token.empty() || !session.next())
                    throw RequestError(errors::kBadSession, "no valid session");
                context.account = Account{session.integer(0), session.text(1)};
            }
            return route->handler(context).dump();
        });
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s answered\n", path.c_str());
        return {200, std::move(reply)};
    } catch (const RequestError& refusal) {
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s refused with %d: %s\n", path.c_str(), refusal.code, refusal.what());
        return {200, errorObject(refusal.code, refusal.what())};
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "zh_server: %s failed: %s\n", path.c_str(), fault.what());
        return {500, errorObject(errors::kServerFault, "the request could not be completed")};
    }
}

PlainReply GameServer::handlePlain(const PlainRequest& request)
{
    const auto& routes = _routes.plainRoutes();
    const auto found = routes.find({request.method, request.path});
    if (found == routes.end())
        return {404, "text/plain; charset=utf-8", "no such request"};
    try {
        return _db.transaction([&] { return found->second(request, _db, _settings); });
    } catch (const RequestError& refusal) {
        if (_settings.verbose)
            std::fprintf(stderr, "zh_server: %s refused with %d: %s\n", request.path.c_str(), refusal.code, refusal.what());
        return {400, "application/json; charset=utf-8", errorObject(refusal.code, refusal.what())};
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "zh_server: %s failed: %s\n", request.path.c_str(), fault.what());
        return {500, "application/json; charset=utf-8", errorObject(errors::kServerFault, "the request could not be completed")};
    }
}

} // namespace server
