// Until the projectiles are built, every projectile is a small bullet body that flies, marks its hits
// and is spent like a harpoon: enough for the contact dispatch and the body pass to run on it.
#include "module/hunt/gear/Bullet.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

constexpr float kShaftHalfLength = 20.0f;
constexpr float kShaftHalfHeight = 2.0f;

} // namespace

std::shared_ptr<Bullet> Bullet::createWithWorld(b2World* world, EquipmentIds weapon, float speed,
                                                const engine::Vec2& position, float angle,
                                                const std::shared_ptr<Actor>& owner, bool water, float line)
{
    if (!world)
        return nullptr;
    auto bullet = qv_engine_allocator<Bullet>::allocWith([](Bullet& made) { return made.init(); });
    if (!bullet)
        return nullptr;
    bullet->weaponId = weapon;
    bullet->hasRope = isHarpoon(weapon);
    bullet->shooter = owner;
    bullet->levelHasWater = water;
    bullet->waterLine = line;
    bullet->fromTrap = weapon == EquipmentIdFlyingTeslaTrap;
    bullet->setPosition(position);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.position = Box2dHelper::toMeters(position);
    def.angle = angle;
    bullet->body = world->CreateBody(&def);
    b2PolygonShape shaft;
    shaft.SetAsBox(kShaftHalfLength * Box2dHelper::kMetresPerPixel, kShaftHalfHeight * Box2dHelper::kMetresPerPixel);
    b2FixtureDef fixture;
    fixture.shape = &shaft;
    fixture.density = 1.0f;
    fixture.filter.categoryBits = hunt_filters::kProjectile.category;
    fixture.filter.maskBits = hunt_filters::kProjectile.mask;
    bullet->body->CreateFixture(&fixture);
    Box2dHelper::setBodyNode(bullet->body, bullet.get());
    bullet->updateInitialSpeed(speed, angle);
    return bullet;
}

Bullet::~Bullet() = default;

bool Bullet::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    scheduleUpdate();
    return true;
}

void Bullet::update(float)
{
    if (lifeFrames < 1000.0f)
        lifeFrames += FPSManager::sharedManager()->FPSRatio();
}

bool Bullet::isHarpoon(int id)
{
    return id == EquipmentIdHarpoon1 || id == EquipmentIdHarpoon2 || id == EquipmentIdHarpoon3 ||
           id == EquipmentIdMysteriousHarpoonGun;
}

bool Bullet::isDart(int id)
{
    return id == EquipmentIdTranquilizerGun || id == EquipmentIdFreezerGun || id == EquipmentIdMysteriousTranquilizerGun;
}

void Bullet::bulletHit()
{
    hasHit = true;
    if (body)
        Box2dHelper::changeFixtureMaskBits(body->GetFixtureList(), 0x6E00);
}

void Bullet::bulletHitFirstObject()
{
    firstObjectHit = true;
}

void Bullet::bounceFromSurface()
{
    if (hasHit || !body)
        return;
    if (body->GetLinearVelocity().Length() * Box2dHelper::kPixelsPerMetre < 100.0f)
        bulletHit();
}

void Bullet::stuckGentlyToActor() {}
void Bullet::harpoonStuck() {}
void Bullet::harpoonUnstuck() {}

void Bullet::addElectrocuteTarget(const std::shared_ptr<engine::Node>& target)
{
    electrocuteTargets.push_back(target);
}

engine::Vec2 Bullet::lastElectrocuteTargetPosition() const
{
    for (auto it = electrocuteTargets.rbegin(); it != electrocuteTargets.rend(); ++it)
        if (auto target = it->lock())
            return target->getPosition();
    return getPosition();
}

void Bullet::electrocutingEnded()
{
    electrocuteTargets.clear();
    isElectrocuting = false;
}

void Bullet::blinkHomingLight(bool) {}
void Bullet::bulletAdvanceFrame() {}
void Bullet::transformBullet() {}
void Bullet::updateBulletWithChargeRatio(float) {}

void Bullet::updateInitialSpeed(float speed, float angle)
{
    if (body)
        body->SetLinearVelocity(b2Vec2(speed * std::cos(angle), speed * std::sin(angle)));
}

void Bullet::drawRopeFromPoint(const engine::Vec2&, const engine::Vec2&) {}
void Bullet::removeRope() { ropePieces.clear(); }
void Bullet::removeRopeWithScaleToPosition(const engine::Vec2&) { ropePieces.clear(); }
void Bullet::configureRopeContainer(const std::shared_ptr<engine::Sprite>&) {}

void Bullet::configureRopeWithTotalRopePieceCount(int count, float)
{
    ropePieces.clear();
    for (int i = 0; i <= count; ++i)
        ropePieces.push_back(RopeDrawData::create());
}
