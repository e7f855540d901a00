/*
 * Builds a thrown weapon as a physics item, gives it looks and body values by kind, and runs down
 * the fuse of the explosive kinds. GraphicItem makes the body and graphic first; the kind then
 * picks mass, bounce, cord, spark and countdown. update counts mines down in seconds, while
 * burnFuse holds dynamite against the inherited ageFrames, so the one fuse field carries two
 * units. Either way the end is just a removeRequested flag, and the countdown label has to be
 * dropped in the same step.
 */
#include "module/hunt/gear/ThrownZombieWeapon.h"

#include "engine/render/Label.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <cmath>

namespace {

bool hasCord(ThrownWeaponTypes type) { return type == ThrownWeaponDynamite || type == ThrownWeaponMine; }

void makeHeavy(b2Body* body, float restitution, float mass)
{
    Box2dHelper::changeBodyRestitution(body, restitution);
    Box2dHelper::changeBodyMass(body, mass);
}

// For the fused kinds: a quarter of the mass of the others (0.5 against 2.0), and spin that dies
// down.
void makeLightAndDamped(b2Body* body)
{
    Box2dHelper::changeBodyRestitution(body, 0.5f);
    body->SetAngularDamping(0.6f);
    Box2dHelper::changeBodyMass(body, 0.5f);
}

} // namespace

std::shared_ptr<ThrownZombieWeapon> ThrownZombieWeapon::createWithWorld(b2World* world, ThrownWeaponTypes type,
                                                                        const std::shared_ptr<engine::Sprite>& weaponSprite,
                                                                        const engine::Vec2& position, float angle,
                                                                        const b2Vec2& linearVelocity,
                                                                        float angularVelocity)
{
    return qv_engine_allocator<ThrownZombieWeapon>::allocWith([&](ThrownZombieWeapon& made) {
        return made.initWithWorld(world, type, weaponSprite, position, angle, linearVelocity, angularVelocity);
    });
}

bool ThrownZombieWeapon::initWithWorld(b2World* physicsWorld, ThrownWeaponTypes type,
                                       const std::shared_ptr<engine::Sprite>& weaponSprite,
                                       const engine::Vec2& position, float angle, const b2Vec2& linearVelocity,
                                       float angularVelocity)
{
    // Checked before the base makes a body, because a NaN or infinity handed to Box2D would spread
    // through the simulation.
    if (!gear_effects::finite(position) || !linearVelocity.IsValid() || !std::isfinite(angle) ||
        !std::isfinite(angularVelocity)) {
        qv::log("ThrownZombieWeapon: a throw that is not a number is dropped");
        return false;
    }
    const bool round = type == ThrownWeaponDynamiteVariant;
    if (!GraphicItem::initWithWorld(physicsWorld, weaponSprite, {1.0f, 1.0f}, position, angle, linearVelocity,
                                    angularVelocity, 0.4f, 1, round, false, false, 0.0f))
        return false;
    // Until here weaponType holds its default, the hammer, so isExplosive answers no while the
    // base sets the item up.
    weaponType = type;
    const engine::Size size = graphic->getContentSize();
    cordTopY = size.height * 0.5f + 12.0f;
    if (hasCord(type)) {
        explodesOnRemoval = true;
        // The mine's 15 are seconds, taken down by dt; the dynamite's 120 are frame units, two
        // seconds at 60 a second.
        fuse = type == ThrownWeaponMine ? 15.0f : 120.0f;
        cordSprite = hunt_sprites::spriteOrEmpty("zombie_weapon_2_cord.png");
        if (cordSprite) {
            cordSprite->setAnchorPoint({0.5f, 0.0f});
            cordSprite->setPosition(size.width * 0.5f, cordTopY);
            // Order -1 draws the cord behind the graphic. The spark hangs on the cord, so it sinks
            // along when burnFuse lowers it.
            graphic->addChild(cordSprite.get(), -1);
            sparkSprite = hunt_sprites::spriteOrEmpty("zombie_weapon_2_spark_1.png");
            if (sparkSprite) {
                sparkSprite->setPosition(cordSprite->getContentSize().width * 0.5f, 13.0f);
                cordSprite->addChild(sparkSprite.get());
                gear_effects::loopFrames(*sparkSprite, "zombie_weapon_2_spark_", 1, 4, 0.06f);
            }
        }
        makeLightAndDamped(body);
        smokeTimer = 10.0f;
    } else if (type == ThrownWeaponDynamiteVariant) {
        explodesOnRemoval = true;
        fuse = 240.0f;
        makeLightAndDamped(body);
    } else if (type == ThrownWeaponMineSecond) {
        explodesOnRemoval = true;
        fuse = 15.0f;
        makeLightAndDamped(body);
    } else {
        makeHeavy(body, type == ThrownWeaponSilverware ? 0.4f : 0.2f, 2.0f);
    }
    if (hasCord(type) || type == ThrownWeaponDynamiteVariant) {
        countdownLabel = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", "", engine::TextHAlignment::LEFT));
        if (countdownLabel) {
            countdownLabel->setScale(0.9f);
            // The label is a child of the shared front layer, not of this item, so it does not go
            // away with the item.
            FrontGraphicsHolder::sharedHolder()->addChild(countdownLabel.get(), 2);
        }
    }
    Box2dHelper::changeBodyFilterBits(body, 0x2000, 0x2603);
    return true;
}

// The same kinds get explodesOnRemoval in initWithWorld. A new explosive kind must be added in
// both places and in update, or it would go on its first rest or not burn down.
bool ThrownZombieWeapon::isExplosive() const
{
    return weaponType == ThrownWeaponDynamite || weaponType == ThrownWeaponMine ||
           weaponType == ThrownWeaponDynamiteVariant || weaponType == ThrownWeaponMineSecond;
}

void ThrownZombieWeapon::groundHit()
{
    if (!isExplosive())
        GraphicItem::groundHit();
}

void ThrownZombieWeapon::dropCountdownLabel()
{
    if (!countdownLabel)
        return;
    countdownLabel->removeFromParent();
    // With the pointer empty, a second call returns at once, so both ways of ending the fuse may
    // call this.
    countdownLabel.reset();
}

void ThrownZombieWeapon::explosion()
{
    removeRequested = true;
    dropCountdownLabel();
}

void ThrownZombieWeapon::update(float dt)
{
    GraphicItem::update(dt);
    if (weaponType == ThrownWeaponMine || weaponType == ThrownWeaponMineSecond) {
        fuse -= dt;
        // Once removal is asked for, the fuse runs on below 0 without calling explosion again.
        if (fuse < 0.0f && !removeRequested)
            explosion();
        return;
    }
    if (weaponType == ThrownWeaponDynamite || weaponType == ThrownWeaponDynamiteVariant)
        burnFuse();
}

void ThrownZombieWeapon::burnFuse()
{
    if (removeRequested)
        return;
    if (weaponType == ThrownWeaponDynamite && cordSprite) {
        // A fuse of no length has burnt down already.
        const float burnt = fuse > 0.0f ? ageFrames / fuse : 1.0f;
        // With fuse 120 and ageFrames 60, burnt is 0.5 and the cord sits 5.5 px below cordTopY; at
        // the end it is 11 px down.
        cordSprite->setPositionY(cordTopY - 11.0f * burnt);
    }
    if (countdownLabel) {
        // Rounded up to whole seconds: with fuse 240, age 0 shows 4, and age 130 gives 110 / 60 =
        // 1.83 and shows 2.
        countdownLabel->setString(std::to_string(static_cast<int>(std::ceil((fuse - ageFrames) / 60.0f))));
        countdownLabel->setPosition(getPositionX(), getPositionY() + 40.0f);
    }
    // The age must pass the fuse; being equal is not enough. Returning here also skips the last
    // smoke step.
    if (fuse < ageFrames) {
        removeRequested = true;
        dropCountdownLabel();
        return;
    }
    if (weaponType == ThrownWeaponDynamite)
        gear_effects::smokeStep(smokeTimer, lastSmokePosition, *this, sparkSprite.get());
}
