#pragma once
// A static object on the ground with zombies hidden inside (sand castle, snowman, crate, pumpkin, coffin,
// bucket): it wobbles while it holds zombies and breaks when a harpoon hits it, the player comes into its view
// or a bait lies near; the scene then lets the zombies out.

#include "engine/render/Sprite.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class ZombieInfoForGameplay;

class BreakableSpawnObject : public QVBase<engine::Sprite> {
public:
    /// Empty when the sprite cannot be made; a kind outside the table looks like a sand castle and has no outline.
    static std::shared_ptr<BreakableSpawnObject> createWithWorld(b2World* world, SpawnPositionTypes type,
                                                                 const engine::Vec2& position, bool mirrored,
                                                                 float angle);
    /// An object without world or kind.
    static std::shared_ptr<BreakableSpawnObject> create();
    ~BreakableSpawnObject() override;
    bool init() override { return true; }
    bool initWithWorld(b2World* world, SpawnPositionTypes type, const engine::Vec2& position, bool mirrored, float angle);
    b2Body* createBodyToPosition(const engine::Vec2& position, bool isStatic);
    /// Mirrors, turns (about the outline's foot) and shifts the metre vertices in place, then adds the fixture.
    void createItemFixtureWithVerts(b2Vec2* vertices, int count, const engine::Vec2& offset, bool mirrored, float angle);
    /// The first zombie starts the wobble.
    void addZombieInsideWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie);
    void skewTween();
    /// Nothing when already broken; otherwise destroys the body and shows the broken picture. After the step only.
    void breakObjectAndDestroyBody();

    std::shared_ptr<engine::Sprite> intactSprite;
    std::shared_ptr<engine::Sprite> brokenSprite;
    /// On the front UI layer below the object.
    std::shared_ptr<engine::Sprite> zombieIconHolder;
    std::shared_ptr<engine::Sprite> zombieIcon;
    bool broken = false;
    /// Set by a harpoon's contact or the catch level's watch; the scene breaks the object after the step.
    bool hitRequested = false;
    SpawnPositionTypes spawnPositionType = SpawnPositionTypeSeasonal;
    /// 1 the player was seen, 2 a bait came near, 3 a harpoon hit it.
    int32_t breakCause = 0;
    /// Pixels: the player is noticed this near, or this near sideways.
    float playerNoticeDistance = 300.0f;
    float horizontalNoticeDistance = 250.0f;
    /// Owned by the world; null once broken.
    b2Body* body = nullptr;
    b2World* world = nullptr;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> zombiesInside;

protected:
    BreakableSpawnObject() = default;
};
