// One hunt frame as the engine runs it, without the drawing (the scheduler: the scene's update with the steering,
// the step, the actor and body passes and the camera, then every actor's, effect's and the level's own frames and
// the running actions; then the release pool) of a hunt with 20 regular zombies, a boss using its skill and two of the player's
// rigs knocked into ten-body ragdolls, against the raw Box2D step of copies of the same world, taken as it runs. Goal: at most 1.5 times the raw step and
// under 1 ms. Figures only; nothing fails on them. Every run plays the same hunt (chance and the clock fixed) and
// measures the same frames of it, after the start has settled; a zombie that leaves is replaced.
// A net lies over the zombies, two harpoon ropes hang in them, and the effects frame times the net's update with
// 200 flying particles'. The projectiles' frame times the own frames of 30 shots of every flying kind kept in the
// air (a spent one is removed and fired again) and the drawing of a harpoon's long rope. A boss missile homes on the player (a new one once it has gone off) and a row of poison
// puddles bubbles beside him.
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Poisons.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/CachedCast.h"
#include "module/util/Clock.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/VorbelMathUtil.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kZombies = 20;
constexpr int kRiggedRagdolls = 2;

constexpr int kParticles = 200;
constexpr int kProjectiles = 30;

/// Boss 17 in its attack cycle, its volley kept running.
std::shared_ptr<Zombie> fightingBoss;

/// Starts the boss's skill again whenever it has ended, so every measured frame runs one.
void keepSkillRunning()
{
    if (!fightingBoss || fightingBoss->bossSkillActive)
        return;
    fightingBoss->attackCycleOn = fightingBoss->attackActionChosen = true;
    fightingBoss->attackAction = 0;
    fightingBoss->bossSkillTimer = 0.0f;
    fightingBoss->useBossSkill();
}

/// The rigs knocked over, kept for the run.
std::vector<std::shared_ptr<Player>> fallenRigs;
/// The net over the zombies and the particles flying around them.
std::shared_ptr<CapturingNet> benchNet;
std::vector<std::shared_ptr<Box2dParticle>> benchParticles;
std::shared_ptr<ZombieMissile> benchMissile;

/// Keeps one missile in flight, launched high above the player's left.
void keepMissileFlying(GameScene& scene)
{
    if (benchMissile && benchMissile->body)
        return;
    const engine::Vec2 from{scene.player->getPositionX() - 400.0f, scene.player->getPositionY() + 500.0f};
    scene.level->addThrownMissile(from);
    for (b2Body* body = scene.world->GetBodyList(); body; body = body->GetNext())
        if (auto* missile = qv::cachedCast<ZombieMissile>(Box2dHelper::nodeFromBody(body)); missile && !missile->removeRequested)
            benchMissile = qv_adopt(missile);
}

/// Twenty regular zombies, one of each type in turn, beside the player. One that leaves the hunt (it fled out
/// of the level, was caught or decayed) is replaced in its place, so every measured frame has twenty.
void keepZombiesHunting(GameScene& scene)
{
    static const int regular[kZombies] = {12, 15, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    static std::vector<std::weak_ptr<Zombie>> slots(kZombies);
    for (int i = 0; i < kZombies; ++i) {
        const auto zombie = slots[static_cast<std::size_t>(i)].lock();
        if (zombie && std::find(scene.level->zombies.begin(), scene.level->zombies.end(), zombie) != scene.level->zombies.end())
            continue;
        const engine::Vec2 at{scene.player->getPositionX() + 150.0f + 60.0f * i, scene.player->getPositionY() + 40.0f};
        slots[static_cast<std::size_t>(i)] =
            scene.addZombieWithCoords(at, ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(regular[i])));
    }
}

/// How many engine frames run before the measured ones, and how many are measured.
constexpr int kSettleFrames = 600;
constexpr int kMeasuredFrames = 2000;

std::unique_ptr<b2World> copyOf(b2World* source);
void keepPlayerStanding(GameScene& scene);
/// Copies of the hunt's world, one as every kCopyEvery-th measured frame begins. Each is stepped that many times
/// for the raw figure: one copy for all the frames would settle away from the running hunt, whose zombies keep
/// walking and whose bodies keep coming and going.
constexpr int kCopyEvery = 20;
std::vector<std::unique_ptr<b2World>> rawWorlds;
/// Joints of kinds the copy does not make; reported, since the copies would then be lighter than the hunt.
int uncopiedJoints = 0;

/// The engine's frame without the drawing: the scene's update, every actor's, effect's and the level's own
/// frames, the running actions, then the release pool, so what one frame leaves behind goes as in play.
void huntFrame(GameScene& scene)
{
    keepSkillRunning();
    keepZombiesHunting(scene);
    keepPlayerStanding(scene);
    keepMissileFlying(scene);
    engine::Director::instance().getScheduler()->update(1.0f / 60.0f);
    engine::ReleasePool::shared().clear();
}

GameScene* huntScene()
{
    static GameScene* scene = nullptr;
    if (scene)
        return scene;
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::PlaceholderAssets::instance().setEnabled(true);
    // Every source of chance fixed, as the hunt runner fixes them, so each run plays the same hunt: zombies
    // reseed from the clock as they are made, and the level's shuffles draw from their own source.
    srand48(1);
    engine::setRandomSeed(1);
    static std::mt19937 shuffleDraws(1);
    VorbelMathUtil::setArc4randomSource([] { return static_cast<uint32_t>(shuffleDraws()); });
    qv::setClock([] { return 1700000001.0; });
    GameState::sharedState()->levelNumber = 2;
    FPSManager::sharedManager();
    scene = GameScene::create();
    scene->retain();
    director.runWithScene(scene);
    // Every body stays awake in both worlds, so the two steps do the same work for ever.
    scene->world->SetAllowSleeping(false);
    keepZombiesHunting(*scene);
    fightingBoss = scene->addZombieWithCoords(
        {scene->player->getPositionX() + 1500.0f, scene->player->getPositionY() + 40.0f},
        ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(58)));
    for (int r = 0; r < kRiggedRagdolls; ++r) {
        const engine::Vec2 at{scene->player->getPositionX() - 120.0f - 90.0f * r, scene->player->getPositionY() + 40.0f};
        auto rig = Player::createWithWorld(scene->world, at, ActorKindPlayer, ActorTemplatePlayer, ActorSubTypeNone);
        if (!rig)
            continue;
        scene->middleGraphics->addBatchNodeItem(rig, 10);
        rig->setPosition(at);
        rig->ragdollMass = 2.0f;
        rig->switchBodyToRagdollAndApplyRecentBulletForces();
        fallenRigs.push_back(rig);
    }
    const engine::Vec2 over{scene->player->getPositionX() + 200.0f, scene->player->getPositionY() + 120.0f};
    benchNet = CapturingNet::createWithWorld(scene->world, over, -0.3f, 12.0f, false, 0.0f);
    if (benchNet)
        scene->middleGraphics->addBatchNodeItem(benchNet, 12);
    // Two harpoons with their ropes, shot into the zombies and tied before the measurement starts.
    const engine::Vec2 muzzle = scene->player->harpoonRopePositionFromWeapon();
    for (float angle : {0.05f, 0.12f})
        scene->player->shootBulletType(EquipmentIdHarpoon1, muzzle, angle);
    const engine::Vec2 beside{scene->player->getPositionX() - 60.0f, scene->player->getPositionY() + 20.0f};
    for (int i = 0; i < 3; ++i) {
        auto puddle = Poisons::createWithWorld(scene->world, beside + engine::Vec2{-50.0f * i, 0.0f}, 0.0f);
        if (puddle)
            scene->middleGraphics->addBatchNodeItem(puddle, 6);
    }
    keepMissileFlying(*scene);
    for (int i = 0; i < 60; ++i)
        scene->update(1.0f / 60.0f);
    // The first seconds are the start's own: the rigs and the net fall, the zombies meet the player and the
    // first volleys land. The measured frames are those of the running hunt after them, from the same frame
    // on in every run, and the raw world is the hunt's world as that first measured frame finds it.
    for (int i = 0; i < kSettleFrames; ++i)
        huntFrame(*scene);
    return scene;
}

/// Keeps 200 particles in flight: a finished or landed one is replaced, as new bursts keep coming in a hunt.
void refillParticles(GameScene& scene)
{
    benchParticles.resize(kParticles);
    const engine::Vec2 from{scene.player->getPositionX() + 200.0f, scene.player->getPositionY() + 60.0f};
    for (auto& particle : benchParticles) {
        if (particle && !particle->isFinished && !particle->hasLanded)
            continue;
        const float a = static_cast<float>(lrand48()) / 2147483648.0f * 6.2831853f;
        particle = Box2dParticle::createWithWorld(scene.world, ParticleTypeSpark, from, {6.0f * std::cos(a), 6.0f * std::sin(a)},
                                                  {0.0f, -0.2f}, 3.0f, 1.0f, 0.7f, false, 0.0f);
    }
}

/// A copied joint's bodies, anchors and collide flag, which every kind has.
template <typename Def, typename Joint>
Def jointDefLike(const Joint* joint, b2Body* a, b2Body* b)
{
    Def def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = joint->GetLocalAnchorA();
    def.localAnchorB = joint->GetLocalAnchorB();
    def.collideConnected = joint->GetCollideConnected();
    return def;
}

/// A copy of the world as Box2D holds it, without user data or listeners: every body with its state, mass and
/// damping; every fixture with its material and filter; the revolute, prismatic, distance and weld joints with
/// their anchors, reference angles, limits, motors and springs. Contacts and the solver's warm starts are not
/// copied; Box2D finds and warms them again in the copy's first step.
std::unique_ptr<b2World> copyOf(b2World* source)
{
    auto copy = std::make_unique<b2World>(source->GetGravity());
    copy->SetAllowSleeping(source->GetAllowSleeping());
    copy->SetContinuousPhysics(source->GetContinuousPhysics());
    copy->SetWarmStarting(source->GetWarmStarting());
    copy->SetSubStepping(source->GetSubStepping());
    std::map<const b2Body*, b2Body*> bodies;
    // Box2D puts what is made first at the end of its lists: made from the back, the copy keeps their order.
    std::vector<b2Body*> sourceBodies;
    for (b2Body* body = source->GetBodyList(); body; body = body->GetNext())
        sourceBodies.push_back(body);
    for (auto at = sourceBodies.rbegin(); at != sourceBodies.rend(); ++at) {
        b2Body* body = *at;
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* made = copy->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixtures.push_back(fixture);
        for (auto fixture = fixtures.rbegin(); fixture != fixtures.rend(); ++fixture) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = (*fixture)->GetShape();
            fixtureDef.density = (*fixture)->GetDensity();
            fixtureDef.friction = (*fixture)->GetFriction();
            fixtureDef.restitution = (*fixture)->GetRestitution();
            fixtureDef.restitutionThreshold = (*fixture)->GetRestitutionThreshold();
            fixtureDef.isSensor = (*fixture)->IsSensor();
            fixtureDef.filter = (*fixture)->GetFilterData();
            made->CreateFixture(&fixtureDef);
        }
        // The game sets some masses itself; the densities alone would give others.
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            made->SetMassData(&mass);
        }
        bodies[body] = made;
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* joint = source->GetJointList(); joint; joint = joint->GetNext())
        joints.push_back(joint);
    for (auto at = joints.rbegin(); at != joints.rend(); ++at) {
        b2Joint* joint = *at;
        b2Body* a = bodies[joint->GetBodyA()];
        b2Body* b = bodies[joint->GetBodyB()];
        if (joint->GetType() == e_revoluteJoint) {
            auto* revolute = static_cast<b2RevoluteJoint*>(joint);
            auto def = jointDefLike<b2RevoluteJointDef>(revolute, a, b);
            def.referenceAngle = revolute->GetReferenceAngle();
            def.enableLimit = revolute->IsLimitEnabled();
            def.lowerAngle = revolute->GetLowerLimit();
            def.upperAngle = revolute->GetUpperLimit();
            def.enableMotor = revolute->IsMotorEnabled();
            def.motorSpeed = revolute->GetMotorSpeed();
            def.maxMotorTorque = revolute->GetMaxMotorTorque();
            copy->CreateJoint(&def);
        } else if (joint->GetType() == e_prismaticJoint) {
            auto* slide = static_cast<b2PrismaticJoint*>(joint);
            auto def = jointDefLike<b2PrismaticJointDef>(slide, a, b);
            def.localAxisA = slide->GetLocalAxisA();
            def.referenceAngle = slide->GetReferenceAngle();
            def.enableLimit = slide->IsLimitEnabled();
            def.lowerTranslation = slide->GetLowerLimit();
            def.upperTranslation = slide->GetUpperLimit();
            def.enableMotor = slide->IsMotorEnabled();
            def.motorSpeed = slide->GetMotorSpeed();
            def.maxMotorForce = slide->GetMaxMotorForce();
            copy->CreateJoint(&def);
        } else if (joint->GetType() == e_distanceJoint) {
            // The net's rope and the catch links.
            auto* rope = static_cast<b2DistanceJoint*>(joint);
            auto def = jointDefLike<b2DistanceJointDef>(rope, a, b);
            def.length = rope->GetLength();
            def.minLength = rope->GetMinLength();
            def.maxLength = rope->GetMaxLength();
            def.stiffness = rope->GetStiffness();
            def.damping = rope->GetDamping();
            copy->CreateJoint(&def);
        } else if (joint->GetType() == e_weldJoint) {
            // A harpoon stuck in what it hit.
            auto* weld = static_cast<b2WeldJoint*>(joint);
            auto def = jointDefLike<b2WeldJointDef>(weld, a, b);
            def.referenceAngle = weld->GetReferenceAngle();
            def.stiffness = weld->GetStiffness();
            def.damping = weld->GetDamping();
            copy->CreateJoint(&def);
        } else {
            ++uncopiedJoints;
        }
    }
    return copy;
}

double huntMicros = 0.0;
double rawMicros = 0.0;
double effectsMicros = 0.0;
double bulletsMicros = 0.0;

/// The shots in the air, and the harpoon whose rope is drawn each frame.
std::vector<std::shared_ptr<Bullet>> benchShots;
std::shared_ptr<Bullet> ropedHarpoon;

/// Keeps 30 shots flying high above the level, one kind after the other; a spent one goes and is fired again.
void refillShots(GameScene& scene)
{
    const EquipmentIds kinds[] = {EquipmentIdHarpoon1, EquipmentIdHarpoon3, EquipmentIdNetGun, EquipmentIdTranquilizerGun,
                                  EquipmentIdBombGun, EquipmentIdTeslaGun, EquipmentIdFreezerGun,
                                  EquipmentIdMysteriousTranquilizerGun, EquipmentIdMysteriousHarpoonGun, EquipmentIdPlainHarpoon};
    benchShots.resize(kProjectiles);
    for (std::size_t i = 0; i < benchShots.size(); ++i) {
        auto& shot = benchShots[i];
        if (shot && !shot->hasHit)
            continue;
        if (shot)
            scene.removeBullet(shot, true);
        const engine::Vec2 at{scene.player->getPositionX() + 40.0f * static_cast<float>(i), scene.player->getPositionY() + 1200.0f};
        shot = scene.middleGraphics->shootBulletType(kinds[i % std::size(kinds)], 0.5f, at, 0.2f, scene.player, scene.world,
                                                     true, scene.player->getPositionY() + 1180.0f);
    }
    if (!ropedHarpoon) {
        ropedHarpoon = scene.middleGraphics->shootBulletType(EquipmentIdHarpoon1, 1.0f, scene.player->getPosition(), 0.3f,
                                                             scene.player, scene.world, false, 0.0f);
        if (ropedHarpoon)
            scene.middleGraphics->addLongRopeToBullet(ropedHarpoon, scene.player->mainBody, true);
    }
}

/// The boss's volley, the missile and the puddles wear the player down; at no armour the hunt would end and
/// every later frame would measure a paused scene, so he is kept standing.
void keepPlayerStanding(GameScene& scene)
{
    if (scene.player && scene.player->armorPoints < scene.player->maxArmorPoints)
        scene.player->armorPoints = scene.player->maxArmorPoints;
}

bool copyDue(int measuredFrame)
{
    return measuredFrame % kCopyEvery == 0;
}

void BM_HuntFrame(benchmark::State& state)
{
    GameScene* scene = huntScene();
    int frame = 0;
    // What the measured frames held, so that a change meant to leave the hunt alone can show it did: the front
    // effects node's children (the particles and effects) and the world's bodies.
    const engine::Node* effects = scene->frontGraphics ? scene->frontGraphics->frontBatchNode.get() : nullptr;
    std::size_t mostEffects = 0;
    double effectsSum = 0.0;
    for (auto _ : state) {
        if (copyDue(frame++)) {
            state.PauseTiming();
            rawWorlds.push_back(copyOf(scene->world));
            state.ResumeTiming();
        }
        huntFrame(*scene);
        const std::size_t held = effects ? effects->getChildrenCount() : 0;
        mostEffects = std::max(mostEffects, held);
        effectsSum += static_cast<double>(held);
    }
    state.counters["effects_max"] = static_cast<double>(mostEffects);
    state.counters["effects_mean"] = frame > 0 ? effectsSum / frame : 0.0;
    state.counters["bodies"] = scene->world->GetBodyCount();
    if (scene->isPaused)
        state.SkipWithError("the hunt ended while it was measured");
}
// A fixed count, so every run measures the same frames of the same hunt.
BENCHMARK(BM_HuntFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_RawStep(benchmark::State& state)
{
    GameScene* scene = huntScene();
    // Run without the hunt's figure: its frames are played for their copies.
    for (int frame = 0; rawWorlds.empty() && frame < kMeasuredFrames; ++frame) {
        if (copyDue(frame))
            rawWorlds.push_back(copyOf(scene->world));
        huntFrame(*scene);
    }
    const GameScene::StepSettings step = GameScene::stepSettingsForRatio(FPSManager::sharedManager()->FPSRatio());
    std::size_t next = 0;
    b2World* raw = nullptr;
    int steps = 0;
    for (auto _ : state) {
        if (copyDue(steps++)) {
            state.PauseTiming();
            raw = rawWorlds[next++ % rawWorlds.size()].get();
            // The copy's first step finds its contacts and warms them; the hunt's world holds both already.
            raw->Step(step.timeStep, step.velocityIterations, step.positionIterations);
            state.ResumeTiming();
        }
        raw->Step(step.timeStep, step.velocityIterations, step.positionIterations);
    }
}
BENCHMARK(BM_RawStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_EffectsFrame(benchmark::State& state)
{
    GameScene* scene = huntScene();
    for (auto _ : state) {
        refillParticles(*scene);
        if (benchNet)
            benchNet->update(1.0f / 60.0f);
        for (const auto& particle : benchParticles)
            if (particle)
                particle->update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_ProjectilesFrame(benchmark::State& state)
{
    GameScene* scene = huntScene();
    const engine::Vec2 gun = scene->player->harpoonRopePositionFromWeapon();
    for (auto _ : state) {
        refillShots(*scene);
        for (const auto& shot : benchShots)
            if (shot) {
                shot->update(1.0f / 60.0f);
                shot->transformBullet();
            }
        if (ropedHarpoon) {
            ropedHarpoon->drawRopeFromPoint(gun, ropedHarpoon->getPosition());
            ropedHarpoon->update(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_ProjectilesFrame)->Unit(benchmark::kMicrosecond);

/// Prints as usual and keeps the two figures for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // CPU time: both sides run on one thread, and a busy machine stretches wall time more than work.
            const double micros = run.GetAdjustedCPUTime();
            if (run.benchmark_name().find("BM_HuntFrame") == 0)
                huntMicros = micros;
            else if (run.benchmark_name().find("BM_RawStep") == 0)
                rawMicros = micros;
            else if (run.benchmark_name().find("BM_EffectsFrame") == 0)
                effectsMicros = micros;
            else if (run.benchmark_name().find("BM_ProjectilesFrame") == 0)
                bulletsMicros = micros;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("net and %d particles / raw step: %.2f (effects %.1f us)\n", kParticles,
                rawMicros > 0.0 ? effectsMicros / rawMicros : 0.0, effectsMicros);
    std::printf("%d projectiles and a rope / raw step: %.2f (projectiles %.1f us)\n", kProjectiles,
                rawMicros > 0.0 ? bulletsMicros / rawMicros : 0.0, bulletsMicros);
    if (uncopiedJoints > 0)
        std::printf("the raw copies left out %d joints of other kinds\n", uncopiedJoints);
    // The hunt's figure is the last line, where the goal is read.
    std::printf("hunt frame / raw step: %.2f (hunt %.1f us, raw %.1f us)\n",
                rawMicros > 0.0 ? huntMicros / rawMicros : 0.0, huntMicros, rawMicros);
    return 0;
}
