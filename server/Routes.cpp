/*
 * Fills the route table and answers lookups by exact path; handlers are only stored here, not run.
 */
#include "server/Routes.h"

namespace server {

void RouteTable::add(const std::string& path, Access access, Handler handler)
{
    // Replaces the access level along with the handler when the path is already there.
    _routes[path] = Route{access, std::move(handler)};
}

void RouteTable::addSchema(std::string sql)
{
    _schema.push_back(std::move(sql));
}

void RouteTable::addSessionContributor(SessionContributor contributor)
{
    _contributors.push_back(std::move(contributor));
}

void RouteTable::addPlain(const std::string& method, const std::string& path, PlainHandler handler)
{
    _plain[{method, path}] = std::move(handler);
}

const Route* RouteTable::find(const std::string& path) const
{
    const auto found = _routes.find(path);
    // Points into the map, so it must not outlive the table.
    return found == _routes.end() ? nullptr : &found->second;
}

std::vector<std::string> RouteTable::paths() const
{
    std::vector<std::string> paths;
    for (const auto& [path, route] : _routes)
        paths.push_back(path);
    return paths;
}

} // namespace server
