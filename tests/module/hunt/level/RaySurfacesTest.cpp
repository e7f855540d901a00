// The particles' and the level's short cut past the world's tree: over many random rays through a level with
// ground boxes, custom obstacles, breakable objects, zombies and bodies of no kind, changed between casts, every
// answer must be the world's own (the same fixture, point, normal and fraction, the same fixtures kept in the
// same order). The walkers' ground-ahead box gets the same check against the world's query.
#include "engine/base/Ref.h"
#include "module/hunt/actors/HumanoidCallbacks.h"
#include "module/hunt/effects/ParticleRayCastCallback.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/DetailObject.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntDestructionListener.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

/// A ray callback noting each fixture that changed what it keeps.
template <typename Ray>
class Noted : public Ray {
public:
    using Ray::Ray;
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override
    {
        b2Fixture* const before = this->fixture;
        const float fractionBefore = this->fraction;
        const float answer = Ray::ReportFixture(hit, hitPoint, hitNormal, hitFraction);
        if (this->fixture != before || this->fraction != fractionBefore)
            kept.push_back({hit, hitFraction});
        return answer;
    }
    std::vector<std::pair<b2Fixture*, float>> kept;
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const b2Vec2& a, const b2Vec2& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}

template <typename Ray>
void expectSame(const Ray& viaTable, const Ray& viaWorld, const char* kind, int cast)
{
    ASSERT_EQ(viaTable.fixture, viaWorld.fixture) << kind << " ray " << cast;
    EXPECT_TRUE(sameBits(viaTable.point, viaWorld.point)) << kind << " ray " << cast;
    EXPECT_TRUE(sameBits(viaTable.normal, viaWorld.normal)) << kind << " ray " << cast;
    EXPECT_TRUE(sameBits(viaTable.fraction, viaWorld.fraction)) << kind << " ray " << cast;
    EXPECT_EQ(viaTable.kept, viaWorld.kept) << kind << " ray " << cast;
}

class RaySurfacesTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // As the scene does it: Box2D's goodbyes tell the table of a surface body destroyed with its fixtures.
        world->SetDestructionListener(&goodbyes);
    }
    void TearDown() override
    {
        world->SetDestructionListener(nullptr);
        obstacles.clear();
        retired.clear();
        LevelTest::TearDown();
    }

    std::shared_ptr<CustomObstacle> addObstacle(CustomObstacleItemIds id, const engine::Vec2& at)
    {
        auto made = CustomObstacle::createWithWorld(world.get(), id, at, middle);
        if (made) {
            middle->addChild(made.get());
            obstacles.push_back(made);
        }
        return made;
    }

    /// Casts the ray both ways for the particles', the sight and the explosions' callbacks; counts the casts
    /// that met something.
    void expectSameAnswer(const b2Vec2& from, const b2Vec2& to)
    {
        Noted<ParticleRayCastCallback> particleViaWorld(false);
        world->RayCast(&particleViaWorld, from, to);
        Noted<ParticleRayCastCallback> particleViaTable(false);
        ray_surfaces::rayCast(world.get(), &particleViaTable, from, to, ray_surfaces::kParticleKinds);
        expectSame(particleViaTable, particleViaWorld, "particle", casts);

        // The level's rays go through the table by their own choice, in pixels (a factor of 32 both ways).
        const engine::Vec2 start = Box2dHelper::toPixels(from);
        const engine::Vec2 end = Box2dHelper::toPixels(to);
        Noted<level_rays::VisionRay> sightViaWorld;
        world->RayCast(&sightViaWorld, from, to);
        Noted<level_rays::VisionRay> sightViaTable;
        sightViaTable.clearBetween(*world, start, end);
        expectSame(sightViaTable, sightViaWorld, "sight", casts);

        Noted<RayCastCallbackForExplosions> blastViaWorld;
        world->RayCast(&blastViaWorld, from, to);
        Noted<RayCastCallbackForExplosions> blastViaTable;
        blastViaTable.clearBetween(*world, start, end);
        expectSame(blastViaTable, blastViaWorld, "blast", casts);

        ++casts;
        hits += particleViaWorld.fixture != nullptr;
        sightHits += sightViaWorld.fixture != nullptr;
    }

    HuntDestructionListener goodbyes;
    std::vector<std::shared_ptr<CustomObstacle>> obstacles;
    std::vector<std::shared_ptr<CustomObstacle>> retired;
    int casts = 0;
    int hits = 0;
    int sightHits = 0;
};

TEST_F(RaySurfacesTest, RandomRaysGetTheWorldsAnswerWhileSurfacesComeAndGo)
{
    std::mt19937 draws(7);
    auto within = [&draws](float low, float high) { return std::uniform_real_distribution<float>(low, high)(draws); };
    for (int i = 0; i < 12; ++i)
        addGroundBox({within(-900.0f, 800.0f), within(-250.0f, 300.0f), within(20.0f, 200.0f), within(10.0f, 120.0f)});
    addObstacle(CustomObstacleFlyingBillboard, {-300.0f, 350.0f});
    addObstacle(CustomObstacleContainerOnChain, {300.0f, 450.0f});
    addObstacle(CustomObstacleLagoonBoat1, {600.0f, 0.0f});
    for (int i = 0; i < 6; ++i)
        addZombie({within(-800.0f, 800.0f), 100.0f});
    std::vector<std::shared_ptr<BreakableSpawnObject>> breakables;
    for (int i = 0; i < 3; ++i)
        if (auto object = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5715),
                                                                {within(-800.0f, 800.0f), within(-100.0f, 300.0f)}, i == 1, 0.0f)) {
            middle->addChild(object.get());
            breakables.push_back(object);
        }
    ASSERT_EQ(breakables.size(), 3u);
    // A body of no kind, and one with no node: both lie in the tree and are passed by.
    b2BodyDef loose;
    loose.type = b2_dynamicBody;
    loose.position.Set(2.0f, 4.0f);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    world->CreateBody(&loose)->CreateFixture(&box, 1.0f);
    ASSERT_FALSE(obstacles.empty());

    for (int round = 0; round < 40; ++round) {
        for (int ray = 0; ray < 250; ++ray) {
            const b2Vec2 from(within(-32.0f, 32.0f), within(-10.0f, 20.0f));
            // Mostly particle steps (a few pixels), some rays across half the level, a few of a hair's length
            // (Box2D refuses rays of none).
            const float reach = ray % 10 == 0 ? within(0.01f, 30.0f) : (ray % 50 == 1 ? 1e-4f : within(0.01f, 1.5f));
            const float angle = within(-b2_pi, b2_pi);
            expectSameAnswer(from, from + reach * b2Vec2(std::cos(angle), std::sin(angle)));
            if (HasFatalFailure())
                return;
        }
        switch (round % 5) {
        case 0: // a ground fixture destroyed, another made
            if (b2Fixture* first = level->groundBody->GetFixtureList(); first && first->GetNext())
                level->groundBody->DestroyFixture(first);
            addGroundBox({within(-900.0f, 800.0f), within(-250.0f, 300.0f), within(20.0f, 200.0f), within(10.0f, 120.0f)});
            break;
        case 1: // an obstacle's bodies destroyed while the obstacle lives on, a new one made elsewhere
            if (obstacles.size() > 1) {
                auto gone = obstacles.front();
                obstacles.erase(obstacles.begin());
                for (b2Body* body : {gone->body, gone->hangingBody})
                    if (body) {
                        world->DestroyBody(body);
                        EXPECT_FALSE(ray_surfaces::holds(body)) << "Box2D's goodbye drops the body";
                    }
                gone->body = gone->hangingBody = nullptr;
                retired.push_back(gone);
            }
            addObstacle(static_cast<CustomObstacleItemIds>(draws() % 7), {within(-800.0f, 800.0f), within(-100.0f, 500.0f)});
            break;
        case 2: // an obstacle switched off, then on again two rounds later
            if (b2Body* body = obstacles.back()->body)
                body->SetEnabled(false);
            break;
        case 3: // an obstacle's body taken over by a zombie's node, so it is a surface no longer; a breakable
                // object broken
            if (!level->zombies.empty() && obstacles.front()->body)
                Box2dHelper::setBodyNode(obstacles.front()->body, level->zombies.front().get());
            if (!breakables.empty()) {
                breakables.back()->breakObjectAndDestroyBody();
                breakables.pop_back();
            }
            break;
        default:
            for (const auto& obstacle : obstacles)
                if (obstacle->body)
                    obstacle->body->SetEnabled(true);
            break;
        }
        // The zombies walk, the container swings and the boats bob between rounds.
        stepFrames(3);
    }
    EXPECT_GT(hits, casts / 20) << "too few rays met anything for the comparison to mean much";
    EXPECT_GT(sightHits, hits) << "the sight rays also stop at breakable objects";
    EXPECT_LT(hits, casts) << "some rays must miss everything";
}

TEST_F(RaySurfacesTest, GoneObstaclesAndForgottenWorldsLeaveNoBodyBehind)
{
    // Without goodbyes the table hears of an obstacle's body only when the obstacle goes.
    world->SetDestructionListener(nullptr);
    auto obstacle = addObstacle(CustomObstacleFlyingBillboard, {0.0f, 100.0f});
    ASSERT_TRUE(obstacle && obstacle->body);
    // Straight down through the middle of a convex outline piece's box meets the piece.
    const b2AABB box = obstacle->body->GetFixtureList()->GetAABB(0);
    const b2Vec2 above(box.GetCenter().x, box.upperBound.y + 1.0f);
    const b2Vec2 below(box.GetCenter().x, box.lowerBound.y - 1.0f);
    expectSameAnswer(above, below);
    EXPECT_EQ(hits, 1);
    b2Body* const destroyed = obstacle->body;
    world->DestroyBody(destroyed);
    obstacle->body = nullptr;
    obstacle->removeFromParentAndCleanup(true);
    obstacles.clear();
    obstacle.reset();
    engine::ReleasePool::shared().clear();
    EXPECT_FALSE(ray_surfaces::holds(destroyed));
    expectSameAnswer(above, below);
    // A forgotten world's rays all go through the world.
    addGroundBox({-20.0f, 0.0f, 40.0f, 40.0f});
    ray_surfaces::worldGone(world.get());
    expectSameAnswer({0.0f, 20.0f}, {0.0f, -20.0f});
    EXPECT_EQ(hits, 2);
}

/// A detail object as the forest level makes one: a static box carrying the node.
std::shared_ptr<DetailObject> addDetail(b2World& world, const b2Vec2& at)
{
    auto detail = qv_engine_allocator<DetailObject>::alloc();
    if (!detail || !detail->init())
        return nullptr;
    b2BodyDef def;
    def.position = at;
    detail->body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    detail->body->CreateFixture(&box, 1.0f);
    Box2dHelper::setBodyNode(detail->body, detail.get());
    return detail;
}

TEST_F(RaySurfacesTest, GroundAheadBoxesGetTheWorldsAnswerWhileGroundMoves)
{
    std::mt19937 draws(11);
    auto within = [&draws](float low, float high) { return std::uniform_real_distribution<float>(low, high)(draws); };
    for (int i = 0; i < 8; ++i)
        addGroundBox({within(-900.0f, 800.0f), within(-250.0f, 300.0f), within(20.0f, 200.0f), within(10.0f, 120.0f)});
    addObstacle(CustomObstacleFlyingBillboard, {-300.0f, 350.0f});
    for (int i = 0; i < 6; ++i)
        addZombie({within(-800.0f, 800.0f), 100.0f});
    auto breakable = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5715), {100.0f, 50.0f}, false, 0.0f);
    ASSERT_TRUE(breakable);
    middle->addChild(breakable.get());
    // A static level object moved by hand (the tree may keep its old box), and a detail object; a dynamic level
    // object joins later.
    auto still = LevelObject::createWithObjectBody(LevelObject::b2BodyToWorld(world.get(), {0, 0, 60, 40}, 0.5f, true, 1.0f, true, true, true),
                                                   0, 1, {-200.0f, 100.0f}, {}, {}, false, 1, false, false, false, {});
    auto detail = addDetail(*world, {12.0f, 5.0f});
    ASSERT_TRUE(still && detail);
    std::shared_ptr<LevelObject> falling;

    int none = 0, some = 0;
    for (int round = 0; round < 30; ++round) {
        for (int query = 0; query < 300; ++query) {
            // Boxes the size a walker asks about, near the level's bodies.
            b2AABB box;
            box.lowerBound.Set(within(-32.0f, 32.0f), within(-10.0f, 20.0f));
            box.upperBound = box.lowerBound + b2Vec2(within(0.0f, 1.5f), within(0.0f, 0.4f));
            QueryCallbackForOnlyGround viaWorld;
            world->QueryAABB(&viaWorld, box);
            switch (ray_surfaces::boxMeets(world.get(), box, ray_surfaces::kGroundKinds)) {
            case ray_surfaces::BoxAnswer::None:
                ASSERT_EQ(viaWorld.fixture, nullptr) << "round " << round << " query " << query;
                ++none;
                break;
            case ray_surfaces::BoxAnswer::Some:
                ASSERT_NE(viaWorld.fixture, nullptr) << "round " << round << " query " << query;
                ++some;
                break;
            case ray_surfaces::BoxAnswer::AskWorld:
                ADD_FAILURE() << "the level's world is known";
                return;
            }
        }
        switch (round % 5) {
        case 0: // the static object set a little way off, and far off now and then
            still->body->SetTransform(still->body->GetPosition() + b2Vec2(within(-0.3f, 0.3f), within(-0.3f, 0.3f)), within(-1.0f, 1.0f));
            if (round % 10 == 0)
                still->body->SetTransform(b2Vec2(within(-25.0f, 25.0f), within(-5.0f, 10.0f)), 0.0f);
            break;
        case 1: // the detail switched off, a ground fixture destroyed and another made
            detail->body->SetEnabled(false);
            if (b2Fixture* first = level->groundBody->GetFixtureList(); first && first->GetNext())
                level->groundBody->DestroyFixture(first);
            addGroundBox({within(-900.0f, 800.0f), within(-250.0f, 300.0f), within(20.0f, 200.0f), within(10.0f, 120.0f)});
            break;
        case 2: // a dynamic level object dropped in
            if (!falling)
                falling = LevelObject::createWithObjectBody(
                    LevelObject::b2BodyToWorld(world.get(), {0, 0, 30, 30}, 0.5f, false, 1.0f, true, true, true), 0, 1,
                    {within(-500.0f, 500.0f), 300.0f}, {}, {}, false, 1, false, false, false, {});
            break;
        case 3: // the detail on again; the static object made dynamic and back
            detail->body->SetEnabled(true);
            still->body->SetType(b2_dynamicBody);
            stepFrames(2);
            still->body->SetType(b2_staticBody);
            break;
        default: // the dynamic one goes with its node
            if (falling) {
                world->DestroyBody(falling->body);
                falling.reset();
                engine::ReleasePool::shared().clear();
            }
            break;
        }
        stepFrames(3);
    }
    EXPECT_GT(none, 1000);
    EXPECT_GT(some, 100);
    // A world the table has never heard of is left to itself.
    b2World unknown(b2Vec2(0.0f, -10.0f));
    b2AABB anywhere;
    anywhere.lowerBound.Set(-1.0f, -1.0f);
    anywhere.upperBound.Set(1.0f, 1.0f);
    EXPECT_EQ(ray_surfaces::boxMeets(&unknown, anywhere, ray_surfaces::kGroundKinds), ray_surfaces::BoxAnswer::AskWorld);
}

TEST_F(RaySurfacesTest, GoneLevelAndDetailObjectsLeaveNoBodyBehind)
{
    // Without goodbyes the table hears of their bodies only when their nodes go.
    world->SetDestructionListener(nullptr);
    auto object = LevelObject::createWithObjectBody(LevelObject::b2BodyToWorld(world.get(), {0, 0, 60, 40}, 0.5f, true, 1.0f, true, true, true),
                                                    0, 1, {0.0f, 100.0f}, {}, {}, false, 1, false, false, false, {});
    auto detail = addDetail(*world, {5.0f, 5.0f});
    ASSERT_TRUE(object && detail);
    b2Body* const bodies[] = {object->body, detail->body};
    for (b2Body* body : bodies)
        EXPECT_TRUE(ray_surfaces::holds(body));
    object.reset();
    detail.reset();
    engine::ReleasePool::shared().clear();
    for (b2Body* body : bodies)
        EXPECT_FALSE(ray_surfaces::holds(body));
}

} // namespace
