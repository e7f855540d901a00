#pragma once
// The register functions of the route areas, one per file of this folder.

#include "server/Routes.h"

namespace server {

/// Accounts and sessions: the tables every other area refers to (registered first).
void registerAccountTables(RouteTable& table);
/// "newSessionV2", "newSessionSDK".
void registerSessionRoutes(RouteTable& table);
/// "data/upload", "data/download", "longe/data/upload", "longe/data/download".
void registerSaveRoutes(RouteTable& table);
/// "product/buy", "account/jewelConsume", "product/orderQuery", "product/orderRefund".
void registerSpendingRoutes(RouteTable& table);
/// "bind/v2", "account/rename", "account/perfect", "account/tenAward".
void registerAccountRoutes(RouteTable& table);
/// "designation/finish", "piece/get", "piece/exchange", "piece/info".
void registerTitleAndPieceRoutes(RouteTable& table);
/// "boss/XChallenge", "boss/commit", "boss/ranking".
void registerBossRoutes(RouteTable& table);
/// "titan/hades", "titan/zeus".
void registerGrantRoutes(RouteTable& table);
/// "sysTime", "version/min", "notice/fetch", "settings/fetch".
void registerServiceRoutes(RouteTable& table);
/// "eventv2/list", "eventv2/finish", and the activity list of the login reply.
void registerActivityRoutes(RouteTable& table);
/// GET "/quenvari/ad_limits_ios.txt": the ad-limit settings document.
void registerAdLimitRoutes(RouteTable& table);
/// GET "/score/version" and POST "/score/leaderboard": the score server.
void registerScoreServerRoutes(RouteTable& table);

} // namespace server
