#pragma once
// A weapon a zombie threw: hammer, snowball, silverware, mine or dynamite. Explosive kinds carry a fuse and
// explode where the scene removes them; the others go on their first rest or with age.

#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/zombie/ThrownWeaponTypes.h"

#include <memory>

namespace engine {
class Label;
}

class ThrownZombieWeapon : public GraphicItem {
public:
    /// Empty when the sprite makes no body or the velocity or spin is not a number.
    static std::shared_ptr<ThrownZombieWeapon> createWithWorld(b2World* world, ThrownWeaponTypes type,
                                                               const std::shared_ptr<engine::Sprite>& weaponSprite,
                                                               const engine::Vec2& position, float angle,
                                                               const b2Vec2& linearVelocity, float angularVelocity);
    bool initWithWorld(b2World* world, ThrownWeaponTypes type, const std::shared_ptr<engine::Sprite>& weaponSprite,
                       const engine::Vec2& position, float angle, const b2Vec2& linearVelocity,
                       float angularVelocity);
    void update(float dt) override;
    /// Explosive kinds wait for their fuse; the others go.
    void groundHit() override;
    /// Asks for removal (and so the blast) and takes the countdown away.
    void explosion();

    /// The cord's top, graphic height / 2 + 12 px.
    float cordTopY = 0.0f;
    std::shared_ptr<engine::Sprite> cordSprite;
    std::shared_ptr<engine::Sprite> sparkSprite;
    engine::Vec2 lastSmokePosition;
    /// Seconds left, in the front layer above the item.
    std::shared_ptr<engine::Label> countdownLabel;
    /// Frame units to the next smoke puff.
    float smokeTimer = 0.0f;
    bool hasHitPlayer = false;
    ThrownWeaponTypes weaponType = ThrownWeaponHammer;
    /// Dynamite: the age in frame units at which it goes off. Mines: seconds left.
    float fuse = 0.0f;

protected:
    ThrownZombieWeapon() = default;

private:
    bool isExplosive() const;
    void dropCountdownLabel();
    void burnFuse();
};
