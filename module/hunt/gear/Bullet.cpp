// Until the projectiles are built, every projectile is a small bullet body that flies, marks its hits
// and is spent like a harpoon: enough for the contact dispatch and the body pass to run on it.
#include "module/hunt/gear/Bullet.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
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
    if (ropeDrawRequested)
        drawRope();
    else if (ropeContainer)
        ropeContainer->setVisible(false);
}

void Bullet::drawRope()
{
    ropeDrawRequested = false;
    if (!ropeContainer || ropePieces.empty())
        return;
    ropeContainer->setVisible(true);
    int last = -1;
    for (std::size_t i = 0; i + 1 < ropePieces.size(); ++i) {
        const bool hasBody = ropePieces[i]->body != nullptr;
        ropePieces[i]->setVisible(hasBody);
        if (hasBody)
            last = static_cast<int>(i);
    }
    if (last < 0)
        return;
    const int n = last;
    bool slowDown = false;
    if (hasHit && !ropeSlowed) {
        ropeSlowed = true;
        slowDown = weaponId == EquipmentIdMysteriousHarpoonGun;
    }
    auto pixels = [](const b2Body* body) { return Box2dHelper::toPixels(body->GetPosition()); };
    for (int j = -1; j <= n - 1; ++j) {
        engine::Vec2 p0;
        engine::Vec2 p1;
        engine::Vec2 q;
        b2Body* first = j < 0 ? ropePieces[0]->body : ropePieces[static_cast<std::size_t>(j)]->body;
        if (j == -1) {
            p0 = ropeStart;
            p1 = pixels(first);
            q = (p0 + p1) * 0.5f;
        } else if (j == n - 1) {
            p0 = pixels(first);
            p1 = ropeEnd;
            const float theta = first->GetAngle();
            q = p0 - engine::Vec2{std::cos(theta), std::sin(theta)} * ropePieceLength;
        } else {
            p0 = pixels(first);
            p1 = pixels(ropePieces[static_cast<std::size_t>(j + 1)]->body);
            const float theta = first->GetAngle();
            q = p0 - engine::Vec2{std::cos(theta), std::sin(theta)} * (p1.distance(p0) / 2.0f);
        }
        if (levelHasWater)
            updateWaterStatusForRopeBody(first);
        if (slowDown && j < n - 1) {
            b2Body* next = ropePieces[static_cast<std::size_t>(j + 1)]->body;
            const float f = 0.5f + 0.5f * static_cast<float>(j + 1) / static_cast<float>(std::max(n, 1));
            next->SetLinearVelocity(f * next->GetLinearVelocity());
            next->SetAngularVelocity(f * next->GetAngularVelocity());
        }
        const auto& segment = ropePieces[static_cast<std::size_t>(j + 1)];
        const auto& pieces = segment->subPieces;
        const int s = static_cast<int>(pieces.size());
        engine::Vec2 from = p0;
        for (int k = 0; k < s; ++k) {
            const float t = static_cast<float>(k + 1) / static_cast<float>(s);
            const engine::Vec2 to = k == s - 1 ? p1 : p0 * ((1 - t) * (1 - t)) + q * (2 * t * (1 - t)) + p1 * (t * t);
            const engine::Vec2 step = to - from;
            pieces[static_cast<std::size_t>(k)]->setPosition(from);
            pieces[static_cast<std::size_t>(k)]->setScaleX(step.length());
            pieces[static_cast<std::size_t>(k)]->setRotation(-std::atan2(step.y, step.x) * Box2dHelper::kDegreesPerRadian);
            from = to;
        }
    }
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

void Bullet::drawRopeFromPoint(const engine::Vec2& from, const engine::Vec2& to)
{
    ropeStart = from;
    ropeEnd = to;
    ropeDrawRequested = true;
}

void Bullet::removeRope()
{
    ropePieces.clear();
    if (ropeContainer)
        ropeContainer->removeFromParent();
    ropeContainer.reset();
}

void Bullet::removeRopeWithScaleToPosition(const engine::Vec2& point)
{
    if (ropeContainer) {
        for (engine::Node* child : ropeContainer->getChildren())
            child->setPosition(child->getPosition() - point);
        ropeContainer->setPosition(point);
        ropeContainer->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.0f)), engine::RemoveSelf::create()));
    }
    ropePieces.clear();
    ropeContainer.reset();
}

void Bullet::configureRopeContainer(const std::shared_ptr<engine::Sprite>& parent)
{
    ropeContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (!ropeContainer)
        ropeContainer = qv_adopt(engine::Sprite::create());
    ropeContainer->setAnchorPoint({0.0f, 0.0f});
    ropeContainer->setVisible(false);
    if (parent)
        parent->addChild(ropeContainer.get());
}

void Bullet::configureRopeWithTotalRopePieceCount(int count, float pieceLength)
{
    for (const auto& piece : ropePieces)
        piece->removeFromParent();
    ropePieces.clear();
    ropePieceLength = pieceLength;
    ropePieceCount = count;
    for (int i = 0; i <= std::max(count, 0); ++i) {
        auto segment = RopeDrawData::createWithRopePosition({0.0f, 0.0f}, pieceLength, ropeSubPieceCount);
        if (!segment)
            continue;
        if (ropeContainer)
            ropeContainer->addChild(segment.get());
        segment->setVisible(i < count);
        ropePieces.push_back(segment);
    }
}

void Bullet::updateWaterStatusForRopeBody(b2Body* ropeBody)
{
    if (!levelHasWater || !ropeBody)
        return;
    const bool below = ropeBody->GetPosition().y * Box2dHelper::kPixelsPerMetre < waterLine;
    ropeBody->SetLinearDamping(below ? (mysteriousLevel ? 5.0f : 2.0f) : 0.0f);
}

void Bullet::makeBulletIneffective()
{
    if (body && body->GetFixtureList())
        Box2dHelper::changeFixtureMaskBits(body->GetFixtureList(), 0x6E00);
}

void Bullet::unstuckFromActor()
{
    stuckGently = false;
    if (gentleStickJoint && body)
        body->GetWorld()->DestroyJoint(gentleStickJoint);
    gentleStickJoint = nullptr;
}
