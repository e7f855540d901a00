// The one list of route areas. A new area is a file in this folder with a register function, and one
// line here.

#include "server/routes/RouteAreas.h"

namespace server {

RouteTable buildRouteTable()
{
    RouteTable table;
    registerAccountTables(table);
    registerSessionRoutes(table);
    registerSaveRoutes(table);
    registerSpendingRoutes(table);
    registerAccountRoutes(table);
    registerTitleAndPieceRoutes(table);
    registerBossRoutes(table);
    registerGrantRoutes(table);
    registerServiceRoutes(table);
    registerActivityRoutes(table);
    registerAdLimitRoutes(table);
    registerScoreServerRoutes(table);
    return table;
}

} // namespace server
