// The 25 bosses and the three kinds of copy that bosses 11, 20 and 25 split into, as rows: a boss is its
// regular twin's body at twice the size, from pictures of its own, with hit points; then each one's weapon
// and extras.
#include "module/hunt/zombie/Zombie.h"

#include "module/guide/TutorialLayer.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/QVLog.h"

#include <array>
#include <string>

namespace {

using engine::Vec2;
using namespace zombie_setup;

/// One boss template's row and the regular type whose extras and limb pictures it shares.
struct BossRow {
    // The key of the row. bossRowOf returns the first row that carries it, so a second row with
    // the same number would never be used.
    int actorTemplate;
    // Picks the extra picture flags in setUpBossType. Template 78 takes its pictures from the boss
    // 20 split but has body type 18, so it gets the same extra flag as template 59.
    int bodyType;
    BodyRow body;
};

// The order is free apart from the first row, which setUpBossType falls back on for an unknown
// template. The copies are scaled down from full-size rows: the four sizes of template 77 are
// three quarters of those of template 52 (18, 24, 29, 34 become 13.5, 18, 21.75, 25.5), those of
// template 78 half of template 59 and those of template 79 half of template 66. When a full-size
// row changes, its copy has to be changed by hand.
const BossRow kBosses[] = {
    {42, 1, {"boss_1_2_", 19, 23, 46, 37, {12, 36}, 1.6f, 6, 1.8f, kHarpoonCannotNail, {0.5131579f, 0.1893939f},
             {-4, -10}, {6, -2}, {0.2272727f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-6, 58}, {2, 66},
             {0.1547619f, 0.5f}, {0.06818182f, 0.6590909f}, 1, 2, 40}},
    {43, 2, {"boss_2_2_", 21, 26, 35, 31, {0, 36}, 1.6f, 6, 1.8f, kHarpoonCannotNail, {0.4886364f, 0.1953125f},
             {-8, -6}, {8, 6}, {0.2321429f, 0.53125f}, {0.2833333f, 0.3f}, {-16, 50}, {0, 58}, {0.171875f, 0.5f},
             {0.09090909f, 0.7045454f}, 1, 2, 30}},
    {44, 3, {"boss_3_2_", 23, 27, 29, 32, {1, 10}, 0.8f, 6, 1.8f, kHarpoonCannotNail, {0.5f, 0.1928571f}, {-12, -4},
             {4, 6}, {0.1923077f, 0.5f}, {0.1166667f, 0.15f}, {-18, 36}, {-4, 44}, {0.2058824f, 0.5f},
             {0.1184211f, 0.6904762f}, 1, 2, 40}},
    {45, 4, {"boss_4_", 15, 13, 34, 18, {0, 0}, 1, 6, 1, kStealsBait, {0.4722222f, 0.2058824f}, {-4, 4}, {2, 12},
             {0.3055556f, 0.5277778f}, {0.1388889f, 0.1666667f}, {-6, 26}, {2, 30}, {0.325f, 0.5f},
             {0.1166667f, 0.8409091f}, 1, 2, 40}},
    {46, 5, {"boss_5_", 30, 22, 58, 44, {0, 0}, 1, 0.8f, 1, kHarpoonCannotNail | kLegsOnTopOfFeet, {0.5f, 0.3017241f},
             {-14, -28}, {2, -18}, {0.25f, 0.4772727f}, {0.1346154f, 0.2647059f}, {-26, 74}, {-22, 78},
             {0.1956522f, 0.4090909f}, {0.07608695f, 0.875f}, 1, 2, 80}},
    {47, 6, {"boss_6_", 18, 24, 29, 34, {0, 32}, 0.8f, 6, 1.8f, 0, {0.5131579f, 0.1893939f}, {-4, -10}, {6, -2},
             {0.25f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-14, 46}, {-6, 54}, {0.2166667f, 0.5f},
             {0.1f, 0.7058824f}, 1, 2, 60}},
    {48, 7, {"boss_7_", 17, 23, 33, 42, {0, 30}, 0.8f, 6, 1.8f, 0, {0.5131579f, 0.2272727f}, {-8, -14}, {2, -6},
             {0.2045455f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-14, 46}, {-4, 54}, {0.203125f, 0.5f},
             {0.09375f, 0.6184211f}, 1, 2, 60}},
    {49, 8, {"boss_8_", 22, 28, 27, 34, {-2, 28}, 0.75f, 6, 1.8f, kLegsOnTopOfFeet | kThrows,
             {0.4821429f, 0.1857143f}, {-8, -2}, {2, 6}, {0.1923077f, 0.5f}, {0.1458333f, 0.2083333f}, {-18, 38},
             {-8, 48}, {0.1785714f, 0.5f}, {0.125f, 0.6578947f}, 1, 2, 80}},
    {50, 9, {"boss_9_", 15, 13, 34, 18, {0, 0}, 1, 6, 1, kStealsBait | kCanFly | kThrows, {0.4722222f, 0.2058824f},
             {-4, 0}, {2, 8}, {0.3055556f, 0.5277778f}, {0.1388889f, 0.1666667f}, {-6, 26}, {2, 30}, {0.25f, 0.5f},
             {0.1346154f, 0.8409091f}, 1, 2, 70}},
    {51, 10, {"boss_10_", 21, 25, 60, 64, {0, 0}, 1, 0.8f, 1, kHarpoonCannotNail | kLegsOnTopOfFeet | kThrows,
              {0.5f, 0.2327586f}, {-8, -14}, {6, -6}, {0.2857143f, 0.4772727f}, {0.1346154f, 0.3392857f}, {-24, 70},
              {-20, 74}, {0.2f, 0.5f}, {0.175f, 0.7678571f}, 1, 2, 120}},
    {52, 11, {"boss_11_", 18, 24, 29, 34, {0, 0}, 1, 6, 1.8f, kHarpoonCannotNail, {0.5131579f, 0.1893939f},
              {-4, -10}, {6, -2}, {0.25f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-14, 36}, {-6, 44},
              {0.2166667f, 0.5f}, {0.1f, 0.7058824f}, 1, 2, 100}},
    {53, 12, {"boss_12_", 17, 23, 38, 44, {0, 0}, 1, 6, 1.8f, kHarpoonCannotNail, {0.5131579f, 0.2272727f},
              {-8, -8}, {2, 0}, {0.2045455f, 0.5357143f}, {0.15625f, 0.21875f}, {-14, 46}, {-4, 54},
              {0.203125f, 0.5f}, {0.07894737f, 0.6184211f}, 1, 2, 120}},
    {54, 13, {"boss_13_", 18, 28, 27, 34, {0, 0}, 1, 6, 1.8f, kHarpoonCannotNail | kLegsOnTopOfFeet,
              {0.4821429f, 0.1857143f}, {-8, -4}, {2, 2}, {0.2272727f, 0.5f}, {0.1607143f, 0.21875f}, {-20, 36},
              {-10, 46}, {0.2321429f, 0.4722222f}, {0.1388889f, 0.5681818f}, 1, 2, 120}},
    {55, 14, {"boss_14_", 15, 21, 29, 35, {0, 0}, 1, 6, 1, kHarpoonCannotNail | kHidesDeep | kStealsBait,
              {0.4722222f, 0.2058824f}, {-4, 2}, {-2, 10}, {0.2727273f, 0.5f}, {0.1818182f, 0.2166667f}, {-10, 32},
              {-2, 34}, {0.125f, 0.5f}, {0.1166667f, 0.7291667f}, 1, 2, 120}},
    {56, 15, {"boss_15_", 17, 30, 48, 56, {0, 0}, 1, 0.8f, 1,
              kHarpoonCannotNail | kLowerBodyArmored | kCrosshairHint | kShouldersOnTopOfArms, {0.5f, 0.2327586f},
              {-8, -10}, {6, -2}, {0.2857143f, 0.4772727f}, {0.25f, 0.28125f}, {-14, 58}, {-10, 62},
              {0.28125f, 0.4166667f}, {0.175f, 0.6964286f}, 1, 2, 80}},
    {57, 16, {"boss_16_", 20, 24, 29, 34, {0, 12}, 0.7f, 6, 0.9f, kHarpoonCannotNail | kJumpsFromRoofs,
              {0.5131579f, 0.1893939f}, {-4, -6}, {6, 2}, {0.25f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-14, 36},
              {-6, 44}, {0.2166667f, 0.5f}, {0.1f, 0.7058824f}, 1, 2, 100}},
    {58, 17, {"boss_17_", 17, 23, 30, 36, {-3, 14}, 0.75f, 6, 0.9f,
              kHarpoonCannotNail | kLowerBodyArmored | kJumpsFromRoofs | kWingsBreakable, {0.5131579f, 0.2272727f},
              {-8, -8}, {2, 0}, {0.2045455f, 0.5357143f}, {0.15625f, 0.21875f}, {-10, 34}, {0, 42}, {0.2f, 0.5f},
              {0.09210526f, 0.6184211f}, 1, 2, 100}},
    {59, 18, {"boss_18_", 18, 28, 27, 34, {-1, 14}, 0.75f, 6, 0.9f,
              kJumpsFromRoofs | kMayUseBalloon | kLegsOnTopOfFeet | kHeadBehindTorso | kThrows,
              {0.4821429f, 0.1857143f}, {-8, -4}, {2, 2}, {0.2272727f, 0.5f}, {0.1607143f, 0.21875f}, {-18, 36},
              {-8, 46}, {0.2321429f, 0.4722222f}, {0.1388889f, 0.5681818f}, 1, 2, 120}},
    {60, 19, {"boss_19_", 15, 13, 25, 36, {-1, 14}, 0.75f, 6, 0.9f,
              kHarpoonCannotNail | kCanFly | kJumpsFromRoofs | kLegsOnTopOfFeet | kHeadBehindTorso,
              {0.4722222f, 0.2058824f}, {-4, 1}, {2, 8}, {0.3055556f, 0.5277778f}, {0.1388889f, 0.1666667f},
              {-6, 26}, {2, 0}, {0.25f, 0.5f}, {0.1346154f, 0.8409091f}, 1, 1, 100}},
    {61, 20, {"boss_20_", 27, 30, 54, 56, {0, 0}, 1, 0.8f, 1, kHarpoonCannotNail | kJumpsFromRoofs | kShouldersOnTopOfArms,
              {0.5f, 0.2327586f}, {-8, -2}, {6, 6}, {0.28125f, 0.4545455f}, {0.109375f, 0.265625f}, {-18, 68},
              {-14, 74}, {0.2173913f, 0.5f}, {0.1086956f, 0.8625f}, 1, 2, 150}},
    {62, 21, {"boss_21_", 30, 30, 29, 34, {0, 14}, 0.9f, 6, 0.9f, kLegsOnTopOfFeet | kLegsBehindTorso,
              {0.5131579f, 0.1893939f}, {0, -2}, {3, 1}, {0.4166667f, 0.5f}, {0.12f, 0.5f}, {-7, 42}, {-3, 46},
              {0.2166667f, 0.5f}, {0.1f, 0.7058824f}, 1, 2, 120}},
    {63, 22, {"boss_22_", 17, 23, 30, 36, {-1, 14}, 0.8f, 6, 0.9f, 0, {0.5131579f, 0.2272727f}, {-8, -4}, {2, 0},
              {0.2045455f, 0.5357143f}, {0.1590909f, 0.1842105f}, {-10, 34}, {0, 42}, {0.2f, 0.5f},
              {0.1166667f, 0.7058824f}, 1, 2, 120}},
    {64, 23, {"boss_23_", 18, 28, 27, 34, {-1, 14}, 0.75f, 6, 0.9f, kLegsBehindTorso | kThrows,
              {0.4821429f, 0.1857143f}, {-4, -2}, {1, 1}, {0.2272727f, 0.5f}, {0.1607143f, 0.21875f}, {-9, 18},
              {-4, 23}, {0.2321429f, 0.4722222f}, {0.2083333f, 0.56f}, 1, 1, 100}},
    {65, 24, {"boss_24_", 20, 22, 24, 27, {0, 0}, 1, 6, 1, 0, {0.4722222f, 0.2058824f}, {-4, 0}, {2, 8},
              {0.2727273f, 0.5555556f}, {0.2307692f, 0.28125f}, {0, 22}, {8, 26}, {0.2666667f, 0.5f},
              {0.1346154f, 0.5833333f}, 1, 1, 120}},
    {66, 25, {"boss_25_", 28, 34, 35, 56, {0, 0}, 1, 1, 0.9f, kShouldersOnTopOfArms, {0.5f, 0.3362069f}, {-8, -20},
              {6, -12}, {0.3055556f, 0.5178571f}, {0.2083333f, 0.3863636f}, {-8, 52}, {-4, 58}, {0.33f, 0.5f},
              {0.1551724f, 0.64f}, 1, 1, 150}},
    {77, 11, {"boss_11_split_1_", 13.5f, 18, 21.75f, 25.5f, {0, 0}, 1, 1, 1.8f, kHarpoonCannotNail,
              {0.5131579f, 0.1893939f}, {-3, -7.5f}, {4.5f, -1.5f}, {0.25f, 0.5357143f}, {0.1590909f, 0.2916667f},
              {-10.5f, 27}, {-4.5f, 33}, {0.2166667f, 0.5f}, {0.1f, 0.7058824f}, 1, 1.5f, 20}},
    {78, 18, {"boss_20_split_", 9, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f,
              kHarpoonCannotNail | kJumpsFromRoofs | kMayUseBalloon | kLegsOnTopOfFeet | kHeadBehindTorso | kThrows,
              {0.4821429f, 0.1857143f}, {-4, -2}, {1, 1}, {0.2272727f, 0.5f}, {0.1607143f, 0.21875f}, {-9, 18},
              {-4, 23}, {0.2321429f, 0.4722222f}, {0.1388889f, 0.5681818f}, 1, 1, 10}},
    {79, 25, {"zombie_25_", 14, 17, 17.5f, 28, {0, 0}, 1, 1, 1, kShouldersOnTopOfArms, {0.5f, 0.3362069f}, {-4, -10},
              {3, -6}, {0.3055556f, 0.5178571f}, {0.2083333f, 0.3863636f}, {-4, 26}, {-2, 29}, {0.33f, 0.5f},
              {0.1551724f, 0.64f}, 1, 1, 30}},
};

/// When a weapon row runs: only for a thrower, always, or always and it makes the zombie a thrower.
enum WeaponWhen { kIfThrows, kAlways, kAlwaysThrows };

// What one template holds in its hand. The pictures and the offset go to addHandWeapon; the other
// fields decide whether that happens and what is done to the sprite afterwards.
struct BossWeaponRow {
    int actorTemplate;
    // With kAlways the weapon is shown but throwsWeaponAtPlayer stays as it was, so holding a
    // weapon does not by itself make a thrower.
    WeaponWhen when;
    const char* normalArm;
    const char* fist; // empty: the near arm keeps its picture
    const char* weapon; // null: a random piece of silverware
    // Handed to addHandWeapon as the weapon's offset.
    float dx, dy;
    // Applied after addHandWeapon when it is not 0. Template 50 is the one row that uses it, with
    // 90.
    float rotation;
};

// One row for a template at most, since the search stops at the first match. A template without a
// row, such as 45 or 52, gets no weapon from here.
const BossWeaponRow kBossWeapons[] = {
    {42, kIfThrows, "boss_1_2_arm_normal.png", "boss_1_2_arm_fist.png", "boss_weapon_1.png", -15, 17, 0},
    {43, kIfThrows, "boss_2_2_arm_normal.png", "boss_2_2_arm_fist.png", "boss_weapon_1.png", -12, 17, 0},
    {44, kAlways, "boss_3_2_arm_normal.png", "boss_3_2_arm_fist.png", "boss_3_weapon.png", -18, 34, 0},
    {47, kIfThrows, "boss_6_arm_normal.png", "boss_6_arm_fist.png", "boss_weapon_1.png", -15, 17, 0},
    {48, kIfThrows, "boss_7_arm_normal.png", "boss_7_arm_fist.png", "boss_weapon_1.png", -15, 17, 0},
    {49, kAlwaysThrows, "boss_8_arm_normal.png", "boss_8_arm_fist.png", "boss_8_weapon.png", -22, 22, 0},
    {50, kAlwaysThrows, "boss_9_arm_normal.png", "", "boss_9_weapon.png", -11, -11, 90},
    {51, kAlwaysThrows, "boss_10_arm_normal.png", "boss_10_arm_normal.png", "boss_10_weapon.png", -67, 2, 0},
    {54, kAlways, "boss_13_arm_normal.png", "boss_13_arm_fist.png", "boss_13_weapon.png", -9, 7, 0},
    {59, kAlwaysThrows, "boss_18_arm_normal.png", "boss_18_arm_fist.png", nullptr, -11, 7, 0},
    {64, kAlwaysThrows, "boss_23_arm.png", "boss_23_arm_jelly_fish.png", "empty.png", -11, 7, 0},
    {78, kAlwaysThrows, "boss_20_split_arm_normal.png", "boss_20_split_arm_fist.png", nullptr, -11, 7, 0},
};

// A plain search from the top, with null for a number that has no row. The pointer leads into the
// constant table, so it stays valid and the caller must not free it.
const BossRow* bossRowOf(int actorTemplate)
{
    for (const auto& row : kBosses)
        if (row.actorTemplate == actorTemplate)
            return &row;
    return nullptr;
}

} // namespace

// True for 42 to 66 and for the copies 77 to 79. This goes by the table alone, while hasBossSkill
// goes by the isBoss flag of the info, so the two can differ for the same zombie.
bool Zombie::isBossTemplate(int actorTemplate) { return bossRowOf(actorTemplate) != nullptr; }

// Builds the body in a fixed order: row values, limb sprites, weapon, extra parts, placing, tint.
// The weapon and several extras hang on arms or torso, so the limbs have to be made before them.
// Many parts are tested for null first, so a missing picture costs one part and not the whole
// boss.
void Zombie::setUpBossType(int actorTemplate)
{
    const BossRow* found = bossRowOf(actorTemplate);
    if (!found) {
        // An index outside the list: the first boss's body, as for a record that names no boss.
        qv::log("boss template %d is unknown: boss 1's body", actorTemplate);
        found = &kBosses[0];
    }
    const BossRow& boss = *found;
    const BodyRow& row = boss.body;
    // Taken from the row found and not from the argument, so an unknown number is treated as
    // template 42 from here on, with its weapon row and its hit points too.
    const int templ = boss.actorTemplate;
    applyRowValues(*this, row);
    // Has to follow applyRowValues, so that the row cannot overwrite the smaller number for the
    // tutorial: 20 in tutorial 121, otherwise 40.
    if (templ == 42)
        startHitPoints = TutorialLayer::isCurrentTutorial(121) ? 20 : 40;
    // The extra flags go into a copy because they concern the making of the limb sprites alone;
    // applyRowValues and placeRow work with the unchanged row.
    BodyRow pictures = row;
    switch (boss.bodyType) {
    case 10: pictures.flags |= kFarShoulderLeft; break;
    // Body type 18 covers templates 59 and 78, so the boss and the small copy both get the fist on
    // the far arm.
    case 16: case 18: pictures.flags |= kFarArmFist; break;
    case 21: pictures.flags |= kTailForLegs | kPlainArm; break;
    case 23: pictures.flags |= kPlainArm; break;
    default: break;
    }
    makeLimbSprites(*this, pictures);

    // The weapon step.
    for (const auto& weapon : kBossWeapons) {
        if (weapon.actorTemplate != templ)
            continue;
        // Ends the search instead of going on, as no later row can match. A boss of this kind that
        // does not throw keeps the arms from makeLimbSprites.
        if (weapon.when == kIfThrows && !throwsWeaponAtPlayer)
            break;
        // Set before the weapon is added, so the zombie already counts as a thrower while
        // addHandWeapon runs.
        if (weapon.when == kAlwaysThrows)
            throwsWeaponAtPlayer = true;
        // The null test has to come before the string is built, since a std::string made from a
        // null pointer is undefined behaviour. Null stands for a random piece: templates 59 and 78
        // use it.
        addHandWeapon(*this, weapon.normalArm, weapon.fist,
                      weapon.weapon ? std::string(weapon.weapon) : randomSilverwareName(), weapon.dx, weapon.dy);
        // The sprite can be missing even after addHandWeapon, so it is tested before it is turned.
        if (weaponSprite && weapon.rotation != 0.0f)
            weaponSprite->setRotation(weapon.rotation);
        break;
    }
    if (templ == 63 || templ == 66 || templ == 79) {
        // These three templates have no weapon row, so nothing is replaced here. They get an empty
        // picture as their weapon, which gives code that works on weaponSprite something to hold;
        // the order of -1 puts it behind the arm.
        weaponSprite = picture("empty.png");
        if (weaponSprite && lowerArmSprites[0])
            lowerArmSprites[0]->addChild(weaponSprite.get(), -1);
    }

    // The extra parts.
    auto& v = zombie_setup::values();
    switch (templ) {
    case 54:
        // The scarf is made and positioned here but given no parent in this step. It stays in the
        // set-up values, where later steps can reach it.
        v.torsoDecoration = picture("boss_13_scarf.png");
        if (v.torsoDecoration)
            v.torsoDecoration->setPosition(-2, 36);
        break;
    case 57:
        umbrellaSprite = picture("boss_16_umbrella_1.png");
        // Without the second lower arm the umbrella is made but hangs on nothing, and its anchor,
        // place, scale and hand are all skipped.
        if (umbrellaSprite && lowerArmSprites[1]) {
            lowerArmSprites[1]->addChild(umbrellaSprite.get());
            umbrellaSprite->setAnchorPoint({0.46f, 0.1866667f});
            umbrellaSprite->setPosition(40, 48);
            umbrellaSprite->setScale(0.2f);
            if (auto hand = picture("boss_16_arm_fist_hand.png")) {
                umbrellaSprite->addChild(hand.get());
                // The hand is a child of the umbrella and shrinks with it: at a scale of 0.2 the
                // offset of 98 and 60 comes to 19.6 and 12 in the arm's units.
                hand->setPosition(98, 60);
            }
        }
        break;
    case 58:
        makeWings(*this, "boss_17_wings_right.png", "boss_17_wings_left.png", "boss_17_wings_closed.png", {-10, 34},
                  {0, 42});
        break;
    case 59:
        addToTorso(*this, "boss_18_backpack.png", {42, 60});
        break;
    case 78:
        // Half the offset of the backpack of template 59, in keeping with the halved body: 42 and
        // 60 become 21 and 30.
        addToTorso(*this, "boss_20_split_backpack.png", {21, 30});
        break;
    case 65:
        addToTorso(*this, "boss_24_backpack.png", {16, 44});
        break;
    case 62:
        // Goes with the kTailForLegs flag that body type 21 was given above. Template 62 is the
        // one row with that body type, so flag and tail have to be changed together.
        makeTail(*this, "boss_21_", {0.4166667f, 0.5f}, {0.4166667f, 0.5f}, {0.18f, 0.5f});
        addToTorso(*this, "boss_21_bra.png", {61, 52});
        break;
    case 63: case 66: case 79:
        // The same three templates that got the empty weapon picture above.
        addAirBubble(*this);
        break;
    default:
        break;
    }

    // Comes after the limbs and extras, so that they exist when the row's positions are applied.
    placeRow(*this, row);
    // The arms are hidden and not removed, because the boss frame still aims them and reads their
    // positions. Hiding comes after placing, so nothing placeRow does can undo it.
    if (templ == 58)
        for (const auto& limb : {upperArmSprites[0], upperArmSprites[1], lowerArmSprites[0], lowerArmSprites[1]})
            if (limb)
                limb->setVisible(false);
    // Last, when the limbs, the weapon and the extra parts are all in place.
    zombie_setup::tintFarSide(*this);
}
