#pragma once
// What the server is started with (command line of zh_server, or a test's fixture).

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

/// The grant alphabet the client encodes premium grants in: a character's position is its value.
/// It must be the client's (`NetDataMgr::grantAlphabet`).
inline constexpr const char* kDefaultGrantAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The salt of the score hash, shared with the game (`service_settings::kScoreSalt`); `--score-salt` replaces it.
inline constexpr const char* kDefaultScoreSalt = "Zq4mT8vR2xLp6KcW9bNf3HsJ7dGy5EaU";

struct ServerSettings {
    /// Loopback only unless told otherwise.
    std::string host = "127.0.0.1";
    /// 0 picks a free port (see GameServer::port).
    int port = 8080;
    std::string databasePath;
    /// Largest request body accepted, whatever its transfer encoding.
    std::size_t largestBody = 1024 * 1024;
    /// Largest request line and header fields together, in bytes.
    std::size_t largestHeader = 16 * 1024;
    /// Most header fields in one request.
    std::size_t mostHeaders = 64;
    /// Most client connections open at once; one more is answered 503 and closed.
    std::size_t mostConnections = 1024;
    /// How long a kept-alive connection may wait for its next request.
    int idleTimeoutMs = 30000;
    /// How long a request may take to arrive whole from its first byte (and its reply to be taken).
    int readTimeoutMs = 10000;
    /// Event loops (a thread each) of the HTTP layer; a loop serves any number of connections. Requests take
    /// the database one at a time, so more loops only add contention for it: one is the fastest here.
    int threads = 1;
    std::string grantAlphabet = kDefaultGrantAlphabet;
    /// Premium balance of a new account.
    int64_t startingBalance = 100;
    /// Answer of "version/min".
    int64_t minimumVersion = 1;
    /// Answer of "notice/fetch".
    std::string noticeText = "Welcome back, hunter!";
    /// Folder holding "longeUpgrades.csv" and "longeAwards.csv" for "settings/fetch", the reward tables, the
    /// client's built-in activities ("fixedActivity.json") and "ad_limits_ios.txt" for the
    /// ad-limit document; empty sends no tables and no document.
    std::string settingsFolder;
    /// The salt the score server and the game share for the score hash; empty refuses every score.
    std::string scoreSalt = kDefaultScoreSalt;
    /// Request and refusal lines on standard error.
    bool verbose = false;
};

} // namespace server
