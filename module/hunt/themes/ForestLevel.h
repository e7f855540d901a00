#pragma once
// The swamp and christmas levels' common build: the same background steps, ground blocks, walls, swamp
// pictures, element catalogue, decoration, branches and tutorial reactions, each theme with its own pictures
// and scenery items (`ForestLook`).

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/themes/LayoutCommands.h"

#include <memory>
#include <string>

class DecorationItemInfo;

/// What differs between the swamp and the christmas build.
struct ForestLook {
    /// Frame names begin with it: "swamp" or "christmas".
    const char* prefix;
    /// The far layer holds trees (swamp) or planets (christmas).
    bool planets;
    /// The end wall shows nothing when asked for a plain one.
    bool plainWalls;
    /// Scenery ids of the two ground branches and of the items of elements 7, 23, 27 and 30.
    int groundBranches[2];
    int stumpBranch;
    int trunkBranch;
    int hillBranch;
    int trailerAntenna;
};

class ForestLevel : public CatchLevel {
public:
    using CatchLevel::addGroundBlockWithId;
    using CatchLevel::addSwampToPosition;

    void createLevelBackground() override;
    void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition) override;
    void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped) override;
    void addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool plain) override;
    std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                int flag) override;
    void createDecorationObjects() override;
    void createRandomBranches() override;
    void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth) override;
    void updateDebugVariables() override;
    void levelTick(float dt) override;

    // --- the tutorial reactions of the first world; in other levels they find nothing to react to ---
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    void customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area,
                                  const std::shared_ptr<Actor>& actor) override;
    void tutorialCharacterHidden() override;
    void actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId) override;
    using Level::actorUsedEquipment;
    void zombieCaught(const std::shared_ptr<Actor>& actor) override;
    /// Area 8203, a bobbing arrow and a glowing bait picture at the position.
    void addPickableBaitsToPosition(const engine::Vec2& position);

    void addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped = false);
    /// Lets zombies jump out of the spawn points between 100 left and 450 right of where a house was left out.
    void houseRemovedFromPosition(const engine::Vec2& position);
    void addDecorationItemToPosition(const engine::Vec2& position, const std::string& frameName, bool flipped = false);
    /// One fitting decoration for the area, or empty when none fits.
    std::shared_ptr<engine::Sprite> randomDecorationItemWithAreaPosition(const engine::Vec2& position, float areaWidth);
    void addDetailItemWithItemId(int itemId, const engine::Vec2& position);
    void addBushToPosition(const engine::Vec2&) {}

    virtual const ForestLook& look() const = 0;

    std::shared_ptr<engine::Node> backgroundNode;
    std::shared_ptr<engine::Node> debugLayer;
    std::shared_ptr<engine::Sprite> skyLayer;
    std::shared_ptr<engine::Sprite> farLayer;
    std::shared_ptr<engine::Sprite> hillsLayer;
    std::shared_ptr<engine::Sprite> groundPatternLayer;
    std::shared_ptr<engine::Sprite> groundLayer;
    std::shared_ptr<engine::Sprite> grassLayer;
    std::shared_ptr<engine::Sprite> detailLayer;
    std::shared_ptr<engine::Sprite> fogLayer;
    std::shared_ptr<engine::Sprite> arrowLayer;
    float fogOffset = 0.0f;
    bool flatSky = false;

    std::shared_ptr<engine::Sprite> walkArrow;
    std::shared_ptr<engine::Sprite> huntArrow;
    std::shared_ptr<engine::Sprite> guideArrow;
    std::shared_ptr<engine::Sprite> baitArrow;
    std::shared_ptr<engine::Sprite> pickableBaitSprite;
    bool baitUsedOnce = false;
    std::shared_ptr<engine::Sprite> leftTargetArrow;
    std::shared_ptr<engine::Sprite> rightTargetArrow;
    bool targetReachedOnce = false;

protected:
    ForestLevel() = default;

    /// The frame name with the theme's prefix put in for "%s" and the number for "%d".
    std::string frame(const char* pattern, int number = 0) const;
    /// The test arrangement of three swamps and element 23, or the layout of the level number.
    void runForestLayout(const LayoutTable& layouts, int levelNumber);

private:
    void buildElement(int elementId, const engine::Vec2& position, bool flipped);
    void addFarRow(float x0, float width);
    /// The first player's controls, or those of the actor when it is a player.
    std::shared_ptr<Controls> controlsOf(const std::shared_ptr<Actor>& actor) const;
    void targetReached(const std::shared_ptr<Actor>& actor);
};

/// A decoration picture with the room it needs.
class DecorationItemInfo : public QVBase<engine::Node> {
public:
    static std::shared_ptr<DecorationItemInfo> createWithFrameName(const std::string& frameName, float width);
    bool initWithFrameName(const std::string& frameName, float width);

    float width = 0.0f;
    std::string frameName;

protected:
    DecorationItemInfo() = default;
};
