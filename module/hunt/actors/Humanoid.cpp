// Until the walking body and ragdoll are built, a humanoid is one box body at its feet: enough for the
// hunt's frame, contacts and body pass to run on it.
#include "module/hunt/actors/Humanoid.h"

#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVAllocator.h"

namespace {

constexpr float kLeastHalfWidth = 15.0f;
constexpr float kLeastHeight = 60.0f;

} // namespace

std::shared_ptr<Humanoid> Humanoid::create()
{
    return qv_engine_allocator<Humanoid>::allocWith([](Humanoid& made) { return made.init(); });
}

bool Humanoid::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, int kind,
                             ActorTemplates templateId, ActorSubTypes subType, float extraHeight)
{
    world = physicsWorld;
    actorKind = kind;
    actorTemplate = templateId;
    actorSubType = subType;
    if (!init() || !world)
        return false;
    halfWidth = kLeastHalfWidth;
    torsoHeight = kLeastHeight + extraHeight;
    bodyHeight = torsoHeight;
    legCircleCenterY = 0.0f;
    headLineY = torsoHeight * 0.8f;
    actorRect = engine::Rect{-halfWidth, 0.0f, 2.0f * halfWidth, torsoHeight};
    setPosition(position);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    def.fixedRotation = true;
    mainBody = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth * Box2dHelper::kMetresPerPixel, torsoHeight * 0.5f * Box2dHelper::kMetresPerPixel,
                 b2Vec2(0.0f, torsoHeight * 0.5f * Box2dHelper::kMetresPerPixel), 0.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.8f;
    const HuntFilter& filter = kind == ActorKindPlayer ? hunt_filters::kPlayerLimbs : hunt_filters::kZombieLimbs;
    fixture.filter.categoryBits = filter.category;
    fixture.filter.maskBits = filter.mask;
    mainBody->CreateFixture(&fixture);
    Box2dHelper::changeBodyMass(mainBody, 1.0f);
    auto self = std::static_pointer_cast<Humanoid>(shared_from_this());
    registerBodyPart(ActorBodyPart::createActorBodyPartRootWithOwner(self, mainBody, self));
    return true;
}

bool Humanoid::init()
{
    return Actor::init();
}

void Humanoid::updateUpperBodyRotationAndScale() {}
void Humanoid::updateHeadRotation() {}
void Humanoid::tweenLegsToDefaultPosition() {}

void Humanoid::wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>&) {}
void Humanoid::stopActionsByIdSum(int) {}
void Humanoid::stopActionsExceptIdSum(int) {}
void Humanoid::meleeAttackFinished() {}
void Humanoid::checkObjectsInsideMeleeAttackArea(int) {}
void Humanoid::wasShotInHeadWithHarpoon() {}
void Humanoid::linkHealthBar(const std::shared_ptr<HealthBar>&) {}
