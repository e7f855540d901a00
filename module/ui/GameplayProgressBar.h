#pragma once
// One bar widget of four kinds on one layout: the hunt's zombie bar (caught out of catchable), the boss health
// bar with the boss countdown and kill records, the home-base durability bar with the zombie-wave countdown,
// and the daily-challenge bar of the map, the factory, the hunt and the challenge popup.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace qv {
class SoundSource;
}

class ButtonGraphics;
class ChallengeIndicator;
class NumberBackground;
class ProgressBarController;
class TextContainer;
struct GameDataForChallengeItem;

/// 0 small (the map), 1 medium, 2 big (the challenge popup and the boss).
using ProgressbarSizes = int;

class GameplayProgressBar : public QVBase<engine::Node> {
public:
    static constexpr float kBattleSeconds = 180.0f;
    static constexpr float kPrepareSeconds = 20.0f;
    static constexpr int kHighlightTag = 10;

    /// Where a perfect-hunt pointer goes when it leaves the bar for the HUD: its world point.
    using HudHandoff = std::function<void(const std::shared_ptr<ChallengeIndicator>&, const engine::Vec2&)>;

    static std::shared_ptr<GameplayProgressBar> createZombieProgressbarWithMaxAmount(int maximum);
    static std::shared_ptr<GameplayProgressBar> createBossHealthbar();
    static std::shared_ptr<GameplayProgressBar> createHomelandDurabilityBar();
    static std::shared_ptr<GameplayProgressBar> createWithChallengeData(const std::shared_ptr<GameDataForChallengeItem>& item,
                                                                        ProgressbarSizes size, bool inGame);
    /// The scene id the challenge bar's ticking asks for (3 factory, 4 world map); without a source 0.
    static void setCurrentSceneSource(std::function<int()> source) { sceneSource() = std::move(source); }

    bool init() override;
    void update(float dt) override;

    void updateCurrentAmount(int current, int maximum);
    void updateCurrentAmount(int current);
    void updateProgressBar(bool instant);
    void zombieEscaped();
    void activateGlow();
    void removeGlow();
    void addChallengeIndicator();
    void removeChallengeIndicator();
    /// Hands the perfect-hunt pointer, at its world point, to the HUD and forgets it.
    void tweenChallengeIndicatorToHud(const HudHandoff& handoff);
    engine::Rect buttonArea() const;
    float leftAligmentOffset() const;

    // Countdowns and kill records.
    void startBossBattleTimeCount() { bossTimeLeft = kBattleSeconds; bossTimerRunning = true; }
    void pauseBossBattleTimeCount() { bossTimerRunning = false; }
    void resumeBossBattleTimeCount() { bossTimerRunning = true; }
    void stopBossBattleTimeCount() { bossTimerRunning = false; }
    void startPrepareTimeCount() { waveTimeLeft = kPrepareSeconds; waveTimerRunning = true; }
    void startZombieWaveTimeCount() { waveTimeLeft = kBattleSeconds; waveTimerRunning = true; waveStarted = true; }
    void pauseZombieWaveTimeCount() { waveTimerRunning = false; }
    void resumeZombieWaveTimeCount() { waveTimerRunning = true; }
    void stopZombieWaveTimeCount() { waveTimerRunning = false; }
    /// Records the kill time of a beaten boss: a new best within the boss's limit is saved and reported.
    void getBossZombieId(int bossId);
    void bossChallengeTimeInit();
    /// The battle's milliseconds so far, or empty when the countdown never ran or its time is not a finite number.
    static std::optional<int32_t> elapsedBattleMilliseconds(float timeLeft);

    // The challenge bar.
    void updateChallengeAppearance();
    void updateChallengeItem(const std::shared_ptr<GameDataForChallengeItem>& item);
    void updateTimeLabel();
    void startTickingSound(bool loud);
    void stopTickingSound();
    void startButtonHightlight();
    void stopButtonHightlight();
    void animateCheckMarkIn();

    // The perfect-hunt badge: its length in seconds.
    float showPerfectHuntAnimationWithEndPosition(const engine::Vec2& worldEnd, const std::shared_ptr<engine::Node>& target);
    void iconTweenStarted();
    void particleExplosionAtPosition(const engine::Vec2& offset);
    void iconExplosionAtPosition(const engine::Vec2& offset);
    void iconParticleTweenFromPosition(const engine::Vec2& start, const engine::Vec2& end, float arcHeight,
                                       const std::string& frame);
    void playBadgeTweenSound();

    bool isZombieBar = false, isBossBar = false, isHomelandBar = false;
    ProgressbarSizes barSize = 1;
    bool inGame = false;
    float barWidth = 170.0f;
    float sideMargin = 30.0f;
    float barHeight = 64.0f;
    float touchHeight = 100.0f;
    int32_t currentAmount = 0, maxAmount = 0;
    float amountLabelScale = 1.0f;
    std::shared_ptr<GameDataForChallengeItem> shownChallengeItem;
    int32_t shownStatus = -1;
    bool challengeRefreshEnabled = true;
    bool hasEscapedZombie = false;
    bool glowActive = false;
    bool highlightActive = false;
    int32_t lastTimeLeft = -1;
    bool timeShownOnce = false, tickingStarted = false;
    std::shared_ptr<qv::SoundSource> tickingSound;
    float bossTimeLeft = std::numeric_limits<float>::max();
    float waveTimeLeft = std::numeric_limits<float>::max();
    bool bossTimerRunning = false, waveTimerRunning = false, waveStarted = false;
    float iconBaseScale = 1.0f;

    std::shared_ptr<engine::Node> backgroundNode, fillNode;
    std::shared_ptr<engine::Sprite> fillLeftCap, fillRightCap, fillSlice;
    std::shared_ptr<ProgressBarController> fillController;
    std::shared_ptr<ButtonGraphics> buttonLook;
    std::shared_ptr<engine::Node> iconHolder;
    std::shared_ptr<engine::Sprite> barIcon, glowSprite, challengePointerIcon, checkMark;
    std::shared_ptr<ChallengeIndicator> challengeIndicator;
    std::shared_ptr<engine::Label> amountLabel;
    std::shared_ptr<TextContainer> timeLabel, dayTimeLabel, titleLabel;
    std::shared_ptr<NumberBackground> timeBackground;
    std::shared_ptr<engine::Node> perfectBadgeNode;
    std::shared_ptr<engine::Sprite> perfectBadgeIcon;
    std::shared_ptr<engine::Label> perfectBadgeLabel;

protected:
    GameplayProgressBar() = default;
    ~GameplayProgressBar() override;

private:
    static std::function<int()>& sceneSource();
    void buildBackground();
    void buildFill();
    void buildIconPieces();
    void buildChallengePieces();
};
