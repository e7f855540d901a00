#pragma once
// The table of request paths. Each area of routes (routes/*.cpp) registers its paths, the tables it
// keeps and what it adds to the login reply; routes/RouteAreas.cpp lists the areas.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/Request.h"

namespace server {

/// Who may call a path.
enum class Access {
    /// A valid "sessionToken" is required; the handler sees the session's account.
    Session,
    /// No session needed: opening a session, and information that is the same for every player.
    Open,
};

using Handler = std::function<JsonObject(RequestContext&)>;

/// A request outside the game-server protocol (the ad-limit document, the score server): plain HTTP with
/// query or form fields instead of a JSON body and a session.
struct PlainRequest {
    std::string method;
    std::string path;
    /// Query and form-encoded fields, decoded; a name given twice keeps its first value.
    std::map<std::string, std::string> fields;
};
struct PlainReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};
/// Runs inside the request's transaction; a thrown RequestError answers 400 and changes nothing.
using PlainHandler = std::function<PlainReply(const PlainRequest&, Database&, const ServerSettings&)>;
/// Adds members to the login reply of the account in `context.account`.
using SessionContributor = std::function<void(RequestContext& context, JsonObject& reply)>;

struct Route {
    Access access = Access::Session;
    Handler handler;
};

class RouteTable {
public:
    /// Registers a path; a path registered twice keeps the later handler.
    void add(const std::string& path, Access access, Handler handler);
    /// A statement run when the database opens ("CREATE TABLE IF NOT EXISTS ..."), in registration order.
    void addSchema(std::string sql);
    /// Something the login reply carries besides the account itself.
    void addSessionContributor(SessionContributor contributor);
    /// Registers a plain HTTP path for "GET" or "POST".
    void addPlain(const std::string& method, const std::string& path, PlainHandler handler);

    const Route* find(const std::string& path) const;
    /// Every registered path, in order.
    std::vector<std::string> paths() const;
    const std::vector<std::string>& schema() const { return _schema; }
    const std::vector<SessionContributor>& sessionContributors() const { return _contributors; }
    /// The plain paths by method and path.
    const std::map<std::pair<std::string, std::string>, PlainHandler>& plainRoutes() const { return _plain; }

private:
    std::map<std::string, Route> _routes;
    std::vector<std::string> _schema;
    std::vector<SessionContributor> _contributors;
    std::map<std::pair<std::string, std::string>, PlainHandler> _plain;
};

/// Every area's routes, tables and login-reply members.
RouteTable buildRouteTable();

} // namespace server
