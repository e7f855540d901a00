#pragma once
// The city theme's level: a night skyline over rows of buildings whose flat roofs are the only ground. Zombies
// cross the street gaps between buildings by leaping from roof jump areas onto landing areas. The roofs are
// made of runs, edges and ramps whose look comes from the roof spans and building areas the layout records
// first; the house fronts get bricks, windows, neon signs and ambience once the layout is done.

#include "module/hunt/level/CatchLevel.h"

#include <memory>
#include <vector>

/// A roof span (its kind) or a building area (its colour and window style).
class BuildingInfo {
public:
    static std::shared_ptr<BuildingInfo> create();
    bool init() { return true; }

    int roofType = 0;
    float startX = 0.0f;
    float width = 0.0f;
    int windowType = 0;
    engine::Color3B color = engine::Color3B::black();

    /// startX <= x < startX + width.
    bool covers(float x) const { return startX <= x && x < startX + width; }
};

/// A straight stretch of roof surface, start left of end.
class GroundInfo {
public:
    static std::shared_ptr<GroundInfo> createWithStartPosition(const engine::Vec2& start, const engine::Vec2& end);
    bool initWithStartPosition(const engine::Vec2& start, const engine::Vec2& end);
    /// The point of the line at x; beyond either end the end's height.
    engine::Vec2 surfacePositionWithPositionX(float x) const;

    engine::Vec2 startPosition;
    engine::Vec2 endPosition;
    /// Degrees, clockwise: a line rising to the right is negative.
    float angle = 0.0f;
};

enum RoofTypes : int {
    RoofTypeMetal = 0,
    RoofTypeBrick = 1,
    RoofTypeMetalOrBrick = 2,
    RoofTypeGarden = 3,
};

class Catch_city : public CatchLevel {
public:
    using CatchLevel::addSwampToPosition;

    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    bool init() override;
    /// Zombie hold-fire is cleared by area 7666.
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    /// The catch level's, then the ship's gap stretches, then the house fronts.
    void addLevelObjectsAndShipToLevel() override;
    void updateDebugVariables() override {}
    void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition) override;
    void levelTick(float dt) override { CatchLevel::levelTick(dt); }
    void createRandomBranches() override;
    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    void createLevelBackground() override;
    std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                int noJump) override;
    /// A city level has no end walls.
    void addWallToPosition(const engine::Vec2&, bool, bool) override {}
    void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position) { addGroundBlockWithId(blockId, position, false); }
    void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth) override;
    engine::Vec2 surfacePointAtPosition(const engine::Vec2& position) override;
    float surfaceAngleAtPosition(const engine::Vec2& position) override;

    void createMapByFile(int) {}
    void addRoofType(int kind, float x, float width);
    void addBuildingIdAreaToPositionX(float x, float width);
    /// Brick where no span covers x; the first span added wins where spans overlap.
    int rooftypeWithPositionX(float x) const;
    /// (80, 40, 80) where no building area covers x.
    engine::Color3B buildingColorAtPositionX(float x) const;
    /// Some building area starts or ends exactly at x.
    bool isEndOfTheBuildingAtPositionX(float x) const;
    static engine::Color3B randomBuildingColor();
    /// A flat roof run whose left end is the position.
    void addFlatGroundToPosition(const engine::Vec2& position, float width);
    void addCliffToPosition(const engine::Vec2& position, bool groundOnLeft);
    /// A crane in the background layer, the level x turned into that layer's frame.
    void addCraneToPositionX(float x);
    void addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped = false);
    /// Bricks, windows, a neon sign and ambience on every building area.
    void decorateHouses();

    std::shared_ptr<engine::Node> backgroundNode;
    std::shared_ptr<engine::Node> groundNode;
    std::shared_ptr<engine::Sprite> skyHolder;
    std::shared_ptr<engine::Sprite> horizonLayer;
    std::shared_ptr<engine::Sprite> middleMistLayer;
    std::shared_ptr<engine::Sprite> bgBuildingsLayer;
    std::shared_ptr<engine::Sprite> lanternLayer;
    std::shared_ptr<engine::Sprite> frontMistLayer;
    engine::Size screenSize;
    std::vector<std::shared_ptr<BuildingInfo>> roofSpans;
    std::vector<std::shared_ptr<BuildingInfo>> buildingAreas;
    std::vector<std::shared_ptr<GroundInfo>> groundLines;
    /// Added to the y of roof tiles, colour fills and ramp sprites.
    float groundSpriteOffsetY = 0.0f;
    float mistWrapWidth = 2230.0f;
    engine::Vec2 middleMistOrigin;
    float mistOffset = 0.0f;

protected:
    Catch_city() = default;
};
