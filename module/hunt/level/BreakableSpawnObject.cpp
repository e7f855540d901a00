/*
 * Builds a breakable hiding place from a per-kind table and swaps it to its broken picture on
 * request. The type number picks pictures, placement, notice distance and outlines; from these
 * come the sprites and a static body whose fixtures carry the shift, mirroring and tilt in their
 * vertices. Adding the first zombie starts a wobble that reschedules itself until the object
 * breaks. Breaking ends the wobble, destroys the body and shrinks away the icon, which lives on
 * the front layer rather than under this node and so needs its own removal.
 */
#include "module/hunt/level/BreakableSpawnObject.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/QVAllocator.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

/// How one kind looks and stands: its pictures, where its node sits, its notice distance and outlines.
struct BreakableKind {
    const char* intact;
    const char* broken;
    // Pixels from the spawn position to the node. In the table it equals the x of `fixtureOffset`,
    // which keeps the picture over its outline; change both together.
    float shiftX;
    float anchorY;
    float spriteY;
    float notice;
    engine::Vec2 fixtureOffset;
    // A view of one of the constant arrays below, which live as long as the program; empty means
    // no fixture.
    std::span<const b2Vec2> outline;
    // Box2D polygons are convex, so the snow castle's tower and wider base need a fixture each.
    // The other kinds leave this empty.
    std::span<const b2Vec2> secondOutline;
};

// Corners in metres at 32 px each, before the kind's offset is added. The castle's bottom at
// -1.8125 m is -58 px, and with the offset of 44 it ends 14 px below the spawn position.
const b2Vec2 kSandCastle[] = {{1.5f, -1.8125f}, {0.78125f, 1.34375f}, {-0.75f, 1.34375f}, {-1.34375f, -1.8125f}};
const b2Vec2 kSnowCastleTop[] = {{0.78125f, -0.59375f}, {0.78125f, 1.46875f}, {-0.625f, 1.46875f}, {-0.625f, -0.59375f}};
const b2Vec2 kSnowCastleBase[] = {
    {1.71875f, -2.1875f}, {1.90625f, 0.15625f}, {0.03125f, 0.3125f}, {-1.71875f, 0.15625f}, {-1.625f, -2.1875f}};
const b2Vec2 kSnowman[] = {{1.0625f, -2.125f}, {0.71875f, 1.1875f}, {0.3125f, 1.625f},
                               {-0.5f, 1.53125f},  {-0.75f, 0.96875f},  {-1.09375f, -2.125f}};
const b2Vec2 kCityBox[] = {{1.15625f, -1.65625f}, {1.0f, 1.1875f}, {-1.03125f, 1.1875f}, {-1.1875f, -1.65625f}};
const b2Vec2 kLagoonBox[] = {{1.78125f, -1.65625f}, {1.1875f, 1.21875f}, {-0.53125f, 1.375f}, {-1.8125f, -1.65625f}};
const b2Vec2 kUnderwaterBox[] = {
    {1.0625f, -2.21875f}, {0.96875f, 0.9375f}, {-0.78125f, 1.1875f}, {-1.71875f, -2.21875f}};
const b2Vec2 kPumpkin[] = {{-0.96875f, -2.3125f}, {0.8125f, -2.3125f}, {1.375f, -0.15625f},
                               {0.96875f, 1.21875f},  {-0.8125f, 1.21875f}, {-1.3125f, -0.0625f}};
const b2Vec2 kCoffin[] = {{-0.3125f, -2.0625f}, {0.375f, -2.0625f}, {0.90625f, 0.78125f},
                              {0.25f, 1.71875f},    {-0.5f, 1.5625f},   {-0.96875f, 0.625f}};
const b2Vec2 kBucket[] = {
    {-0.75f, -1.84375f}, {0.71875f, -1.84375f}, {1.15625f, 1.25f}, {-0.03125f, 1.78125f}, {-1.15625f, 1.15625f}};

/// The four seasonal variants of a kind notice the player from the theme's distance.
float seasonalNotice(int type, int first)
{
    constexpr float kNotice[] = {300.0f, 450.0f, 400.0f, 400.0f};
    // Callers check the type's range first, so the index starts at 0. Type 5720 with first 5719
    // gives index 1, the distance 450.
    return kNotice[(type - first) % 4];
}

BreakableKind kindFor(int type)
{
    switch (type) {
    case 5707:
        return {"beach_game_sand_castle.png", "beach_game_sand_castle_broken.png", 50, 0.09090909f, -20, 300, {50, 44}, kSandCastle, {}};
    case 5708:
        return {"snow_game_snow_castle.png", "snow_game_snow_castle_broken.png", 50, 0.09090909f, -20, 450, {50, 44},
                kSnowCastleTop, kSnowCastleBase};
    case 5709:
        return {"snow_game_snowman.png", "snow_game_snowman_broken.png", 50, 0.09090909f, -10, 450, {50, 44}, kSnowman, {}};
    case 5710:
        return {"city_breakable_spawn_item_box.png", "city_breakable_spawn_item_box_broken.png", 60, 0.2f, 0, 400, {60, 48},
                kCityBox, {}};
    case 5711:
        return {"lagoon_breakable_spawn_item_box.png", "lagoon_breakable_spawn_item_box_broken.png", 60, 0.30246913f, 8,
                400, {60, 44}, kLagoonBox, {}};
    case 5712:
        return {"lagoon_breakable_spawn_item_underwater_box.png", "lagoon_breakable_spawn_item_underwater_box_broken.png",
                60, 0.16666667f, 0, 400, {60, 48}, kUnderwaterBox, {}};
    default: break;
    }
    if (type >= 5715 && type <= 5718)
        return {"halloween_game_pumpkin.png", "halloween_game_pumpkin_broken.png", 56, 0.23333333f, 6,
                seasonalNotice(type, 5715), {56, 44}, kPumpkin, {}};
    if (type >= 5719 && type <= 5722)
        return {"halloween_game_coffin.png", "halloween_game_coffin_broken.png", 50, 0.19333333f, 0,
                seasonalNotice(type, 5719), {50, 44}, kCoffin, {}};
    if (type >= 5723 && type <= 5726)
        return {"halloween_game_bucket.png", "halloween_game_bucket_broken.png", 50, 0.22f, 0, seasonalNotice(type, 5723),
                {50, 44}, kBucket, {}};
    // With both outlines empty, the body of such a type is made but gets no fixture.
    return {"beach_game_sand_castle.png", "beach_game_sand_castle_broken.png", 0, 0.5f, 0, 300, {0, 0}, {}, {}};
}

float unitDraw() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

} // namespace

std::shared_ptr<BreakableSpawnObject> BreakableSpawnObject::createWithWorld(b2World* world, SpawnPositionTypes type,
                                                                           const engine::Vec2& position, bool mirrored,
                                                                           float angle)
{
    return qv_engine_allocator<BreakableSpawnObject>::allocWith(
        [&](BreakableSpawnObject& made) { return made.initWithWorld(world, type, position, mirrored, angle); });
}

std::shared_ptr<BreakableSpawnObject> BreakableSpawnObject::create()
{
    return qv_engine_allocator<BreakableSpawnObject>::allocWith([](BreakableSpawnObject& made) { return made.init(); });
}

BreakableSpawnObject::~BreakableSpawnObject()
{
    ray_surfaces::nodeGone(this);
    // The icon's parent is the front layer, so it would stay on screen after this node is gone.
    if (zombieIconHolder)
        zombieIconHolder->removeFromParent();
}

bool BreakableSpawnObject::initWithWorld(b2World* physicsWorld, SpawnPositionTypes type, const engine::Vec2& position,
                                         bool mirrored, float angle)
{
    spawnPositionType = type;
    world = physicsWorld;
    const BreakableKind kind = kindFor(type);
    playerNoticeDistance = kind.notice;
    horizontalNoticeDistance = 250.0f;
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    zombiesInside.clear();
    intactSprite = hunt_sprites::spriteOrEmpty(kind.intact);
    brokenSprite = hunt_sprites::spriteOrEmpty(kind.broken);
    addChild(intactSprite.get());
    addChild(brokenSprite.get());
    brokenSprite->setVisible(false);
    // Flips the pictures only. The physics outline knows nothing of the node's scale and is
    // mirrored through the `mirrored` argument below.
    if (mirrored)
        setScaleX(-1.0f);
    if (world) {
        // The body stays at the plain position with no rotation; shift and tilt go into the
        // fixture's vertices instead.
        body = createBodyToPosition(position, true);
        Box2dHelper::setBodyNode(body, this);
        for (const auto outline : {kind.outline, kind.secondOutline}) {
            if (outline.empty())
                continue;
            // A copy, because the vertices are changed in place and the tables are shared by all
            // objects of the kind.
            std::vector<b2Vec2> vertices(outline.begin(), outline.end());
            createItemFixtureWithVerts(vertices.data(), static_cast<int>(vertices.size()), kind.fixtureOffset, mirrored,
                                       angle);
        }
    }
    setPosition(position.x + kind.shiftX, position.y);
    for (const auto& sprite : {intactSprite, brokenSprite}) {
        sprite->setPosition(0.0f, kind.spriteY);
        sprite->setAnchorPoint({0.5f, kind.anchorY});
    }
    setRotation(angle);
    zombieIconHolder = hunt_sprites::spriteOrEmpty("empty.png");
    zombieIconHolder->setAnchorPoint({0.0f, 0.0f});
    // Read after the node has been placed, so the icon takes over the sideways shift. As it is no
    // child, mirroring and tilt do not reach it.
    zombieIconHolder->setPosition(getPosition() + engine::Vec2{0.0f, -46.0f});
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addFrontUIItem(zombieIconHolder);
    // Rocks between -5 and 5 degrees; one round takes 0.4 + 0.1 + 0.4 + 0.1 = 1 second.
    zombieIconHolder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateTo::create(0.4f, -5.0f), 2.0f), engine::DelayTime::create(0.1f),
        engine::EaseInOut::create(engine::RotateTo::create(0.4f, 5.0f), 2.0f), engine::DelayTime::create(0.1f))));
    zombieIcon = hunt_sprites::spriteOrEmpty("zombie_swamp_icon.png");
    zombieIconHolder->addChild(zombieIcon.get());
    return true;
}

b2Body* BreakableSpawnObject::createBodyToPosition(const engine::Vec2& position, bool isStatic)
{
    if (!world)
        return nullptr;
    b2BodyDef def;
    def.type = isStatic ? b2_staticBody : b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    def.awake = true;
    def.allowSleep = true;
    def.fixedRotation = false;
    def.gravityScale = 1.0f;
    return world->CreateBody(&def);
}

void BreakableSpawnObject::createItemFixtureWithVerts(b2Vec2* vertices, int count, const engine::Vec2& offset,
                                                      bool mirrored, float angle)
{
    if (!body || !vertices || count < 3)
        return;
    // Node angles are clockwise degrees and Box2D's are counterclockwise radians, hence the minus:
    // 90 becomes -pi/2.
    const float turn = -angle * b2_pi / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    for (int i = 0; i < count; ++i) {
        b2Vec2& v = vertices[i];
        // Mirroring comes before the turn; the other way round, the outline would lean against the
        // slope.
        if (mirrored)
            v.x = -v.x;
        if (angle != 0.0f) {
            // About the outline's foot, (0, -offset.y), in pixels.
            const float x = 32.0f * v.x;
            const float y = 32.0f * v.y + offset.y;
            v = {(c * x - s * y) / 32.0f, (s * x + c * y - offset.y) / 32.0f};
        }
        // With offset (50, 44) and no turn, the corner (1.5, -1.8125) moves by (1.5625, 1.375) to
        // (3.0625, -0.4375).
        v += b2Vec2(offset.x / 32.0f, offset.y / 32.0f);
    }
    b2PolygonShape shape;
    // An outline refused here adds no fixture; the body and pictures remain.
    if (!Box2dHelper::setPolygonIfValid(shape, std::vector<b2Vec2>(vertices, vertices + count)))
        return;
    shape.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 0.5f;
    fixture.friction = 0.95f;
    fixture.restitution = 0.0f;
    fixture.filter.categoryBits = 0x2000;
    fixture.filter.maskBits = 0x7AFF;
    body->CreateFixture(&fixture);
}

// Only the first zombie starts the wobble, since it keeps itself going; a start for each zombie
// would stack several loops on one sprite.
void BreakableSpawnObject::addZombieInsideWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie)
{
    const bool first = zombiesInside.empty();
    zombiesInside.push_back(zombie);
    if (first)
        skewTween();
}

void BreakableSpawnObject::skewTween()
{
    if (broken || !intactSprite)
        return;
    // A swing takes 0.1 to 0.3 s out and 0.8 to 1.2 s back, by 5 to 10 degrees to either side. In
    // 30% of the draws the next swing follows at once, otherwise after 0.3 to 0.8 s.
    const float quick = 0.1f + 0.2f * unitDraw();
    const float slow = 0.8f + 0.4f * unitDraw();
    float amount = 5.0f + 5.0f * unitDraw();
    if (unitDraw() < 0.5f)
        amount = -amount;
    const float delay = unitDraw() < 0.3f ? 0.0f : 0.3f + 0.5f * unitDraw();
    intactSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::SkewTo::create(quick, amount, 0.0f),
        engine::EaseElasticOut::create(engine::SkewTo::create(slow, 0.0f, 0.0f)),
        engine::CallFunc::create([this] { skewTween(); })));
}

void BreakableSpawnObject::breakObjectAndDestroyBody()
{
    if (broken)
        return;
    broken = true;
    hitRequested = false;
    if (intactSprite) {
        intactSprite->setVisible(false);
        // Also drops the pending callback that would start the next swing.
        intactSprite->stopAllActions();
    }
    if (brokenSprite)
        brokenSprite->setVisible(true);
    stopAllActions();
    setSkewX(0.0f);
    if (body) {
        // The link is cut before the body dies, so nothing reaches this object through it any
        // more. Box2D does not allow destroying a body during a step, which is why a hit only sets
        // `hitRequested`.
        Box2dHelper::setBodyNode(body, nullptr);
        body->GetWorld()->DestroyBody(body);
        body = nullptr;
    }
    if (zombieIconHolder)
        zombieIconHolder->runAction(engine::Spawn::create(engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 0.0f), 2.0f),
                                                          engine::EaseInOut::create(engine::FadeTo::create(0.2f, 0), 2.0f)));
}
