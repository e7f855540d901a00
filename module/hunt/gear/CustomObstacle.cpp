/*
 * Builds level props as a kinematic Box2D body made of fixed polygons, with sprites laid over it.
 * Creation looks up pictures, lift and outline by id, makes the bodies, joins a swinging box to
 * the outline where there is one, and starts the bobbing. After that, values run in a loop: a
 * tween feeds floatingPhase through updateTweenAction, update turns the phase into a body height,
 * and updatePosition copies the body's place to the sprites. Front pictures are handed to the
 * FrontGraphicsHolder instead of being children of this node, so they have to be moved separately.
 */
#include "module/hunt/gear/CustomObstacle.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/QVAllocator.h"

#include <vector>

namespace {

// One polygon of a prop and the material its fixture reports. Box2D polygons are convex and by
// default hold at most eight points, so a prop with a more complex shape is split into several
// outlines.
struct Outline {
    LevelMaterialTypes material;
    std::vector<b2Vec2> vertices;
};

constexpr LevelMaterialTypes M = LevelMaterialMetal;

/// The outline of each obstacle in metres around its body, as drawn facing right.
const std::vector<Outline>& outlineOf(CustomObstacleItemIds id)
{
    // Static, so that the reference returned for an id outside the table stays valid.
    static const std::vector<Outline> none;
    // Indexed by the numeric id, so the entries must stand in the order of the enum. One prop may
    // mix materials: entry 1 has a rock piece between two metal ones, and entry 6 has two wooden
    // pieces.
    static const std::vector<Outline> outlines[] = {
        {{M, {{5.15625f, -3.8125f}, {5.15625f, -3.5f}, {4.90625f, -3.25f}, {-4.96875f, -3.25f}, {-5.21875f, -3.5f},
              {-5.21875f, -3.8125f}}}},
        {{M, {{3.125f, -2.0f}, {3.125f, -1.625f}, {2.6875f, -1.375f}, {-2.90625f, -1.375f}, {-3.21875f, -1.6875f},
              {-3.21875f, -2.0f}}},
         {LevelMaterialRock,
          {{0.84375f, -1.6875f}, {1.21875f, 2.0f}, {1.0f, 2.75f}, {0.3125f, 3.125f}, {-0.59375f, 3.125f},
           {-1.21875f, 2.75f}, {-1.4375f, 2.0625f}, {-1.0f, -1.6875f}}},
         {M, {{-0.875f, -1.8125f}, {-0.875f, -2.1875f}, {-0.40625f, -2.3125f}, {0.5f, -2.3125f}, {0.90625f, -2.15625f},
              {0.90625f, -1.8125f}}}},
        {{M, {{-2.8125f, -1.5f}, {-2.25f, -1.90625f}, {0.78125f, -1.90625f}, {1.375f, -1.5f}, {1.5f, 2.28125f},
              {1.03125f, 2.65625f}, {-2.59375f, 2.65625f}, {-3.03125f, 2.25f}}},
         {M, {{3.1875f, -1.3125f}, {3.03125f, -0.6875f}, {2.6875f, -0.4375f}, {1.1875f, -0.28125f}, {1.15625f, -1.09375f}}},
         {M, {{2.3125f, -1.0625f}, {2.375f, -2.0625f}, {3.15625f, -2.09375f}, {3.1875f, -1.3125f}}},
         {M, {{-2.09375f, -1.6875f}, {-1.9375f, -2.25f}, {-0.75f, -2.375f}, {0.40625f, -2.21875f}, {0.78125f, -1.6875f}}}},
        {{M, {{0.125f, 0.0f}, {0.40625f, 0.5625f}, {0.40625f, 1.03125f}, {-0.375f, 1.03125f}, {-0.375f, 0.46875f},
              {-0.0625f, 0.0f}}},
         {M, {{0.125f, 0.0f}, {-0.0625f, 0.0f}, {-0.15625f, -0.53125f}, {-0.15625f, -1.0625f}, {0.1875f, -1.0625f},
              {0.1875f, -0.53125f}}}},
        {{M, {{-5.5f, 4.5f}, {7.84375f, 3.84375f}, {7.84375f, 4.46875f}, {7.53125f, 4.8125f}, {-5.4375f, 5.59375f},
              {-5.96875f, 5.34375f}, {-6.0625f, 4.875f}}},
         {M, {{5.96875f, -4.0625f}, {7.5f, -3.15625f}, {8.1875f, -0.40625f}, {7.96875f, -0.03125f}, {7.65625f, -0.03125f},
              {2.90625f, -4.75f}}},
         {M, {{0.4375f, -5.96875f}, {2.25f, -5.84375f}, {3.5f, -5.25f}, {4.28125f, -4.15625f}, {-1.8125f, -4.59375f},
              {-0.71875f, -5.6875f}}},
         {M, {{-6.90625f, 0.78125f}, {-7.34375f, 1.0f}, {-8.0f, 1.0625f}, {-6.96875f, -2.03125f}, {-5.375f, -3.875f},
              {-3.5625f, -4.71875f}, {-1.46875f, -5.0625f}, {-0.28125f, -4.8125f}}},
         {M, {{7.25f, -0.9375f}, {0.34375f, -0.9375f}, {0.34375f, -4.8125f}, {5.09375f, -4.125f}}},
         {M, {{0.34375f, -0.9375f}, {-6.75f, -0.125f}, {-3.3125f, -4.125f}, {0.34375f, -4.84375f}}},
         {M, {{-8.0f, 1.0625f}, {-8.125f, 0.53125f}, {-7.40625f, 0.28125f}}}},
        {{M, {{1.75f, -2.5625f}, {2.15625f, -2.15625f}, {2.25f, -0.75f}, {1.65625f, 0.6875f}, {-1.28125f, 0.59375f},
              {-2.34375f, -0.34375f}, {-2.3125f, -2.1875f}, {-1.5f, -2.5625f}}},
         {LevelMaterialSoftGround,
          {{2.0625f, 0.75f}, {0.28125f, 2.59375f}, {-1.78125f, 0.9375f}, {-0.84375f, 0.34375f}, {1.53125f, 0.3125f}}}},
        {{M, {{1.1875f, -4.34375f}, {3.125f, -4.125f}, {5.03125f, -3.6875f}, {5.125f, -2.5625f}, {-4.125f, -2.375f},
              {-2.96875f, -3.53125f}, {-1.3125f, -4.15625f}}},
         {LevelMaterialWood,
          {{-3.25f, -2.84375f}, {-1.59375f, -2.84375f}, {-4.46875f, -1.3125f}, {-5.46875f, -1.25f}, {-5.1875f, -1.9375f}}},
         {LevelMaterialWood, {{4.875f, -2.75f}, {5.46875f, -2.59375f}, {5.46875f, -1.875f}, {5.25f, -1.875f}, {4.5f, -2.75f}}},
         {M, {{4.78125f, 3.625f}, {4.65625f, 4.125f}, {0.84375f, 3.9375f}, {0.84375f, 3.28125f}}},
         {M, {{0.84375f, 3.9375f}, {-3.25f, 4.15625f}, {-3.25f, 3.71875f}, {0.84375f, 3.28125f}}}},
    };
    const int index = static_cast<int>(id);
    // The bound 7 is the number of entries above and has to grow with the table. Any other id gets
    // the empty list, which leads to a body without fixtures.
    return index >= 0 && index < 7 ? outlines[index] : none;
}

// The swinging box in metres around its own body, about 6.28 wide and 3.31 high. It is a body of
// its own and therefore not part of the outline table.
const std::vector<b2Vec2> kContainerBox = {{2.875f, -1.65625f}, {3.15625f, 1.40625f}, {3.03125f, 1.65625f},
                                           {-2.96875f, 1.65625f}, {-3.125f, 1.40625f}, {-3.0f, -1.59375f}};

/// What each id shows and how it floats.
struct Look {
    const char* main;
    // Null when the prop has no picture in front of the level.
    const char* front;
    // Pixels added to the requested y before any body is made.
    float lift;
    // Pixels between the lowest and the highest point of the bobbing.
    float amplitude;
    bool floats;
    // False keeps the prop as drawn, whatever the coin toss in initWithWorld says.
    bool mayMirror;
};

// The large billboard draws one of two pictures at random on each call, so the result is fetched
// once per obstacle and kept.
Look lookOf(CustomObstacleItemIds id)
{
    switch (id) {
    case CustomObstacleFlyingBillboard:
        return {level_pieces::random01() < 0.5f ? "city_flying_obstacle_bilboard_ad_2.png"
                                                : "city_flying_obstacle_bilboard_ad_3.png",
                "city_flying_obstacle_bilboard_ad_2_front.png", 280.0f, 20.0f, true, false};
    case CustomObstacleSmallFlyingBillboard:
        return {"city_flying_obstacle_bilboard_ad_1.png", "city_flying_obstacle_bilboard_ad_1_front.png", 200.0f,
                20.0f, true, false};
    case CustomObstacleFlyingWaterTower: return {"city_game_water_tower.png", nullptr, 270.0f, 20.0f, true, true};
    case CustomObstacleContainerOnChain: return {"city_game_container_chain_ball.png", nullptr, 430.0f, 0.0f, false, false};
    case CustomObstacleLagoonBoat1:
        return {"lagoon_game_boat_1.png", "lagoon_game_boat_1_front.png", 63.0f, 5.0f, true, false};
    case CustomObstacleLagoonBoat2: return {"lagoon_game_boat_2.png", nullptr, 30.0f, 5.0f, true, false};
    case CustomObstacleLagoonBoat3:
        return {"lagoon_game_boat_3.png", "lagoon_game_boat_3_front.png", 63.0f, 5.0f, true, false};
    // Unknown ids still make an obstacle, with the empty picture, no lift and no bobbing.
    default: return {"empty.png", nullptr, 0.0f, 0.0f, false, true};
    }
}

// Flame positions in pixels within the main picture, because the flames become its children and so
// move and mirror with it.
std::vector<engine::Vec2> flamesOf(CustomObstacleItemIds id)
{
    switch (id) {
    case CustomObstacleFlyingBillboard: return {{65.0f, 123.5f}, {437.5f, 123.5f}};
    case CustomObstacleSmallFlyingBillboard: return {{123.5f, 52.0f}};
    case CustomObstacleFlyingWaterTower: return {{127.0f, 53.0f}, {107.0f, 53.0f}, {147.0f, 53.0f}};
    default: return {};
    }
}

// The definition only stores the address of the shape, so the shape must live until CreateFixture
// has cloned it.
b2FixtureDef obstacleFixture(const b2Shape& shape)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 1.2f;
    def.restitution = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = 0x0200;
    // Every category except 0x0200, the obstacles' own. Pieces of obstacles therefore never
    // collide with each other, and the swinging box passes through the outline it hangs from.
    def.filter.maskBits = 0xFDFF;
    def.filter.groupIndex = 0;
    return def;
}

} // namespace

std::shared_ptr<CustomObstacle> CustomObstacle::createWithWorld(b2World* world, CustomObstacleItemIds id,
                                                                const engine::Vec2& position,
                                                                const std::shared_ptr<engine::Node>& parent)
{
    return qv_engine_allocator<CustomObstacle>::allocWith(
        [&](CustomObstacle& made) { return made.initWithWorld(world, id, position, parent); });
}

std::shared_ptr<CustomObstacle> CustomObstacle::create()
{
    return qv_engine_allocator<CustomObstacle>::allocWith([](CustomObstacle& made) { return made.init(); });
}

CustomObstacle::~CustomObstacle()
{
    ray_surfaces::nodeGone(this);
}

bool CustomObstacle::init() { return hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"); }

std::shared_ptr<engine::Sprite> CustomObstacle::createFlameSprite()
{
    auto flame = hunt_sprites::spriteOrEmpty("city_game_rocket_flame.png");
    if (!flame)
        return nullptr;
    // The anchor lies near the top edge, so the pulsing scale stretches the flame mostly downwards
    // while its upper end stays in place.
    flame->setAnchorPoint({0.5f, 0.9166667f});
    // One pulse takes 0.5 s: 0.2 s up to 1.15 and 0.3 s back to 1.
    flame->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 1.15f), 2.0f),
                                 engine::EaseInOut::create(engine::ScaleTo::create(0.3f, 1.0f), 2.0f))));
    return flame;
}

// Adds the extra pictures that depend on the id. It needs frontSprite to be set already, since the
// propeller is attached to it, and it sets chained, which initWithWorld reads right afterwards.
void CustomObstacle::addPictures(CustomObstacleItemIds id, std::shared_ptr<engine::Sprite>& main)
{
    for (const engine::Vec2& at : flamesOf(id)) {
        if (auto flame = createFlameSprite()) {
            flame->setPosition(at);
            main->addChild(flame.get(), -1);
        }
    }
    if (id == CustomObstacleLagoonBoat1 && frontSprite) {
        if (auto propeller = hunt_sprites::spriteOrEmpty("lagoon_game_boat_1_propeller.png")) {
            propeller->setPosition(459.0f, 242.0f);
            frontSprite->addChild(propeller.get(), -1);
            // Seconds for a full turn, from 1 to 5; a random value of 0.5 gives 3 s.
            const float turn = 1.0f + 4.0f * level_pieces::random01();
            propeller->runAction(engine::RepeatForever::create(engine::RotateBy::create(turn, 360.0f)));
        }
    }
    if (id != CustomObstacleContainerOnChain)
        return;
    // Ten links, 144 px apart, run upwards from the obstacle: the first sits at 106 px and the
    // last at 106 + 144 * 9 = 1402 px.
    for (int i = 0; i < 10; ++i) {
        if (auto link = hunt_sprites::spriteOrEmpty("city_game_container_chain.png")) {
            link->setPosition(0.0f, 106.0f + 144.0f * static_cast<float>(i));
            link->setColor(engine::Color3B{200, 200, 200});
            addChild(link.get());
        }
    }
    chained = true;
}

// Returns false for a bad position or a missing main picture, both before any body exists. Missing
// front, flame or chain pictures are tolerated and simply left out.
bool CustomObstacle::initWithWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& at,
                                   const std::shared_ptr<engine::Node>& parent)
{
    // Box2D asserts on a body position that is not finite, so the check comes before anything is
    // built.
    if (gear_effects::notANumber("CustomObstacle", {at}))
        return false;
    if (!init())
        return false;
    // A coin toss that the look may overrule. Among the known ids only the water tower can end up
    // mirrored.
    bool mirrored = level_pieces::random01() < 0.5f;
    const Look look = lookOf(id);
    if (!look.mayMirror)
        mirrored = false;
    auto main = hunt_sprites::spriteOrEmpty(look.main);
    if (!main)
        return false;
    if (look.front)
        frontSprite = hunt_sprites::spriteOrEmpty(look.front);
    floating = look.floats;
    floatAmplitude = look.amplitude;
    // Must follow the loading of frontSprite and precede the test of chained below.
    addPictures(id, main);
    if (chained) {
        hangingSprite = hunt_sprites::spriteOrEmpty("city_game_container_box.png");
        hangingFrontSprite = hunt_sprites::spriteOrEmpty("city_game_container_box_front.png");
        // The anchor near the top edge is the point the box pictures turn around when
        // updatePosition sets their rotation, which makes them appear to swing from the chain.
        for (auto* box : {hangingSprite.get(), hangingFrontSprite.get()})
            if (box)
                box->setAnchorPoint({0.5f, 0.9635417f});
        // The box goes into the parent and not into this node, so its position below is given in
        // the parent's space, like the obstacle's own.
        if (hangingSprite && parent)
            parent->addChild(hangingSprite.get());
        if (hangingFrontSprite)
            FrontGraphicsHolder::sharedHolder()->addBatchNodeItem(hangingFrontSprite);
    }
    // Everything from here on uses the lifted point: a large billboard asked for at y = 100 is
    // placed at y = 380.
    engine::Vec2 position = at;
    position.y += look.lift;
    // Without a world both bodies stay null, and update then has nothing to move.
    if (world) {
        body = b2BodyToWorld(world, id, position, mirrored);
        hangingBody = dynamicB2BodyToWorld(world, id, position, mirrored);
    }
    // The joints need both bodies in their starting places. A hanging body exists only when there
    // is a world, so body is set here too.
    if (hangingBody)
        hangContainer(world);
    if (chained) {
        if (hangingSprite)
            hangingSprite->setPosition(position + engine::Vec2{0.0f, -30.0f});
        if (hangingFrontSprite && hangingSprite)
            hangingFrontSprite->setPosition(hangingSprite->getPosition());
    }
    if (floating) {
        // The phase rises from 0 to 1 in 2 s, rests 0.05 s, falls back in 2 s and rests again, a
        // cycle of 4.1 s. Each value arrives in updateTweenAction under kFloatingKey.
        auto* up = engine::EaseInOut::create(engine::ActionTween::create(2.0f, kFloatingKey, 0.0f, 1.0f), 2.0f);
        auto* down = engine::EaseInOut::create(engine::ActionTween::create(2.0f, kFloatingKey, 1.0f, 0.0f), 2.0f);
        runAction(engine::RepeatForever::create(engine::Sequence::create(up, engine::DelayTime::create(0.05f), down,
                                                                         engine::DelayTime::create(0.05f))));
    }
    // The resting height that update adds the bobbing to; it must be the lifted position, or the
    // prop would drop by its lift on the first update.
    basePosition = position;
    setPosition(position);
    // Flips the main picture with its flames. The fixtures were flipped separately in
    // createFixtureWithVerts, from the same flag.
    if (mirrored)
        main->setScaleX(-1.0f);
    addChild(main.get());
    if (frontSprite) {
        if (mirrored)
            frontSprite->setScaleX(-1.0f);
        // Prefers the level's own front batch node and falls back to the general one when the
        // holder has none.
        if (auto front = FrontGraphicsHolder::sharedHolder(); front->levelFrontGraphicsBatchNode())
            front->addLevelBatchNodeItem(frontSprite, 1);
        else
            front->addBatchNodeItem(frontSprite, 1);
    }
    // Places the front picture at once, without waiting for the first update.
    updatePosition();
    scheduleUpdate();
    return true;
}

// Hangs the box by two joints that run from points near its upper corners to a single point on the
// outline body, so the box swings like a load on a sling.
void CustomObstacle::hangContainer(b2World* world)
{
    for (const float side : {-2.8125f, 2.8125f}) {
        b2DistanceJointDef def;
        // Initialize takes the joint length from the distance between the two world points, so the
        // pose at this moment fixes how far the box hangs down.
        def.Initialize(hangingBody, body, hangingBody->GetWorldPoint(b2Vec2(side, 1.4375f)),
                       body->GetWorldPoint(b2Vec2(0.0f, -0.9375f)));
        // Zero stiffness makes the joint a rigid rod and not a spring.
        def.stiffness = 0.0f;
        def.damping = 2.5f;
        def.collideConnected = false;
        world->CreateJoint(&def);
    }
}

b2Body* CustomObstacle::b2BodyToWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& position,
                                      bool mirrored)
{
    b2BodyDef def;
    // A kinematic body is not pushed by gravity or contacts; it moves only when update sets its
    // transform.
    def.type = b2_kinematicBody;
    def.position = Box2dHelper::toMeters(position);
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.gravityScale = 1.0f;
    b2Body* made = world->CreateBody(&def);
    Box2dHelper::setBodyNode(made, this);
    // Each outline becomes a fixture of its own. One that gives no valid polygon is skipped and
    // the others are still made.
    for (const Outline& outline : outlineOf(id))
        createFixtureWithVerts(outline.vertices.data(), static_cast<int>(outline.vertices.size()), made,
                               outline.material, mirrored);
    return made;
}

b2Body* CustomObstacle::dynamicB2BodyToWorld(b2World* world, CustomObstacleItemIds id, const engine::Vec2& position,
                                             bool mirrored)
{
    if (id != CustomObstacleContainerOnChain)
        return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The box starts 208 px below the lifted position, and this gap goes into the joint lengths in
    // hangContainer.
    def.position = Box2dHelper::toMeters(position.x, position.y - 208.0f);
    def.linearDamping = 0.5f;
    b2Body* made = world->CreateBody(&def);
    Box2dHelper::setBodyNode(made, this);
    createFixtureWithVerts(kContainerBox.data(), static_cast<int>(kContainerBox.size()), made, LevelMaterialMetal,
                           mirrored);
    // Has to come after the fixture, because CreateFixture recomputes the mass from the density.
    // With density 1 and an area of about 20 square metres the box would otherwise weigh about 20
    // kg.
    Box2dHelper::changeBodyMass(made, 70.0f);
    return made;
}

// Adds one polygon to the body and returns null, leaving the body unchanged, when the body or the
// points are missing or the polygon is not valid.
b2Fixture* CustomObstacle::createFixtureWithVerts(const b2Vec2* vertices, int count, b2Body* onBody,
                                                  LevelMaterialTypes material, bool mirrored)
{
    if (!onBody || !vertices)
        return nullptr;
    std::vector<b2Vec2> points(vertices, vertices + count);
    // Mirrors around the body's vertical axis, so x = 5.15625 becomes -5.15625. The points are a
    // copy, which leaves the shared tables as they are.
    if (mirrored)
        for (b2Vec2& p : points)
            p.x = -p.x;
    b2PolygonShape shape;
    if (!Box2dHelper::setPolygonIfValid(shape, points))
        return nullptr;
    shape.m_radius = 0.01f;
    b2FixtureDef def = obstacleFixture(shape);
    // The field is overwritten for every fixture and ends up holding the last one. The raw pointer
    // in the fixture's user data relies on the data being a child of this node, which is why each
    // one is added, invisible, below.
    fixtureData = LevelFixtureData::createWithMaterial(material);
    def.userData.pointer = reinterpret_cast<uintptr_t>(fixtureData.get());
    fixtureData->setVisible(false);
    addChild(fixtureData.get());
    return onBody->CreateFixture(&def);
}

// Copies the outline body's place to this node and the front picture. The box pictures take only
// their rotation from the hanging body; their position stays where initWithWorld put it.
void CustomObstacle::updatePosition()
{
    if (!body)
        return;
    setPosition(Box2dHelper::toPixels(body->GetPosition()));
    if (frontSprite)
        frontSprite->setPosition(getPosition());
    if (hangingBody && hangingSprite) {
        // Box2D counts radians anticlockwise, the sprite degrees clockwise, hence the sign: an
        // angle of 0.1 becomes about -5.7 degrees.
        hangingSprite->setRotation(-hangingBody->GetAngle() * Box2dHelper::kDegreesPerRadian);
        if (hangingFrontSprite)
            hangingFrontSprite->setRotation(hangingSprite->getRotation());
    }
}

void CustomObstacle::update(float)
{
    // Runs before the new height is set, so the pictures show the transform the body already had
    // when this update began.
    updatePosition();
    // Keeps x and sets the height from the phase: with an amplitude of 20, a phase of 0.5 lifts
    // the body 10 px above basePosition. The prop never sinks below its base.
    if (floating && body)
        body->SetTransform(b2Vec2(body->GetPosition().x,
                                  (basePosition.y + floatingPhase * floatAmplitude) * Box2dHelper::kMetresPerPixel),
                           0.0f);
}

void CustomObstacle::updateTweenAction(float value, const std::string& key)
{
    // Other keys are ignored, so further tweens on this node cannot disturb the bobbing.
    if (key == kFloatingKey)
        floatingPhase = value;
}
