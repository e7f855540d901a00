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
#include "module/util/QVLog.h"

#include <array>
#include <memory>
#include <string>

namespace {

using engine::Vec2;
using namespace zombie_setup;
using RegularRow = BodyRow;

// Builds the body of a regular zombie from a table row picked by its type number. The row first
// fills ratios and flags on the zombie and bone lengths in the shared values, then its prefix
// names the limb pictures, and last its anchors and positions are set on those sprites. Weapons go
// on between the pictures and the placing, and a switch then adds scarves, wings, tails and the
// like. The order matters, since each step reads what an earlier one left in the zombie or in the
// shared values.
constexpr float q(float a, float b) { return a / b; }

// The row's place is its key: type n is read from index n - 1, so rows must stay in type order and
// a new one can't go in the middle. The quotients are anchor points, given as shares of a
// picture's width and height, while the whole-number pairs among them are positions. A
// tranquilizer value of 6 is a marker for the default ratio, not a ratio itself.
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
     kJumpsFromRoofs | kHidesDeep | kRoofJumper | kStealsBait | kCanFly | kCanGlide, {q(17, 36), q(7, 34)},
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
    // Compared with the zombie's type; the search stops at the first match, so a second row for
    // the same type would not be reached.
    int type;
    const char* fist; // empty: the arm keeps its picture
    // Null asks for a random silverware picture, drawn anew for each zombie that is set up, as for
    // type 18.
    const char* weapon;
    // Added to the lower arm's anchor point in points; dx also has the right arm's length added to
    // it.
    float dx, dy;
};

// A type without a row here gets no weapon sprite from this table, even when it throws. Of the row
// for type 22 just the type number is used, because the set-up handles that type before it reads
// the other columns.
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

// Slows the action at both ends, so a wing eases into each turning point instead of snapping
// round.
engine::ActionInterval* sine(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

/// The limb pictures that differ from the plain set, by regular type.
unsigned limbFlagsOfType(int type)
{
    // These flags are kept out of the rows and added to a copy of the row before the pictures are
    // loaded. The plain arm of types 21 and 23 is also spelled out where the set-up builds the arm
    // name for a thrower, so the two places have to agree.
    switch (type) {
    case 10: return kFarShoulderLeft;
    case 16: case 18: return kFarArmFist;
    case 21: return kTailForLegs | kPlainArm;
    case 23: return kPlainArm;
    default: return 0;
    }
}

} // namespace

namespace zombie_setup {

// The functions below still test the result before they use it, and new callers should do the
// same.
std::shared_ptr<engine::Sprite> picture(const std::string& name) { return hunt_sprites::spriteOrEmpty(name); }

// Has to run before a weapon is attached, as the weapon's place is worked out from the arm length
// stored here. Flags are treated in two ways: some overwrite the zombie's field with true or
// false, others can just switch it on.
void applyRowValues(Zombie& z, const BodyRow& row)
{
    // No zombie is passed here, so the lengths and drawing-order flags written below are not kept
    // on the zombie itself; the later set-up steps read them from the same place.
    auto& v = values();
    v.legLengthRight = v.legLengthLeft = row.leg;
    v.footLengthRight = v.footLengthLeft = row.foot;
    v.shoulderLengthRight = v.shoulderLengthLeft = row.shoulder;
    v.armLengthRight = v.armLengthLeft = row.arm;
    v.armorOffet = row.armorOffset;
    v.armorScale = row.armorScale;
    // Three cases: 6 takes the default ratio, 1 leaves the zombie's present ratio alone, and
    // anything else is stored as it is. Type 5 has 0.8 and gets 0.8, type 1 has 6 and gets the
    // default. The exact comparison works because the rows hold these numbers as literals.
    if (row.tranquilizer == 6.0f)
        z.tranquilizerRatio = defaultTranquilizerRatio;
    else if (row.tranquilizer != 1.0f)
        z.tranquilizerRatio = row.tranquilizer;
    z.stepLengthRatio = row.walkScale;
    // A step height of zero or less means the row gives none, and the steps are then scaled in
    // height as in length.
    z.stepHeightRatio = row.stepHeight > 0.0f ? row.stepHeight : row.walkScale;
    v.movementSpeedRatio = v.movementSpeedRunningRatio = row.speed;
    const unsigned f = row.flags;
    // A bait stealer set earlier stays one, even if its row lacks the flag. The plain assignments
    // that follow do clear their fields when the flag is missing.
    z.stealsBait = z.stealsBait || (f & kStealsBait);
    z.harpoonCannotNail = f & kHarpoonCannotNail;
    v.legsOnTopOfFeet = f & kLegsOnTopOfFeet;
    v.legsBehindTorso = f & kLegsBehindTorso;
    v.headBehindTorso = f & kHeadBehindTorso;
    v.shouldersOnTopOfArms = f & kShouldersOnTopOfArms;
    z.canFly = f & kCanFly;
    z.canGlide = f & kCanGlide;
    z.hidesDeepUnderGround = f & kHidesDeep;
    // The flag and the field have different names but mean the same switch here; types 15 and 17
    // carry it.
    z.hasPermanentBodyArmor = f & kLowerBodyArmored;
    z.jumpsFromRoofs = f & kJumpsFromRoofs;
    z.wingsBreakable = f & kWingsBreakable;
    z.mayUseBalloon = f & kMayUseBalloon;
    // From here on a missing flag changes nothing, so a value set before this call survives.
    if (f & kRoofJumper)
        z.roofJumper = true;
    if (f & kThrows)
        throwsWeaponAtPlayer = true;
    if (f & kCrosshairHint)
        z.crosshairHintShown = true;
    if (f & kPlutonium)
        z.isPlutoniumZombie = true;
    if (f & kMysterious)
        z.isMysterious = true;
    // The one flag that switches something off: without it the field keeps its earlier value.
    if (f & kNoRagdoll)
        z.canSwitchToRagdoll = false;
    if (f & kHasArmor)
        z.hasArmor = true;
    if (f & kShieldArmor)
        z.hasShieldArmor = true;
    if (f & kAccessoryOnTop)
        v.addAccessoryTopOfTorso = true;
    // Zero means the row has no say, and the start hit points set before stay.
    if (row.hitPoints > 0)
        z.startHitPoints = row.hitPoints;
}

// Index 0 is the near limb and index 1 the far one. Both sides normally use the same right-hand
// picture. This replaces the sprites, so anything attached to a limb or placed on it has to come
// afterwards.
void makeLimbSprites(Zombie& z, const BodyRow& row)
{
    const std::string prefix = row.prefix;
    const unsigned f = row.flags;
    // With a tail, the near leg's two slots hold tail pieces and the far leg's slots get the empty
    // picture, so code that walks through both legs still finds sprites there.
    const bool tail = f & kTailForLegs;
    const std::string arm = prefix + (f & kPlainArm ? "arm.png" : "arm_normal.png");
    z.torsoSprite = picture(prefix + "torso.png");
    z.thighSprites[0] = picture(tail ? prefix + "tail_1.png" : prefix + "leg_right.png");
    z.thighSprites[1] = picture(tail ? std::string("empty.png") : prefix + "leg_right.png");
    // For type 21 this piece is hidden again by makeTail, which loads the same picture into its
    // own tail sprite.
    z.shinSprites[0] = picture(tail ? prefix + "tail_4.png" : prefix + "foot_right.png");
    z.shinSprites[1] = picture(tail ? std::string("empty.png") : prefix + "foot_right.png");
    z.upperArmSprites[0] = picture(prefix + "shoulder_right.png");
    z.upperArmSprites[1] = picture(prefix + (f & kFarShoulderLeft ? "shoulder_left.png" : "shoulder_right.png"));
    z.lowerArmSprites[0] = picture(arm);
    // The far hand is a fist for types 16 and 18; type 16 holds its umbrella in it.
    z.lowerArmSprites[1] = picture(f & kFarArmFist ? prefix + "arm_fist.png" : arm);
}

// Works on whatever sprites are in the limb slots at the time, so it must follow any swap of an
// arm picture; a sprite put in later would lack the row's anchor.
void placeRow(Zombie& z, const BodyRow& row)
{
    // Scales the head's own stored position rather than giving a fixed one, so differing heads
    // keep their own offsets on the same body.
    if (z.head)
        z.head->setPosition(z.head->headPosition * row.headFactor);
    auto place = [](const std::shared_ptr<engine::Sprite>& s, const Vec2& position) {
        if (s)
            s->setPosition(position);
    };
    auto anchor = [](const std::shared_ptr<engine::Sprite>& s, const Vec2& point) {
        if (s)
            s->setAnchorPoint(point);
    };
    // The torso gets an anchor but no position here.
    anchor(z.torsoSprite, row.torsoAnchor);
    place(z.thighSprites[0], row.legNear);
    anchor(z.thighSprites[0], row.legAnchor);
    place(z.thighSprites[1], row.legFar);
    anchor(z.thighSprites[1], row.legAnchor);
    // Feet and lower arms get just the point they turn about. Their positions aren't set here,
    // unlike those of the thighs and upper arms.
    anchor(z.shinSprites[0], row.footAnchor);
    anchor(z.shinSprites[1], row.footAnchor);
    place(z.upperArmSprites[0], row.shoulderNear);
    anchor(z.upperArmSprites[0], row.shoulderAnchor);
    place(z.upperArmSprites[1], row.shoulderFar);
    anchor(z.upperArmSprites[1], row.shoulderAnchor);
    anchor(z.lowerArmSprites[0], row.armAnchor);
    anchor(z.lowerArmSprites[1], row.armAnchor);
}

// Swaps the near arm for a fist if one is named and hangs the weapon on it. If either sprite is
// missing it stops before attaching, though the arm's name and the weapon field are already set.
void addHandWeapon(Zombie& z, const std::string& normalArm, const std::string& fist, const std::string& weapon,
                   float dx, float dy)
{
    // Keeps the name of the arm without a weapon, since the sprite itself may be replaced on the
    // next step.
    z.normalArmFrameName = normalArm;
    // The swap must come before the weapon is added, or the weapon would hang on the arm sprite
    // that is being dropped.
    if (!fist.empty())
        z.lowerArmSprites[0] = picture(fist);
    z.weaponSprite = picture(weapon);
    if (!z.weaponSprite || !z.lowerArmSprites[0])
        return;
    z.lowerArmSprites[0]->addChild(z.weaponSprite.get(), -1);
    // The regular set-up calls this before placeRow, so the arm still has the anchor it was
    // created with, not the row's. Calling placeRow first would shift the weapon.
    const Vec2 centre = z.lowerArmSprites[0]->getAnchorPointInPoints();
    // For type 1, with offsets -15 and 17, the weapon sits 17 above the anchor point and the arm's
    // length less 15 to its right.
    z.weaponSprite->setPosition(centre.x + values().armLengthRight + dx, centre.y + dy);
}

// Loads both open wings and the closed pair. The open ones start hidden with their flapping
// already running, so showing them is enough to see them beat.
void makeWings(Zombie& z, const std::string& right, const std::string& left, const std::string& closed,
               const Vec2& rightPosition, const Vec2& leftPosition)
{
    z.rightWing = picture(right);
    z.leftWing = picture(left);
    if (z.rightWing) {
        z.rightWing->setVisible(false);
        z.rightWing->setPosition(rightPosition);
        z.rightWing->setAnchorPoint({0.87f, 0.66f});
        // Turning and scaling run side by side and must last equally long to stay together: 0.22 +
        // 0.15 = 0.37 seconds a beat. The left wing's 0.2 + 0.17 gives the same 0.37, so the wings
        // keep step although they turn round 0.02 seconds apart.
        z.rightWing->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(sine(engine::RotateTo::create(0.22f, 40.0f)),
                                     sine(engine::RotateTo::create(0.15f, -15.0f))),
            engine::Sequence::create(sine(engine::ScaleTo::create(0.22f, 1.0f, 1.0f)),
                                     sine(engine::ScaleTo::create(0.15f, 1.0f, 0.8f))))));
    }
    if (z.leftWing) {
        z.leftWing->setVisible(false);
        z.leftWing->setPosition(leftPosition);
        // Shares the right wing's pivot, and falls back to the same numbers when there is no right
        // wing.
        z.leftWing->setAnchorPoint(z.rightWing ? z.rightWing->getAnchorPoint() : Vec2{0.87f, 0.66f});
        // The callback holds the zombie without owning it; the action ends with the wing.
        Zombie* self = &z;
        // The callback sits between the two turns, so the zombie hears of one flap per beat, 0.2
        // seconds in, when the wing has reached 42 degrees. Hiding the wing is not what starts or
        // stops this action here.
        z.leftWing->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(sine(engine::RotateTo::create(0.2f, 42.0f)),
                                     engine::CallFunc::create([self] { self->wingFlapped(); }),
                                     sine(engine::RotateTo::create(0.17f, -17.0f))),
            engine::Sequence::create(sine(engine::ScaleTo::create(0.2f, 1.0f, 1.0f)),
                                     sine(engine::ScaleTo::create(0.17f, 1.0f, 0.8f))))));
    }
    // The closed wings aren't hidden, so they are what shows at first.
    z.wingThird = picture(closed);
    if (z.wingThird)
        z.wingThird->setPosition(0, 10);
}

// Needs the limb pictures loaded with the tail flag, because the first tail piece is the near
// thigh sprite. The pieces loaded here are given pivots but no parent or position.
void makeTail(Zombie& z, const std::string& prefix, const Vec2& anchor2, const Vec2& anchor3, const Vec2& anchor4)
{
    z.tailSprite2 = picture(prefix + "tail_2.png");
    z.tailSprite3 = picture(prefix + "tail_3.png");
    z.tailSprite4 = picture(prefix + "tail_4.png");
    if (z.tailSprite2)
        z.tailSprite2->setAnchorPoint(anchor2);
    if (z.tailSprite3)
        z.tailSprite3->setAnchorPoint(anchor3);
    if (z.tailSprite4)
        z.tailSprite4->setAnchorPoint(anchor4);
    // Leaves the near thigh visible as the root of the tail; the other three leg slots would
    // otherwise draw over or beside it.
    for (const auto& hidden : {z.thighSprites[1], z.shinSprites[1], z.shinSprites[0]})
        if (hidden)
            hidden->setVisible(false);
}

void addAirBubble(Zombie& z)
{
    z.airBubbleSprite = picture("air_bubble_big_growing.png");
    // Without a torso the bubble stays in its field, unattached and still at its full size and
    // visible setting.
    if (z.airBubbleSprite && z.torsoSprite) {
        z.torsoSprite->addChild(z.airBubbleSprite.get());
        z.airBubbleSprite->setPosition(10, 8);
        // Starts hidden and at a tenth of its size, so that whoever shows it can let it grow.
        z.airBubbleSprite->setVisible(false);
        z.airBubbleSprite->setScale(0.1f);
    }
}

// For decoration that needs no later handling: the item isn't stored in a field of the zombie. A
// missing picture or torso means nothing is added.
void addToTorso(Zombie& z, const std::string& name, const Vec2& position)
{
    if (auto item = picture(name); item && z.torsoSprite) {
        z.torsoSprite->addChild(item.get());
        item->setPosition(position);
    }
}

} // namespace zombie_setup

// Expects the type's number from 1 to 25, and the head and record to be there already if they are
// to be adjusted; both may be null. Values come first, then pictures, weapon, placing and extras.
void Zombie::setUpRegularType(int type)
{
    // Also protects the table access below, where 0 less 1 would become a huge unsigned index.
    if (type < 1 || type > 25) {
        qv::log("regular zombie type %d is unknown: the practice dummy's body", type);
        ZombieInit_Other();
        return;
    }
    const RegularRow& row = kRows[static_cast<std::size_t>(type - 1)];
    const std::string prefix = row.prefix;

    // Type 25 always wears the invisible armour, whatever its record said.
    if (type == 25 && info)
        info->updateArmor(static_cast<ArmorTypes>(12));
    // The hint is shown from the third hit on the permanent armour: a count of 2 gives false, 3
    // gives true. The row of type 15 has no hint flag, so applyRowValues leaves this result alone.
    if (type == 15)
        crosshairHintShown = permanentArmorHitCount >= 3;

    applyRowValues(*this, row);
    // The table is constant, so the extra picture flags go into a copy. The values above were
    // taken from the plain row and don't see them.
    BodyRow pictures = row;
    pictures.flags |= limbFlagsOfType(type);
    makeLimbSprites(*this, pictures);
    const std::string armPicture = prefix + (type == 21 || type == 23 ? "arm.png" : "arm_normal.png");

    // The weapon of a thrower.
    if (throwsWeaponAtPlayer) {
        for (const auto& weapon : kWeapons) {
            if (weapon.type != type)
                continue;
            // Type 22 gets an empty picture as its weapon and keeps its normal arm: no fist, no
            // offsets and no stored arm name.
            if (type == 22) {
                weaponSprite = picture("empty.png");
                if (lowerArmSprites[0] && weaponSprite)
                    lowerArmSprites[0]->addChild(weaponSprite.get(), -1);
                break;
            }
            addHandWeapon(*this, armPicture, weapon.fist,
                          weapon.weapon ? std::string(weapon.weapon) : randomSilverwareName(), weapon.dx, weapon.dy);
            // The cord's bottom middle is fixed 12 above the weapon's centre and it is drawn
            // behind the weapon. On a picture 40 by 20 that point would be (20, 22). As the
            // weapon's child it moves along with it.
            if (type == 8 && weaponSprite) {
                const auto size = weaponSprite->getContentSize();
                if (auto cord = picture("zombie_weapon_2_cord.png")) {
                    cord->setPosition(size.width / 2.0f, size.height / 2.0f + 12.0f);
                    cord->setAnchorPoint({0.5f, 0.0f});
                    weaponSprite->addChild(cord.get(), -1);
                }
            }
            break;
        }
    }

    // Comes after the weapon step because that may have put a new fist sprite into the near arm's
    // slot, which needs the row's anchor too.
    placeRow(*this, row);

    // The types' own extras.
    auto& v = zombie_setup::values();
    switch (type) {
    case 13:
        // Handed over through the shared values instead of being attached to the torso here.
        v.torsoDecoration = picture("zombie_13_scarf.png");
        if (v.torsoDecoration)
            v.torsoDecoration->setPosition(-1, 18);
        break;
    case 16:
        umbrellaSprite = picture("zombie_umbrella_1.png");
        if (umbrellaSprite && lowerArmSprites[1]) {
            // Index 1 is the far arm, whose fist picture was chosen by the flag for type 16.
            lowerArmSprites[1]->addChild(umbrellaSprite.get());
            umbrellaSprite->setAnchorPoint({0.46f, 14.0f / 75.0f});
            umbrellaSprite->setPosition(20, 24);
            // The hand added below is a child of the umbrella, so it shrinks to a fifth with it,
            // and its position of (49, 30) is in the umbrella's unscaled units.
            umbrellaSprite->setScale(0.2f);
            if (auto hand = picture("zombie_16_arm_fist_hand.png")) {
                umbrellaSprite->addChild(hand.get());
                hand->setPosition(49, 30);
            }
        }
        break;
    case 17:
        // The two positions repeat the shoulder positions in this type's row, so the open wings
        // join the body where the arms would.
        makeWings(*this, "zombie_17_wings_right.png", "zombie_17_wings_left.png", "zombie_17_wings_closed.png", {-5, 17},
                  {0, 21});
        // The arm sprites are hidden but kept, so code that reaches for them still finds them.
        for (const auto& limb : {upperArmSprites[0], upperArmSprites[1], lowerArmSprites[0], lowerArmSprites[1]})
            if (limb)
                limb->setVisible(false);
        break;
    case 18:
        addToTorso(*this, "zombie_18_backpack.png", {21, 30});
        break;
    case 21:
        // Relies on the tail flag that limbFlagsOfType gives this type; with ordinary legs the
        // near thigh would not be a tail piece.
        makeTail(*this, "zombie_21_", {5.0f / 12.0f, 0.5f}, {5.0f / 12.0f, 0.5f}, {0.18f, 0.5f});
        addToTorso(*this, "zombie_21_bra.png", {21, 30});
        break;
    case 22:
        addAirBubble(*this);
        break;
    case 24:
        addToTorso(*this, "zombie_24_backpack.png", {8, 22});
        break;
    case 25:
        // The head is hidden, not removed, so it can still be reached through its field.
        if (head)
            head->setVisible(false);
        break;
    default:
        break;
    }

    // Runs last, when the limb slots hold their final sprites and the weapon and extras are in
    // place.
    zombie_setup::tintFarSide(*this);
}
