// Scenery items: the table of ids, the hinged body, and the per-frame motor and creak.
#include "module/hunt/level/SceneryItem.h"

#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kSwingLimit = 1.4835298f;

// The fixed data of one scenery kind: pictures, resting pose and the weight, length and stiffness
// of its swinging body. Lengths and sprite positions are in pixels, angles in radians.
struct SceneryRow {
    const char* frame;
    const char* holderFrame;
    engine::Vec2 anchor;
    float restAngle;
    /// The rest angle varies by this much either way.
    float spread;
    float density;
    float length;
    bool rotated;
    engine::Vec2 spritePosition = {0.0f, 0.0f};
    const char* underlayFrame = nullptr;
    /// Shadows share the main sprite's anchor; (-1, -1) marks that.
    engine::Vec2 underlayAnchor = {-1.0f, -1.0f};
    /// 255 unless a shadow.
    uint8_t underlayOpacity = 255;
    bool twoPart = false;
    bool black = false;
    float stiffness = 1.0f;
    bool silent = false;
};

// A row's place in the table is its id minus 2, so ids 2 to 21 match the twenty rows and any other
// id gives null. Add new rows at the end and raise the upper bound: a row put in between would
// shift the later ids, including 11 and 14, which the factory treats specially.
const SceneryRow* rowForId(int id)
{
    constexpr engine::Vec2 o{0.0f, 0.0f};
    constexpr engine::Vec2 same{-1.0f, -1.0f};
    static const SceneryRow kRows[] = {
        {"swamp_game_ground_branch_1.png", "swamp_game_empty.png", {0.04054054f, 0.23076923f}, kHalfPi, 0.35f, 2.2f, 55.0f, false, o, "swamp_game_ground_branch_1_shadow.png", same, 119},
        {"swamp_game_ground_branch_2.png", "swamp_game_empty.png", {0.02f, 0.6086956f}, kHalfPi, 0.35f, 5.0f, 30.0f, false, o, "swamp_game_ground_branch_2_shadow.png", same, 119},
        {"swamp_game_hunting_hut_branch.png", "swamp_game_empty.png", {0.0952381f, 0.30769232f}, kHalfPi + 0.3f, 0.0f, 5.0f, 30.0f, false},
        {"swamp_game_trunk_and_rocks_branch.png", "swamp_game_empty.png", {0.020408163f, 0.18518518f}, kHalfPi + 0.35f, 0.0f, 4.0f, 36.0f, false},
        {"swamp_game_hill_2_branch.png", "swamp_game_empty.png", {0.09756097f, 0.64f}, kHalfPi - 0.15f, 0.0f, 5.0f, 30.0f, false},
        {"beach_game_icecream_truck_edible.png", "beach_game_empty.png", {0.52272725f, 0.083333336f}, kHalfPi, 0.0f, 2.2f, 56.0f, true},
        {"swamp_game_tree_stump_4_branch.png", "swamp_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"beach_game_tree_stump_4_branch.png", "beach_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"snow_game_tree_stump_4_branch.png", "snow_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"snow_branch_ski_1.png", "snow_game_empty.png", {0.5f, 0.14285715f}, kHalfPi, 0.0f, 2.2f, 56.0f, true, {3.0f, -2.0f}, "snow_branch_ski_base.png", {0.5f, 0.29f}, 255, true},
        {"snow_branch_stick_1.png", "snow_game_empty.png", {0.5f, 0.2f}, kHalfPi, 0.35f, 2.2f, 56.0f, true, {0.0f, 3.0f}, "snow_branch_stick_base.png", {0.5f, 0.25f}, 255, true},
        {"swamp_game_trailer_house_antenna.png", "swamp_game_empty.png", {0.5f, 0.27f}, kHalfPi, 0.15f, 2.0f, 50.0f, true, {0.0f, 3.0f}, nullptr, same, 255, true},
        {"lagoon_decoration_branch_2.png", "lagoon_game_empty.png", {0.5f, 0.44285715f}, kHalfPi, 0.15f, 0.2f, 22.0f, true, o, "lagoon_decoration_branch_2_bg.png", {0.5f, 0.44285715f}, 255, false, true, 0.3f, true},
        {"lagoon_decoration_branch_1.png", "lagoon_game_empty.png", {0.5f, 0.27941176f}, kHalfPi, 0.15f, 0.2f, 40.0f, true, o, "lagoon_decoration_branch_1_bg.png", {0.5f, 0.25f}, 255, false, true, 0.5f, true},
        {"christmas_game_ground_branch_1.png", "christmas_game_empty.png", {0.04054054f, 0.23076923f}, kHalfPi, 0.35f, 2.2f, 55.0f, false, o, "christmas_game_ground_branch_1_shadow.png", same, 119},
        {"christmas_game_ground_branch_2.png", "christmas_game_empty.png", {0.02f, 0.6086956f}, kHalfPi, 0.35f, 5.0f, 30.0f, false, o, "christmas_game_ground_branch_2_shadow.png", same, 119},
        {"christmas_game_hill_2_branch.png", "christmas_game_empty.png", {0.09756097f, 0.64f}, kHalfPi - 0.15f, 0.0f, 5.0f, 30.0f, false},
        {"christmas_game_trunk_and_rocks_branch.png", "christmas_game_empty.png", {0.020408163f, 0.18518518f}, kHalfPi + 0.35f, 0.0f, 4.0f, 36.0f, false},
        {"christmas_game_tree_stump_4_branch.png", "christmas_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"christmas_game_trailer_house_antenna.png", "christmas_game_empty.png", {0.5f, 0.27f}, kHalfPi, 0.15f, 2.0f, 50.0f, true, {0.0f, 3.0f}, nullptr, same, 255, true},
    };
    if (id < 2 || id > 21)
        return nullptr;
    return &kRows[id - 2];
}

// The body's length runs along the holder's x axis. Art drawn upright is turned by 90 degrees to
// lie along that axis.
std::shared_ptr<engine::Sprite> picture(const char* frame, const engine::Vec2& anchor, const engine::Vec2& position,
                                        bool rotated)
{
    auto sprite = hunt_sprites::spriteOrEmpty(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    if (rotated)
        sprite->setRotation(90.0f);
    return sprite;
}

} // namespace

std::shared_ptr<SceneryItem> SceneryItem::createWithImageNamed(const std::string& frame)
{
    auto item = qv_engine_allocator<SceneryItem>::alloc();
    if (!item || !hunt_sprites::initWithFrameOrEmpty(*item, frame))
        return nullptr;
    return item;
}

SceneryItem::~SceneryItem() = default;

// Builds the pictures, then the body, then the hinge to the parent. The arguments are checked
// before anything enters the world, so a null result leaves no body behind.
std::shared_ptr<SceneryItem> SceneryItem::createSceneryItemToWorld(b2World* world, b2Body* parent,
                                                                   const engine::Vec2& position, int sceneryId,
                                                                   float offset, bool mirrored)
{
    const SceneryRow* row = rowForId(sceneryId);
    if (!row || !world || !parent || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(offset))
        return nullptr;
    auto item = createWithImageNamed(row->holderFrame);
    if (!item)
        return nullptr;
    item->setAnchorPoint({0.0f, 0.0f});
    float angle = row->restAngle;
    // Maps a random 0 to 1 onto -1 to 1. With a spread of 0.35 a draw of 0.75 adds 0.175 to the
    // rest angle.
    if (row->spread > 0.0f)
        angle += row->spread * (2.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) - 1.0f);
    // Mirrors the angle about the vertical after the random part is in: 0.4 becomes about 2.74,
    // while an upright half pi stays as it is.
    if (mirrored)
        angle = kPi - angle;
    item->restAngle = angle;
    item->twoPart = row->twoPart;
    item->stiffness = row->stiffness;
    item->silent = row->silent;
    // Keeps the creak quiet while a new item settles.
    item->soundCooldown = 4.0f;
    if (row->underlayFrame) {
        const engine::Vec2 anchor = row->underlayAnchor.x < 0.0f ? row->anchor : row->underlayAnchor;
        item->underlay = picture(row->underlayFrame, anchor, {0.0f, 0.0f}, false);
        item->underlay->setOpacity(row->underlayOpacity);
        item->addChild(item->underlay);
    }
    if (sceneryId == 11) {
        item->secondSprite = picture("snow_branch_ski_2.png", {0.5f, 0.14285715f}, {-2.0f, 6.0f}, true);
        item->addChild(item->secondSprite);
    }
    item->mainSprite = picture(row->frame, row->anchor, row->spritePosition, row->rotated);
    item->addChild(item->mainSprite);
    if (row->black) {
        for (const auto& sprite : {item->mainSprite, item->underlay})
            if (sprite)
                sprite->setColor(engine::Color3B{0, 0, 0});
    }
    // The offset shifts the picture along the rest angle, while the body and its hinge stay at the
    // given position. At half pi an offset of 10 lifts the picture by 10 pixels. Id 14 uses 5
    // whatever the caller passes.
    const float placed = sceneryId == 14 ? 5.0f : offset;
    item->setPosition(position.x + placed * std::cos(angle), position.y + placed * std::sin(angle));
    // Body angles are radians that grow counterclockwise and node rotations are degrees that grow
    // clockwise, hence the minus sign: half pi becomes -90.
    item->setRotation(-angle * Box2dHelper::kDegreesPerRadian);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 1.0f;
    item->body = world->CreateBody(&def);
    b2PolygonShape box;
    const float halfLength = row->length / 64.0f;
    // The box is centred half its length along x, so the body's origin lies at one end, where the
    // hinge goes. A length of 55 gives a half length of about 0.86 metres.
    box.SetAsBox(halfLength, 1.0f / 32.0f, b2Vec2(halfLength, 0.0f), 0.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = row->density;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.filter.categoryBits = hunt_filters::kScenery.category;
    fixture.filter.maskBits = hunt_filters::kScenery.mask;
    item->body->CreateFixture(&fixture);
    // The body must be in place before the hinge is initialised, because Initialize takes the
    // anchor and the reference angle from the bodies as they stand.
    item->body->SetTransform(Box2dHelper::toMeters(position), angle);
    Box2dHelper::setBodyNode(item->body, item.get());
    item->followsBody = false;

    b2RevoluteJointDef hinge;
    hinge.Initialize(item->body, parent, item->body->GetPosition());
    hinge.collideConnected = false;
    hinge.enableMotor = true;
    hinge.motorSpeed = 0.0f;
    hinge.maxMotorTorque = 90.0f;
    hinge.lowerAngle = angle - kSwingLimit;
    hinge.upperAngle = angle + kSwingLimit;
    // The limits are stored but not switched on; the motor is what brings the item back to rest.
    hinge.enableLimit = false;
    item->joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&hinge));
    item->scheduleUpdate();
    return item;
}

// Drives the item back to its rest angle like a damped spring, then turns the pictures and plays
// the creak.
void SceneryItem::update(float)
{
    if (!body)
        return;
    const float degrees = body->GetAngle() * Box2dHelper::kDegreesPerRadian;
    // A two-part item turns its sprites separately, so its underlay keeps still. The 90 makes up
    // for the upright art: a body at 90 degrees shows the sprite at 0.
    if (twoPart) {
        for (const auto& sprite : {mainSprite, secondSprite})
            if (sprite)
                sprite->setRotation(-degrees + 90.0f);
    }
    const float diff = body->GetAngle() - restAngle;
    if (joint) {
        // Within 0.05 radians and below 0.2 radians per second the item is snapped to rest and its
        // motor stopped; otherwise it would keep trembling around the rest angle.
        if (std::abs(diff) < 0.05f && std::abs(body->GetAngularVelocity()) < 0.2f) {
            joint->EnableMotor(false);
            body->SetTransform(body->GetPosition(), restAngle);
            body->SetAngularVelocity(0.0f);
            joint->SetMotorSpeed(0.0f);
        } else {
            joint->EnableMotor(true);
        }
        // Read again because the snap above may have changed the angle; after a snap this is 0 and
        // the motor speed stays 0.
        const float settledDiff = body->GetAngle() - restAngle;
        // Keeps 80 percent of the old speed and adds a pull in proportion to the deflection. At
        // 0.2 radians and stiffness 1 the speed goes 2, 3.6, 4.88 and on towards 10. The item is
        // the joint's first body, so a positive motor speed turns it towards smaller angles, back
        // against a positive deflection.
        float speed = joint->GetMotorSpeed() * 0.8f + settledDiff * 10.0f * stiffness;
        // A softer item also returns more slowly at most: a stiffness of 0.3 caps the speed at
        // 7.5.
        const float limit = 25.0f * stiffness;
        if (std::abs(speed) > limit)
            speed = speed > 0.0f ? limit : -limit;
        joint->SetMotorSpeed(speed);
    }
    const float rotation = twoPart && mainSprite ? mainSprite->getRotation() : getRotation();
    // The first update has no earlier rotation to compare with, so it only records one.
    if (started) {
        // A creak needs a turn of more than 15 degrees since the last update, and the cooldown
        // stops one long swing from repeating it.
        if (soundCooldown <= 0.0f && std::abs(lastRotation - rotation) > 15.0f) {
            soundCooldown = 30.0f;
            if (!silent)
                level_pieces::playSoundAt("environment_twig.aifc", 0.4f, getPosition());
        }
        if (soundCooldown > 0.0f)
            soundCooldown -= level_pieces::ratio();
    } else {
        started = true;
    }
    lastRotation = rotation;
    // The underlay is a child of the holder and would turn with it; the opposite rotation cancels
    // that, so the shadow keeps its angle while the branch swings.
    if (!twoPart && underlay)
        underlay->setRotation(-getRotation());
}
