// The 25 regular types as rows: bone lengths, armour placement, ratios and flags; where the limbs sit and
// turn; the weapon a thrower holds; then each type's own extras.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"

#include <array>
#include <memory>
#include <string>

namespace {

using engine::Vec2;

enum TypeFlags : unsigned {
    kStealsBait = 1u << 0,
    kHarpoonCannotNail = 1u << 1,
    kLegsOnTopOfFeet = 1u << 2,
    kCanFly = 1u << 3,
    kHidesDeep = 1u << 4,
    kLowerBodyArmored = 1u << 5,
    kShouldersOnTopOfArms = 1u << 6,
    kJumpsFromRoofs = 1u << 7,
    kWingsBreakable = 1u << 8,
    kMayUseBalloon = 1u << 9,
    kHeadBehindTorso = 1u << 10,
    kUsesJumpActionAreas = 1u << 11,
    kCanGlide = 1u << 12,
    kLegsBehindTorso = 1u << 13,
};

/// One type's values (its first table) and placement (its second).
struct RegularRow {
    const char* prefix;
    float leg, foot, shoulder, arm;
    Vec2 armorOffset;
    float armorScale;
    /// 6 copies the default ratio, 1 keeps the common default, anything else is written as it stands.
    float tranquilizer;
    float walkScale;
    unsigned flags;
    Vec2 torsoAnchor;
    Vec2 legNear, legFar, legAnchor, footAnchor;
    Vec2 shoulderNear, shoulderFar, shoulderAnchor, armAnchor;
};

constexpr float q(float a, float b) { return a / b; }

const std::array<RegularRow, 25> kRows{{
    {"zombie_1_2_", 9.5f, 11.5f, 23, 18.5f, {6, 18}, 0.8f, 6, 0.9f, 0, {q(39, 76), q(25, 132)}, {-2, -5}, {3, -1},
     {q(5, 22), q(15, 28)}, {q(7, 44), q(7, 24)}, {-3, 29}, {1, 33}, {q(13, 84), 0.5f}, {q(3, 44), q(29, 44)}},
    {"zombie_2_2_", 10.5f, 13, 17.5f, 15.5f, {0, 18}, 0.8f, 6, 0.9f, 0, {q(43, 88), q(25, 128)}, {-4, -3}, {4, 3},
     {q(13, 56), q(17, 32)}, {q(17, 60), 0.3f}, {-8, 25}, {0, 29}, {q(11, 64), 0.5f}, {q(1, 11), q(31, 44)}},
    {"zombie_3_2_", 11.5f, 13.5f, 14.5f, 16, {1, 10}, 0.8f, 6, 0.9f, 0, {0.5f, q(27, 140)}, {-6, -2}, {2, 3},
     {q(5, 26), 0.5f}, {q(7, 60), 0.15f}, {-9, 18}, {-2, 22}, {q(7, 34), 0.5f}, {q(9, 76), q(29, 42)}},
    {"zombie_4_", 7.5f, 6.5f, 17, 9, {0, 0}, 1, 6, 1, kStealsBait, {q(17, 36), q(7, 34)}, {-2, 2}, {1, 6},
     {q(11, 36), q(19, 36)}, {q(5, 36), q(1, 6)}, {-3, 13}, {1, 15}, {q(13, 40), 0.5f}, {q(7, 60), q(37, 44)}},
    {"zombie_5_", 15, 11, 29, 22, {0, 0}, 1, 0.8f, 1, kHarpoonCannotNail | kLegsOnTopOfFeet, {0.5f, q(35, 116)},
     {-7, -14}, {1, -9}, {0.25f, q(21, 44)}, {q(7, 52), q(9, 34)}, {-13, 37}, {-11, 39}, {q(9, 46), q(9, 22)},
     {q(7, 92), q(7, 8)}},
    {"zombie_6_", 9, 12, 14.5f, 17, {0, 16}, 0.8f, 6, 0.9f, 0, {q(39, 76), q(25, 132)}, {-2, -5}, {3, -1},
     {0.25f, q(15, 28)}, {q(7, 44), q(7, 24)}, {-7, 23}, {-3, 27}, {q(13, 60), 0.5f}, {0.1f, q(12, 17)}},
    {"zombie_7_", 8.5f, 11.5f, 16.5f, 21, {0, 15}, 0.8f, 6, 0.9f, 0, {q(39, 76), q(5, 22)}, {-4, -7}, {1, -3},
     {q(9, 44), q(15, 28)}, {q(7, 44), q(7, 24)}, {-7, 23}, {-2, 27}, {q(13, 64), 0.5f}, {q(3, 32), q(47, 76)}},
    {"zombie_8_", 11, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f, kLegsOnTopOfFeet, {q(27, 56), q(13, 70)}, {-4, -1},
     {1, 3}, {q(5, 26), 0.5f}, {q(7, 48), q(5, 24)}, {-9, 19}, {-4, 24}, {q(5, 28), 0.5f}, {q(1, 8), q(25, 38)}},
    {"zombie_9_", 7.5f, 6.5f, 17, 9, {0, 0}, 1, 6, 1, kStealsBait | kCanFly, {0.44f, q(21, 80)}, {-2, 0}, {1, 4},
     {q(11, 36), q(19, 36)}, {q(5, 36), q(1, 6)}, {-3, 13}, {1, 15}, {0.25f, 0.5f}, {q(7, 52), q(37, 44)}},
    {"zombie_10_", 10.5f, 12.5f, 30, 32, {0, 0}, 1, 0.8f, 1, kHarpoonCannotNail | kLegsOnTopOfFeet,
     {0.5f, q(27, 116)}, {-4, -7}, {3, -3}, {q(2, 7), q(21, 44)}, {q(7, 52), q(19, 56)}, {-12, 35}, {-10, 37},
     {0.2f, 0.5f}, {q(7, 40), q(43, 56)}},
    {"zombie_11_", 9, 12, 14.5f, 17, {0, 12}, 0.7f, 6, 0.9f, 0, {q(39, 76), q(25, 132)}, {-2, -5}, {3, -1},
     {0.25f, q(15, 28)}, {q(7, 44), q(7, 24)}, {-7, 18}, {-3, 22}, {q(13, 60), 0.5f}, {0.1f, q(12, 17)}},
    {"zombie_12_", 8.5f, 11.5f, 19, 22, {-3, 14}, 0.75f, 6, 0.9f, 0, {q(39, 76), q(5, 22)}, {-4, -4}, {1, 0},
     {q(9, 44), q(15, 28)}, {q(5, 32), q(7, 32)}, {-7, 23}, {-2, 27}, {q(13, 64), 0.5f}, {q(3, 38), q(47, 76)}},
    {"zombie_13_", 9, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f, kLegsOnTopOfFeet, {q(27, 56), q(13, 70)}, {-4, -2},
     {1, 1}, {q(5, 22), 0.5f}, {q(9, 56), q(7, 32)}, {-10, 18}, {-5, 23}, {q(13, 56), q(17, 36)},
     {q(5, 36), q(25, 44)}},
    {"zombie_14_", 7.5f, 10.5f, 14.5f, 17.5f, {0, 0}, 1, 6, 1, kHidesDeep | kStealsBait, {q(17, 36), q(7, 34)},
     {-2, 1}, {-1, 5}, {q(3, 11), 0.5f}, {q(2, 11), q(13, 60)}, {-5, 16}, {-1, 17}, {q(1, 8), 0.5f},
     {q(7, 60), q(35, 48)}},
    {"zombie_15_", 8.5f, 15, 24, 28, {0, 0}, 1, 0.8f, 1, kLowerBodyArmored | kHarpoonCannotNail | kShouldersOnTopOfArms,
     {0.5f, q(27, 116)}, {-4, -5}, {3, -1}, {q(2, 7), q(21, 44)}, {0.25f, q(9, 32)}, {-7, 29}, {-5, 31},
     {q(9, 32), q(5, 12)}, {q(7, 40), q(39, 56)}},
    {"zombie_16_", 10, 12, 14.5f, 17, {0, 12}, 0.7f, 6, 0.9f, kJumpsFromRoofs, {q(39, 76), q(25, 132)}, {-2, -3},
     {3, 1}, {0.25f, q(15, 28)}, {q(7, 44), q(7, 24)}, {-7, 18}, {-3, 22}, {q(13, 60), 0.5f}, {0.1f, q(12, 17)}},
    {"zombie_17_", 8.5f, 11.5f, 15, 18, {-3, 14}, 0.75f, 6, 0.9f, kJumpsFromRoofs | kWingsBreakable | kLowerBodyArmored,
     {q(39, 76), q(5, 22)}, {-4, -4}, {1, 0}, {q(9, 44), q(15, 28)}, {q(5, 32), q(7, 32)}, {-5, 17}, {0, 21},
     {0.2f, 0.5f}, {q(7, 76), q(47, 76)}},
    {"zombie_18_", 9, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f,
     kJumpsFromRoofs | kMayUseBalloon | kLegsOnTopOfFeet | kHeadBehindTorso, {q(27, 56), q(13, 70)}, {-4, -2},
     {1, 1}, {q(5, 22), 0.5f}, {q(9, 56), q(7, 32)}, {-9, 18}, {-4, 23}, {q(13, 56), q(17, 36)},
     {q(5, 36), q(25, 44)}},
    {"zombie_19_", 7.5f, 6.5f, 12.5f, 18, {0, 0}, 1, 6, 1,
     kJumpsFromRoofs | kHidesDeep | kUsesJumpActionAreas | kStealsBait | kCanFly | kCanGlide, {q(17, 36), q(7, 34)},
     {-2, 0}, {1, 4}, {q(11, 36), q(19, 36)}, {q(5, 36), q(1, 6)}, {-3, 13}, {1, 15}, {0.25f, 0.5f},
     {q(7, 52), q(37, 44)}},
    {"zombie_20_", 13.5f, 15, 27, 28, {0, 0}, 1, 0.8f, 1, kJumpsFromRoofs | kHarpoonCannotNail | kShouldersOnTopOfArms,
     {0.5f, q(27, 116)}, {-4, -1}, {3, 3}, {q(9, 32), q(5, 11)}, {q(7, 64), q(17, 64)}, {-9, 34}, {-7, 37},
     {q(5, 23), 0.5f}, {q(5, 46), q(69, 80)}},
    {"zombie_21_", 15, 15, 14.5f, 17, {0, 14}, 0.9f, 6, 0.9f, kLegsBehindTorso | kLegsOnTopOfFeet,
     {q(39, 76), q(25, 132)}, {0, -2}, {3, 1}, {q(5, 12), 0.5f}, {0.12f, 0.5f}, {-7, 22}, {-3, 26}, {q(13, 60), 0.5f},
     {0.1f, q(12, 17)}},
    {"zombie_22_", 8.5f, 11.5f, 15, 18, {-1, 14}, 0.8f, 6, 0.9f, 0, {q(39, 76), q(5, 22)}, {-4, -4}, {1, 0},
     {q(9, 44), q(15, 28)}, {q(7, 44), q(7, 38)}, {-5, 17}, {0, 21}, {0.2f, 0.5f}, {q(7, 60), q(12, 17)}},
    {"zombie_23_", 9, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f, 0, {q(27, 56), q(13, 70)}, {-4, -2}, {1, 1},
     {q(5, 22), 0.5f}, {q(9, 56), q(7, 32)}, {-9, 18}, {-4, 23}, {q(13, 56), q(17, 36)}, {q(5, 24), 0.56f}},
    {"zombie_24_", 10, 11, 12, 13.5f, {0, 0}, 1, 6, 1, 0, {q(17, 36), q(7, 34)}, {-2, 0}, {1, 4}, {q(3, 11), q(5, 9)},
     {q(3, 13), q(9, 32)}, {0, 11}, {4, 13}, {q(4, 15), 0.5f}, {q(7, 52), q(7, 12)}},
    {"zombie_25_suit_", 14, 17, 17.5f, 28, {0, 0}, 1, 1, 1, kShouldersOnTopOfArms, {0.5f, q(39, 116)}, {-4, -10},
     {3, -6}, {q(11, 36), q(29, 56)}, {q(5, 24), q(17, 44)}, {-4, 26}, {-2, 29}, {0.33f, 0.5f}, {q(9, 58), 0.64f}},
}};

/// The weapon a thrower of the type holds: its fist, the weapon picture and the offsets of its place.
struct WeaponRow {
    int type;
    const char* fist; // empty: the arm keeps its picture
    const char* weapon;
    float dx, dy;
};

const WeaponRow kWeapons[] = {
    {1, "zombie_1_2_arm_fist.png", "zombie_weapon_1.png", -15, 17},
    {2, "zombie_2_2_arm_fist.png", "zombie_weapon_1.png", -12, 17},
    {3, "zombie_3_2_arm_fist.png", "zombie_weapon_1.png", -9, 17},
    {6, "zombie_6_arm_fist.png", "zombie_weapon_1.png", -15, 17},
    {7, "zombie_7_arm_fist.png", "zombie_weapon_1.png", -15, 17},
    {8, "zombie_8_arm_fist.png", "zombie_weapon_2.png", -11, 11},
    {11, "zombie_11_arm_fist.png", "zombie_weapon_1.png", -15, 17},
    {12, "zombie_12_arm_fist.png", "zombie_weapon_1.png", -15, 17},
    {13, "zombie_13_arm_fist.png", "zombie_weapon_snowball_1.png", -9, 7},
    {18, "zombie_18_arm_fist.png", nullptr, -11, 7},
    {22, "", "empty.png", 0, 0},
    {23, "zombie_23_arm_jelly_fish.png", "empty.png", -11, 7},
};

std::shared_ptr<engine::Sprite> make(const std::string& name) { return hunt_sprites::spriteOrEmpty(name); }

engine::ActionInterval* sine(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

} // namespace


void Zombie::setUpRegularType(int type)
{
    if (type < 1 || type > 25) {
        ZombieInit_Other();
        return;
    }
    const RegularRow& row = kRows[static_cast<std::size_t>(type - 1)];
    auto& v = zombie_setup::values();
    const std::string prefix = row.prefix;

    // Type 25 always wears the invisible armour, whatever its record said.
    if (type == 25 && info)
        info->updateArmor(static_cast<ArmorTypes>(12));
    if (type == 15)
        crosshairHintShown = permanentArmorHitCount >= 3;

    v.legLengthRight = v.legLengthLeft = row.leg;
    v.footLengthRight = v.footLengthLeft = row.foot;
    v.shoulderLengthRight = v.shoulderLengthLeft = row.shoulder;
    v.armLengthRight = v.armLengthLeft = row.arm;
    v.armorOffet = row.armorOffset;
    v.armorScale = row.armorScale;
    if (row.tranquilizer == 6.0f)
        tranquilizerRatio = defaultTranquilizerRatio;
    else if (row.tranquilizer != 1.0f)
        tranquilizerRatio = row.tranquilizer;
    stepLengthRatio = stepHeightRatio = row.walkScale;
    v.movementSpeedRatio = v.movementSpeedRunningRatio = 1.0f;
    const unsigned f = row.flags;
    stealsBait = stealsBait || (f & kStealsBait);
    harpoonCannotNail = f & kHarpoonCannotNail;
    v.legsOnTopOfFeet = f & kLegsOnTopOfFeet;
    v.legsBehindTorso = f & kLegsBehindTorso;
    v.headBehindTorso = f & kHeadBehindTorso;
    v.shouldersOnTopOfArms = f & kShouldersOnTopOfArms;
    canFly = f & kCanFly;
    canGlide = f & kCanGlide;
    hidesDeepUnderGround = f & kHidesDeep;
    lowerBodyArmored = f & kLowerBodyArmored;
    jumpsFromRoofs = f & kJumpsFromRoofs;
    wingsBreakable = f & kWingsBreakable;
    mayUseBalloon = f & kMayUseBalloon;
    if (f & kUsesJumpActionAreas)
        usesJumpActionAreas = true;

    // The nine limb sprites; both sides of a limb share one picture.
    std::string armPicture = prefix + "arm_normal.png";
    if (type == 21 || type == 23)
        armPicture = prefix + "arm.png";
    torsoSprite = make(prefix + "torso.png");
    thighSprites[0] = make(type == 21 ? "zombie_21_tail_1.png" : prefix + "leg_right.png");
    thighSprites[1] = make(type == 21 ? "empty.png" : prefix + "leg_right.png");
    shinSprites[0] = make(type == 21 ? "zombie_21_tail_4.png" : prefix + "foot_right.png");
    shinSprites[1] = make(type == 21 ? "empty.png" : prefix + "foot_right.png");
    upperArmSprites[0] = make(prefix + "shoulder_right.png");
    upperArmSprites[1] = make(type == 10 ? "zombie_10_shoulder_left.png" : prefix + "shoulder_right.png");
    lowerArmSprites[0] = make(armPicture);
    lowerArmSprites[1] = make(type == 16 || type == 18 ? prefix + "arm_fist.png" : armPicture);

    // The weapon of a thrower.
    if (throwsWeaponAtPlayer) {
        for (const auto& weapon : kWeapons) {
            if (weapon.type != type)
                continue;
            if (type == 22) {
                weaponSprite = make("empty.png");
                if (lowerArmSprites[0] && weaponSprite)
                    lowerArmSprites[0]->addChild(weaponSprite.get(), -1);
                break;
            }
            normalArmFrameName = armPicture;
            lowerArmSprites[0] = make(weapon.fist);
            weaponSprite = make(weapon.weapon ? std::string(weapon.weapon) : randomSilverwareName());
            if (!weaponSprite || !lowerArmSprites[0])
                break;
            if (type == 8) {
                const auto size = weaponSprite->getContentSize();
                if (auto cord = make("zombie_weapon_2_cord.png")) {
                    cord->setPosition(size.width / 2.0f, size.height / 2.0f + 12.0f);
                    cord->setAnchorPoint({0.5f, 0.0f});
                    weaponSprite->addChild(cord.get(), -1);
                }
            }
            lowerArmSprites[0]->addChild(weaponSprite.get(), -1);
            const Vec2 fistAnchor = lowerArmSprites[0]->getAnchorPointInPoints();
            weaponSprite->setPosition(fistAnchor.x + v.armLengthRight + weapon.dx, fistAnchor.y + weapon.dy);
            break;
        }
    }

    if (head)
        head->setPosition(head->headPosition);

    // Placement: the far sides copy the near anchors.
    auto place = [](const std::shared_ptr<engine::Sprite>& s, const Vec2& position) {
        if (s)
            s->setPosition(position);
    };
    auto anchor = [](const std::shared_ptr<engine::Sprite>& s, const Vec2& point) {
        if (s)
            s->setAnchorPoint(point);
    };
    anchor(torsoSprite, row.torsoAnchor);
    place(thighSprites[0], row.legNear);
    anchor(thighSprites[0], row.legAnchor);
    place(thighSprites[1], row.legFar);
    anchor(thighSprites[1], row.legAnchor);
    anchor(shinSprites[0], row.footAnchor);
    anchor(shinSprites[1], row.footAnchor);
    place(upperArmSprites[0], row.shoulderNear);
    anchor(upperArmSprites[0], row.shoulderAnchor);
    place(upperArmSprites[1], row.shoulderFar);
    anchor(upperArmSprites[1], row.shoulderAnchor);
    anchor(lowerArmSprites[0], row.armAnchor);
    anchor(lowerArmSprites[1], row.armAnchor);

    // The types' own extras.
    auto& v2 = zombie_setup::values();
    switch (type) {
    case 13:
        v2.torsoDecoration = make("zombie_13_scarf.png");
        place(v2.torsoDecoration, {-1, 18});
        break;
    case 16:
        umbrellaSprite = make("zombie_umbrella_1.png");
        if (umbrellaSprite && lowerArmSprites[1]) {
            lowerArmSprites[1]->addChild(umbrellaSprite.get());
            umbrellaSprite->setAnchorPoint({0.46f, 14.0f / 75.0f});
            umbrellaSprite->setPosition(20, 24);
            umbrellaSprite->setScale(0.2f);
            if (auto hand = make("zombie_16_arm_fist_hand.png")) {
                umbrellaSprite->addChild(hand.get());
                hand->setPosition(49, 30);
            }
        }
        break;
    case 17: {
        rightWing = make("zombie_17_wings_right.png");
        leftWing = make("zombie_17_wings_left.png");
        if (rightWing) {
            rightWing->setVisible(false);
            rightWing->setPosition(-5, 17);
            rightWing->setAnchorPoint({0.87f, 0.66f});
            rightWing->runAction(engine::RepeatForever::create(engine::Spawn::create(
                engine::Sequence::create(sine(engine::RotateTo::create(0.22f, 40.0f)),
                                         sine(engine::RotateTo::create(0.15f, -15.0f))),
                engine::Sequence::create(sine(engine::ScaleTo::create(0.22f, 1.0f, 1.0f)),
                                         sine(engine::ScaleTo::create(0.15f, 1.0f, 0.8f))))));
        }
        if (leftWing) {
            leftWing->setVisible(false);
            leftWing->setPosition(0, 21);
            leftWing->setAnchorPoint(rightWing ? rightWing->getAnchorPoint() : Vec2{0.87f, 0.66f});
            // The callback holds the zombie without owning it; the action ends with the wing.
            Zombie* self = this;
            leftWing->runAction(engine::RepeatForever::create(engine::Spawn::create(
                engine::Sequence::create(sine(engine::RotateTo::create(0.2f, 42.0f)),
                                         engine::CallFunc::create([self] { self->wingFlapped(); }),
                                         sine(engine::RotateTo::create(0.17f, -17.0f))),
                engine::Sequence::create(sine(engine::ScaleTo::create(0.2f, 1.0f, 1.0f)),
                                         sine(engine::ScaleTo::create(0.17f, 1.0f, 0.8f))))));
        }
        wingThird = make("zombie_17_wings_closed.png");
        place(wingThird, {0, 10});
        for (const auto& limb : {upperArmSprites[0], upperArmSprites[1], lowerArmSprites[0], lowerArmSprites[1]})
            if (limb)
                limb->setVisible(false);
        break;
    }
    case 18:
        if (auto pack = make("zombie_18_backpack.png"); pack && torsoSprite) {
            torsoSprite->addChild(pack.get());
            pack->setPosition(21, 30);
        }
        break;
    case 21:
        tailSprite2 = make("zombie_21_tail_2.png");
        tailSprite3 = make("zombie_21_tail_3.png");
        tailSprite4 = make("zombie_21_tail_4.png");
        anchor(tailSprite2, {5.0f / 12.0f, 0.5f});
        anchor(tailSprite3, {5.0f / 12.0f, 0.5f});
        anchor(tailSprite4, {0.18f, 0.5f});
        for (const auto& hidden : {thighSprites[1], shinSprites[1], shinSprites[0]})
            if (hidden)
                hidden->setVisible(false);
        if (auto bra = make("zombie_21_bra.png"); bra && torsoSprite) {
            torsoSprite->addChild(bra.get());
            bra->setPosition(21, 30);
        }
        break;
    case 22:
        airBubbleSprite = make("air_bubble_big_growing.png");
        if (airBubbleSprite && torsoSprite) {
            torsoSprite->addChild(airBubbleSprite.get());
            airBubbleSprite->setPosition(10, 8);
            airBubbleSprite->setVisible(false);
            airBubbleSprite->setScale(0.1f);
        }
        break;
    case 24:
        if (auto pack = make("zombie_24_backpack.png"); pack && torsoSprite) {
            torsoSprite->addChild(pack.get());
            pack->setPosition(8, 22);
        }
        break;
    case 25:
        if (head)
            head->setVisible(false);
        break;
    default:
        break;
    }

    zombie_setup::tintFarSide(*this);
}
