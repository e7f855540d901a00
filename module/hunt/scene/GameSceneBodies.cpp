// The after-step body pass: every structural change of a frame happens here, after the world's step. Bodies
// and joints are destroyed only through destroyBody and destroyJoint, which clear every pointer to them.
#include "module/hunt/scene/GameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/HumanoidWithGuns.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/DetailObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/scene/QueryCallbackForNet.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/CachedCast.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

/// Pixels past the border edges at which a shot counts as gone from the world.
constexpr float kLostBulletSlack = 64.0f;

/// Position = body position in pixels, rotation = the body's angle in clockwise degrees.
void bodySync(engine::Node& node, const b2Body& body)
{
    // Box2D angles grow counter-clockwise in radians while node rotation grows clockwise in
    // degrees, hence the minus sign: a body at pi/2 gives a node rotation of about -90.
    node.setPosition(Box2dHelper::toPixels(body.GetPosition()));
    node.setRotation(-body.GetAngle() * Box2dHelper::kDegreesPerRadian);
}

/// Scales the node out and removes it from its parent.
void scaleOutRemoval(engine::Node& node, bool eased)
{
    // The node stays in its parent for the 0.1 seconds of shrinking, and RemoveSelf runs only once
    // the scale has reached zero. Its body can therefore be destroyed straight away while the
    // picture is still fading.
    engine::ActionInterval* shrink = engine::ScaleTo::create(0.1f, 0.0f);
    if (eased)
        shrink = engine::EaseSineIn::create(shrink);
    node.runAction(engine::Sequence::create(shrink, engine::RemoveSelf::create()));
}

// Turns the raw pointer found through a body into an owning one. Handlers keep it in a local
// variable so that the object is still there after they have destroyed its body or taken it out of
// a list.
template <typename T>
std::shared_ptr<T> held(T* object)
{
    return qv_adopt(object);
}

/// Turns the body to its direction of travel.
void faceTravel(b2Body& body)
{
    // A shot at rest has no direction, and atan2(0, 0) would snap it to angle zero, so a zero
    // velocity leaves the last angle in place. The position is passed back unchanged, so only the
    // rotation moves.
    const b2Vec2 velocity = body.GetLinearVelocity();
    if (velocity.LengthSquared() > 0.0f)
        body.SetTransform(body.GetPosition(), std::atan2(velocity.y, velocity.x));
}

} // namespace

// Walks the world's body list once and hands each body to the handler for its node's kind; dt
// matters only to bullets. Box2D puts new bodies at the head of the list, so a body created by a
// handler is first met in the next pass. A body without a node is skipped.
void GameScene::bodyPass(float dt)
{
    b2Body* body = world->GetBodyList();
    while (body) {
        // Handling may destroy the current body and others (an actor's parts, a net's chain): take the next one
        // first, and bodyGoing moves it on when that one goes too.
        bodyPassNext = body->GetNext();
        engine::Node* node = Box2dHelper::nodeFromBody(body);
        if (!node) {
            body = bodyPassNext;
            continue;
        }
        // The ten kinds are unrelated classes, so no node is two of them: the most frequent are tested first.
        if (qv::cachedCast<ActorBodyPart>(node)) {
            handleBodyPart(body);
        } else if (qv::cachedCast<Bullet>(node)) {
            handleBullet(body, dt);
        } else if (auto* object = qv::cachedCast<LevelObject>(node)) {
            bodySync(*object, *body);
        } else if (auto* scenery = qv::cachedCast<SceneryItem>(node)) {
            // Position and rotation are switched separately here: a scenery item may take its
            // angle from the body without following its position, and a two-part item never takes
            // the angle.
            if (scenery->followsBody)
                scenery->setPosition(Box2dHelper::toPixels(body->GetPosition()));
            if (!scenery->twoPart)
                scenery->setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
        } else if (auto* ship = qv::cachedCast<CageShip>(node)) {
            bodySync(*ship, *body);
        } else if (qv::cachedCast<Trap>(node)) {
            handleTrap(body);
        } else if (qv::cachedCast<GraphicItem>(node)) {
            handleGraphicItem(body);
        } else if (auto* net = qv::cachedCast<CapturingNet>(node)) {
            // A finished net turns into a pickable one. Place and speed are read from the centre
            // body first, because removeBodies then takes the bodies away; the hold keeps the net
            // valid until its scale-out has been started.
            if (net->isFinished && net->centreBody) {
                level->addPickableNetWithInfo(PickableItemsInfo::createWithPickableNet(),
                                              Box2dHelper::toPixels(net->centreBody->GetPosition()),
                                              net->centreBody->GetLinearVelocity());
                auto keep = held(net);
                net->removeBodies();
                scaleOutRemoval(*net, true);
            }
        } else if (auto* detail = qv::cachedCast<DetailObject>(node)) {
            bodySync(*detail, *body);
        } else if (qv::cachedCast<BreakableSpawnObject>(node)) {
            handleBreakableSpawnObject(body);
        }
        // The member is read again here rather than a local copy, since the handler may have moved
        // it on through bodyGoing.
        body = bodyPassNext;
    }
    // Outside a pass the cursor is null, so bodyGoing matches nothing when bodies are destroyed at
    // other times.
    bodyPassNext = nullptr;
}

// Keeps the pass from stepping onto a destroyed body. With bodies A, B, C in the list, handling A
// while B is destroyed moves the cursor from B to C. It must be called before the body leaves the
// world, because it reads the body's own next link. Repeated calls for one body do nothing more,
// as the cursor no longer points at it.
void GameScene::bodyGoing(b2Body* body)
{
    if (body && body == bodyPassNext)
        bodyPassNext = body->GetNext();
}

// Acts on three flags that the trap carries into the pass: a splash, a trigger and a smash. Each
// is cleared when it is handled, so one event is acted on once even though the trap is visited
// every frame.
void GameScene::handleTrap(b2Body* body)
{
    auto trap = held(qv::cachedCast<Trap>(Box2dHelper::nodeFromBody(body)));
    if (trap->waterSplash) {
        level->makeWaterSplashToPosition(WaterSplashTypeTrap, trap->getPosition(), trap->waterVelocity, false);
        trap->waterSplash = false;
    }
    if (trap->triggered) {
        trap->triggered = false;
        level->trapTriggered(trap);
        // A flying trap set off without a catch (an animal in its way) stays armed in the level and keeps its body.
        const bool flying = trap->equipmentId == EquipmentIdFlyingIceTrap || trap->equipmentId == EquipmentIdFlyingTeslaTrap;
        // The catch is looked at only after trapTriggered has run. A tesla trap then releases a
        // shot at the first caught actor's position, and for both flying kinds the trap's body is
        // removed, so the body parameter must not be used below this point.
        if (flying && trap->holdsCatch) {
            if (trap->equipmentId == EquipmentIdFlyingTeslaTrap && !trap->caughtActors.empty() && trap->caughtActors.front()) {
                auto ball = Bullet::createWithWorld(world, EquipmentIdFlyingTeslaTrap, 0.0f,
                                                    trap->caughtActors.front()->getPosition(), 0.0f, player, false, 0.0f);
                if (ball)
                    middleGraphics->addBatchNodeItem(ball, 6);
            }
            trap->removeTrapBody();
        }
    }
    if (trap->smashed) {
        trap->smashed = false;
        level->breakTrap(trap);
    }
}

// Moves an item with its body and, when asked, splashes, explodes and removes it. The caller has
// already matched the node's kind, so the cast is not tested for null.
void GameScene::handleGraphicItem(b2Body* body)
{
    auto* found = qv::cachedCast<GraphicItem>(Box2dHelper::nodeFromBody(body));
    const auto* balloon = qv::cachedCast<ZombieBalloon>(found);
    const bool pops = balloon && balloon->harpooned && balloon->attached;
    // The position goes to the item itself but the angle goes to its graphic, so an item with
    // keepGraphicUpright set moves without tilting.
    auto follow = [body](GraphicItem& item) {
        item.setPosition(Box2dHelper::toPixels(body->GetPosition()));
        if (!item.keepGraphicUpright && item.graphic)
            item.graphic->setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
    };
    // Most items only follow their body; the hold that outlives a removal (and its allocation) is for the rest.
    if (!pops && !found->splashPending && !found->removeRequested) {
        follow(*found);
        return;
    }
    auto item = held(found);
    // A popped balloon only asks for its own removal here; the common path below then takes it
    // away in the same call.
    if (pops) {
        item->removeRequested = true;
        frontGraphics->addBalloonPopToPosition(item->getPosition());
    }
    follow(*item);
    // The splash comes after the item has been moved to its body and before the removal test, so
    // an item that hits the water and is removed in the same frame still splashes at its current
    // place.
    if (item->splashPending) {
        level->makeWaterSplashToPosition(qv::cachedCast<Bait>(item.get()) ? WaterSplashTypeBait : WaterSplashTypeItem,
                                         item->getPosition(), item->splashVelocity, false);
        item->splashPending = false;
    }
    if (!item->removeRequested)
        return;
    if (item->explodesOnRemoval) {
        // A missile keeps its own explosion even in a boss hunt; the boss kind applies only to
        // other items.
        const ExplosionType type = qv::cachedCast<ZombieMissile>(item.get()) ? ExplosionTypeMissile
                                   : GameState::sharedState()->bossHunt ? ExplosionTypeBoss
                                                                        : ExplosionTypeNormal;
        level->addExplosionAtPosition(item->getPosition(), type);
    }
    // Debris is scaled away here; an interactive item's owner takes its node away.
    if (!item->interactive && item->initialised) {
        item->removedFromGame();
        scaleOutRemoval(*item, false);
    }
    // This comes last because it takes the body from under the item: destroyBody clears item->body
    // through the node, which the local hold keeps alive until the return.
    destroyBody(body);
}

void GameScene::handleBreakableSpawnObject(b2Body* body)
{
    auto object = held(qv::cachedCast<BreakableSpawnObject>(Box2dHelper::nodeFromBody(body)));
    // Acts once per object: it needs a requested hit and an object not yet broken. Past
    // breakObjectAndDestroyBody the body parameter is dead, so the rest reads only the held
    // object.
    if (!object->hitRequested || object->broken)
        return;
    frontGraphics->addBreakingSpawnObjectParticlesToPosition(object->getPosition(), object->spawnPositionType);
    // Its joints go with the body; the destruction listener forgets them.
    object->breakObjectAndDestroyBody();
    // The level's list may have held the object too; erasing it here is fine because the local
    // hold still provides its position and break cause for the zombies below.
    auto& list = level->breakableSpawnObjects;
    if (const auto found = std::find(list.begin(), list.end(), object); found != list.end())
        list.erase(found);
    const auto hidden = object->zombiesInside;
    const std::size_t count = hidden.size();
    for (std::size_t k = 0; k < count; ++k) {
        engine::Vec2 at = object->getPosition();
        // Several zombies are spread 30 pixels apart, starting 15 to the left: two appear at -15
        // and +15, three at -15, +15 and +45. A single one appears at the object's own position.
        if (count >= 2)
            at.x += -15.0f + 30.0f * static_cast<float>(k);
        auto zombie = addZombieWithCoords(at, hidden[k]);
        if (!zombie)
            continue;
        const int cause = object->breakCause;
        // A zombie made this frame has no enemy yet; the actor pass would give it the first player.
        std::shared_ptr<Actor> towards = player;
        // Cause 2 turns the zombie towards its nearest enemy, with the player as fallback. Causes
        // 1 and 3 use the player, and any other value leaves the direction as it was made.
        if (cause == 2)
            if (const auto enemy = zombie->getNearestEnemyActor())
                towards = enemy;
        // The side is judged from the object's position, not the zombie's shifted one, so all
        // zombies of one object that share a target face the same way. A target at exactly the
        // same x counts as being to the right.
        if ((cause == 1 || cause == 2 || cause == 3) && towards)
            zombie->updateMovingDirectionInstantlyToRight(!(towards->getPositionX() < object->getPositionX()));
    }
}

namespace {

/// Darts and tesla shots fly straight through wind.
bool blowsInWind(EquipmentIds weapon)
{
    return !(Bullet::isDart(weapon) || weapon == EquipmentIdTeslaGun);
}

} // namespace

// Pushes a shot sideways for each wind area that contains it. The force is applied after the
// world's step, so it takes effect in the next one, and overlapping areas add their pushes
// together.
void GameScene::blowBulletByWind(Bullet& bullet, b2Body* body)
{
    const bool blowable = blowsInWind(static_cast<EquipmentIds>(bullet.weaponId));
    for (const auto& wind : level->windAreas) {
        if (!blowable || body->GetType() != b2_dynamicBody || !wind.rect.containsPoint(bullet.getPosition()))
            continue;
        const float vx = body->GetLinearVelocity().x;
        // Wind stops pushing once the shot already moves faster than 20 its way. In a wind blowing
        // right, a shot at 25 is left alone, while one at -25 is pushed and so slowed.
        if (wind.blowsRight ? vx > 20.0f : vx < -20.0f)
            continue;
        body->ApplyForceToCenter(b2Vec2(wind.blowsRight ? 15.625f : -15.625f, 0.0f), true);
    }
}

// Steers a flying dart and ends a dart that has hit. As with the other weapon steps, true means
// the shot is still in play and false means it has been removed.
bool GameScene::dartStep(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    if (!bullet->hasHit) {
        faceTravel(*body);
        const b2Vec2 velocity = body->GetLinearVelocity();
        // Only fast darts are slowed: above 30, each call takes 1.5 percent off the horizontal
        // speed, so 40 becomes 39.4. The vertical speed is kept, so gravity shapes the fall as
        // before.
        if (std::fabs(velocity.x) > 30.0f && body->GetType() != b2_staticBody)
            body->SetLinearVelocity(b2Vec2(velocity.x * 0.985f, velocity.y));
        return true;
    }
    // A dart that came to rest without hitting an actor can be picked up again, at the angle at
    // which it stuck. One that hit an actor leaves nothing. Its place and speed have to be read
    // before removeBullet.
    if (!bullet->hitActor && bullet->stopped)
        level->addPickableTranquilizerArrowWithInfo(
            bullet->weaponId == EquipmentIdMysteriousTranquilizerGun ? PickableItemsInfo::createWithPickableMysteriousTranquilizerArrow()
                                                                    : PickableItemsInfo::createWithPickableTranquilizerArrow(),
            bullet->getPosition(), body->GetLinearVelocity(), bullet->stuckAngle, bullet->stuckInGround);
    removeBullet(bullet, true);
    return false;
}

bool GameScene::freezerStep(const std::shared_ptr<Bullet>& bullet, b2Body* body, float dt)
{
    // The flag makes the registration with the level happen only on the shot's first step,
    // although this runs every frame.
    if (!bullet->registeredAsFreezer) {
        bullet->registeredAsFreezer = true;
        level->registerFreezerGunBullet(bullet);
    }
    if (!bullet->hasHit) {
        homing(bullet, dt);
        return true;
    }
    // Only a shot that has come to rest leaves ammo behind; one that hit without stopping is
    // simply removed.
    if (bullet->stopped)
        level->addPickableFreezerAmmoWithInfo(PickableItemsInfo::createWithPickableFreezerAmmo(),
                                              Box2dHelper::toPixels(body->GetPosition()), body->GetLinearVelocity(),
                                              body->GetAngle(), bullet->stuckInGround);
    removeBullet(bullet, true);
    return false;
}

// Runs the weapon's own behaviour for one frame. True lets handleBullet place the picture by the
// body afterwards. False means that nobody may touch the shot's body any more in this pass, either
// because the shot was removed or because harpoonStep has already done the placing.
bool GameScene::weaponStep(const std::shared_ptr<Bullet>& bullet, b2Body* body, float dt)
{
    switch (static_cast<EquipmentIds>(bullet->weaponId)) {
    case EquipmentIdHarpoon1:
    case EquipmentIdHarpoon2:
    case EquipmentIdHarpoon3:
    case EquipmentIdMysteriousHarpoonGun:
        // Until it strikes, a harpoon flies like any shot; then its own step syncs, reels and draws it.
        if (bullet->hasHit || bullet->isStuck || bullet->isReelingBack)
            return harpoonStep(bullet, body);
        drawHarpoonRope(bullet);
        return true;
    case EquipmentIdNetGun:
        bullet->bulletAdvanceFrame();
        if (!bullet->hasHit)
            return true;
        level->addPickableNetWithInfo(PickableItemsInfo::createWithPickableNet(), Box2dHelper::toPixels(body->GetPosition()),
                                      body->GetLinearVelocity());
        removeBullet(bullet, true);
        return false;
    case EquipmentIdTranquilizerGun:
    case EquipmentIdMysteriousTranquilizerGun:
        return dartStep(bullet, body);
    case EquipmentIdBombGun:
        // The bomb goes off by age alone; a hit is not looked at here.
        if (bullet->lifeFrames >= 240.0f) {
            bombBurst(bullet);
            return false;
        }
        return true;
    case EquipmentIdTeslaGun:
        teslaChain(bullet);
        // teslaChain returns nothing and may remove the shot, so the outcome is read from the
        // shot's own flag.
        return !bullet->removed;
    case EquipmentIdFreezerGun:
        return freezerStep(bullet, body, dt);
    default:
        // The plain harpoon has nothing to stick with: its stall or age ends it.
        if (!bullet->hasHit)
            return true;
        removeBullet(bullet, true);
        return false;
    }
}

bool GameScene::bulletIsLost(const Bullet& bullet, b2Body* body) const
{
    // Harpoons end by their reel or return, which may hold them long; any other shot ends well before this age.
    if (!bullet.hasRope && bullet.lifeFrames >= Bullet::kMaxAge)
        return true;
    // Roped shots are exempt from the age limit only, not from this border test. Without a level
    // there are no borders, and the shot is kept.
    return level && !level->liesInsideTheWorld(Box2dHelper::toPixels(body->GetPosition()), kLostBulletSlack);
}

// Takes a shot through one frame: lost shots are removed first, then come wind, splash and the
// weapon's own step, and last the picture is placed. A shot already marked as removed is skipped
// even if its body is still in the world.
void GameScene::handleBullet(b2Body* body, float dt)
{
    auto bullet = held(qv::cachedCast<Bullet>(Box2dHelper::nodeFromBody(body)));
    if (bullet->removed)
        return;
    if (bulletIsLost(*bullet, body)) {
        hunt_trace::note("bullet", QVUtils::sprintf("weapon %d removed at (%.0f, %.0f), age %.0f", bullet->weaponId,
                                                    bullet->getPositionX(), bullet->getPositionY(), bullet->lifeFrames));
        // A harpoon that never comes back gives the player's gun its shot back, as a returning one does.
        if (bullet->hasRope && player && bullet->shooter.lock() == player && !bullet->isReelingBack) {
            player->addWeaponAmmoWithId(static_cast<EquipmentIds>(bullet->weaponId), 1);
            player->enableShootingAndChangingWeapon();
        }
        removeBullet(bullet, true);
        return;
    }
    blowBulletByWind(*bullet, body);
    // The splash comes before the weapon's step because that step may remove the shot.
    if (bullet->splashPending) {
        level->makeWaterSplashToPosition(bullet->hasRope ? WaterSplashTypeHarpoon : WaterSplashTypeBullet,
                                         bullet->getPosition(), bullet->splashSpeed, false);
        bullet->splashPending = false;
    }
    // On false the body may already be destroyed, so the sync below must not run.
    if (!weaponStep(bullet, body, dt))
        return;
    bodySync(*bullet, *body);
    bullet->transformBullet();
}

// Catches every actor near the bomb that is still free, then replaces the bomb with a short flash.
void GameScene::bombBurst(const std::shared_ptr<Bullet>& bullet)
{
    const b2Vec2 centre = bullet->body->GetPosition();
    QueryCallbackForNet query;
    b2AABB box;
    // The box reaches 3.125 world units to each side of the bomb, which is 100 pixels at 32 pixels
    // per unit. The query is by bounding box, so the area is a square rather than a circle.
    box.lowerBound = centre - b2Vec2(3.125f, 3.125f);
    box.upperBound = centre + b2Vec2(3.125f, 3.125f);
    world->QueryAABB(&query, box);
    std::vector<std::weak_ptr<Actor>> caught;
    for (const auto& part : query.items) {
        const auto owner = part->getOwner();
        // An actor has several parts, and each can be reported by the query. Setting isCaught on
        // the first one makes this test skip the others, so an actor enters the list once.
        if (!owner || owner->isCaught || owner->isDead || owner->isHarpooned || owner->actorKind == ActorKindPlayer)
            continue;
        caught.push_back(owner);
        owner->catchType = EquipmentIdBombGun;
        owner->isCaught = true;
    }
    // The position is saved before the removal. The shot object itself outlives removeBullet
    // because the caller holds it, so netCaughtSomething can still be set below.
    const engine::Vec2 at = bullet->getPosition();
    removeBullet(bullet, true);
    if (!caught.empty()) {
        bullet->netCaughtSomething = true;
        // The first actor found leads the catch: it is the only one immobilised here, and with two
        // or more caught it carries the whole group, itself included.
        if (const auto first = caught.front().lock()) {
            first->isImmobilized = true;
            if (caught.size() >= 2)
                first->catchGroup = caught;
        }
    }
    auto flash = QVUtils::createSprite("bomb_gun_explosion.png", at, 0.3f);
    if (!flash)
        return;
    flash->setOpacity(153);
    frontGraphics->addBatchNodeItem(flash);
    // Both are captured weakly. The flash owns its action and the action owns this function, so a
    // strong reference to the flash would keep it alive in a circle; the holder may also be gone
    // by the time the function runs.
    std::weak_ptr<FrontGraphicsHolder> holder = frontGraphics;
    std::weak_ptr<engine::Sprite> weakFlash = flash;
    flash->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)),
        engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0.0f)), engine::CallFunc::create([holder, weakFlash] {
            if (auto layer = holder.lock())
                layer->removeBatchItem(weakFlash.lock());
        })));
}

namespace {

/// A shock in progress brakes the shot until it stands still.
void teslaShockBrakes(Bullet& bullet)
{
    // The drag is raised to the frame ratio so that slowing keeps pace with frame length: with a
    // drag of 0.9, a ratio of 1 keeps 0.9 of the speed and a ratio of 2 keeps 0.81. Below a
    // horizontal speed of 1 the shot counts as having hit, which lets teslaChain remove it once it
    // is no longer electrocuting.
    b2Body* body = bullet.body;
    if (!body || body->GetType() == b2_staticBody)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const b2Vec2 velocity = body->GetLinearVelocity();
    body->SetLinearVelocity(b2Vec2(velocity.x * std::pow(bullet.airDrag, ratio), velocity.y));
    if (std::fabs(body->GetLinearVelocity().x) < 1.0f)
        bullet.hasHit = true;
}

/// The shock jumps to the next target; special templates 111 and 112 lose their armour and health to it.
void teslaShocks(Bullet& bullet, const std::shared_ptr<engine::Node>& next)
{
    if (!bullet.shockSoundPlayed)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_tesla_transfer_1.aifc", 1.0f);
    if (auto zombie = std::dynamic_pointer_cast<Zombie>(next)) {
        // Armour and hit points are emptied before damageDone, so for these templates the damage
        // finds nothing left to absorb it and teslaChainEnds sees a zombie with no hit points.
        if (zombie->actorTemplate == 111 || zombie->actorTemplate == 112) {
            zombie->hasArmor = false;
            zombie->armorPoints = 0;
            zombie->hitPoints = 0;
        }
        bullet.addElectrocuteTarget(zombie);
        zombie->damageDone(bullet.damage);
        zombie->electrocute();
        if (bullet.fromTrap)
            zombie->catchType = EquipmentIdFlyingTeslaTrap;
    } else if (auto hazard = std::dynamic_pointer_cast<LevelHazard>(next)) {
        // A boss runner takes the shock only while a zombie rides on it. Other hazards are marked
        // as killed at once and join the targets, which counts towards the chain's length.
        if (hazard->movementType != HazardMovementBossRunner || hazard->hasZombieOnBack()) {
            hazard->electrocuted = true;
            hazard->killed = true;
            bullet.addElectrocuteTarget(hazard);
        }
    }
}

} // namespace

/// The chain is complete: the shock sound plays once with a delay, then every target is released and the
/// electrocuted zombies are caught together.
void GameScene::teslaChainEnds(const std::shared_ptr<Bullet>& bullet)
{
    std::vector<std::weak_ptr<Actor>> zombies;
    for (const auto& target : bullet->electrocuteTargets)
        if (auto zombie = std::dynamic_pointer_cast<Zombie>(target.lock()))
            zombies.push_back(zombie);
    // This function is entered at least twice for a chain, before and after the shock delay, so
    // the flag keeps the multi-catch animation to one showing.
    if (!bullet->multiCatchShown) {
        frontGraphics->checkMultiCatchChallengeAnimationFromZombies(zombies);
        bullet->multiCatchShown = true;
    }
    // The first entry plays the sound, sets a delay of 60 and leaves. teslaChain holds the chain
    // back while the delay is above zero, and the next entry falls through to release the targets.
    if (!bullet->shockSoundPlayed) {
        // lrand48 yields 0 to 2147483647, so the quotient splits evenly around 0.5 and each sound
        // has the same chance.
        const bool first = static_cast<float>(lrand48()) / 2147483648.0f < 0.5f;
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(first ? "wpn_tesla_shock_1.ogg" : "wpn_tesla_shock_2.ogg", 1.0f);
        bullet->shockSoundPlayed = true;
        bullet->shockDelay = 60.0f;
        return;
    }
    std::vector<std::weak_ptr<Actor>> caught;
    for (const auto& weak : bullet->electrocuteTargets) {
        const auto target = weak.lock();
        if (auto zombie = std::dynamic_pointer_cast<Zombie>(target)) {
            // These zombies are marked as caught by the hit and removed on the spot, so they never
            // enter the group catch below.
            if (zombie->isPlutoniumZombie || zombie->vanishesWhenHit) {
                zombie->wasCaughtByHit = true;
                zombie->removeActorInstantly();
                continue;
            }
            zombie->electrocutingEnded();
            const bool staysOut = zombie->info && zombie->info->staysOutOfGroupCatches;
            // A shock does not guarantee a catch: a zombie with hit points left, or one whose info
            // keeps it out of group catches, is released but not added.
            if (!staysOut && zombie->hitPoints <= 0)
                caught.push_back(zombie);
        } else if (auto hazard = std::dynamic_pointer_cast<LevelHazard>(target)) {
            hazard->electrocutingEnded();
        }
    }
    if (!caught.empty())
        level->zombiesCaught(caught, CatchTypeGroup, bullet->fromTrap ? EquipmentIdFlyingTeslaTrap : EquipmentIdTeslaGun);
    bullet->electrocutingEnded();
}

// Advances a tesla shot by one stage per frame. Until it electrocutes, it flies on or, after a
// hit, is removed. While electrocuting, it waits out any delay, then either shocks one more target
// or ends the chain.
void GameScene::teslaChain(const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet->isElectrocuting) {
        if (!bullet->hasHit)
            return;
        // Ammo is given back only if the shot never shocked anyone.
        if (!bullet->hasShockedTarget)
            level->addPickableTeslaAmmoWithInfo(PickableItemsInfo::createWithPickableTeslaAmmo(), bullet->getPosition(),
                                                b2Vec2(0.0f, 0.0f));
        removeBullet(bullet, true);
        return;
    }
    if (bullet->shockDelay > 0.0f) {
        teslaShockBrakes(*bullet);
        return;
    }
    // The tesla gun's first upgrade lengthens the chain.
    const auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdTeslaGun);
    // The chain holds two targets plus the upgrade level: level 0 gives 2, level 3 gives 5.
    // Without an equipment record the length is 2.
    const std::size_t chainLength = static_cast<std::size_t>((record ? static_cast<int8_t>(record->upgradeLevel1) : 0) + 2);
    std::shared_ptr<engine::Node> next;
    // The search starts from the last shocked target, so the chain travels from one to the next. A
    // full chain and a search that finds nobody both leave next empty, and either way the chain
    // ends.
    if (bullet->electrocuteTargets.size() < chainLength)
        next = level->checkNearestElectrocuteTargetWithPosition(bullet->lastElectrocuteTargetPosition());
    if (next)
        teslaShocks(*bullet, next);
    else
        teslaChainEnds(bullet);
}

// Guides a shot in three phases: it waits out the homing delay, then searches once per call until
// a target is found, then steers. A target found in this call is first steered at in the next, and
// if the target disappears the search begins again.
void GameScene::homing(const std::shared_ptr<Bullet>& bullet, float dt)
{
    b2Body* body = bullet->body;
    if (bullet->homingDelay > 0.0f) {
        bullet->homingDelay -= dt;
        bullet->blinkHomingLight(false);
    } else if (bullet->homingTarget.expired()) {
        level->tryToFindHomingTargetForBullet(bullet);
        if (!bullet->homingTarget.expired())
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("tesla_mine_bleep_03.aifc", 1.0f, getPosition());
        else
            bullet->blinkHomingLight(false);
    } else if (const auto target = bullet->homingTarget.lock()) {
        bullet->blinkHomingLight(true);
        const auto* humanoid = qv::cachedCast<Humanoid>(target.get());
        // A humanoid is aimed at 30 percent of its standing height above its position; any other
        // target is aimed at its position itself.
        const engine::Vec2 aim{target->getPositionX(), target->getPositionY() + 0.3f * (humanoid ? humanoid->standingHeight : 0.0f)};
        const engine::Vec2 from = bullet->getPosition();
        const b2Vec2 velocity = body->GetLinearVelocity();
        const float travel = std::atan2(velocity.y, velocity.x);
        float turn = std::atan2(aim.y - from.y, aim.x - from.x) - travel;
        // Brings the difference into the range above -pi up to pi, so the shot turns the short way
        // round. Travelling at 3.0 towards a bearing of -3.0 gives -6.0, which becomes about 0.28
        // instead of nearly a full turn backwards.
        while (turn > b2_pi)
            turn -= 2.0f * b2_pi;
        while (turn <= -b2_pi)
            turn += 2.0f * b2_pi;
        // Only part of the turn is made per call, so the path curves: 15 percent of it at a frame
        // ratio of 1, about 39 percent at a ratio of 2.
        turn *= std::pow(0.15f, 1.0f / FPSManager::sharedManager()->FPSRatio());
        // Speed rises by 1 per call up to 28 and is never reduced: 20 becomes 21, 27.5 becomes 28,
        // and 30 stays 30.
        const float speed = std::max(velocity.Length(), std::min(velocity.Length() + 1.0f, 28.0f));
        if (body->GetType() != b2_staticBody)
            body->SetLinearVelocity(b2Vec2(speed * std::cos(travel + turn), speed * std::sin(travel + turn)));
    }
    if (!bullet->hasHit)
        faceTravel(*body);
}

namespace {

/// Places the part's picture container by its body; true for the root part, whose actor steps on after.
bool syncBodyPartContainer(ActorBodyPart& part, b2Body* body, const Actor& actor)
{
    engine::Node* const container = part.liveAffectingContainer();
    const bool right = actor.facingRight;
    switch (part.bodyKind) {
    case ActorBodyKindRoot:
        if (container) {
            const engine::Vec2 at = Box2dHelper::toPixels(body->GetPosition());
            container->setPosition(at.x, at.y + actor.spriteOffsetY());
            container->setRotation(actor.rotationOffset() - body->GetAngle() * Box2dHelper::kDegreesPerRadian);
        }
        return true;
    case ActorBodyKindTorso:
        // Here the direction is reversed: the body takes its angle from the picture, added to the
        // main body's angle. Facing right, a picture at 30 degrees clockwise puts the torso about
        // 0.52 radians below the main body's angle; facing left the sign flips.
        if (container && actor.mainBody) {
            const float turn = container->getRotation() * b2_pi / 180.0f;
            body->SetTransform(body->GetPosition(), actor.mainBody->GetAngle() + (right ? -turn : turn));
        }
        return false;
    case ActorBodyKindRagdollLimb:
    case ActorBodyKindRagdollHead:
        if (container && part.parentBody) {
            // A ragdoll piece's picture is turned relative to its parent, so only the difference
            // of the two body angles is used, mirrored when the actor faces left. The head gets
            // this rotation only, while a limb is also moved.
            const float relative = (body->GetAngle() - part.parentBody->GetAngle()) * Box2dHelper::kDegreesPerRadian;
            container->setRotation(right ? -relative : relative);
            if (part.bodyKind == ActorBodyKindRagdollLimb) {
                const b2Vec2 p = body->GetPosition();
                const b2Vec2 q = part.parentBody->GetPosition();
                const float x = right ? 32.0f * (p.x - q.x) : 32.0f * (q.x - p.x);
                const float y = 32.0f * (p.y - q.y);
                // Into the parent's frame: turned back by the parent's angle, mirrored when facing left.
                const float turn = right ? -part.parentBody->GetAngle() : part.parentBody->GetAngle();
                const float c = std::cos(turn);
                const float s = std::sin(turn);
                // Facing right with the parent turned by pi/2, a limb one unit straight above it
                // has x = 0 and y = 32. Turning back by -pi/2 gives the position (32, 0) in the
                // parent's frame.
                container->setPosition(c * x - s * y, s * x + c * y);
            }
        }
        return false;
    default:
        if (container)
            bodySync(*container, *body);
        return false;
    }
}

} // namespace

void GameScene::showBrokenGear(Actor& actor, Zombie* zombie)
{
    // Armour type and zombie id are read before removeArmorFromZombieInfo changes the info they
    // come from. Clearing the flag at the end keeps one break from being shown and scored again
    // next frame.
    if (actor.armorBrokeThisStep) {
        const int armour = zombie && zombie->info ? zombie->info->armorType : ArmorTypeNone;
        const int id = zombie && zombie->info ? zombie->info->zombieId : ZombieIdNone;
        frontGraphics->addBeakingArmorToPosition(actor.getPosition(), armour, id);
        hunt_trace::note("armour", QVUtils::sprintf("actor %d lost armour %d", actor.actorNumber, armour));
        if (zombie)
            zombie->removeArmorFromZombieInfo();
        actor.armorBrokeThisStep = false;
        if (const auto achievements = GameCenterHelper::sharedHelper())
            achievements->armorBroken();
        GameData::sharedData()->increaseChallengeScoreBy(1, 4, 0);
    }
    if (actor.wingsBrokeThisStep) {
        frontGraphics->addBeakingWingsToPosition(actor.getPosition());
        actor.wingsBrokeThisStep = false;
    }
}

// Runs for each part of an actor, but only the root part gets past the picture placing, so the
// actor's own logic below does not repeat for its limbs.
void GameScene::handleBodyPart(b2Body* body)
{
    auto* part = qv::cachedCast<ActorBodyPart>(Box2dHelper::nodeFromBody(body));
    // Most parts only place their picture: the reference to the actor is taken for the root's handling alone.
    Actor* const owner = part->liveOwner();
    if (!owner)
        return;
    // The flag belongs to the actor and not to the part, so whichever part is visited first makes
    // the splash and the others find it cleared.
    if (owner->waterSurfaceCrossed) {
        level->makeWaterSplashToPosition(WaterSplashTypeActor, owner->getPosition(), owner->velocityAtWaterCrossing, false);
        owner->waterSurfaceCrossed = false;
    }
    if (!syncBodyPartContainer(*part, body, *owner))
        return;
    // From here on the steps may remove the actor from the level, so an owning reference is taken
    // to last until the end of the call.
    const auto actor = part->getOwner();
    auto* zombie = qv::cachedCast<Zombie>(actor.get());
    if (zombie) {
        if (zombie->pendingArmorCoins >= 1) {
            level->dropCoinAtPosition(zombie->getPosition(), zombie->pendingArmorCoins);
            zombie->pendingArmorCoins = 0;
        }
        if (player)
            if (const auto input = player->getControls())
                input->updateIconPositionForZombie(std::static_pointer_cast<Zombie>(actor));
    }
    // Either test being true ends the actor's frame, since the actor or its bodies may be gone.
    // The ship is tried only if the actor did not leave the hunt.
    if (actorLeavesHunt(actor, zombie) || actorPutIntoShip(actor))
        return;
    // Hits only lower the player's hit points, inside the step or in the level's tick; the player is not
    // killed at none but sent back to its start, here, outside the step.
    if (actor->actorKind == ActorKindPlayer && actor->hitPoints < 1 && !actor->isDead)
        actor->immortalActorHitpointsHitZero();
    showBrokenGear(*actor, zombie);
    pullCaughtZombie(*actor);
    harpoonCatch(actor, zombie);
    tieHarpoonRopes(*actor);
    stickHarpoon(*actor);
    // Tested after the harpoon steps, so a catch they make goes on to catchStages in this same
    // frame, and a caught actor never gets the ground handling.
    if (actor->isCaught || actor->isHarpooned) {
        catchStages(actor, zombie);
        return;
    }
    handleActorOnGround(actor);
}

void GameScene::handleActorOnGround(const std::shared_ptr<Actor>& actor)
{
    b2Body* root = actor->mainBody;
    if (!root)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    // Holds up the start of a jump: while jumpFrames is 2 or less, the upward speed is kept within
    // 2 of the jump speed. With a jump speed of 12, a speed of 7 is lifted to 10.
    if (actor->isJumping && actor->jumpFrames <= 2) {
        ++actor->jumpFrames;
        const b2Vec2 velocity = root->GetLinearVelocity();
        if (velocity.y < actor->jumpSpeed - 2.0f)
            root->SetLinearVelocity(b2Vec2(velocity.x, actor->jumpSpeed - 2.0f));
    }
    if (actor->isGroundLiftoffTimerRunning) {
        actor->mayJumpWithoutGround = true;
        // A landing needs a preceding jump or mid-air pose. The speed and air time tests keep the
        // take-off itself from counting: an actor still rising faster than 2 that has been off the
        // ground for no more than 0.1 has not landed.
        if ((actor->hasJumped || actor->isInMidAirPose) &&
            (root->GetLinearVelocity().y <= 2.0f || actor->airTime > 0.1f)) {
            actor->isJumping = false;
            actor->hasJumped = false;
            // The speed from before the step is used because contact with the ground has already
            // changed the current one. A fall at 2 gives 0.2 and only resets a humanoid's legs, 5
            // gives 0.5 and plays the landing, and 10 or more gives the full 1.
            const float impact = std::min(std::fabs(actor->verticalSpeedBeforeStep) * 0.1f, 1.0f);
            if (impact > 0.3f) {
                if (actor->actorTemplate == 9 || actor->actorTemplate == 10)
                    actor->isGroundUnderLegs();
                actor->showLandingAnimation(impact);
            } else if (auto* humanoid = qv::cachedCast<Humanoid>(actor.get())) {
                humanoid->tweenLegsToDefaultPosition();
            }
        }
        actor->airTime = 0.0f;
        actor->isInMidAirPose = false;
        if (actor->timeSinceJump < 10.0f)
            actor->timeSinceJump += ratio * 0.016667f;
    } else {
        actor->mayJumpWithoutGround = false;
        // Each call adds a sixtieth of a second times the frame ratio, so at a ratio of 1 the
        // mid-air pose starts after roughly 42 frames without ground. The flag lets it start once
        // per flight.
        actor->airTime += ratio * 0.016667f;
        if (actor->airTime > 0.7f && !actor->isInMidAirPose) {
            actor->showMidAirAnimation();
            actor->isInMidAirPose = true;
        }
    }
    // A body that Box2D has put to sleep gets no further contact solving, so the timer is reset
    // here instead of running out under an actor that is standing still.
    if (!root->IsAwake())
        actor->resetGroundLiftoffTimer();
    // The running flag falls only in a call that finds the timer already at zero or below, one
    // call after the last subtraction. That gives an actor which has just lost the ground a short
    // time in which it still counts as standing.
    if (actor->groundLiftoffTimer > 0.0f)
        actor->groundLiftoffTimer -= ratio;
    else
        actor->isGroundLiftoffTimerRunning = false;

    const engine::Vec2 at = Box2dHelper::toPixels(root->GetPosition());
    // actorRect is relative to the root body, so it is shifted by the body's position in pixels
    // before it is compared with the level's areas.
    const engine::Rect rect{actor->actorRect.origin.x + at.x, actor->actorRect.origin.y + at.y, actor->actorRect.size.width,
                            actor->actorRect.size.height};
    const bool isPlayer = actor->actorKind == ActorKindPlayer;
    // A hit may change the level's list: the areas left to test are copied at the first hit, not every frame.
    auto touches = [&](const std::shared_ptr<LevelActionArea>& area) {
        return area && (isPlayer ? area->triggeredByPlayer : area->triggeredByZombies) && rect.intersectsRect(area->actionRect);
    };
    const auto& areas = level->actionAreas;
    const auto first = std::find_if(areas.begin(), areas.end(), touches);
    if (first != areas.end()) {
        // The copy owns its areas, so they stay valid if a hit takes them out of the level's list.
        // The later ones are tested again before use, because an earlier hit may have changed who
        // triggers them or where they lie.
        const std::vector<std::shared_ptr<LevelActionArea>> rest(first, areas.end());
        level->actionAreaHit(rest.front(), actor);
        for (auto it = rest.begin() + 1; it != rest.end(); ++it)
            if (touches(*it))
                level->actionAreaHit(*it, actor);
    }
    if (!actor->actionAreas.empty() || !actor->actionAreasTouched.empty())
        level->allActionAreasTestedWithActor(actor);
}

// Only sets a mark, so it can be called while the world is locked, when destroyBody would return
// without doing anything.
void GameScene::requestActorRemoval(const std::shared_ptr<Actor>& actor)
{
    if (actor)
        actor->removalRequested = true;
}

void GameScene::removeActorBodies(const std::shared_ptr<Actor>& actor)
{
    auto keep = actor;
    // Loops over a copy of the list, because destroyBody reports every lost body to the actor
    // while the loop runs.
    for (const auto& part : std::vector<std::shared_ptr<ActorBodyPart>>(actor->bodyParts))
        if (part->body)
            destroyBody(part->body);
    // Read again after the loop: if the main body was also a part's body, destroyBody has had the
    // pointer cleared by now and it is not destroyed twice.
    if (actor->mainBody)
        destroyBody(actor->mainBody);
    actor->bodyParts.clear();
    actor->attachedListeners.clear();
    // The actor leaves the level only after its bodies, since destroyBody goes through the level's
    // actors to clear their pointers.
    level->removeActor(actor);
    if (actor.get() == player.get()) {
        std::erase(players, player);
        player.reset();
    }
    actor->removeFromParentAndCleanup(true);
}

void GameScene::destroyBody(b2Body* body)
{
    // Box2D allows no destruction while it is stepping. In that case the body and all pointers to
    // it stay as they are, and the caller has to ask again after the step.
    if (!body || world->IsLocked())
        return;
    engine::Node* node = Box2dHelper::nodeFromBody(body);
    // An owner's pointer is cleared only if it refers to this very body, so an owner that already
    // holds another one keeps it.
    if (auto* bullet = qv::cachedCast<Bullet>(node); bullet && bullet->body == body)
        bullet->body = nullptr;
    else if (auto* item = qv::cachedCast<GraphicItem>(node); item && item->body == body)
        item->body = nullptr;
    else if (auto* trap = qv::cachedCast<Trap>(node); trap && trap->trapBody == body)
        trap->trapBody = nullptr;
    else if (auto* piece = qv::cachedCast<RopeDrawData>(node); piece && piece->body == body)
        piece->body = nullptr;
    else if (auto* part = qv::cachedCast<ActorBodyPart>(node))
        if (const auto owner = part->getOwner())
            owner->bodyDestroyed(body);
    // Other actors may also refer to this body, so all are told. The owner may hear of the same
    // body twice, once through its part and once here, so bodyDestroyed has to accept a repeat.
    if (level)
        for (const auto& actor : level->actors)
            actor->bodyDestroyed(body);
    // Has to come before DestroyBody, since it reads the next link from the body.
    bodyGoing(body);
    // The fixtures' goodbyes drop it from the rays' table too, but a body without fixtures gets none.
    ray_surfaces::bodyGone(body);
    // Box2D tells the destruction listener of each joint and fixture it destroys with the body, while the
    // body still carries its node.
    world->DestroyBody(body);
}

void GameScene::destroyJoint(b2Joint* joint)
{
    if (!joint || world->IsLocked())
        return;
    // Box2D calls the destruction listener only for joints that go with a body, not for those
    // destroyed directly, so the pointers are cleared by hand here. It comes first because
    // jointGone still reads the joint's two bodies.
    jointGone(joint);
    world->DestroyJoint(joint);
}

// Clears every known pointer to a joint that is about to go. The joint must still be valid, as its
// end bodies are read at the bottom; a slot that holds another joint is left alone.
void GameScene::jointGone(b2Joint* joint)
{
    // The slots have different joint types, so each is converted to the base type before the
    // comparison.
    auto forget = [joint](auto*& slot) {
        if (slot && static_cast<b2Joint*>(slot) == joint)
            slot = nullptr;
    };
    if (level) {
        for (const auto& actor : level->actors) {
            forget(actor->currentRopeJoint);
            forget(actor->cageRopeJoint);
            // The whole rope record is dropped with its joint, and empty records are swept out
            // along the way.
            std::erase_if(actor->harpoonRopes, [joint](const std::shared_ptr<HarpoonRopeJointData>& rope) {
                return !rope || static_cast<b2Joint*>(rope->ropeJoint) == joint;
            });
            if (auto* humanoid = qv::cachedCast<Humanoid>(actor.get()))
                forget(humanoid->heightJoint);
            if (auto* armed = qv::cachedCast<HumanoidWithGuns>(actor.get()))
                forget(armed->currentLongRope);
        }
        if (level->cageShip)
            forget(level->cageShip->ropeJoint);
    }
    // Bullets are found through the world's bodies. A harpoon's rope pieces each have two slots to
    // clear, and the shot itself has four more for its welds and joints.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = Box2dHelper::nodeFromBody(body);
        if (auto* bullet = qv::cachedCast<Bullet>(node)) {
            for (const auto& piece : bullet->ropePieces)
                if (piece) {
                    forget(piece->joint);
                    forget(piece->reelRope);
                }
            for (b2Joint** slot : {&bullet->groundWeld, &bullet->baitWeld, &bullet->headJoint, &bullet->bodyJoint})
                forget(*slot);
        }
    }
    if (player)
        forget(player->currentLongRope);
    // A net's joints end at its centre or a sensor segment, which lead to the net.
    for (b2Body* end : {joint->GetBodyA(), joint->GetBodyB()})
        if (CapturingNet* net = CapturingNet::ownerOfBody(end))
            net->jointGone(joint);
}

// Clears pointers to a fixture that is being destroyed along with its body. The body is still in
// the world's list and still carries its node at this point, which is what allows the cursor to
// move on and the owner to be found.
void GameScene::fixtureGone(b2Fixture* fixture)
{
    // Gear that destroys its own bodies (nets, traps, breakable objects) is heard of here, fixture by fixture.
    bodyGoing(fixture->GetBody());
    auto* part = qv::cachedCast<ActorBodyPart>(Box2dHelper::nodeFromBody(fixture->GetBody()));
    const auto owner = part ? part->getOwner() : nullptr;
    if (auto* ship = qv::cachedCast<CageShip>(Box2dHelper::nodeFromBody(fixture->GetBody()))) {
        // The ship keeps five fixtures by pointer; the one that is going is set to null so that
        // later code can tell it is gone.
        for (b2Fixture** slot : {&ship->plateFixture, &ship->floorFixture, &ship->wallsFixture,
                                 &ship->leftUndersideFixture, &ship->rightUndersideFixture})
            if (*slot == fixture)
                *slot = nullptr;
    }
    if (CapturingNet* net = CapturingNet::ownerOfBody(fixture->GetBody()))
        net->bodyGone(fixture->GetBody());
    // A part without a living owner gives a null pointer here, and then there is no humanoid whose
    // circle pointers need clearing.
    if (auto* humanoid = qv::cachedCast<Humanoid>(owner.get())) {
        if (humanoid->legCircleFixture == fixture)
            humanoid->legCircleFixture = nullptr;
        if (humanoid->outerCircleFixture == fixture)
            humanoid->outerCircleFixture = nullptr;
    }
}
