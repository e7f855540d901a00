#pragma once
// A breakable object that hides zombies; a harpoon breaks it and they come out.

#include "engine/render/Sprite.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class ZombieInfoForGameplay;

class BreakableSpawnObject : public QVBase<engine::Sprite> {
public:
    /// Nothing when already handled; otherwise destroys the body and fades the sprite out. After the step only.
    void breakObjectAndDestroyBody();

    bool isBroken = false;
    /// What broke it: 1 and 3 turn the freed zombies to the player, 2 to their enemy.
    int32_t breakCause = 0;
    bool isBreakHandled = false;
    SpawnPositionTypes spawnPositionType = SpawnPositionTypeSeasonal;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> hiddenZombies;
    /// The catch level's watch breaks it when the player is seen this near, or this near sideways (pixels).
    float playerNoticeDistance = 0.0f;
    float horizontalNoticeDistance = 0.0f;
    /// Set by the watch; the scene breaks the object after the step.
    bool hitRequested = false;
    b2Body* body = nullptr;

protected:
    BreakableSpawnObject() = default;
};
