#pragma once
// The snow theme's level: sky, moon, clouds, mountains and swaying wind items; flat ground runs, ground blocks
// and cliff pits; the snow's elements and layouts; and the weather: wind gusts that sweep across the level,
// rustle the wind items and blow the snowflakes, and a steady snowfall.

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/themes/SlopeGround.h"

#include <memory>
#include <vector>

class Box2dParticle;
class LevelBgItem;

class Catch_snow : public CatchLevel {
public:
    using CatchLevel::addSwampToPosition;

    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    /// The catch level's, then the first calm, the branch chance and the cloud drift.
    bool init() override;
    void createLevelBackground() override;
    void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition) override;
    /// The catch level's tick, then the gust, the snowfall and the pruning of finished flakes.
    void levelTick(float dt) override;
    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position) { addGroundBlockWithId(blockId, position, false); }
    void addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool plain) override;
    std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                int flag) override;
    void createRandomBranches() override;
    void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth) override;
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    void updateDebugVariables() override { theme::placeDebugLayer(debugLayer); }

    void addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped = false);
    void addFlatGroundToPosition(const engine::Vec2& position, float width);
    void addCliffToPosition(const engine::Vec2& position, bool groundOnLeft);
    /// A gust unless one blows.
    void startRandomWindGust();
    std::shared_ptr<engine::Sprite> createGroundDetailSprite();
    void createCastAway();

    std::shared_ptr<engine::Node> backgroundNode;
    std::shared_ptr<engine::Node> groundNode;
    std::shared_ptr<engine::Sprite> frontLayer;
    std::shared_ptr<engine::Sprite> farLayer;
    std::shared_ptr<engine::Sprite> skyHolder;
    std::shared_ptr<engine::Sprite> mountainLayer;
    std::shared_ptr<engine::Sprite> cloudLayer;
    engine::Size screenSize;
    std::shared_ptr<engine::Node> debugLayer;
    /// The front holder's snowflake particles the wind can reach; finished ones leave at the next pruning.
    std::vector<std::shared_ptr<Box2dParticle>> snowflakes;
    std::vector<std::shared_ptr<LevelBgItem>> windItems;
    float cloudOffset = 0.0f;
    bool windSoundPlayed = false;
    bool windGustActive = false;
    float framesToNextGust = 0.0f;
    float gustStrength = 0.0f;
    float gustWidth = 0.0f;
    float gustFrontX = 0.0f;
    bool gustBlowsRight = false;
    float groundSpriteOffsetY = 0.0f;
    float cloudWrapWidth = 0.0f;
    bool cloudsDriftRight = false;
    float snowflakeCountdown = 0.0f;
    float snowflakePruneCountdown = 0.0f;

protected:
    Catch_snow() = default;

private:
    void addSnowflake(const engine::Vec2& position);
    theme::SlopeLayers slopeLayers();
};
