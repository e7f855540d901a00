#pragma once
// A level object carried as body user data and moved with its body; breakable ones take damage.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class LevelObject : public QVBase<engine::Sprite> {
public:
    /// Damages a breakable object.
    void applyDamage(int amount, bool flag, const b2Vec2& offset, float factor, const b2Vec2& direction);

    b2Body* body = nullptr;
    /// 6 is not an obstacle.
    int32_t objectType = 0;
    /// Makes it obstacle kind 3 rather than 4.
    bool isLowObstacle = false;

protected:
    LevelObject() = default;
};
