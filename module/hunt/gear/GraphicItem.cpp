/*
 * Turns a sprite into a loose physics item with a limited life. Creation runs init, stores the
 * water settings and world, builds and places the body, and then adds a copy of the picture as a
 * child. Each update applies the water rules, moves the optional challenge indicator and ages the
 * item until groundHit is called. Removal is only requested here, through removeRequested; nothing
 * in this code destroys the body. The node's own position is read by update but not written by it.
 */
#include "module/hunt/gear/GraphicItem.h"

#include "engine/render/Texture2D.h"
#include "module/data/GameData.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <cmath>

namespace {

constexpr float kWaterDamping = 4.0f;
// Metres per second; negative is downwards.
constexpr float kMaxSinkSpeed = -8.0f;
constexpr engine::Color3B kUnderWaterTint{205, 220, 255};
constexpr engine::Color3B kWhite{255, 255, 255};

// The body has no fixtures yet and sits at the origin until _createGraphicItemWithSprite sets its
// transform.
b2Body* bodyAtOrigin(b2World* world, float linearDamping, float angularDamping)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = true;
    def.awake = true;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    return world->CreateBody(&def);
}

} // namespace

std::shared_ptr<GraphicItem> GraphicItem::createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite,
                                                          const engine::Vec2& bodyScale, const engine::Vec2& position,
                                                          float angle, const b2Vec2& linearVelocity,
                                                          float angularVelocity, float friction, int bounceMode,
                                                          bool circleShape, bool interactive, bool hasWaterLevel,
                                                          float waterLevelY)
{
    return qv_engine_allocator<GraphicItem>::allocWith([&](GraphicItem& made) {
        return made.initWithWorld(world, sprite, bodyScale, position, angle, linearVelocity, angularVelocity, friction,
                                  bounceMode, circleShape, interactive, hasWaterLevel, waterLevelY);
    });
}

bool GraphicItem::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    // With the anchor in the corner, the node's position and its children's origin are the same
    // point, so a picture added at zero is centred on the body.
    setAnchorPoint({0.0f, 0.0f});
    removeRequested = false;
    initialised = true;
    scheduleUpdate();
    return true;
}

// Fails without a world, without a sprite, or when the sprite's size gives no usable body.
bool GraphicItem::initWithWorld(b2World* physicsWorld, const std::shared_ptr<engine::Sprite>& sprite,
                                const engine::Vec2& bodyScale, const engine::Vec2& position, float angle,
                                const b2Vec2& linearVelocity, float angularVelocity, float friction, int bounceMode,
                                bool circleShape, bool isInteractive, bool waterLevel, float waterY)
{
    if (!init())
        return false;
    if (!physicsWorld || !sprite) {
        qv::log("GraphicItem: no world or no picture");
        return false;
    }
    hasWaterLevel = waterLevel;
    waterLevelY = waterY;
    // Must be set before the call below, which makes the body from this member.
    world = physicsWorld;
    interactive = isInteractive;
    if (!_createGraphicItemWithSprite(sprite, bodyScale, position, angle, linearVelocity, angularVelocity, friction,
                                      bounceMode, circleShape, isInteractive, false, 0.0f))
        return false;
    engine::Texture2D* texture = sprite->getTexture();
    // The item shows its own copy with the same texture region and scale, and the sprite passed in
    // serves only as a model. A sprite without a texture gives a plain one that takes over its
    // rectangle.
    auto made = qv_adopt(texture ? engine::Sprite::createWithTexture(texture, sprite->getTextureRect(), false)
                                 : engine::Sprite::create());
    if (!made)
        return false;
    if (!texture)
        made->setTextureRect(sprite->getTextureRect());
    made->setScaleX(sprite->getScaleX());
    made->setScaleY(sprite->getScaleY());
    addChild(made);
    graphic = made;
    // Mode 2 is the bouncing one; _b2BodyToWorld gives the same mode its restitution.
    if (bounceMode == 2)
        bounceEnabled = true;
    return true;
}

// Makes the body, moves it into place and starts it moving. The graphic member points to the model
// sprite only until initWithWorld replaces it with the copy.
bool GraphicItem::_createGraphicItemWithSprite(const std::shared_ptr<engine::Sprite>& sprite,
                                               const engine::Vec2& bodyScale, const engine::Vec2& position,
                                               float angle, const b2Vec2& linearVelocity, float angularVelocity,
                                               float friction, int bounceMode, bool circleShape, bool isInteractive,
                                               bool, float)
{
    setPosition(position);
    graphic = sprite;
    graphic->setPosition(position);
    // The type test works because it runs after construction, when the object is already a
    // complete Bait.
    if (dynamic_cast<Bait*>(this)) {
        body = _brainBaitBodyToWorld(world, sprite, bodyScale);
        // Remembers the damping in air, 2 angular and 1 linear for a bait, so that waterStep can
        // put it back when the item leaves the water.
        savedAngularDamping = body->GetAngularDamping();
        savedLinearDamping = body->GetLinearDamping();
    } else {
        body = _b2BodyToWorld(world, sprite, bodyScale, friction, bounceMode, circleShape, isInteractive);
    }
    if (!body) {
        graphic.reset();
        return false;
    }
    setPosition(position);
    // Box2D takes metres and radians, so the position is converted and the angle goes in as it is.
    body->SetTransform(Box2dHelper::toMeters(position), angle);
    Box2dHelper::setBodyNode(body, this);
    // A static body cannot have a velocity, so it is only placed.
    if (body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(linearVelocity);
        if (linearVelocity.LengthSquared() > 0.0f)
            body->SetAwake(true);
        body->SetAngularVelocity(angularVelocity);
        if (angularVelocity * angularVelocity > 0.0f)
            body->SetAwake(true);
    }
    return true;
}

// Sizes the shape from the texture rectangle, the sprite's scale and bodyScale. A picture 40 px
// wide at scale 0.5 with a bodyScale of 0.8 counts as 16 px, so half the width is 8 px in metres.
// A circle uses the width alone. When one of the two scales is negative the size is negative too,
// and no body is made.
b2Body* GraphicItem::_b2BodyToWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite,
                                    const engine::Vec2& bodyScale, float friction, int bounceMode, bool circleShape,
                                    bool isInteractive)
{
    if (!world || !sprite)
        return nullptr;
    const engine::Size size = sprite->getTextureRect().size;
    const float halfWidth = size.width * Box2dHelper::kMetresPerPixel * 0.5f * sprite->getScaleX() * bodyScale.x;
    const float halfHeight = size.height * Box2dHelper::kMetresPerPixel * 0.5f * sprite->getScaleY() * bodyScale.y;
    // A shape without area would stop Box2D; such a picture makes no item.
    const bool usable = circleShape ? halfWidth > 0.0f && std::isfinite(halfWidth)
                                    : halfWidth > b2_linearSlop && halfHeight > b2_linearSlop &&
                                          std::isfinite(halfWidth * halfHeight);
    if (!usable) {
        qv::log("GraphicItem: a picture of %g x %g makes no body", size.width, size.height);
        return nullptr;
    }
    b2Body* body = bodyAtOrigin(world, 0.0f, 0.0f);
    b2CircleShape circle;
    circle.m_radius = halfWidth;
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    // Only the address is stored; both shapes live until CreateFixture has cloned the chosen one.
    fixture.shape = circleShape ? static_cast<const b2Shape*>(&circle) : &box;
    fixture.density = 1.0f;
    fixture.friction = friction;
    // Only mode 2 bounces, keeping 0.4 of its speed.
    fixture.restitution = bounceMode == 2 ? 0.4f : 0.0f;
    // Interactive items and mere debris get different collision filters.
    const HuntFilter filter = isInteractive ? hunt_filters::kItem : hunt_filters::kDebris;
    fixture.filter.categoryBits = filter.category;
    fixture.filter.maskBits = filter.mask;
    body->CreateFixture(&fixture);
    return body;
}

// Ignores the sprite and uses only bodyScale.x, so the circles stay in proportion whatever the y
// scale is.
b2Body* GraphicItem::_brainBaitBodyToWorld(b2World* world, const std::shared_ptr<engine::Sprite>&,
                                           const engine::Vec2& bodyScale)
{
    if (!world)
        return nullptr;
    b2Body* body = bodyAtOrigin(world, 1.0f, 2.0f);
    const float s = bodyScale.x;
    struct Lobe {
        float radius, centreX, friction, density;
    };
    // Two overlapping circles side by side. At scale 1 the right one spans 0 to 0.4375 m and the
    // left one about -0.49 to 0.05 m. The right lobe is smaller, denser and more slippery, so the
    // bait rolls unevenly.
    for (const Lobe& lobe : {Lobe{0.21875f * s, 0.21875f * s, 0.4f, 1.3f}, Lobe{0.2734375f * s, -0.21875f * s, 0.95f, 1.0f}}) {
        b2CircleShape circle;
        circle.m_radius = lobe.radius;
        circle.m_p.Set(lobe.centreX, 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = lobe.friction;
        fixture.restitution = 0.6f;
        fixture.density = lobe.density;
        fixture.filter.categoryBits = hunt_filters::kItem.category;
        fixture.filter.maskBits = hunt_filters::kItem.mask;
        body->CreateFixture(&fixture);
    }
    return body;
}

// Compares the item's height with the water level and switches damping and tint to match. The
// damping is set again on every update, so a value changed elsewhere does not last while
// hasWaterLevel is on.
void GraphicItem::waterStep()
{
    bool crossed = false;
    if (getPositionY() < waterLevelY) {
        if (!underWater) {
            underWater = true;
            // Taken before the speed limit below, so the splash knows the real impact: an item
            // falling at -12 records -12 and is then slowed to -8.
            splashVelocity = body->GetLinearVelocity();
            crossed = true;
        }
        body->SetAngularDamping(kWaterDamping);
        body->SetLinearDamping(kWaterDamping);
        const b2Vec2 v = body->GetLinearVelocity();
        // Limits only the fall; sideways and upward speed are left to the damping.
        if (body->GetType() != b2_staticBody && v.y < kMaxSinkSpeed) {
            body->SetLinearVelocity({v.x, kMaxSinkSpeed});
            body->SetAwake(true);
        }
        if (graphic)
            graphic->setColor(kUnderWaterTint);
    } else {
        // Leaving the water also counts as a crossing and records the speed at that moment.
        if (underWater) {
            underWater = false;
            splashVelocity = body->GetLinearVelocity();
            crossed = true;
        }
        body->SetAngularDamping(savedAngularDamping);
        body->SetLinearDamping(savedLinearDamping);
        if (graphic)
            graphic->setColor(kWhite);
    }
    // The first update only finds out which side the item starts on.
    if (firstUpdateDone && crossed && splashOnWaterCross)
        splashPending = true;
    // Set after the test above, so an item created under water raises no splash on its first
    // update.
    firstUpdateDone = true;
}

void GraphicItem::update(float)
{
    if (body && hasWaterLevel)
        waterStep();
    if (challengeIndicator) {
        // The indicator is not a child of this node, so it has to be moved along on every update.
        challengeIndicator->setPosition(getPosition() + indicatorOffset);
        if (!GameData::sharedData()->isAnyChallengeRunning())
            removeChallengeIndicator();
    }
    // Age is counted in frame units scaled by the frame-rate ratio, so the lifetime does not
    // depend on the frame rate. Counting stops at kAgeLimit.
    if (ageFrames < kAgeLimit)
        ageFrames += FPSManager::sharedManager()->FPSRatio();
    // The flag keeps an item that has already asked for removal from being timed out again.
    if (!removeRequested && ageFrames > kLifeFrames)
        groundHit();
}

// Only raises the flag; the item stays in the world until its owner acts on it.
void GraphicItem::groundHit() { removeRequested = true; }
void GraphicItem::removedFromGame() {}
void GraphicItem::pickedUp() { removeRequested = true; }
void GraphicItem::bounce(int) {}
void GraphicItem::updateTweenAction(float, const std::string&) {}

// Does nothing when an indicator is already there, so an item carries at most one and a second
// call does not change its state.
void GraphicItem::addChallengeIndicator(bool active)
{
    if (challengeIndicator)
        return;
    auto indicator = ChallengeIndicator::createWithType(true);
    if (!indicator)
        return;
    indicator->setScale(1.0f);
    indicator->animateIn();
    if (active)
        indicator->activateIcon(true);
    else
        indicator->deactivateIcon(true);
    // Without a front holder the indicator is still kept, so later calls work, but it is not added
    // to a scene here.
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addFrontUIItem(indicator);
    challengeIndicator = indicator;
}

void GraphicItem::removeChallengeIndicator()
{
    if (!challengeIndicator)
        return;
    // The icon is told to hide before the item lets go of its reference.
    challengeIndicator->hideAndRemoveIcon();
    challengeIndicator.reset();
}

// Hands the indicator over to the holder for the HUD. The reference is dropped afterwards, so
// update no longer moves it and a new one may be added.
void GraphicItem::tweenChallengeIndicatorToHud()
{
    if (!challengeIndicator)
        return;
    challengeIndicator->activateIcon(false);
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addChallengeIndicatorForHud(challengeIndicator);
    challengeIndicator.reset();
}
