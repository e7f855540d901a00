#pragma once
// The globe gauge of the leaderboard screen: the player's global rank as a number, a share of the players at
// or above it, a needle on a half-dial and five dial areas that light up the better the share is.

#include "engine/actions/ActionTween.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace qv {
class SoundSource;
}

class TextContainer;

class GlobalRankMeter : public QVBase<engine::Node>, public engine::ActionTweenDelegate {
public:
    static std::shared_ptr<GlobalRankMeter> createWithType(bool showsRank);
    static std::shared_ptr<GlobalRankMeter> create();
    bool initWithType(bool showsRank);
    bool init() override;
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    /// Whether the game shows the global rank at all: it does not.
    static bool showGlobalRank() { return false; }
    /// rank / count x 100, or 100 when either is 0.
    static float calculatePercentage(int rank, int count);
    /// The percent text for the language: "12.5 %" in fr, es and ru, "%12.5" in tr, "12.5%" elsewhere.
    static std::string percentText(float percentage, const std::string& language);

    void loadOldRankInformation();
    void updateAppearance();
    void animateToCurrentStatus();
    void tweenComplete();
    void stopRollingSound();

    bool showsRank = false;
    int currentRank = 0;
    int playerCount = 0;
    float percentage = 100.0f;
    float targetPercentage = 100.0f;
    float meterRotationRatio = 0.0f;
    float needleHalfRange = 56.0f;
    bool isAnimating = false;
    std::shared_ptr<qv::SoundSource> rollingSound;
    std::shared_ptr<engine::Sprite> dialBackground, globe, percentPlate, needle;
    std::shared_ptr<engine::Node> dialGroup;
    std::shared_ptr<engine::Sprite> areas[5];
    std::shared_ptr<TextContainer> title, rankNumber, positionCaption, percentLabel;

protected:
    GlobalRankMeter() = default;
    ~GlobalRankMeter() override;
};
