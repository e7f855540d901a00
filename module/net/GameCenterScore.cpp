/*
 * Raises the score and sends it to both the platform leaderboard and the score server. Posts to
 * the server wait for a health check, whose first outcome is kept in _serverChecked and
 * _serverReachable and decides whether they go out. Both kinds of request end in
 * connectionFinished, which matches them by connection id and clears the pending pointer. A score
 * corrected before the check has succeeded is marked by _scoreCheckPending and sent when it does.
 */
#include "module/net/GameCenterHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "module/data/GameData.h"
#include "module/net/ServiceSettings.h"
#include "module/platform/JNI.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"

namespace {

constexpr int32_t kDefaultRank = 10;
constexpr int32_t kDefaultTotal = 20;
constexpr double kScoreServerTimeout = 15;

// The static is filled from the environment on the first call, even when that call comes from
// setScoreServer, so a later read does not overwrite the values set there.
GameCenterHelper::ScoreServerSettings& scoreServer()
{
    static GameCenterHelper::ScoreServerSettings settings{
        service_settings::fromEnvironment("ZH_SCORE_SERVER_URL", service_settings::kScoreServerAddress),
        service_settings::fromEnvironment("ZH_SCORE_SALT", service_settings::kScoreSalt)};
    return settings;
}

/// Form values keep letters, digits and "-._~"; everything else is percent-encoded, so an id holding
/// "&" or "=" cannot add fields to the form. Ids of letters and digits go out unchanged.
std::string formValue(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type keeps bytes above 0x7F from turning negative, which isalnum must not be
    // given and which would spoil the index c >> 4. For example '&' is 0x26 and becomes "%26".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

int32_t intValueOr(const engine::ValueMap& values, const char* key, int32_t fallback)
{
    const auto found = values.find(key);
    if (found == values.end() || found->second.getType() != engine::Value::Type::INTEGER)
        return fallback;
    return found->second.asInt();
}

} // namespace

void GameCenterHelper::setScoreServer(ScoreServerSettings settings) { scoreServer() = std::move(settings); }

std::string GameCenterHelper::playerIdOfHost()
{
    return gamesServiceHost().getPlayerId ? gamesServiceHost().getPlayerId() : JNI::getPlayerId();
}

std::string GameCenterHelper::sha256OfHost(const std::string& text)
{
    return gamesServiceHost().getSHA256 ? gamesServiceHost().getSHA256(text) : JNI::getSHA256(text);
}

void GameCenterHelper::submitToPlatformLeaderboard(int32_t score)
{
    if (gamesServiceHost().submitScore)
        gamesServiceHost().submitScore(leaderboardId(), score);
    else
        JNI::submitScore(leaderboardId(), score, [](bool) {});
}

const char* GameCenterHelper::leaderboardId() { return "QVLEADERBOARD00001"; }

// An amount of 0 leaves the score as it is and runs the reporting again, which is how a corrected
// score gets sent. Below the unlock level nothing is changed, sent or saved.
void GameCenterHelper::increaseCurrentScore(int32_t amount)
{
    if (GameData::sharedData()->playerLevel() < GameData::levelWhenLeaderboardsUnlocks())
        return;
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483647 plus 1
    // stays 2147483647.
    _currentScore = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(_currentScore) + amount, INT32_MIN, INT32_MAX));
    for (const AchievementIds id : {34, 35, 36})
        updateAchievementScoreWithId(id, _currentScore);
    if (!DebugVariables::sharedVariables()->gamesServiceOff)
        submitToPlatformLeaderboard(_currentScore);
    tryToSubmitCurrentScoreToLeaderboardServer();
    saveAchievementCustomData();
}

std::string GameCenterHelper::playerIdStringForLeaderboardServer() const
{
    return QVUtils::sprintf("Google%s", playerIdOfHost().c_str());
}

void GameCenterHelper::tryToSubmitCurrentScoreToLeaderboardServer()
{
    // One post is in flight at a time. Posts carry the whole score, not the amount, so a raise
    // skipped here is covered by the next post.
    if (_submissionFailed || !isPlayerLoggedIn() || !_serverChecked || !_serverReachable || _pendingSubmission)
        return;
    const ScoreServerSettings& server = scoreServer();
    if (server.address.empty() || server.salt.empty()) {
        qv::log("no score server configured; the score stays on the device");
        return;
    }
    const std::string player = playerIdStringForLeaderboardServer();
    const int32_t score = _currentScore;
    // One nonce for both the hash and the body; the salt never leaves this function except as part of the hash.
    const double nonce = static_cast<double>(qv::clockSeconds());
    // The hash covers the plain player id while the body carries the encoded one, so decoding the
    // form gives back the hashed text. Score and nonce need the same formats in both strings, as
    // one differing digit would change the hash.
    const std::string hash = sha256OfHost(QVUtils::sprintf("%s&%d&%F&%s", player.c_str(), score, nonce, server.salt.c_str()));
    const std::string body =
        QVUtils::sprintf("player=%s&score=%d&nonce=%F&hash=%s", formValue(player).c_str(), score, nonce, formValue(hash).c_str());
    _pendingSubmission = ConnectionHandler::sharedHandler()->sendRequestToAddress(server.address + "/leaderboard", true, body,
                                                                                  kScoreServerTimeout, true);
}

void GameCenterHelper::checkIfLeaderboardServerIsResponding()
{
    if (!isPlayerLoggedIn() || _pendingHealthCheck || _serverChecked)
        return;
    if (scoreServer().address.empty()) {
        qv::log("no score server configured; no health check");
        return;
    }
    _pendingHealthCheck =
        ConnectionHandler::sharedHandler()->sendRequestToAddress(scoreServer().address + "/version", false, "check=1", kScoreServerTimeout, false);
}

void GameCenterHelper::connectionFinished(const ConnectionResult& result)
{
    // Posts start only once the health check has its outcome, so ignoring other ids here cannot
    // lose that check's answer.
    if (_pendingSubmission) {
        if (result.connectionId != _pendingSubmission->connectionId)
            return;
        if (result.failed) {
            _submissionFailed = true;
            qv::log("the score server refused the score; no more posts in this run");
        } else if (!result.values.empty()) {
            // Empty values leave the rank alone. Otherwise a missing or non-integer field takes
            // its default, so a reply holding neither gives rank 10 of 20.
            GameData::sharedData()->updatePlayerGlobalRank(intValueOr(result.values, "rank", kDefaultRank),
                                                           intValueOr(result.values, "total", kDefaultTotal));
        }
        _pendingSubmission.reset();
        return;
    }
    if (_pendingHealthCheck && result.connectionId == _pendingHealthCheck->connectionId) {
        if (!result.failed)
            serverHealthCheckSuccessful();
        else
            serverHealthCheckFailed();
        _pendingHealthCheck.reset();
    }
}

void GameCenterHelper::serverHealthCheckSuccessful()
{
    if (_serverChecked)
        return;
    _serverChecked = true;
    _serverReachable = true;
    // Both flags must be set before this call, because the post it leads to is refused while
    // either is false.
    if (_scoreCheckPending)
        increaseCurrentScore(0);
}

void GameCenterHelper::serverHealthCheckFailed()
{
    if (_serverChecked)
        return;
    _serverChecked = true;
    _serverReachable = false;
}

bool GameCenterHelper::showGlobalRank() const { return isPlayerLoggedIn() && _serverChecked && _serverReachable; }

void GameCenterHelper::checkRealLeaderboardScore(int32_t score)
{
    if (!DebugVariables::sharedVariables()->leaderboardCheckOn)
        return;
    bool changed = false;
    if (_currentScore < score) {
        _currentScore = score;
        changed = true;
    }
    // Runs after the comparison above, so the highest of the three wins: current 50, score 80 and
    // carried over 100 give 80, then 100, and the carried score is used up. Carried over 60 would
    // leave 80 and stay stored.
    if (_currentScore < _carriedOverScore) {
        _currentScore = _carriedOverScore;
        _carriedOverScore = 0;
        changed = true;
    }
    if (changed) {
        if (_serverChecked && _serverReachable)
            increaseCurrentScore(0);
        else
            _scoreCheckPending = true;
    }
    saveAchievementCustomData();
}
