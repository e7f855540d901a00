#pragma once
// The world-map picture of one search drone: it flies from spot to spot of its area, scans with its radar,
// lands when its record holds found zombies and bounces until the player takes it hunting. The search clock
// itself is the area search bar's; the drone only reads what the bar writes.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <cstdint>
#include <memory>

namespace engine {
class ProgressTimer;
}

struct GameDataForDroids;
class TextContainer;

/// The small progress bar that travels with a drone.
class DroidProgressBar : public QVBase<engine::Sprite> {
public:
    static constexpr int kProgressTag = 7100;

    static std::shared_ptr<DroidProgressBar> create();
    ~DroidProgressBar() override;
    /// The bar's percentage, floor(ratio x 100) in 0..100: at once, or after 1.2 s over 0.8 s.
    void updateProgressWithRatio(float ratio, bool instant);
    float percentage() const;

    std::shared_ptr<engine::Sprite> barNode;
    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::shared_ptr<engine::Sprite> fillSprite;
    std::shared_ptr<engine::ProgressTimer> progressTimer;

protected:
    DroidProgressBar() = default;
};

/// The remaining-time text under a drone.
class DroidStatusText : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<DroidStatusText> create();
    ~DroidStatusText() override;
    void updateText(const std::string& text);
    std::string text() const;

    std::shared_ptr<TextContainer> textNode;

protected:
    DroidStatusText() = default;
};

class Droid : public QVBase<engine::Sprite>, public QVShared<Droid> {
public:
    static constexpr const char* kRequestSpaceEvent = "DROID_REQUEST_NEW_EMPTY_SPACE";
    static constexpr const char* kFlightKey = "moveProbeKey";
    static constexpr int kFlightTag = 7001;

    /// The display state is not consulted: the look follows the record's found flag.
    static std::shared_ptr<Droid> createWithState(int32_t displayState, const std::shared_ptr<GameDataForDroids>& record,
                                                  const engine::Rect& moveArea, const engine::Rect& mysteriousArea,
                                                  const engine::Vec2& startSpot, const std::shared_ptr<DroidProgressBar>& bar,
                                                  const std::shared_ptr<DroidStatusText>& text);
    ~Droid() override;

    bool initWithState(const std::shared_ptr<GameDataForDroids>& record, const engine::Rect& moveArea,
                       const engine::Rect& mysteriousArea, const engine::Vec2& startSpot,
                       const std::shared_ptr<DroidProgressBar>& bar, const std::shared_ptr<DroidStatusText>& text);
    void update(float dt) override;

    void updateEmptySpace(const engine::Vec2& spot) { targetSpot = spot; }
    bool canBeClicked() const;
    const std::shared_ptr<GameDataForDroids>& getDroidData() const { return droidData; }
    void findZombiesInstantly();
    void radarUpgraded();
    void movedToOtherTheme();
    /// The hunt starts with this drone: its record forgets the find and the landing place.
    void playerWentToGameWithZombieId(int32_t zombieId);
    engine::Vec2 positionRatioInMoveArea() const;

    void moveProbeDroid();
    void radarAnimation();
    void radarExtensionAnimation();
    void radarResetAnimation(bool raising);
    void landProbeIfNotLanded();
    void landProbe();
    void probeLanded();
    void raiseProbe();
    void probeRaised();
    void updateScanProgressBar();
    /// Where the map's tutorial arrow and particle bursts aim: the drone's point (0, 50).
    engine::Vec2 pointerPosition() const;

    std::shared_ptr<engine::Sprite> shadow;
    std::shared_ptr<engine::Sprite> baseSprite;
    std::shared_ptr<engine::Sprite> landedBaseSprite;
    std::shared_ptr<engine::Sprite> bodyNode;
    std::shared_ptr<engine::Sprite> poleHole;
    std::shared_ptr<engine::Sprite> motorSprite;
    std::shared_ptr<engine::Sprite> poleArm1;
    std::shared_ptr<engine::Sprite> poleArm2;
    std::shared_ptr<engine::Sprite> radarDish;
    std::shared_ptr<engine::Sprite> singleRadar;
    std::shared_ptr<engine::Sprite> flameSprite;
    bool isFlying = false;
    bool landingFinished = false;
    bool isTurning = false;
    float turnProgress = 0;
    engine::Vec2 lastPosition;
    float smokeCountdown = 0;
    std::shared_ptr<GameDataForDroids> droidData;
    int32_t radarKind = 0;
    float bodyHeight = 30;
    float landedBodyY = 8;
    float floatingBodyY = 30;
    float floatAmplitude = 10;
    std::shared_ptr<DroidProgressBar> progressBar;
    std::shared_ptr<DroidStatusText> statusText;
    std::shared_ptr<engine::Node> foundMarker;
    float glowScaleY = 0.7f;
    float singleRadarRestScale = 0.5f;
    float singleRadarExtendedScale = 0.8f;
    float singleRadarRestAngle = -54;
    float singleRadarExtendedAngle = -24;
    std::shared_ptr<engine::Sprite> glowNode;
    bool isChangingArea = false;
    engine::Rect moveArea;
    engine::Rect mysteriousArea;
    int32_t droidId = 0;
    bool isLanded = false;
    bool facingRight = true;
    engine::Vec2 targetSpot;

protected:
    Droid() = default;

private:
    void startFloating();
    void startFlamePulse();
    void startBounce();
    void applyRadarKind();
    void emitSmoke();
    void emitRadarWaves();
};
