#pragma once
// The beach theme's level: sky, sea, islands, palms and front items; flat ground runs, ground blocks and cliff
// pits; the beach's elements and layouts.

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/themes/SlopeGround.h"

#include <cstdint>
#include <vector>

class Catch_beach : public CatchLevel {
public:
    using CatchLevel::addSwampToPosition;

    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    /// The catch level's, then the six element lists.
    bool init() override;
    void createLevelBackground() override;
    void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition) override;
    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position) { addGroundBlockWithId(blockId, position, false); }
    void addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool plain) override;
    std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                int variation) override;
    void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth) override;
    /// Area 7666 lets a zombie throw again.
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    void updateDebugVariables() override { theme::placeDebugLayer(debugLayer); }
    void levelTick(float dt) override { CatchLevel::levelTick(dt); }

    void addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped = false);
    /// A flat ground run whose top-left corner is the position.
    void addFlatGroundToPosition(const engine::Vec2& position, float width);
    /// A cliff edge whose top is the position; with ground on its left the pit lies to the right.
    void addCliffToPosition(const engine::Vec2& position, bool groundOnLeft);
    std::shared_ptr<engine::Sprite> createSandDetailSprite();
    /// One castaway ship crossing the horizon at 30 points a second.
    void createCastAway();

    std::vector<int32_t> smallElementIds;
    std::vector<int32_t> mediumElementIds;
    std::vector<int32_t> largeElementIds;
    std::vector<int32_t> landmarkElementIds;
    std::vector<int32_t> largeElementIdsNoHouses;
    std::vector<int32_t> landmarkElementIdsNoHouses;
    std::shared_ptr<engine::Node> backgroundNode;
    /// No builder makes it; a debug screen may.
    std::shared_ptr<engine::Node> debugLayer;
    std::shared_ptr<engine::Node> groundNode;
    std::shared_ptr<engine::Sprite> frontLayer;
    std::shared_ptr<engine::Sprite> farLayer;
    std::shared_ptr<engine::Sprite> horizonLayer;
    std::shared_ptr<engine::Sprite> cloudLayer;
    float cloudOffset = 0.0f;

protected:
    Catch_beach() = default;

private:
    theme::SlopeLayers slopeLayers();
};
