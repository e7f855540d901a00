#pragma once
// The base of every loose physical item. Items never remove themselves: they set removeRequested and the
// scene's body pass destroys the body and asks the level for any explosion.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class GraphicItem : public QVBase<engine::Sprite> {
public:
    /// An item made from the sprite, its body at the position and angle with the two velocities;
    /// empty when it cannot be made (no sprite, degenerate size).
    static std::shared_ptr<GraphicItem> createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& picture,
                                                        const engine::Vec2& sizeFactors, const engine::Vec2& position,
                                                        float angle, const b2Vec2& velocity, float angularVelocity);
    ~GraphicItem() override;

    /// The item landed; sets removeRequested in the base.
    virtual void groundHit();
    /// A bounce: 1 vertical, 2 horizontal.
    virtual void bounce(int direction);
    /// Stops the item's own updates before it is removed.
    virtual void removedFromGame();

    /// Cleared to none when the hunt destroys the body.
    b2Body* body = nullptr;
    std::shared_ptr<engine::Sprite> picture;
    bool canBounce = false;
    bool keepsRotation = false;
    bool splashPending = false;
    b2Vec2 splashSpeed{0.0f, 0.0f};
    bool removeRequested = false;
    bool explodesOnRemoval = false;
    bool removesInstantly = false;
    bool removalAnimated = false;

protected:
    GraphicItem() = default;
};
