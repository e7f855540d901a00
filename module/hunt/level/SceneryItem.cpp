// Scenery items: the table of ids and the hinged body. The creak and the per-frame motor come with the
// scenery's own update.
#include "module/hunt/level/SceneryItem.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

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
};

const SceneryRow* rowForId(int id)
{
    static const SceneryRow kRows[] = {
        {"swamp_game_ground_branch_1.png", "swamp_game_empty.png", {0.04054054f, 0.23076923f}, kHalfPi, 0.35f, 2.2f, 55.0f, false},
        {"swamp_game_ground_branch_2.png", "swamp_game_empty.png", {0.02f, 0.6086956f}, kHalfPi, 0.35f, 5.0f, 30.0f, false},
        {"swamp_game_hunting_hut_branch.png", "swamp_game_empty.png", {0.0952381f, 0.30769232f}, kHalfPi + 0.3f, 0.0f, 5.0f, 30.0f, false},
        {"swamp_game_trunk_and_rocks_branch.png", "swamp_game_empty.png", {0.020408163f, 0.18518518f}, kHalfPi + 0.35f, 0.0f, 4.0f, 36.0f, false},
        {"swamp_game_hill_2_branch.png", "swamp_game_empty.png", {0.09756097f, 0.64f}, kHalfPi - 0.15f, 0.0f, 5.0f, 30.0f, false},
        {"beach_game_icecream_truck_edible.png", "beach_game_empty.png", {0.52272725f, 0.083333336f}, kHalfPi, 0.0f, 2.2f, 56.0f, true},
        {"swamp_game_tree_stump_4_branch.png", "swamp_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"beach_game_tree_stump_4_branch.png", "beach_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"snow_game_tree_stump_4_branch.png", "snow_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"snow_branch_ski_1.png", "snow_game_empty.png", {0.5f, 0.14285715f}, kHalfPi, 0.0f, 2.2f, 56.0f, true},
        {"snow_branch_stick_1.png", "snow_game_empty.png", {0.5f, 0.2f}, kHalfPi, 0.35f, 2.2f, 56.0f, true},
        {"swamp_game_trailer_house_antenna.png", "swamp_game_empty.png", {0.5f, 0.27f}, kHalfPi, 0.15f, 2.0f, 50.0f, true},
        {"lagoon_decoration_branch_2.png", "lagoon_game_empty.png", {0.5f, 0.44285715f}, kHalfPi, 0.15f, 0.2f, 22.0f, true},
        {"lagoon_decoration_branch_1.png", "lagoon_game_empty.png", {0.5f, 0.27941176f}, kHalfPi, 0.15f, 0.2f, 40.0f, true},
        {"christmas_game_ground_branch_1.png", "christmas_game_empty.png", {0.04054054f, 0.23076923f}, kHalfPi, 0.35f, 2.2f, 55.0f, false},
        {"christmas_game_ground_branch_2.png", "christmas_game_empty.png", {0.02f, 0.6086956f}, kHalfPi, 0.35f, 5.0f, 30.0f, false},
        {"christmas_game_hill_2_branch.png", "christmas_game_empty.png", {0.09756097f, 0.64f}, kHalfPi - 0.15f, 0.0f, 5.0f, 30.0f, false},
        {"christmas_game_trunk_and_rocks_branch.png", "christmas_game_empty.png", {0.020408163f, 0.18518518f}, kHalfPi + 0.35f, 0.0f, 4.0f, 36.0f, false},
        {"christmas_game_tree_stump_4_branch.png", "christmas_game_empty.png", {0.5f, 0.06666667f}, 0.4f, 0.0f, 4.0f, 36.0f, true},
        {"christmas_game_trailer_house_antenna.png", "christmas_game_empty.png", {0.5f, 0.27f}, kHalfPi, 0.15f, 2.0f, 50.0f, true},
    };
    if (id < 2 || id > 21)
        return nullptr;
    return &kRows[id - 2];
}

} // namespace

std::shared_ptr<SceneryItem> SceneryItem::createSceneryItemToWorld(b2World* world, b2Body* parent,
                                                                   const engine::Vec2& position, int sceneryId,
                                                                   float offset, bool mirrored)
{
    const SceneryRow* row = rowForId(sceneryId);
    if (!row || !world || !parent || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(offset))
        return nullptr;
    auto item = qv_engine_allocator<SceneryItem>::alloc();
    if (!item || !item->initWithSpriteFrameName(row->holderFrame))
        return nullptr;
    item->setAnchorPoint({0.0f, 0.0f});
    float angle = row->restAngle;
    if (row->spread > 0.0f)
        angle += row->spread * (2.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) - 1.0f);
    if (mirrored)
        angle = kPi - angle;
    item->restAngle = angle;
    item->mainSprite = QVUtils::createSprite(row->frame, {0.0f, 0.0f}, 1.0f, row->anchor);
    if (item->mainSprite) {
        if (row->rotated)
            item->mainSprite->setRotation(90.0f);
        item->addChild(item->mainSprite);
    }
    const float placed = sceneryId == 14 ? 5.0f : offset;
    item->setPosition(position.x + placed * std::cos(angle), position.y + placed * std::sin(angle));
    item->setRotation(-angle * 180.0f / kPi);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(item.get());
    item->body = world->CreateBody(&def);
    b2PolygonShape box;
    const float halfLength = row->length / 64.0f;
    box.SetAsBox(halfLength, 1.0f / 32.0f, b2Vec2(halfLength, 0.0f), 0.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = row->density;
    fixture.friction = 0.0f;
    fixture.filter.categoryBits = 0x0400;
    fixture.filter.maskBits = 0x62E5;
    item->body->CreateFixture(&fixture);

    b2RevoluteJointDef hinge;
    hinge.Initialize(item->body, parent, item->body->GetPosition());
    hinge.collideConnected = false;
    hinge.enableMotor = true;
    hinge.motorSpeed = 0.0f;
    hinge.maxMotorTorque = 90.0f;
    hinge.lowerAngle = -1.4835298f;
    hinge.upperAngle = 1.4835298f;
    hinge.enableLimit = false;
    item->joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&hinge));
    return item;
}
