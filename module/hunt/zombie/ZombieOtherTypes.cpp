// The plutonium, mysterious and christmas zombies, the two christmas boss phases and the practice dummy (which
// every template without a body of its own gets too), as rows with each one's extras.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"

#include <string>

namespace {

using engine::Vec2;
using namespace zombie_setup;

// Ties a template number to its body row. The template's extras are not in the row; they sit in
// the two switches of setUpOtherType.
struct OtherRow {
    int actorTemplate;
    BodyRow body;
};

// Rows are found by template number, so their order is free, but the values inside a row are
// matched by position: a member put into the middle of BodyRow shifts them all. Rows that stop
// early leave the trailing members at their defaults. Adding a row also makes isOtherBodyTemplate
// true for that number.
const OtherRow kOtherRows[] = {
    {72, {"zombie_p1_", 7, 7.5f, 17, 13.5f, {0, 0}, 1, 6, 1, kPlutonium | kFarShoulderLeft | kFarArmFist,
          {0.5f, 0.1928571f}, {-6, -3}, {2, 1}, {0.1923077f, 0.5f}, {0.1166667f, 0.1666667f}, {-8, 19}, {-1, 23},
          {0.2058824f, 0.5f}, {0.1184211f, 0.6904762f}}},
    {73, {"zombie_p2_", 8, 11, 19, 13.5f, {0, 0}, 1, 6, 1, kPlutonium, {0.5f, 0.1928571f}, {-6, -2}, {2, 2},
          {0.1923077f, 0.5f}, {0.1166667f, 0.1666667f}, {-6, 22}, {1, 26}, {0.2058824f, 0.5f},
          {0.1184211f, 0.6904762f}}},
    {74, {"zombie_p3_", 10.5f, 11, 14.5f, 22, {0, 0}, 1, 6, 1, kPlutonium | kLegsBehindTorso | kLegsOnTopOfFeet,
          {0.5f, 0.1928571f}, {-6, 0}, {2, 4}, {0.3076923f, 0.5f}, {0.1166667f, 0.2f}, {-12, 22}, {1, 26},
          {0.1470588f, 0.5f}, {0.1184211f, 0.6904762f}}},
    {75, {"zombie_p4_", 11, 11, 17.5f, 13.5f, {0, 0}, 1, 6, 1,
          kPlutonium | kJumpsFromRoofs | kCanFly | kCanGlide | kHidesDeep | kRoofJumper | kLegsBehindTorso |
              kHeadBehindTorso | kAccessoryOnTop,
          {0.5f, 0.1928571f}, {-6, 0}, {2, 4}, {0.1785714f, 0.5f}, {0.1166667f, 0.1666667f}, {-10, 17}, {-3, 21},
          {0.1911765f, 0.5f}, {0.1184211f, 0.6904762f}}},
    {76, {"zombie_p5_", 8, 11, 17.5f, 13.5f, {0, 0}, 1, 6, 1, kPlutonium | kNoRagdoll | kLegsBehindTorso,
          {0.5f, 0.1428571f}, {-5, -6}, {3, -2}, {0.1923077f, 0.5f}, {0.1166667f, 0.1666667f}, {-8, 15}, {-1, 19},
          {0.2058824f, 0.5f}, {0.1184211f, 0.6904762f}}},
    {105, {"zombie_Mysterious_1_", 12.5f, 15, 16, 17, {0, 0}, 1, 6, 1,
           kMysterious | kHarpoonCannotNail | kNoRagdoll | kLegsBehindTorso, {0.5f, 0.3f}, {-5, 1}, {3, 5},
           {0.2833333f, 0.525f}, {0.3f, 0.3f}, {-6, 12}, {1, 17}, {0.25f, 0.5f}, {0.2f, 0.7333333f}, 2}},
    {106, {"zombie_Mysterious_2_", 13, 12, 34, 36, {0, 0}, 1, 6, 1, kMysterious | kHarpoonCannotNail | kLegsOnTopOfFeet,
           {0.4333333f, 0.1777778f}, {-4, -3}, {3, 1}, {0.3f, 0.5f}, {0.3333333f, 0.3166667f}, {-12, 41}, {-6, 45},
           {0.19f, 0.4875f}, {0.175f, 0.7678571f}, 2}},
    {107, {"zombie_Mysterious_3_", 12.5f, 15, 35.5f, 37, {0, 0}, 1, 6, 1,
           kMysterious | kHarpoonCannotNail | kLegsOnTopOfFeet, {0.5f, 0.2f}, {-4, -7}, {3, -3}, {0.3f, 0.5f},
           {0.1666667f, 0.2875f}, {-14, 36}, {-8, 39}, {0.2083333f, 0.5166667f}, {0.1833333f, 0.71f}, 2}},
    {108, {"zombie_Mysterious_4_", 24, 20.5f, 25.5f, 27, {0, 0}, 1, 6, 1,
           kMysterious | kJumpsFromRoofs | kHidesDeep | kRoofJumper | kHarpoonCannotNail | kLegsBehindTorso |
               kLegsOnTopOfFeet,
           {0.4833333f, 0.2222222f}, {-7, 6}, {8, 10}, {0.2f, 0.5333334f}, {0.275f, 0.3125f}, {-8, 35}, {-2, 38},
           {0.19f, 0.4875f}, {0.23f, 0.8f}, 2}},
    {109, {"zombie_Mysterious_5_", 30, 33, 30, 17, {0, 14}, 0.9f, 6, 2.2f,
           kMysterious | kHarpoonCannotNail | kLegsBehindTorso | kLegsOnTopOfFeet | kTailForLegs, {0.45f, 0.1833333f},
           {-4, -5}, {3, 1}, {0.4166667f, 0.5f}, {0.12f, 0.5f}, {-13, 33}, {-8, 29}, {0.22f, 0.5f}, {0.2f, 0.72f}, 2, 1,
           0, 1.2f}},
    {114, {"zombie_8_", 11, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f, kLegsOnTopOfFeet, {0.4821429f, 0.1857143f},
           {-4, -1}, {1, 3}, {0.1923077f, 0.5f}, {0.1458333f, 0.2083333f}, {-9, 19}, {-4, 24}, {0.1785714f, 0.5f},
           {0.125f, 0.6578947f}}},
    {115, {"zombie_18_", 9, 14, 13.5f, 17, {-1, 14}, 0.75f, 6, 0.9f, kLegsOnTopOfFeet | kHeadBehindTorso,
           {0.4821429f, 0.1857143f}, {-4, -2}, {1, 1}, {0.2272727f, 0.5f}, {0.1607143f, 0.21875f}, {-9, 18}, {-4, 23},
           {0.2321429f, 0.4722222f}, {0.1388889f, 0.5681818f}}},
    {116, {"zombie_7_", 8.5f, 11.5f, 16.5f, 21, {0, 15}, 0.8f, 6, 0.9f, 0, {0.5131579f, 0.2272727f}, {-4, -7}, {1, -3},
           {0.2045455f, 0.5357143f}, {0.1590909f, 0.2916667f}, {-7, 23}, {-2, 27}, {0.203125f, 0.5f},
           {0.09375f, 0.6184211f}}},
    {117, {"boss_5_", 21.25f, 37.5f, 60.625f, 70, {0, 0}, 1, 0.8f, 1,
           kCrosshairHint | kLowerBodyArmored | kHarpoonCannotNail | kShouldersOnTopOfArms, {0.5f, 0.2327586f},
           {-10, -12.5f}, {7.5f, -2.5f}, {0.2857143f, 0.4772727f}, {0.25f, 0.3502825f}, {-17.5f, 72.5f},
           {-12.5f, 77.5f}, {0.28125f, 0.4166667f}, {0.175f, 0.6964286f}, 1, 2.5f, 100}},
    {118, {"boss_9_", 7.5f, 6.5f, 17, 9, {0, 0}, 1, 6, 1, kCanFly | kThrows, {0.4722222f, 0.2058824f}, {-2, 0}, {1, 4},
           {0.3055556f, 0.5277778f}, {0.1388889f, 0.1666667f}, {-3, 13}, {1, 15}, {0.25f, 0.5f},
           {0.1346154f, 0.8409091f}, 1, 1, 50}},
};

// Kept out of the table because it has no template number: it serves whatever number otherRowOf
// does not find.
const BodyRow kDummyRow{"zombie_dummy_", 8, 11, 13, 15, {0, 0}, 1, 0, 1, kHarpoonCannotNail, {0.46875f, 0.225f},
                        {-3, -2}, {1, 2}, {0.325f, 0.5416667f}, {0.175f, 0.25f}, {-4, 19}, {1, 21},
                        {0.2291667f, 0.5f}, {0.125f, 0.8333333f}};

// The pointer leads into the static table, so it stays valid and must not be freed. nullptr means
// the template has no row.
const OtherRow* otherRowOf(int actorTemplate)
{
    for (const auto& row : kOtherRows)
        if (row.actorTemplate == actorTemplate)
            return &row;
    return nullptr;
}

// Missing pictures are tolerated, so callers can pass a limb slot without testing it.
void hide(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (sprite)
        sprite->setVisible(false);
}

// Shades a far side extra made here; an empty pointer, as most templates pass, does nothing.
void tint(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (sprite)
        sprite->setColor(VorbelUtil::colorWithByte(190));
}

engine::ActionInterval* sine(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

} // namespace

bool Zombie::isOtherBodyTemplate(int actorTemplate) { return otherRowOf(actorTemplate) != nullptr; }

// Builds a body in a fixed order: the row's values, the limb sprites, the extras that placement
// needs, the placement, the extras that hang on placed parts, and the shading last. Moving a step
// changes what the later ones find.
void Zombie::setUpOtherType(int actorTemplate)
{
    const OtherRow* found = otherRowOf(actorTemplate);
    if (!found) {
        // The dummy does its own complete set-up, so nothing below may run after it.
        ZombieInit_Other();
        return;
    }
    const int templ = found->actorTemplate;
    const BodyRow& row = found->body;
    // A reference to the shared set-up values, not a copy: the scale written for template 73 is
    // seen by the steps that follow, and the arm length read further down is the current one.
    auto& v = zombie_setup::values();
    applyRowValues(*this, row);
    if (templ == 73)
        v.plutoniumScale = Vec2{0.7f, 1.2f};
    if (templ == 105) {
        // The base scale and the node's scale are set as a pair, as they are for the dummy; change
        // one and the other has to follow.
        baseScaleX = 1.15f;
        setScale(1.15f);
    }
    // With this flag off the zombie gives off no sparkles unless its info marks it as elite, and a
    // tranquilliser puts it to sleep instead of removing it at once.
    if (templ == 107)
        isPlutoniumZombie = false;
    if (templ == 109)
        swimDepth = 120.0f;
    // The long-range map's christmas prop weakens these three.
    const float r = GameState::sharedState()->christmasWeakening;
    // The share r is taken off 6, 4 or 5 hit points and the cast cuts the rest: r = 0.25 leaves
    // template 114 with 4.5, stored as 4, and template 115 with 3.
    if (templ >= 114 && templ <= 116)
        startHitPoints = static_cast<int32_t>((1.0f - r) * (templ == 114 ? 6.0f : templ == 115 ? 4.0f : 5.0f));
    makeLimbSprites(*this, row);
    // Replaces the arm that makeLimbSprites has just made, and does so before placeRow so that the
    // cannon is placed as the arm.
    if (templ == 115)
        lowerArmSprites[0] = picture("zombie_18_hand_cannon.png");

    // Extras made before the placement.
    switch (templ) {
    case 73:
        accessorySprite = picture("zombie_p2_boombox.png");
        if (accessorySprite) {
            accessorySprite->setPosition(4, 33);
            accessorySprite->setAnchorPoint({0.5f, 0.1111111f});
            // The out and back steps form a three-beat loop with peaks of 1.01, 1.08 and 1.08. Its
            // durations add up to 0.875 seconds, so a changed step changes the tempo of the whole
            // loop.
            auto out = [](float s) { return engine::EaseSineOut::create(engine::ScaleTo::create(0.075f, s)); };
            auto back = [] { return sine(engine::ScaleTo::create(0.15f, 1.0f)); };
            accessorySprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {out(1.01f), back(), engine::DelayTime::create(0.1f), out(1.08f), back(), engine::DelayTime::create(0.05f),
                 engine::ScaleTo::create(0.075f, 1.08f), engine::ScaleTo::create(0.15f, 1.0f),
                 engine::DelayTime::create(0.05f)})));
        }
        break;
    case 74:
        // No member keeps the bag arm, so after this block it can be reached only through
        // upperBodyNode. The real far arm is hidden after the placement.
        if (auto bagArm = picture("zombie_p3_bag_arm.png"); bagArm && upperBodyNode) {
            upperBodyNode->addChild(bagArm.get());
            bagArm->setPosition(19, 24);
        }
        accessorySprite = picture("zombie_p3_bag.png");
        if (accessorySprite) {
            accessorySprite->setPosition(4, 33);
            accessorySprite->setAnchorPoint({0.7647059f, 0.5555556f});
        }
        break;
    case 75:
        accessorySprite = picture("zombie_p4_pizza.png");
        if (accessorySprite) {
            accessorySprite->setPosition(28, 12);
            accessorySprite->setAnchorPoint({0.5f, 0.5f});
        }
        break;
    case 76: {
        // Where a tentacle joins the body, the point of its picture it turns about, and whether it
        // lies behind the body.
        struct Tentacle {
            Vec2 position, anchor;
            bool behind;
        };
        // Entries 0 to 3 belong to the side with positive x, 4 to 7 to the other, each from the
        // lowest outwards. The sway shares in zombieTick use the same indexes, so both tables must
        // be reordered together.
        static const Tentacle kTentacles[8] = {
            {{3, -5}, {0.1904762f, 0.7142857f}, true},     {{7, -2}, {0.2291667f, 0.6818182f}, true},
            {{10, 0}, {0.28125f, 0.5555556f}, true},       {{11, 3.5f}, {0.3181818f, 0.40625f}, false},
            {{-1.5f, -5}, {0.8125f, 0.75f}, true},         {{-5, -2}, {0.8478261f, 0.6818182f}, true},
            {{-10.5f, 0}, {0.7666667f, 0.5f}, true},       {{-12, 4}, {0.6666667f, 0.4285714f}, false},
        };
        for (std::size_t i = 0; i < 8; ++i) {
            // Pictures are numbered from 1 while the slots start at 0: slot 0 takes tentacle_1.
            tentacleSprites[i] = picture("zombie_p5_tentacle_" + std::to_string(i + 1) + ".png");
            if (tentacleSprites[i]) {
                tentacleSprites[i]->setPosition(kTentacles[i].position);
                tentacleSprites[i]->setAnchorPoint(kTentacles[i].anchor);
            }
        }
        // Added from the outermost to the innermost on each side, which settles the order among
        // sprites of equal z. The two outer ones, 3 and 7, get z 0 and the rest -1.
        for (std::size_t i : {3u, 2u, 1u, 0u, 7u, 6u, 5u, 4u})
            if (tentacleSprites[i] && upperBodyNode)
                upperBodyNode->addChild(tentacleSprites[i].get(), kTentacles[i].behind ? -1 : 0);
        break;
    }
    case 109:
        // The tail must exist before placeRow. The three lengths after it are the spacings
        // followTail uses every frame to chain the pieces together.
        makeTail(*this, "zombie_Mysterious_5_", {0.4f, 0.5f}, {0.38f, 0.5f}, {0.2666667f, 0.72f});
        tailSegmentLength1 = 7.0f;
        tailSegmentLength2 = 9.0f;
        tailSegmentLength3 = 2.0f;
        break;
    case 114:
        // The flag has to be settled before set-up, since a zombie that does not throw gets no
        // weapon sprite here.
        if (throwsWeaponAtPlayer)
            addHandWeapon(*this, "zombie_8_arm_normal.png", "zombie_8_arm_fist.png", "zombie_8_grenade.png", -11, 11);
        break;
    case 115:
        // The cannon is the arm; the throw needs a weapon but none shows.
        if (throwsWeaponAtPlayer)
            weaponSprite = picture("empty.png");
        break;
    case 116:
        if (throwsWeaponAtPlayer)
            addHandWeapon(*this, "zombie_7_arm_normal.png", "zombie_7_arm_fist.png", "zombie_weapon_1.png", -15, 17);
        break;
    default:
        break;
    }

    placeRow(*this, row);
    // Holds an extra piece on the far side that tintFarSide is not given, so that it can be shaded
    // at the end. It stays empty for most templates.
    std::shared_ptr<engine::Sprite> extraShoulder;
    switch (templ) {
    case 72:
        if (lowerArmSprites[1]) {
            if (auto banjo = picture("zombie_p1_banjo.png")) {
                lowerArmSprites[1]->addChild(banjo.get());
                // The banjo sits one arm length along from the arm's pivot, which is where the
                // hand is. The length comes from the shared values, so this belongs after the row
                // has been applied.
                const Vec2 at = lowerArmSprites[1]->getAnchorPointInPoints();
                banjo->setPosition(at.x + v.armLengthRight, at.y);
            }
            extraShoulder = picture("zombie_p1_arm_fist_front.png");
            if (extraShoulder) {
                lowerArmSprites[1]->addChild(extraShoulder.get());
                // Corner on corner: with position and anchor both at zero, the front picture lies
                // exactly over the arm picture if they are the same size.
                extraShoulder->setPosition(0, 0);
                extraShoulder->setAnchorPoint({0.0f, 0.0f});
            }
        }
        break;
    case 73:
    case 74:
        // These templates show other pictures in place of the far arm. The limb sprites are hidden
        // and not removed, because the arm code goes on using them, for example for the height of
        // a hand.
        hide(upperArmSprites[1]);
        hide(lowerArmSprites[1]);
        // The boombox counts as a far side piece and is shaded with the arm it stands in for.
        if (templ == 73)
            extraShoulder = accessorySprite;
        break;
    case 75:
        hide(upperArmSprites[1]);
        hide(lowerArmSprites[1]);
        extraShoulder = picture("zombie_p4_shoulder_right.png");
        if (extraShoulder && upperBodyNode) {
            upperBodyNode->addChild(extraShoulder.get());
            extraShoulder->setPosition(16, 17);
            extraShoulder->setRotation(30.0f);
        }
        break;
    case 106:
        addToTorso(*this, "zombie_Mysterious_2_whistle.png", {30, 57});
        break;
    case 107:
        // An empty holder carries the ball so that two motions stay apart: the holder squashes up
        // and down while the ball inside spins. On one node the squash would turn with the spin.
        ballSprite = picture("empty.png");
        if (ballSprite) {
            ballSprite->setPosition(0, 6);
            addChild(ballSprite.get(), 100);
            // Hidden from the start, since the zombie begins on its feet.
            ballSprite->setVisible(false);
            if (auto ball = picture("zombie__Mysterious_3_ball.png")) {
                ballSprite->addChild(ball.get());
                // One full turn every 0.6 seconds. It runs from the start, even while the holder
                // is hidden.
                ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.6f, 360.0f)));
            }
            ballSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                sine(engine::ScaleTo::create(0.25f, 1.0f, 0.95f)), sine(engine::ScaleTo::create(0.25f, 1.0f, 1.05f)))));
        }
        break;
    case 118:
        addHandWeapon(*this, "boss_9_arm_normal.png", "", "boss_9_weapon.png", -5.5f, -5.5f);
        if (weaponSprite)
            weaponSprite->setRotation(90.0f);
        addAntennas();
        // Placed a second time, now that the weapon and the antennas exist; the first pass ran
        // before either was made.
        placeRow(*this, row);
        break;
    default:
        break;
    }
    // Height of the health bar above the standing height: template 106 with a standing height of
    // 80 gets 80 + 60 = 140. Templates not listed keep the offset they already have.
    static constexpr struct {
        int actorTemplate;
        float above;
    } kHealthBars[] = {{105, 40}, {106, 60}, {107, 50}, {108, 56}, {109, 40}};
    for (const auto& bar : kHealthBars)
        if (bar.actorTemplate == templ)
            healthBarOffsetY = standingHeight + bar.above;
    // Shading comes last so that it finds every limb, including those swapped or added by the
    // switches.
    tintFarSide(*this);
    tint(extraShoulder);
    // The boombox music uses the member for the flying loop. The test keeps a second set-up from
    // starting another loop over the first.
    if (templ == 73 && !flyingLoopSound)
        flyingLoopSound = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("zombie_boombox_loop.aifc", 1.0f);
}

void Zombie::addAntennas()
{
    // Makes one antenna part and hangs it on the upper body. Without that node the sprite is still
    // returned, but it has no position or parent; a missing picture gives an empty pointer.
    auto make = [this](const char* name, const Vec2& position, int z) {
        auto sprite = picture(name);
        if (sprite && upperBodyNode) {
            sprite->setPosition(position);
            upperBodyNode->addChild(sprite.get(), z);
        }
        return sprite;
    };
    // The first line and ball get z -1 and the second pair z 2, so one antenna passes behind the
    // head and the other in front.
    antennaLine1 = make("boss_9_antenna_line.png", {6, 38}, -1);
    antennaBall1 = make("boss_9_antenna_ball.png", {3, 54}, -1);
    antennaLine2 = make("boss_9_antenna_line.png", {0, 38}, 2);
    antennaBall2 = make("boss_9_antenna_ball.png", {-3, 52}, 2);
    // The loop copies pointers, not sprites, so the anchor set here reaches the members. It lies
    // low in the picture, making the line turn about its foot.
    for (const auto& line : {antennaLine1, antennaLine2})
        if (line)
            line->setAnchorPoint({0.45f, 0.225f});
    // The fallback values repeat the positions given to the balls above. Move a ball and its
    // fallback must move too, or a missing picture changes the base.
    antennaBase1 = antennaBall2 ? antennaBall2->getPosition() : Vec2{-3, 52};
    antennaBase2 = antennaBall1 ? antennaBall1->getPosition() : Vec2{3, 54};
    // Both antennas start at rest, whatever an earlier set-up left behind.
    antennaVelocity1 = antennaVelocity2 = Vec2{};
}

// Builds the practice dummy without the table. It sets up everything itself, since setUpOtherType
// returns straight after calling it.
void Zombie::ZombieInit_Other()
{
    applyRowValues(*this, kDummyRow);
    baseScaleX = 1.1f;
    setScale(1.1f);
    // In zombieTick this flag keeps the dummy from noticing the player and from being noted as
    // wandering.
    isDummy = true;
    startHitPoints = 1;
    torsoSprite = picture("zombie_dummy_torso.png");
    // Both sides share one set of pictures under names of their own, such as "leg" and "foot", so
    // the far side is told apart only by the shading at the end.
    for (std::size_t i = 0; i < 2; ++i) {
        thighSprites[i] = picture("zombie_dummy_leg.png");
        shinSprites[i] = picture("zombie_dummy_foot.png");
        upperArmSprites[i] = picture("zombie_dummy_shoulder.png");
        lowerArmSprites[i] = picture("zombie_dummy_arm.png");
    }
    // The stick hangs on the torso at z -1, so it moves with the body and stays behind it.
    if (auto stick = picture("zombie_dummy_stick.png"); stick && torsoSprite) {
        torsoSprite->addChild(stick.get(), -1);
        stick->setPosition(0.0f, 10.0f);
    }
    placeRow(*this, kDummyRow);
    tintFarSide(*this);
}
