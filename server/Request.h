#pragma once
// What a route handler gets: the checked body, the database inside the request's transaction and, for
// routes behind a session, the account. Helpers read required fields and refuse the request with an
// error object (a thrown RequestError) when one is missing or wrong.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "server/Database.h"
#include "server/ServerJson.h"

namespace server {

struct ServerSettings;
class RouteTable;

/// A refusal: the request changes nothing and the client gets {"error": {"code", "message"}}.
class RequestError : public std::runtime_error {
public:
    RequestError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

/// The account behind a valid session token.
struct Account {
    int64_t id = 0;
    std::string userId;
};

/// One request being handled.
class RequestContext {
public:
    RequestContext(const std::string& path, const rapidjson::Value& body, Database& db, const ServerSettings& settings,
                   const RouteTable& routes)
        : path(path), body(body), db(db), settings(settings), routes(routes)
    {
    }

    /// A required string member.
    std::string requireString(std::string_view key) const;
    /// A required string member of at most `longest` bytes, not empty.
    std::string requireText(std::string_view key, std::size_t longest) const;
    /// A required whole-number member within [lowest, highest].
    int64_t requireInt(std::string_view key, int64_t lowest, int64_t highest) const;
    /// A required boolean member.
    bool requireBool(std::string_view key) const;
    /// A required object member.
    const rapidjson::Value& requireObject(std::string_view key) const;
    /// An optional string member; `fallback` when absent (present with another type is refused).
    std::string optionalString(std::string_view key, const std::string& fallback = {}) const;
    /// The member or nullptr.
    const rapidjson::Value* find(std::string_view key) const;

    const std::string& path;
    const rapidjson::Value& body;
    Database& db;
    const ServerSettings& settings;
    const RouteTable& routes;
    /// Set before the handler runs for routes behind a session.
    Account account;
};

/// An error object to answer *and commit with*: for refusals the server remembers (a settled order).
/// A thrown RequestError instead rolls the request's changes back.
JsonObject refusalReply(int code, const std::string& message);

/// Refuses the request with a bad-body error naming the field.
[[noreturn]] void refuseField(std::string_view key, std::string_view why);

} // namespace server
