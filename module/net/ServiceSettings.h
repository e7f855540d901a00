#pragma once
// Addresses and the shared salt of the services beside the game server: settings of the build that the
// launcher may replace through the environment.

#include <string>

namespace service_settings {

/// The ad-limit settings document (the stand-in game server serves it on its own host).
inline constexpr const char* kAdLimitsAddress = "http://127.0.0.1:8080/quenvari/ad_limits_ios.txt";
/// The score server's base address; "/version" and "/leaderboard" lie under it.
inline constexpr const char* kScoreServerAddress = "http://127.0.0.1:8080/score";
/// The salt of the score hash, shared with the score server (32 printable characters). Never sent or logged.
inline constexpr const char* kScoreSalt = "Zq4mT8vR2xLp6KcW9bNf3HsJ7dGy5EaU";

/// The value the environment variable names, or the built-in one when it is unset or empty.
std::string fromEnvironment(const char* variable, const char* builtIn);

} // namespace service_settings
