#pragma once
// Achievements and the leaderboard score: progress kept on the device in two dictionary files, reported
// to the platform games service at scene changes, and the score posted to the score server with a
// salted hash, whose answer is the player's global rank.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "module/net/ConnectionHandler.h"
#include "module/util/QVUtils.h"

/// The achievements, numbered 1 to 38.
using AchievementIds = int32_t;

/// One achievement's progress.
struct AchievementData {
    /// Empty for an id outside 1 to 38.
    std::string platformId;
    std::string saveString;
    AchievementIds achievementId = 0;
    int32_t progress = 0;
    /// 0 for an id outside 1 to 38.
    int32_t target = 0;
    /// Set by the first accepted update of the run, never cleared.
    bool updated = false;

    static std::shared_ptr<AchievementData> create() { return std::make_shared<AchievementData>(); }
    static std::shared_ptr<AchievementData> createWithAchievementId(AchievementIds id);
    /// Sets save string, id, platform id and target from the table. Answers true.
    bool initWithAchievementId(AchievementIds id);
    /// The key of the achievement in the progress file; empty outside 1 to 38.
    static std::string achievementSaveStringWithId(AchievementIds id);
    /// The id whose save string is exactly the text; 0 when none is.
    static AchievementIds achievementIdWithSaveString(const std::string& saveString);
};
using AchievementPtr = std::shared_ptr<AchievementData>;

/// The shared achievements and score keeper (main thread only).
class GameCenterHelper {
public:
    /// The host's games service; empty functions fall back to the host bridge (tests replace them).
    struct GamesServiceHost {
        std::function<bool()> isSignedIn;
        std::function<std::string()> getPlayerId;
        std::function<std::string(const std::string&)> getSHA256;
        std::function<void(const std::string& boardId, int score)> submitScore;
        std::function<void(const std::string& platformId)> unlockAchievement;
        std::function<void(const std::string& platformId, int steps)> setAchievementSteps;
    };
    /// Where the score server answers and the salt shared with it: the build's values unless
    /// ZH_SCORE_SERVER_URL and ZH_SCORE_SALT name others. Without an address or a salt nothing is checked or posted.
    struct ScoreServerSettings {
        std::string address;
        std::string salt;
    };

    static std::shared_ptr<GameCenterHelper> sharedHelper();
    /// A new keeper, initialised (the shared one is made this way).
    static std::shared_ptr<GameCenterHelper> create();
    static void setGamesServiceHost(GamesServiceHost host);
    static void setScoreServer(ScoreServerSettings settings);
    /// The leaderboard of the platform games service.
    static const char* leaderboardId();

    /// Starts the health check (games service on), listens for finished requests, loads the files.
    bool init();
    bool isGameCenterAvailable() const;
    bool isPlayerLoggedIn() const;
    void openGameCenterForAchievements() const;
    void openGameCenterForLeaderboard() const;
    double progressForAchievement(AchievementIds id);

    // Progress (GameCenterHelper.cpp).
    /// The record of the id, created and listed on first use.
    AchievementPtr achievementDataWithAchievementId(AchievementIds id);
    /// Applies the value under the update rule; a changed record waits for the next report. Writes no file.
    void updateAchievementScoreWithId(AchievementIds id, int32_t value);
    /// Reports the queued records and writes the progress file (run by the loading scene).
    void registerCachedAchievements();
    /// Pushes the player data's counters into the achievements, then starts the health check.
    void checkCompletedAchievements();
    /// The record's progress; 0 when it has none.
    int32_t achievementScore(AchievementIds id) const;
    /// The ids waiting for the next report.
    std::set<AchievementIds> achievementsToReport() const;
    const std::vector<AchievementPtr>& achievements() const { return _achievements; }

    // Gameplay hooks; each writes the custom-data file where it changes a counter or a flag.
    void armorBroken();
    void animalKilled();
    void headshotWithHarpoon();
    void productsSold(int32_t count);
    void caughtZombieWithEquipmentId(int32_t equipmentId);
    void zombieCardShared();

    // Storage.
    void loadAchievements();
    void loadDefaultAchievementData();
    bool saveAchievementData() const;
    bool saveAchievementCustomData() const;
    /// Writes again each file whose last write failed (a read-only folder): with no later change it would
    /// keep the older progress for the next start.
    void saveUnwrittenFiles() const;
    /// The same for the shared keeper, if it was made (the upload tick runs it; it makes none).
    static void saveUnwrittenFilesOfShared();
    engine::ValueMap createAchievementDataDictionary() const;
    engine::ValueMap createAchievementCustomDataDictionary() const;
    void updateAchievementDataWithDictionary(const engine::ValueMap& dictionary);
    void updateAchievementCustomDataWithDictionary(const engine::ValueMap& dictionary);
    /// Both dictionaries in one, for moving the state as one value.
    engine::ValueMap getAchievementProgressDataDictionary() const;
    /// Imports a combined dictionary found under "jfjdhn3gmpxc"; writes no file.
    void updateAchievementProgressDataWithDictionary(const engine::ValueMap& dictionary);
    /// Back to the last saved state.
    void resetToDefaultProgress();
    void resetAchievements() { resetToDefaultProgress(); }

    // Score (GameCenterScore.cpp).
    int32_t currentScore() const { return _currentScore; }
    int32_t carriedOverScore() const { return _carriedOverScore; }
    void updateCurrentScoreForDebug(int32_t score) { _currentScore = score; }
    /// From player level 6: raises the score, updates the score achievements and submits it.
    void increaseCurrentScore(int32_t amount);
    void tryToSubmitCurrentScoreToLeaderboardServer();
    std::string playerIdStringForLeaderboardServer() const;
    void checkIfLeaderboardServerIsResponding();
    /// Every "CONNECTION_REQUEST_FINISHED": ends the submission or the health check it belongs to.
    void connectionFinished(const ConnectionResult& result);
    void serverHealthCheckSuccessful();
    void serverHealthCheckFailed();
    bool showGlobalRank() const;
    void checkRealLeaderboardScore(int32_t score);
    static std::string trophyIconFrameWithHighScore(int32_t) { return "button_icon_trophy_golden.png"; }
    static std::string currentTrophyIconFrame() { return "button_icon_trophy_golden.png"; }

    bool serverChecked() const { return _serverChecked; }
    bool serverReachable() const { return _serverReachable; }
    bool submissionFailed() const { return _submissionFailed; }
    const ConnectionResultPtr& pendingSubmission() const { return _pendingSubmission; }
    const ConnectionResultPtr& pendingHealthCheck() const { return _pendingHealthCheck; }

private:
    GameCenterHelper() = default;

    /// The host's games service, or the test's replacement.
    static GamesServiceHost& gamesServiceHost();
    static std::string playerIdOfHost();
    static std::string sha256OfHost(const std::string& text);
    static void submitToPlatformLeaderboard(int32_t score);

    std::vector<AchievementPtr> _achievements;
    std::vector<AchievementPtr> _pendingReports;
    /// Guns 0, 1, 4, 5, 8, 7 and 20, in the order of the custom-data file.
    std::array<bool, 7> _gunUsedFlags{};
    int32_t _productsSoldTotal = 0;
    int32_t _animalsKilled = 0;
    int32_t _armoursBroken = 0;
    int32_t _harpoonHeadshots = 0;
    int32_t _currentScore = 0;
    int32_t _carriedOverScore = 0;
    bool _serverChecked = false;
    bool _serverReachable = false;
    bool _submissionFailed = false;
    bool _scoreCheckPending = false;
    mutable bool _progressFileUnwritten = false;
    mutable bool _customFileUnwritten = false;
    ConnectionResultPtr _pendingSubmission;
    ConnectionResultPtr _pendingHealthCheck;
    std::vector<CustomListenerHandle> _listeners;
};
