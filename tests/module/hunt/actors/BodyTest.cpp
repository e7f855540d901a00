// The walking body by template and the ragdoll built from a standing rig, in a stepped world.
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/JointData.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BodyTest : public ActorWorldTest {};

// The cast is unchecked, so the fixture passed in must hold a circle.
float circleRadius(b2Fixture* fixture)
{
    return static_cast<b2CircleShape*>(fixture->GetShape())->m_radius;
}

TEST_F(BodyTest, TemplatesGiveTheirSizes)
{
    struct Case {
        int templ;
        int accessory;
        float halfWidth, legCentre, headLine, torso;
    };
    // Sizes are in pixels from the actor's origin, with a negative leg centre lying below it.
    // Template 9 shows that the accessory counts: 42 raises its torso from 26 to 41, while 41
    // gives the same row as wearing none.
    const Case cases[] = {
        {1, 0, 7, -14, 23, 44},
        {70, 0, 10, -30, 23, 30}, // not listed: the default row
        {200, 0, 10, -30, 23, 30},
        {9, 42, 10, -8, 20, 41},
        {9, 41, 10, -8, 20, 26},
        {9, 0, 10, -8, 20, 26},
        {117, 0, 37.5f, -35, 97.5f, 155},
    };
    for (const Case& c : cases) {
        // Has to be set before the actor is made, since the sizes are worked out during its init.
        GameData::sharedData()->getMiscData()->selectedAccessoryId = c.accessory;
        auto actor = humanoidAt({0.0f, 200.0f}, ActorKindZombie, static_cast<ActorTemplates>(c.templ));
        ASSERT_NE(actor, nullptr);
        SCOPED_TRACE(c.templ);
        EXPECT_FLOAT_EQ(actor->halfWidth, c.halfWidth);
        EXPECT_FLOAT_EQ(actor->legCircleCenterY, c.legCentre);
        EXPECT_FLOAT_EQ(actor->headLineY, c.headLine);
        EXPECT_FLOAT_EQ(actor->torsoHeight, c.torso);
        EXPECT_NEAR(actor->mainBody->GetMass(), 1.0f, 1e-5f) << "both walking bodies weigh 1 kg";
        EXPECT_NEAR(actor->torsoBody->GetMass(), 1.0f, 1e-5f);
    }
    // The record is shared, so the choice is taken back for whatever runs next.
    GameData::sharedData()->getMiscData()->selectedAccessoryId = 0;
}

TEST_F(BodyTest, FirstTemplateLegCircleAndOutline)
{
    auto actor = humanoidAt({0.0f, 200.0f}, ActorKindZombie, static_cast<ActorTemplates>(1));
    // Box2D shapes are in metres: 0.25 is 8 pixels at 32 pixels a metre.
    EXPECT_FLOAT_EQ(circleRadius(actor->legCircleFixture), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<b2CircleShape*>(actor->legCircleFixture->GetShape())->m_p.y, -14.0f / 32.0f);
    EXPECT_FLOAT_EQ(actor->lowestPointY, -17.5f);
    // The outline follows from the template's row: twice the half width of 7 makes 14, and from
    // the lowest point at -17.5 up to the torso height of 44 makes 61.5.
    EXPECT_FLOAT_EQ(actor->actorRect.origin.x, -7.0f);
    EXPECT_FLOAT_EQ(actor->actorRect.origin.y, -17.5f);
    EXPECT_FLOAT_EQ(actor->actorRect.size.width, 14.0f);
    EXPECT_FLOAT_EQ(actor->actorRect.size.height, 61.5f);
    ASSERT_NE(actor->heightJoint, nullptr);
    EXPECT_EQ(actor->heightJoint->GetBodyA(), actor->torsoBody);
    EXPECT_EQ(actor->heightJoint->GetBodyB(), actor->mainBody);
    ASSERT_EQ(actor->bodyParts.size(), 2u);
    EXPECT_EQ(actor->bodyParts[1]->bodyKind, ActorBodyKindTorso);
}

TEST_F(BodyTest, TheThreeLayersSitOnTheTorsoBase)
{
    // Template 10 is the one body whose torso starts above the origin (1 pixel); the lightning layer sits there too.
    auto actor = humanoidAt({0.0f, 200.0f}, ActorKindZombie, static_cast<ActorTemplates>(10));
    ASSERT_NE(actor, nullptr);
    // Stops here if the template has no offset, because the positions below would then say nothing
    // about it.
    ASSERT_FLOAT_EQ(actor->torsoBaseOffsetY, 1.0f);
    for (const auto& layer : {actor->upperBodyNode, actor->backNode, actor->lightningNode}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getPosition(), (engine::Vec2{0.0f, 1.0f}));
        EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0.0f, 0.0f}));
    }
    // Children with a lower order are drawn first, so the back layer lies behind and the other two
    // in front.
    EXPECT_EQ(actor->upperBodyNode->getLocalZOrder(), 2);
    EXPECT_EQ(actor->backNode->getLocalZOrder(), -10);
    EXPECT_EQ(actor->lightningNode->getLocalZOrder(), 2);
    EXPECT_EQ(actor->stunContainer->getParent(), actor->upperBodyNode.get());
    // The height counts from the torso's base, since the container hangs on the upper body and not
    // on the actor.
    EXPECT_EQ(actor->stunContainer->getPosition(), (engine::Vec2{0.0f, actor->torsoHeight + 25.0f}));
}

TEST_F(BodyTest, FiltersFollowTheKindAndTheOuterCircleMeetsNothing)
{
    auto player = humanoidAt({0.0f, 200.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    auto zombie = humanoidAt({100.0f, 200.0f}, ActorKindZombie, static_cast<ActorTemplates>(107));
    EXPECT_EQ(player->legCircleFixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(player->torsoBody->GetFixtureList()->GetBody(), player->torsoBody);
    // The torso body can carry several fixtures in no promised order, so the loop looks for one
    // that is a box and has both filter values at once.
    bool playerTorsoBox = false;
    for (b2Fixture* f = player->torsoBody->GetFixtureList(); f; f = f->GetNext())
        playerTorsoBox |= f->GetShape()->GetType() == b2Shape::e_polygon && f->GetFilterData().categoryBits == 0x0001 &&
                          f->GetFilterData().maskBits == 0x6EAD;
    EXPECT_TRUE(playerTorsoBox);
    EXPECT_EQ(zombie->legCircleFixture->GetFilterData().maskBits, 0x2A45);
    ASSERT_NE(zombie->outerCircleFixture, nullptr);
    EXPECT_FLOAT_EQ(circleRadius(zombie->outerCircleFixture), 1.25f);
    EXPECT_EQ(zombie->outerCircleFixture->GetFilterData().categoryBits, 0x0004);
    // Box2D lets two fixtures meet only if each one's mask accepts the other's category, so an
    // empty mask is enough to rule out contact, as long as the two share no positive group.
    EXPECT_EQ(zombie->outerCircleFixture->GetFilterData().maskBits, 0);
}

TEST_F(BodyTest, SpriteBoxesUseTheNearAnchorAndMirrorFacingLeft)
{
    auto actor = humanoidAt({0.0f, 200.0f});
    auto sprite = qv_adopt(engine::Sprite::create());
    // 32 pixels make one metre, so the bounds below read directly as fractions of the picture's
    // width.
    sprite->setTextureRect(engine::Rect{0.0f, 0.0f, 32.0f, 16.0f});
    sprite->setAnchorPoint({0.8f, 0.5f});
    actor->addChild(sprite.get());
    // Measures the shape in the body's own frame, so the actor's position does not enter the
    // numbers.
    auto boxOf = [](b2Body* body) {
        b2AABB box;
        body->GetFixtureList()->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        return box;
    };
    b2Body* right = actor->createBodyFromSprite(sprite, 2, {1.0f, 1.0f}, 0.0f, 0.0f);
    // Anchored at 0.8, boxed as if at 0.2: from -0.2 w to 0.8 w (plus the polygon radius).
    EXPECT_NEAR(boxOf(right).lowerBound.x, -0.2f - 0.01f, 1e-4f);
    EXPECT_NEAR(boxOf(right).upperBound.x, 0.8f + 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(right->GetFixtureList()->GetFriction(), 0.2f);
    EXPECT_EQ(right->GetFixtureList()->GetFilterData().categoryBits, 0x0020);
    actor->updateMovingDirectionInstantlyToRight(false);
    b2Body* left = actor->createBodyFromSprite(sprite, 1, {1.0f, 1.0f}, 0.0f, 0.0f);
    // Mirrored, the longer part of 0.8 lies on the negative side; the extra 0.01 is the polygon
    // radius again.
    EXPECT_NEAR(boxOf(left).lowerBound.x, -0.8f - 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(left->GetFixtureList()->GetFriction(), 0.05f);

    // No width means no valid box, so the call returns null and callers have to expect that.
    sprite->setScaleX(0.0f);
    EXPECT_EQ(actor->createBodyFromSprite(sprite, 2, {1.0f, 1.0f}, 0.0f, 0.0f), nullptr) << "a picture without width";
}

TEST_F(BodyTest, HingeLimitsMirrorFacingLeftAndReversedLimitsAreSwapped)
{
    auto actor = humanoidAt({0.0f, 200.0f});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Bodies without fixtures are enough here, as only the joint's settings are read and the world
    // is not stepped.
    b2Body* a = world->CreateBody(&def);
    b2Body* b = world->CreateBody(&def);
    auto* right = actor->createRevoluteJointBetweenBodyA(a, b, nullptr, -0.1f, 0.3f, true);
    EXPECT_FLOAT_EQ(right->GetLowerLimit(), -0.1f);
    EXPECT_FLOAT_EQ(right->GetUpperLimit(), 0.3f);
    actor->updateMovingDirectionInstantlyToRight(false);
    auto* left = actor->createRevoluteJointBetweenBodyA(a, b, nullptr, -0.1f, 0.3f, true);
    // Mirroring negates both limits and exchanges them: -0.1 to 0.3 becomes -0.3 to 0.1.
    EXPECT_FLOAT_EQ(left->GetLowerLimit(), -0.3f);
    EXPECT_FLOAT_EQ(left->GetUpperLimit(), 0.1f);
    // Limits given in the wrong order still end up with the lower one below the upper, which Box2D
    // requires of a limited joint.
    auto* reversed = actor->createRevoluteJointBetweenBodyA(a, b, nullptr, 0.3f, -0.1f, true);
    EXPECT_LE(reversed->GetLowerLimit(), reversed->GetUpperLimit());
    // Leaving the limits out does not free the hinge: the limit is on with zero as its upper end.
    auto* stiff = actor->createRevoluteJointBetweenBodyA(a, b, nullptr);
    EXPECT_TRUE(stiff->IsLimitEnabled());
    EXPECT_FLOAT_EQ(stiff->GetUpperLimit(), 0.0f);
}

struct RagdollCase {
    const char* name;
    bool frozen;
    bool headShown;
};

class RagdollTest : public BodyTest, public ::testing::WithParamInterface<RagdollCase> {};

TEST_P(RagdollTest, LimbsStayWithinTheirLimitsAndComeToRest)
{
    const RagdollCase c = GetParam();
    settle(60);
    groundAt(0.0f);
    auto actor = humanoidAt({0.0f, 20.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    giveRig(*actor);
    actor->ragdollMass = 2.0f;
    // These choices must be in place before the switch, which builds the bodies and joints from
    // them.
    actor->hasFrozenLook = c.frozen;
    actor->headNode->setVisible(c.headShown);
    frames(5);
    const int bodiesBefore = world->GetBodyCount();
    std::vector<std::string> watched;
    // The watcher is global and writes to a local vector, so it is removed straight after the
    // switch.
    hunt_trace::setWatcher([&watched](const std::string& kind, const std::string& detail) {
        watched.push_back(kind + ": " + detail);
    });
    actor->switchBodyToRagdollAndApplyRecentBulletForces();
    hunt_trace::setWatcher(nullptr);
    ASSERT_EQ(watched.size(), 1u);
    // Torso, head and eight limbs make 10 bodies, and each body but the torso hangs by one joint,
    // which makes 9. A hidden head takes away one of both.
    EXPECT_EQ(watched[0], QVUtils::sprintf("ragdoll: actor %d, %d bodies, %d joints, limits ok", actor->actorNumber,
                                           c.headShown ? 10 : 9, c.headShown ? 9 : 8));
    const int expectedBodies = c.headShown ? 10 : 9;
    // The two walking bodies are replaced, not kept: from the earlier count 2 go and 10 or 9 come.
    EXPECT_EQ(world->GetBodyCount(), bodiesBefore - 2 + expectedBodies);
    EXPECT_EQ(actor->bodyParts.size(), static_cast<std::size_t>(expectedBodies));
    EXPECT_EQ(actor->ragdollJoints.size(), static_cast<std::size_t>(expectedBodies - 1));
    EXPECT_EQ(actor->heightJoint, nullptr);
    // The torso now serves as the main body, so code that follows mainBody keeps working after the
    // switch.
    EXPECT_EQ(actor->mainBody, actor->torsoBody);
    EXPECT_NEAR(actor->mainBody->GetMass(), 3.0f, 1e-4f) << "1.5 times the ragdoll mass";
    EXPECT_EQ(actor->headBody != nullptr, c.headShown);

    // Four seconds at 60 frames a second, time for the fall and for the swinging to die down.
    frames(240);
    for (b2RevoluteJoint* joint : actor->ragdollJoints) {
        // A joint without a limit has no range to hold to. The frozen case checks below that none
        // of its joints is skipped here.
        if (!joint->IsLimitEnabled())
            continue;
        const float angle = joint->GetJointAngle();
        // Box2D lets a limit give by its angular slop.
        EXPECT_GE(angle, joint->GetLowerLimit() - 2.0f * b2_angularSlop) << c.name;
        EXPECT_LE(angle, joint->GetUpperLimit() + 2.0f * b2_angularSlop) << c.name;
    }
    for (const auto& part : actor->bodyParts)
        EXPECT_LT(part->body->GetLinearVelocity().Length(), 0.05f) << c.name << ": the ragdoll comes to rest";
    if (c.frozen) {
        for (b2RevoluteJoint* joint : actor->ragdollJoints)
            EXPECT_TRUE(joint->IsLimitEnabled()) << "a frozen ragdoll is rigid";
    }
}

// The last argument names each case in the test's output. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Rigs, RagdollTest,
                         ::testing::Values(RagdollCase{"swinging", false, true}, RagdollCase{"frozen", true, true},
                                           RagdollCase{"headless", false, false}),
                         [](const ::testing::TestParamInfo<RagdollCase>& info) { return std::string(info.param.name); });

TEST_F(BodyTest, RagdollWithoutATorsoPictureKeepsTheWalkingBody)
{
    // No rig is given, so there is no torso picture to build from. The switch then leaves the
    // walking bodies and their joint as they were.
    auto actor = humanoidAt({0.0f, 200.0f});
    b2Body* legs = actor->mainBody;
    actor->switchBodyToRagdollAndApplyRecentBulletForces();
    EXPECT_EQ(actor->mainBody, legs);
    EXPECT_NE(actor->heightJoint, nullptr);
}

TEST_F(BodyTest, RemovingTheDeadBodyDestroysEveryBody)
{
    auto actor = humanoidAt({0.0f, 200.0f});
    giveRig(*actor);
    actor->switchBodyToRagdollAndApplyRecentBulletForces();
    // Counted after the switch, so the difference is the ragdoll's 10 bodies and not the two
    // walking ones.
    const int before = world->GetBodyCount();
    actor->removeDeadBody();
    EXPECT_EQ(world->GetBodyCount(), before - 10);
    EXPECT_TRUE(actor->bodyParts.empty());
    // Both the list and the pointer are cleared, so nothing on the actor still refers to a
    // destroyed body through them.
    EXPECT_EQ(actor->mainBody, nullptr);
}

} // namespace
