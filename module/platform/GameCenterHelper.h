#pragma once
// The platform games service: achievements' progress kept until reported.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

/// The single games-service helper (main thread only).
class GameCenterHelper {
public:
    /// The shared helper, made on first use.
    static std::shared_ptr<GameCenterHelper> sharedHelper();

    /// The icon frame of the trophy buttons.
    static std::string currentTrophyIconFrame() { return "button_icon_trophy_golden.png"; }
    /// Raises the achievement's progress to the score when it is higher (never lowers it) and remembers it for reporting.
    void updateAchievementScoreWithId(int32_t achievementId, int32_t score);
    /// The achievement's progress; 0 when none was reported.
    int32_t achievementScore(int32_t achievementId) const;
    /// The achievements raised since the last report.
    const std::set<int32_t>& achievementsToReport() const { return _toReport; }

private:
    GameCenterHelper() = default;

    std::map<int32_t, int32_t> _scores;
    std::set<int32_t> _toReport;
};
