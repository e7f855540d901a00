// Until the player's rig, steering and gun are built, the player walks with the controls' input and fires a
// harpoon when the controls ask for a shot: enough for the hunt's frame, contacts and body pass to run.
#include "module/hunt/actors/Player.h"

#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <cmath>

namespace {

constexpr float kLeastHarpoonSpeed = 30.0f;


MiddleGraphicsHolder* middleLayerOf(engine::Node* node)
{
    for (engine::Node* parent = node->getParent(); parent; parent = parent->getParent())
        if (auto* middle = dynamic_cast<MiddleGraphicsHolder*>(parent))
            return middle;
    return nullptr;
}

} // namespace

std::shared_ptr<Player> Player::createWithWorld(b2World* world, const engine::Vec2& position, int kind,
                                                ActorTemplates templateId, ActorSubTypes subType)
{
    auto player = qv_engine_allocator<Player>::alloc();
    if (!player->initWithWorld(world, position, kind, templateId, subType, 0.0f))
        return nullptr;
    return player;
}

bool Player::init()
{
    if (!Humanoid::init())
        return false;
    // The player's health until its status rules exist.
    maxArmorPoints = 3;
    armorPoints = 3;
    return true;
}

void Player::update(float dt)
{
    Humanoid::update(dt);
    playerTick(dt);
}

void Player::updatePlayerBeforeSolve(float, bool, bool, const std::shared_ptr<Player>&)
{
    const auto input = getControls();
    if (!input || !mainBody || isDead)
        return;
    const float move = isStunned ? 0.0f : input->moveRatio();
    mainBody->SetLinearVelocity(b2Vec2(move * maxSpeed, mainBody->GetLinearVelocity().y));
    if (move != 0.0f)
        updateMovingDirectionInstantlyToRight(move > 0.0f);
}

void Player::playerTick(float)
{
    const auto input = getControls();
    if (!input || !input->shootInput || !mainBody)
        return;
    input->shootInput = false;
    MiddleGraphicsHolder* middle = middleLayerOf(this);
    if (!middle)
        return;
    const float angle = input->getGunAngle() * Box2dHelper::kRadiansPerDegree;
    const engine::Vec2 start{getPositionX() + 30.0f * std::cos(angle), getPositionY() + 40.0f + 30.0f * std::sin(angle)};
    auto bullet = middle->shootBulletType(EquipmentIdHarpoon1, kLeastHarpoonSpeed, start, angle,
                                          std::static_pointer_cast<Actor>(shared_from_this()), world, levelHasWater,
                                          waterSurfaceY);
    if (bullet)
        hunt_trace::note("shot", QVUtils::sprintf("harpoon from (%.1f, %.1f) at %.1f degrees", start.x, start.y,
                                                  input->getGunAngle()));
}

void Player::associateControls(const std::shared_ptr<Controls>& playerControls)
{
    controls = playerControls;
}

void Player::addWeaponWithId(EquipmentIds, int) {}
void Player::updateJetpackWithJetpackInfo(const std::shared_ptr<JetpackInfo>&) {}
void Player::linkHealthBar(const std::shared_ptr<HealthBar>& bar) { healthBar = bar; }
void Player::zombieConfusedOver() {}
void Player::setpoisons() {}
void Player::setpoisons_2() {}
void Player::hitByLighting() {}
void Player::hitBySoundWave() {}
void Player::touchedCliffBottomArea() {}
void Player::PlayerShowly() {}
