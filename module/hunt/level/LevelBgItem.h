#pragma once
// A background prop of the snow, city and lagoon levels: palms and front items that rock idly and bend in the
// wind's gusts (a damped spring on the node's skew), buildings and lagoon objects that stand still.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

enum LevelBgItemTypes : int32_t {
    /// The snow palm: a top and a long trunk.
    LevelBgItemTypeSnowTree = 0,
    LevelBgItemTypeSnowFrontItem = 1,
    LevelBgItemTypeNearCityObject = 2,
    LevelBgItemTypeFarCityObject = 3,
    LevelBgItemTypeNearLagoonObject = 4,
    LevelBgItemTypeFarLagoonObject = 5,
    // Earlier names of the city objects, kept for the builders that use them.
    LevelBgItemTypeCityBuilding = LevelBgItemTypeNearCityObject,
    LevelBgItemTypeCityFrontBuilding = LevelBgItemTypeFarCityObject,
};

class LevelBgItem : public QVBase<engine::Sprite> {
public:
    /// The prop of the kind and picture variant, anchored at (0, 0) and mirrored with probability 0.5; empty
    /// for a kind outside 0 to 5.
    static std::shared_ptr<LevelBgItem> createWithType(LevelBgItemTypes type, int variant);
    bool initWithType(LevelBgItemTypes type, int variant);
    /// The idle rocking and the gust's bend, once per frame.
    void update(float dt) override;

    /// Points: the base width times the picture's scale (the city builder spaces near objects by it).
    float itemWidth() const { return itemBaseWidth * itemScale; }
    /// The main picture's vertical scale times 160, or 200 without one.
    float spriteHeight() const;
    /// Starts a gust toward the side unless one runs or the last one is cooling down.
    void addWindWithRatio(float strength, bool direction);

    std::shared_ptr<engine::Sprite> mainSprite;
    /// 0 to 2.
    float idlePhase = 0.0f;
    bool windDirection = false;
    float windStrength = 0.0f;
    /// 0 to 2.
    float gustProgress = 0.0f;
    float bend = 0.0f;
    float bendVelocity = 0.0f;
    /// Frame units.
    float gustCooldown = 0.0f;
    bool gusting = false;
    bool swayEnabled = true;
    float itemBaseWidth = 100.0f;
    float itemScale = 1.0f;
    /// Gusts taken, for the builders' checks.
    int32_t swaysStarted = 0;

protected:
    LevelBgItem() = default;
};

/// A background layer without behaviour; nothing creates one.
class BackgroundHolder : public QVBase<engine::Node> {
public:
    static std::shared_ptr<BackgroundHolder> create();
    static std::shared_ptr<BackgroundHolder> createWithScreenWidth(float width);
    bool init() override { return QVBase<engine::Node>::init(); }
    bool initWithScreenWidth(float) { return init(); }
    void updateLayerPositionsWithRatios(const engine::Vec2&) {}

protected:
    BackgroundHolder() = default;
};
