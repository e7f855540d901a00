#pragma once
// The lagoon theme's level: a night harbour whose water line lies high above the sea bottom. The player walks
// docks and land runs above the water and dives to the floor; the shore's windows mirror in the water; water
// areas between the water borders splash and ripple; geysers breathe bubbles and bottom fish lurk below.

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/themes/BuildingWindow.h"

#include <memory>
#include <string>
#include <vector>

class DataNode;
class SoundEmitter;
class WaterArea;

/// One dock span, start left of end.
class DockInfo {
public:
    static std::shared_ptr<DockInfo> createWithStartPosition(const engine::Vec2& a, const engine::Vec2& b);
    bool initWithStartPosition(const engine::Vec2& a, const engine::Vec2& b);

    engine::Vec2 dockStart;
    engine::Vec2 dockEnd;
};

/// The stretch of the water surface one water area covers, with its spring surface where the level has one.
struct LagoonWater {
    float x = 0.0f;
    float width = 0.0f;
    /// Set up once the camera is known.
    bool live = false;
    /// The pushes of the splashes that reached this stretch: x and speed.
    std::vector<engine::Vec2> pushes;
    std::shared_ptr<WaterArea> surface;
};

enum BgItemTypes : int { BgItemTypeSign = 7 };

/// One window of a house on the far shore and its reflection in the water.
class BgBuildingWindow : public SwitchingWindow {
public:
    static std::shared_ptr<BgBuildingWindow> createWithWindowType(int windowType, engine::Node* reflectionHolder,
                                                                  const engine::Vec2& reflectionPosition, bool mirrored);
    bool initWithWindowType(int windowType, engine::Node* reflectionHolder, const engine::Vec2& reflectionPosition,
                            bool mirrored);

    std::string blurFrameName;
    std::shared_ptr<engine::Sprite> reflectionSprite;

protected:
    BgBuildingWindow() = default;
    /// The reflection shows only while the window is lit.
    void lightChanged() override;
};

/// A house of the far shore (types 1 to 5) or the sign (any other type).
class BgItem : public QVBase<engine::Sprite> {
public:
    static float itemWidthWithType(int itemType);
    static std::shared_ptr<BgItem> createWithItemType(int itemType, engine::Node* reflectionHolder,
                                                      const engine::Vec2& position);
    bool initWithItemType(int itemType, engine::Node* reflectionHolder, const engine::Vec2& position);

    int itemType = 0;
    std::vector<std::shared_ptr<BgBuildingWindow>> windows;

protected:
    BgItem() = default;
};

class Catch_lagoon : public CatchLevel {
public:
    using CatchLevel::addSwampToPosition;

    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    bool init() override;
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    /// The catch level's, then a ship-avoid band over the water and the ship's gap stretches.
    void addLevelObjectsAndShipToLevel() override;
    void gamePaused() override;
    void gameResumed() override;
    void updateDebugVariables() override {}
    void levelTick(float dt) override;
    void createDecorationObjects() override;
    void createRandomBranches() override;
    void createRandomBottomFish() override;
    std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                int noJump) override;
    void addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool plain) override;
    void createLevelBackground() override;
    void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition) override;
    void makeWaterSplashToPosition(WaterSplashTypes kind, const engine::Vec2& position, const b2Vec2& velocity,
                                   bool silent) override;
    void registerCamera(const std::shared_ptr<CameraHelper>& camera) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position) { addGroundBlockWithId(blockId, position, false); }
    void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth) override;
    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    /// Builds from a layout document: an array of placement commands; anything else is ignored.
    void createLevelObjectsWithJsonData(json11::Json& data) override;

    void addFlatGroundToPosition(const engine::Vec2& position, float width);
    void addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped = false);
    /// A jellyfish area and a shark area over the same span.
    void addHazardArea(const engine::Rect& rect);
    void addCliffToPosition(const engine::Vec2&, bool) {}
    void addDecorationItemToPosition(const engine::Vec2& position, const std::string& frameName, bool flipped = false);
    std::shared_ptr<engine::Sprite> randomDecorationItemWithAreaPosition(const engine::Vec2& position, float areaWidth);
    /// Records a dock span from the rectangle's origin across its width; one in four is dropped.
    void addDockArea(const engine::Rect& rect);
    bool hasDockInPositionX(float x) const;
    void addDocksToLevel();
    void addWaterAreasToLevel();
    void addWaterToPositionX(float x, float width);
    void addBubbleEmitterToPosition(const engine::Vec2& position);
    void waterCircleAnimation(const std::shared_ptr<engine::Sprite>& ring, const b2Vec2& velocity, float scale,
                              float minX, float maxX);

    std::shared_ptr<SoundEmitter> underwaterAmbience;
    std::shared_ptr<SoundEmitter> surfaceAmbience;
    float ambienceOffset = 25.0f;
    std::vector<std::shared_ptr<LagoonWater>> waterAreas;
    std::vector<std::shared_ptr<DataNode>> waterBorders;
    std::vector<std::shared_ptr<DataNode>> bubbleEmitters;
    std::shared_ptr<engine::Node> backgroundNode;
    std::shared_ptr<engine::Node> groundNode;
    std::shared_ptr<engine::Sprite> skyLayer;
    std::shared_ptr<engine::Sprite> moonLayer;
    std::shared_ptr<engine::Sprite> surfaceGradient;
    std::shared_ptr<engine::Sprite> horizonFrontLayer;
    std::shared_ptr<engine::Sprite> horizonBackLayer;
    std::shared_ptr<engine::Sprite> reflectionLayer;
    std::shared_ptr<engine::Sprite> mistLayer;
    std::shared_ptr<engine::Sprite> underwaterLayer;
    engine::Size screenSize;
    /// Added to the y of edge strips and block pictures.
    float edgeLift = 5.0f;
    float mistOffset = 0.0f;
    std::vector<std::shared_ptr<DockInfo>> docks;

protected:
    Catch_lagoon() = default;
};
