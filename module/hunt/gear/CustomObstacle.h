#pragma once
// A large solid prop of the city and lagoon levels: an outline of fixed polygons on a kinematic body, treated
// as ground (each fixture carries a LevelFixtureData). Floating props bob up and down; the container swings on
// its chain below the outline.

#include "engine/actions/ActionTween.h"
#include "engine/render/Sprite.h"
#include "module/hunt/gear/CustomObstacleItemIds.h"
#include "module/hunt/level/LevelMaterialTypes.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

class LevelFixtureData;

class CustomObstacle : public QVBase<engine::Sprite>, public engine::ActionTweenDelegate {
public:
    static constexpr const char* kFloatingKey = "_floatingPhase";

    /// The hanging container's box goes into the parent; empty when the obstacle cannot be made.
    static std::shared_ptr<CustomObstacle> createWithWorld(b2World* world, CustomObstacleItemIds id,
                                                           const engine::Vec2& position,
                                                           const std::shared_ptr<engine::Node>& parent);
    static std::shared_ptr<CustomObstacle> create();
    ~CustomObstacle() override;
    bool init() override;
    bool initWithWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& position,
                       const std::shared_ptr<engine::Node>& parent);
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    /// The kinematic outline body at the pixel position; no fixtures for an unknown id.
    b2Body* b2BodyToWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& position, bool mirrored);
    /// The container's box, 208 px below the position; null for every other id.
    b2Body* dynamicB2BodyToWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& position,
                                 bool mirrored);
    b2Fixture* createFixtureWithVerts(const b2Vec2* vertices, int count, b2Body* body, LevelMaterialTypes material,
                                      bool mirrored);
    std::shared_ptr<engine::Sprite> createFlameSprite();
    /// The pictures follow the bodies.
    void updatePosition();

    b2Body* body = nullptr;
    b2Body* hangingBody = nullptr;
    /// Pixels, after the lift.
    engine::Vec2 basePosition;
    float floatingPhase = 0.0f;
    /// Pixels.
    float floatAmplitude = 0.0f;
    bool floating = false;
    bool chained = false;
    std::shared_ptr<engine::Sprite> frontSprite;
    std::shared_ptr<engine::Sprite> hangingSprite;
    std::shared_ptr<engine::Sprite> hangingFrontSprite;
    std::shared_ptr<LevelFixtureData> fixtureData;

protected:
    CustomObstacle() = default;

private:
    void addPictures(CustomObstacleItemIds id, std::shared_ptr<engine::Sprite>& main);
    void hangContainer(b2World* world);
};
