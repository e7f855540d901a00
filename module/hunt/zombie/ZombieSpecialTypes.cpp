// The special zombies 101 to 104 as rows with their own extras, and zombie 101's orange and red looks that its
// armour hits switch to.
#include "module/hunt/zombie/Zombie.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/hunt/zombie/ZombieSetupValues.h"

#include <string>

namespace {

using engine::Vec2;
using namespace zombie_setup;

// The index is the type number minus 101, so the rows must stay in this order: 103 reads row 2.
// Only the first row writes the trailing speed and head factors, because it has to reach the hit
// points behind them, 20. The others leave that field at 0.
const BodyRow kSpecialRows[4] = {
    {"zombie_101Y_", 11, 11, 17.5f, 13.5f, {0, 0}, 1, 6, 1, kThrows | kHasArmor | kShieldArmor, {0.5f, 0.1928571f},
     {-6, 0}, {2, 4}, {0.1785714f, 0.5f}, {0.1166667f, 0.1666667f}, {-10, 17}, {-3, 21}, {0.1911765f, 0.5f},
     {0.1184211f, 0.6904762f}, 1, 1, 20},
    {"zombie_102_", 14, 15, 23, 17, {0, 12}, 0.8f, 6, 0.9f, 0, {0.5f, 0.3f}, {-5, -7}, {3, -3},
     {0.1153846f, 0.5277778f}, {0.1f, 0.1666667f}, {-9, 12}, {-2, 17}, {0.07352941f, 0.4722222f},
     {0.06578948f, 0.6904762f}},
    {"zombie_103_", 10.5f, 11, 27, 28, {0, 12}, 0.8f, 6, 1, kHasArmor | kLegsBehindTorso | kLegsOnTopOfFeet,
     {0.5f, 0.1928571f}, {-6, 0}, {2, 4}, {0.3076923f, 0.5f}, {0.1166667f, 0.2f}, {-12, 22}, {1, 26},
     {0.1470588f, 0.5f}, {0.01176471f, 0.6904762f}},
    {"zombie_104_", 8, 11, 19, 13.5f, {0, 12}, 0.8f, 6, 0.9f,
     kJumpsFromRoofs | kHasArmor | kLowerBodyArmored | kWingsBreakable, {0.5f, 0.1928571f}, {-6, -2}, {2, 2},
     {0.1923077f, 0.5f}, {0.1166667f, 0.1666667f}, {-6, 22}, {1, 26}, {0.2058824f, 0.5f}, {0.1184211f, 0.6904762f}},
};

void hide(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (sprite)
        sprite->setVisible(false);
}

} // namespace

void Zombie::setUpSpecialType(int special)
{
    // Any number outside 101 to 104 falls back to row 1, the body of zombie 102. Such a number
    // matches no case below, so it gets that body without the two replaced shoulder pictures.
    const BodyRow& row = kSpecialRows[special >= 101 && special <= 104 ? special - 101 : 1];
    applyRowValues(*this, row);
    // The limbs must exist before the switch, which replaces, arms or hides some of them, and the
    // placement comes after it so that swapped-in sprites get the row's anchors and positions too.
    makeLimbSprites(*this, row);
    switch (special) {
    case 101:
        // Its own set-up makes it a thrower whatever the record's feature said.
        addHandWeapon(*this, "zombie_101Y_arm_normal.png", "", "zombie_101_corn.png", -15, 17);
        break;
    case 102:
        upperArmSprites[0] = picture("zombie_102_shoulder_left.png");
        upperArmSprites[1] = picture("zombie_102_shoulder_left.png");
        break;
    case 103:
        accessorySprite = picture("zombie_103_snow_bag.png");
        if (accessorySprite) {
            accessorySprite->setPosition(-20, 33);
            accessorySprite->setAnchorPoint({0.7647059f, 0.5555556f});
        }
        break;
    case 104:
        makeWings(*this, "zombie_104_wings_right.png", "zombie_104_wings_left.png", "zombie_104_wings_closed.png",
                  {-5, 17}, {0, 21});
        // Zombie 104 shows no arms beside its wings. The four sprites are only made invisible, so
        // the placement and the tint still find them.
        for (const auto& limb : {upperArmSprites[0], upperArmSprites[1], lowerArmSprites[0], lowerArmSprites[1]})
            hide(limb);
        break;
    default:
        break;
    }
    placeRow(*this, row);
    if (special == 103) {
        hide(upperArmSprites[1]);
        hide(lowerArmSprites[1]);
    }
    // The tint comes last because the placement applies none, and so that it reaches the shoulder
    // zombie 102 swapped in.
    tintFarSide(*this);
}

namespace {

/// Switches zombie 101's limbs to the pictures of another colour from the same sheet; a missing picture
/// leaves its limb as it was.
void recolour101(Zombie& z, const std::string& prefix)
{
    auto& cache = engine::SpriteFrameCache::instance();
    auto apply = [&cache](const std::shared_ptr<engine::Sprite>& sprite, const std::string& name) {
        if (!sprite)
            return;
        // Only the rectangle, rotation and original size change, not the texture, which is why the
        // new pictures must lie on the sheet the sprite already uses.
        if (auto* frame = cache.getSpriteFrameByName(name))
            sprite->setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    };
    apply(z.torsoSprite, prefix + "torso.png");
    // Both sides take the right-hand picture, here and for the feet, shoulders and arms below.
    apply(z.thighSprites[0], prefix + "leg_right.png");
    apply(z.thighSprites[1], prefix + "leg_right.png");
    apply(z.shinSprites[0], prefix + "foot_right.png");
    apply(z.shinSprites[1], prefix + "foot_right.png");
    apply(z.upperArmSprites[0], prefix + "shoulder_right.png");
    apply(z.upperArmSprites[1], prefix + "shoulder_right.png");
    apply(z.lowerArmSprites[0], prefix + "arm_normal.png");
    apply(z.lowerArmSprites[1], prefix + "arm_normal.png");
    // The stored name follows the colour, for example "zombie_101O_arm_normal.png", so a lookup by
    // it finds the matching arm. It is written even when that picture is missing.
    z.normalArmFrameName = prefix + "arm_normal.png";
}

} // namespace

void Zombie::ZombieSetOrange_101() { recolour101(*this, "zombie_101O_"); }

void Zombie::ZombieSetRed_101() { recolour101(*this, "zombie_101R_"); }
