/*
 * Builds the physical items that carry a pickable record and gives them their looks and movement.
 * Each createWithWorld goes through make to the class's own initWithWorld, which runs
 * GraphicItem's first and then adjusts the body and graphic, testing them for null before use. The
 * three drops share initHoveringDrop and the height rules in HoveringDrop's update; their pictures
 * hang on a holder under the graphic, so idle animation moves the pictures and not the body. Both
 * darts share buildDart. Box2D refuses new bodies and joints during a world step, so items have to
 * be made between steps.
 */
#include "module/hunt/gear/PickableItems.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/tables/MachineIds.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cstdlib>

namespace {

constexpr float kFriction = 0.9f;
constexpr float kDropFriction = 0.95f;
// A bounce mode handed to GraphicItem, not a number of bounces.
constexpr int kBounces = 2;
/// Fallen this far below the drop point, a drop stops; from this far it slows (pixels).
constexpr float kStopBelowDrop = 40.0f;
constexpr float kSlowBelowDrop = 10.0f;
// Upward speed limit in the body's units, metres per second, unlike the pixel distances above.
constexpr float kFastestRise = 15.0f;

float unitDraw() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

// Calls the initWithWorld of T itself, which hides the longer one in GraphicItem, so the arguments
// must match that class's list. The lambda holds them by reference and has to run before make
// returns.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args)
{
    return qv_engine_allocator<T>::allocWith([&](T& made) { return made.initWithWorld(std::forward<Args>(args)...); });
}

engine::ActionInterval* sineInOut(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

/// Moves the node between the two points forever, starting toward the first.
void hover(engine::Node& node, const engine::Vec2& first, const engine::Vec2& second, float seconds)
{
    // The targets are fixed points, so repeated rounds do not drift. The first leg starts wherever
    // the node stands: from y 30 toward 35 it covers 5 px in the time a later leg takes for 10.
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(
        sineInOut(engine::MoveTo::create(seconds, first)), sineInOut(engine::MoveTo::create(seconds, second)))));
}

// The scales are absolute and replace one set earlier, so a caller with a scaled node must work
// that scale into both values. A full cycle takes twice the given seconds.
void pulse(engine::Node& node, float low, float high, float seconds)
{
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(
        sineInOut(engine::ScaleTo::create(seconds, low)), sineInOut(engine::ScaleTo::create(seconds, high)))));
}

// Angles are absolute degrees. The node turns toward the first angle at once, so swapping the two
// reverses the opening tilt.
void wobble(engine::Node& node, float first, float second, float seconds)
{
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(
        sineInOut(engine::RotateTo::create(seconds, first)), sineInOut(engine::RotateTo::create(seconds, second)))));
}

// Some callers drop the returned pointer, so the child's life rests on the parent it is added to.
std::shared_ptr<engine::Sprite> child(engine::Node& parent, const char* frame, const engine::Vec2& at = {})
{
    auto sprite = hunt_sprites::spriteOrEmpty(frame);
    sprite->setPosition(at);
    parent.addChild(sprite.get());
    return sprite;
}


/// The shared part of both darts: the graphic item, then the weapon's anchor, the spin damping and the weld.
bool buildDart(GraphicItem& item, b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
               const engine::Vec2& position, const b2Vec2& velocity, float angle, bool stuck, b2Body* stuckTo,
               bool hasWaterLevel, float waterLevelY, const char* frame, const engine::Vec2& bodyScale,
               EquipmentIds weaponId)
{
    // Spreads the spin evenly over -30 to 30 radians per second: a draw of 0.25 gives -15, one of
    // 0.5 gives none.
    const float spin = -30.0f + 60.0f * unitDraw();
    // A stuck dart shows the same hit picture for either weapon; the frame argument counts for a
    // free one. The picture is also the template for the body's size, so the two states can differ
    // in size.
    if (!item.initWithWorld(world, hunt_sprites::spriteOrEmpty(stuck ? "tranquilizer_arrow_hit.png" : frame), bodyScale,
                            position, angle, velocity, spin, kFriction, kBounces, false, true, hasWaterLevel,
                            waterLevelY))
        return false;
    item.pickableInfo = info;
    const auto weapon = ItemsInfo::weaponInfoById(weaponId);
    if (item.graphic) {
        // The pivot comes from the weapon's record, so the dart turns about the same point as that
        // record sets; without a record it lies at 70% of the width and half the height.
        item.graphic->setAnchorPoint(weapon ? engine::Vec2{weapon->anchorX, weapon->anchorY} : engine::Vec2{0.7f, 0.5f});
        // Box2D gives radians counter-clockwise, hence the conversion and the minus sign: an angle
        // of 0.5 takes about 28.6 degrees off the rotation the graphic already has.
        item.graphic->setRotation(item.graphic->getRotation() - angle * Box2dHelper::kDegreesPerRadian);
    }
    item.setPosition(position);
    item.splashOnWaterCross = true;
    // A dart without a body still counts as made; there is just nothing to damp or weld.
    if (!item.body)
        return true;
    item.body->SetAngularDamping(0.2f);
    // Both are needed: a dart marked stuck without a body to hold on to gets the hit picture but
    // stays a free, moving body.
    if (stuck && stuckTo) {
        b2WeldJointDef weld;
        // Initialize records the relative position and angle of the two bodies as they are now, so
        // the dart must already be in its final pose. The world owns the joint and destroys it
        // along with either body.
        weld.Initialize(item.body, stuckTo, item.body->GetWorldCenter());
        weld.collideConnected = false;
        world->CreateJoint(&weld);
        // A disabled body has no contacts, so the stuck dart cannot push or be pushed.
        item.body->SetEnabled(false);
    }
    return true;
}

} // namespace

// --- the hovering drops ---

bool HoveringDrop::initHoveringDrop(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                    const engine::Vec2& position, const b2Vec2& velocity, bool landsAtDrop)
{
    // A circle without spin or water level; the zero water height is therefore just a filler.
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty("empty.png"), {1.0f, 1.0f}, position,
                                    0.0f, velocity, 0.0f, kDropFriction, kBounces, true, true, false, 0.0f))
        return false;
    keepGraphicUpright = true;
    if (body) {
        // Also clears any spin, so contacts cannot roll the drop over.
        body->SetFixedRotation(true);
        body->SetLinearDamping(0.0f);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Works on a copy so that the fixture's group index is kept. Category and mask have to
            // change together on each fixture, or one part of the body would still meet what the
            // others pass through.
            b2Filter filter = fixture->GetFilterData();
            filter.categoryBits = hunt_filters::kDebris.category;
            filter.maskBits = hunt_filters::kDebris.mask;
            fixture->SetFilterData(filter);
        }
    }
    spawnPosition = position;
    landsAtDropHeight = landsAtDrop;
    pickableInfo = info;
    if (graphic)
        graphic->setAnchorPoint({0.0f, 0.0f});
    return true;
}

void HoveringDrop::update(float dt)
{
    // Runs first because it advances the age and may already ask for removal, both of which the
    // rules below test.
    GraphicItem::update(dt);
    if (!landsAtDropHeight || !body)
        return;
    // The first 10 frame units are left alone, so a fresh drop can fly off before the height rules
    // apply.
    if (!removeRequested && ageFrames > 10.0f) {
        // Dropped at y 500, the item is slowed below 490 and calls groundHit below 460. That asks
        // for removal, and the test above then keeps it from being called again on later updates.
        if (getPositionY() < spawnPosition.y - kStopBelowDrop)
            groundHit();
        if (body && getPositionY() < spawnPosition.y - kSlowBelowDrop) {
            const b2Vec2 v = body->GetLinearVelocity();
            // Applied per update, whatever dt is: -10 becomes -8, then -6.4. Sideways speed is
            // kept.
            body->SetLinearVelocity(b2Vec2(v.x, v.y * 0.8f));
        }
    }
    // Stands outside the age test, so a drop thrown up hard is limited from its first update.
    // Drops that do not land at their drop height returned earlier and have no limit.
    if (body && body->GetLinearVelocity().y > kFastestRise)
        body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, kFastestRise));
}

std::shared_ptr<PickableCoin> PickableCoin::createWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
                                                            const engine::Vec2& position, const b2Vec2& velocity,
                                                            bool landsAtDropHeight)
{
    return make<PickableCoin>(world, info, position, velocity, landsAtDropHeight);
}

bool PickableCoin::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                 const engine::Vec2& position, const b2Vec2& velocity, bool landsAtDrop)
{
    if (!initHoveringDrop(physicsWorld, info, position, velocity, landsAtDrop) || !graphic)
        return false;
    // One draw sets the coin's height, frame time and hover time together.
    const float r = unitDraw();
    // The holder starts within the 25 to 35 range that hover uses, so the first leg begins without
    // a jump.
    auto holder = child(*graphic, "empty.png", {0.0f, 25.0f + 10.0f * r});
    holder->setAnchorPoint({0.0f, 0.0f});
    auto glow = child(*holder, "coin_glow_small.png");
    glow->setOpacity(140);
    auto face = child(*holder, "empty.png");
    // Gives 0.02 to 0.04 seconds a frame; a draw of 0.5 gives 0.03.
    const float delay = 0.03f + 0.01f * (2.0f * r - 1.0f);
    std::vector<engine::SpriteFrame*> frames;
    // Frames the cache does not have are skipped, which shortens the loop; with none at all the
    // coin is still made, without a turning face.
    for (int i = 0; i <= 20; ++i)
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(QVUtils::sprintf("gameplay_coin_0%d.png", i)))
            frames.push_back(frame);
    if (!frames.empty())
        if (auto* animate = engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay)))
            face->runAction(engine::RepeatForever::create(animate));
    const float t = 1.5f + 0.2f * (2.0f * r - 1.0f);
    // A second draw picks the direction, so coins with similar timing need not rise and fall
    // together.
    if (unitDraw() < 0.5f)
        hover(*holder, {0.0f, 35.0f}, {0.0f, 25.0f}, t);
    else
        hover(*holder, {0.0f, 25.0f}, {0.0f, 35.0f}, t);
    // Half the length of a full 21-frame turn, so the glow shrinks and grows once per turn: at
    // 0.03 a frame, 0.315 seconds each way and 0.63 in all.
    pulse(*glow, 0.8f, 1.0f, 21.0f * delay * 0.5f);
    if (GameData::sharedData()->shouldAddChallengeIconForCollectCoins()) {
        addChallengeIndicator(true);
        indicatorOffset = {0.0f, 80.0f};
    }
    return true;
}

void PickableCoin::pickedUp()
{
    removeChallengeIndicator();
    GraphicItem::pickedUp();
}

const char* PickableMachinePart::pictureForPart(int partId) { return machinePartPictureFrame(partId); }

// Ids 0 to 3 and 14 give 0.4. Everything else gives 0.9, even an id that has no picture, so look
// up the picture first.
float PickableMachinePart::pictureScaleForPart(int partId) { return (partId >= 0 && partId <= 3) || partId == 14 ? 0.4f : 0.9f; }

std::shared_ptr<PickableMachinePart> PickableMachinePart::createWithWorld(b2World* world,
                                                                          const std::shared_ptr<PickableItemsInfo>& info,
                                                                          const engine::Vec2& position,
                                                                          const b2Vec2& velocity, bool landsAtDropHeight)
{
    return make<PickableMachinePart>(world, info, position, velocity, landsAtDropHeight);
}

bool PickableMachinePart::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                        const engine::Vec2& position, const b2Vec2& velocity, bool landsAtDrop)
{
    if (!initHoveringDrop(physicsWorld, info, position, velocity, landsAtDrop) || !graphic)
        return false;
    auto holder = child(*graphic, "empty.png", {0.0f, 25.0f});
    holder->setAnchorPoint({0.0f, 0.0f});
    auto glow = child(*holder, "coin_glow_small.png", {0.0f, 5.0f});
    glow->setScale(1.3f);
    glow->setOpacity(127);
    auto rays = child(*holder, "machine_part_glow_gameplay.png");
    rays->setScale(1.2f);
    rays->setOpacity(127);
    // A whole turn every 3 seconds ends at the angle it began with, so the repeat shows no seam.
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
    const int partId = info ? info->partId : -1;
    // A missing record gives id -1. Where there is no picture, partPicture stays null and the item
    // is still made, with its glow and rays.
    if (const char* picture = pictureForPart(partId)) {
        partPicture = child(*holder, picture);
        partPicture->setScale(pictureScaleForPart(partId));
        wobble(*partPicture, -4.0f, 4.0f, 0.5f);
    }
    hover(*holder, {0.0f, 29.0f}, {0.0f, 25.0f}, 1.5f);
    // Carries the glow's own 1.3 scale into the pulse, 1.04 to 1.3; a plain 0.8 to 1.0 would undo
    // the scale set above.
    pulse(*glow, 1.3f * 0.8f, 1.3f, 0.315f);
    if (GameData::sharedData()->shouldAddChallengeIconForMachineParts()) {
        addChallengeIndicator(true);
        indicatorOffset = {0.0f, 80.0f};
    }
    return true;
}

void PickableMachinePart::pickedUp()
{
    GraphicItem::pickedUp();
    // Asked anew at pick-up, so the answer now decides whether the pointer flies off, not the one
    // given when the part was made.
    if (GameData::sharedData()->shouldAddChallengeIconForMachineParts())
        tweenChallengeIndicatorToHud();
}

std::shared_ptr<PickablePlutonium> PickablePlutonium::createWithWorld(b2World* world,
                                                                      const std::shared_ptr<PickableItemsInfo>& info,
                                                                      const engine::Vec2& position,
                                                                      const b2Vec2& velocity, bool landsAtDropHeight)
{
    return make<PickablePlutonium>(world, info, position, velocity, landsAtDropHeight);
}

bool PickablePlutonium::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                      const engine::Vec2& position, const b2Vec2& velocity, bool landsAtDrop)
{
    if (!initHoveringDrop(physicsWorld, info, position, velocity, landsAtDrop) || !graphic)
        return false;
    const float r = unitDraw();
    // One draw sets both height and tempo: 0.5 gives y 30 and 1.5 seconds a leg, while the
    // extremes give 1.3 and 1.7.
    auto holder = child(*graphic, "empty.png", {0.0f, 25.0f + 10.0f * r});
    holder->setAnchorPoint({0.0f, 0.0f});
    auto shine = child(*holder, "gameplay_plutonium_shine.png");
    child(*holder, "gameplay_plutonium.png");
    hover(*holder, {0.0f, 35.0f}, {0.0f, 25.0f}, 1.5f + 0.2f * (2.0f * r - 1.0f));
    // Acts on the holder, so shine and picture tilt as one; the pulse below changes the shine
    // alone.
    wobble(*holder, 5.0f, -5.0f, 0.5f);
    pulse(*shine, 1.0f, 0.9f, 0.5f);
    return true;
}

// --- the items that lie where a shot came to rest ---

std::shared_ptr<PickableEquipment> PickableEquipment::createWithWorld(b2World* world,
                                                                      const std::shared_ptr<PickableItemsInfo>& info,
                                                                      const engine::Vec2& position,
                                                                      const b2Vec2& velocity)
{
    return make<PickableEquipment>(world, info, position, velocity);
}

bool PickableEquipment::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                      const engine::Vec2& position, const b2Vec2& velocity)
{
    // The record is read before the base runs because its frame is the template for both graphic
    // and body. A null record is not dereferenced.
    const std::string frame = info ? info->frameName : std::string();
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty(frame), {1.0f, 1.0f}, position, 0.0f,
                                    velocity, 0.0f, kFriction, kBounces, true, true, false, 0.0f))
        return false;
    pickableInfo = info;
    keepGraphicUpright = true;
    if (body)
        body->SetFixedRotation(true);
    return true;
}

std::shared_ptr<PickableNet> PickableNet::createWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
                                                          const engine::Vec2& position, const b2Vec2& velocity,
                                                          bool hasWaterLevel, float waterLevelY)
{
    return make<PickableNet>(world, info, position, velocity, hasWaterLevel, waterLevelY);
}

bool PickableNet::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                const engine::Vec2& position, const b2Vec2& velocity, bool water, float waterY)
{
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty("net_compressed.png"), {1.0f, 1.0f},
                                    position, 0.0f, velocity, 0.0f, kFriction, kBounces, true, true, water, waterY))
        return false;
    pickableInfo = info;
    if (graphic) {
        // Pops the picture up from nothing in 0.1 seconds. The body was sized from the template
        // before this, so it has its full size from the start.
        graphic->setScale(0.0f);
        graphic->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
    }
    // Rotation is left free here, unlike for equipment; the damping makes a tumbling net settle
    // soon.
    if (body)
        body->SetAngularDamping(3.0f);
    return true;
}

std::shared_ptr<PickableTranquilizerArrow> PickableTranquilizerArrow::createWithWorld(
    b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
    const b2Vec2& velocity, float angle, bool stuck, b2Body* stuckTo, bool hasWaterLevel, float waterLevelY)
{
    return make<PickableTranquilizerArrow>(world, info, position, velocity, angle, stuck, stuckTo, hasWaterLevel,
                                           waterLevelY);
}

bool PickableTranquilizerArrow::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                              const engine::Vec2& position, const b2Vec2& velocity, float angle,
                                              bool stuck, b2Body* stuckTo, bool water, float waterY)
{
    return buildDart(*this, physicsWorld, info, position, velocity, angle, stuck, stuckTo, water, waterY,
                     "tranquilizer_arrow.png", {0.8f, 0.8f}, EquipmentIdTranquilizerGun);
}

std::shared_ptr<PickableFreezerGunAmmo> PickableFreezerGunAmmo::createWithWorld(
    b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
    const b2Vec2& velocity, float angle, bool stuck, b2Body* stuckTo, bool hasWaterLevel, float waterLevelY)
{
    return make<PickableFreezerGunAmmo>(world, info, position, velocity, angle, stuck, stuckTo, hasWaterLevel,
                                        waterLevelY);
}

bool PickableFreezerGunAmmo::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                           const engine::Vec2& position, const b2Vec2& velocity, float angle,
                                           bool stuck, b2Body* stuckTo, bool water, float waterY)
{
    // The narrower x scale shrinks the body to half the picture's width, against 0.8 for the other
    // dart; the height factor is the same.
    return buildDart(*this, physicsWorld, info, position, velocity, angle, stuck, stuckTo, water, waterY,
                     "freezer_arrow.png", {0.5f, 0.8f}, EquipmentIdFreezerGun);
}

std::shared_ptr<PickableTeslaAmmo> PickableTeslaAmmo::createWithWorld(b2World* world,
                                                                      const std::shared_ptr<PickableItemsInfo>& info,
                                                                      const engine::Vec2& position,
                                                                      const b2Vec2& velocity, float angle,
                                                                      b2Body* unused)
{
    return make<PickableTeslaAmmo>(world, info, position, velocity, angle, unused);
}

bool PickableTeslaAmmo::initWithWorld(b2World* physicsWorld, const std::shared_ptr<PickableItemsInfo>& info,
                                      const engine::Vec2& position, const b2Vec2& velocity, float angle, b2Body*)
{
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty("tesla_ammo_pickable.png"), {0.8f, 0.8f},
                                    position, angle, velocity, 0.0f, kFriction, kBounces, true, true, false, 0.0f))
        return false;
    pickableInfo = info;
    setPosition(position);
    if (body) {
        // Keeps the body at the angle it was made with.
        body->SetFixedRotation(true);
        // Overrides the bounce that the bounce mode asked for, on the first fixture in the list.
        if (b2Fixture* first = body->GetFixtureList())
            first->SetRestitution(0.0f);
    }
    if (!graphic)
        return true;
    // The bobbing waits for the end of the rise because both move the same graphic; started
    // together, they would fight over its position.
    graphic->runAction(engine::Sequence::create(sineInOut(engine::MoveTo::create(0.6f, {0.0f, 40.0f})),
                                                engine::CallFunc::create([this] { startHoveringAnimation(); })));
    auto flash = child(*graphic, "tesla_ammo_1.png", {15.0f, 15.0f});
    // The flash ends at zero opacity 0.2 seconds after the start and stays attached as an unseen
    // child.
    flash->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.65f)),
                                              engine::FadeTo::create(0.1f, 0)));
    return true;
}

void PickableTeslaAmmo::startHoveringAnimation()
{
    if (!graphic)
        return;
    // Relative moves of +10 and -10 cancel out, so the graphic bobs between where it stands and 10
    // px above: 40 to 50 after the rise. A second call would add another loop on top.
    graphic->runAction(engine::RepeatForever::create(
        engine::Sequence::create(sineInOut(engine::MoveBy::create(0.5f, {0.0f, 10.0f})),
                                 sineInOut(engine::MoveBy::create(0.5f, {0.0f, -10.0f})))));
}
