#pragma once
// A league rank worked out from the league score: progress, title, badge and reward.

#include <cstdint>
#include <memory>
#include <string>

/// One of the 21 league ranks (0 to 20) with the player's progress in it.
class GameDataForRankInfo {
public:
    static constexpr int32_t kRankCount = 21;

    /// The rank of the player's league score from the server, plus one when a perfect hunt is pending.
    static std::shared_ptr<GameDataForRankInfo> createWithStatus(bool pending);
    /// The rank of a league score.
    static std::shared_ptr<GameDataForRankInfo> createWithScore(int32_t score);
    /// One rank with its title, pictures and rewards; span, progress, score and flags stay 0.
    static std::shared_ptr<GameDataForRankInfo> createWithRankId(int32_t rankId);
    /// The perfect hunts a rank spans; 0 outside the ranks.
    static int32_t scoreForRank(int32_t rankId);
    /// The first rank rewarding the accessory; 0 when none does.
    static int32_t rankIdForReward(int32_t accessoryId);
    /// The localised title of a rank.
    static std::string nameForRank(int32_t rankId);

    /// The score at which this rank starts: the spans of all ranks below it.
    int32_t calculateStartingPerfectHunts() const;

    int32_t rankId = 0;
    std::string title;
    std::string titleOneLine;
    int32_t rankSpan = 0;
    int32_t progress = 0;
    int32_t score = 0;
    bool almostComplete = false;
    bool topRankComplete = false;
    int32_t rewardAmount = 0;
    int32_t rewardAccessory = 0;
    std::string rewardIcon;
    std::string badgeFile;
    std::string badgeFrameFile;

private:
    void fillDescription();
};
