#pragma once
// The nine stops of the long-range drone map: five zombie groups, three small drones and the long-range
// drone. Each builds its picture from its state (0 waiting, 1 current, 2 cleared) and keeps the state for
// the map's hit tests; the current group and small drone carry the hunts still needed over the stage.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <array>
#include <cstdint>
#include <memory>

class TextContainer;

/// `LongeDroidState`: where a stop stands in the run.
enum LongeDroidState : int32_t { LongeStopWaiting = 0, LongeStopCurrent = 1, LongeStopCleared = 2 };

/// The states of the nine stops for the record's level and stage, and the hunts the current stop still needs.
struct LongeStops {
    std::array<LongeDroidState, 9> states{};
    int32_t remaining = 0;
    int32_t total = 1;
    /// -1 when no stop is current (the run is past the boss).
    int32_t current = -1;
};
LongeStops longeStopsFor(int32_t level, int32_t stage);

class GeneralZombiesOnMap : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<GeneralZombiesOnMap> createWithPosition(const engine::Vec2& position, LongeDroidState state, int32_t total,
                                                                   int32_t remaining);
    ~GeneralZombiesOnMap() override;
    bool initWithPosition(const engine::Vec2& position, LongeDroidState state, int32_t total, int32_t remaining);

    std::shared_ptr<engine::Sprite> baseNode;
    std::shared_ptr<TextContainer> label;
    float shadowScaleY = 0.7f;
    std::shared_ptr<engine::Sprite> shadowNode;
    engine::Vec2 stopPosition;
    LongeDroidState state = LongeStopWaiting;

protected:
    GeneralZombiesOnMap() = default;
};

class SmallDroid : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<SmallDroid> createWithState(LongeDroidState state, int32_t total, int32_t remaining);
    ~SmallDroid() override;
    bool initWithState(LongeDroidState state, int32_t total, int32_t remaining);
    void startFloatingAnimation();
    void showFlameAnimation();

    std::shared_ptr<engine::Sprite> shadow, baseSprite, landedBaseSprite, bodyNode, poleHole, motorSprite, poleArm1, poleArm2,
        radarDish, flameSprite;
    float landedBodyY = 38;
    float floatingBodyY = 60;
    float floatAmplitude = 10;
    std::shared_ptr<TextContainer> label;
    float glowScaleY = 0.7f;
    std::shared_ptr<engine::Sprite> glowNode;
    LongeDroidState state = LongeStopWaiting;

protected:
    SmallDroid() = default;
};

class LongeDroid : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<LongeDroid> createWithPosition(const engine::Vec2& position, LongeDroidState state, int32_t unused);
    ~LongeDroid() override;
    bool initWithPosition(const engine::Vec2& position, LongeDroidState state);

    std::shared_ptr<engine::Sprite> bodyNode;
    engine::Vec2 stopPosition;
    LongeDroidState state = LongeStopWaiting;

protected:
    LongeDroid() = default;
};
