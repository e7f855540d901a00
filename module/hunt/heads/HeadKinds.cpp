/*
 * Holds the constant table that says how each actor template's head is drawn: picture prefix, face
 * set, anchor, placement and attached parts. Small constexpr builders assemble the part lists and
 * rows at compile time, and the table is kept in template order because headKindFor() finds rows
 * by binary search. A caller takes a row from there, gets the face slots of its set from
 * faceSteps(), and turns prefixes and frame patterns into picture names with facePicture() and
 * partFrame(). Nothing here changes at run time, so the returned pointers and spans stay valid for
 * the whole run.
 */
#include "module/hunt/heads/HeadKinds.h"

#include <algorithm>
#include <array>

namespace zombie_heads {

namespace {

using S = FaceSlot;

// Each step fills one face slot with the picture of that suffix; several slots may share one, as
// Loop1, Loop3 and A1 all use a1. ExchangeD has a null suffix because it names no picture:
// facePicture() would answer it with the bare prefix, so it has to be told apart by its slot.
constexpr FaceStep kStandard[] = {
    {S::A1, "a1"}, {S::A2, "a2"}, {S::D1, "d1"}, {S::D2, "d2"}, {S::ExchangeD, nullptr}, {S::E1, "e1"},
    {S::C1, "c1"}, {S::C2, "c2"}, {S::C3, "c3"}, {S::Loop1, "a1"}, {S::Loop2, "a2"}, {S::Loop3, "a1"},
    {S::B1, "b1"}, {S::B2, "a2"}, {S::F1, "f1"}, {S::F2, "f2"},
};
// Differs from kStandard only in slot C3, which shows c2 again, so kinds with this set name no c3
// picture.
constexpr FaceStep kStandardC3FromC2[] = {
    {S::A1, "a1"}, {S::A2, "a2"}, {S::D1, "d1"}, {S::D2, "d2"}, {S::ExchangeD, nullptr}, {S::E1, "e1"},
    {S::C1, "c1"}, {S::C2, "c2"}, {S::C3, "c2"}, {S::Loop1, "a1"}, {S::Loop2, "a2"}, {S::Loop3, "a1"},
    {S::B1, "b1"}, {S::B2, "a2"}, {S::F1, "f1"}, {S::F2, "f2"},
};
// The same pictures as kStandard without the ExchangeD step, leaving 15 steps instead of 16.
constexpr FaceStep kStandardNoExchange[] = {
    {S::A1, "a1"}, {S::A2, "a2"}, {S::D1, "d1"}, {S::D2, "d2"}, {S::E1, "e1"},
    {S::C1, "c1"}, {S::C2, "c2"}, {S::C3, "c3"}, {S::Loop1, "a1"}, {S::Loop2, "a2"}, {S::Loop3, "a1"},
    {S::B1, "b1"}, {S::B2, "a2"}, {S::F1, "f1"}, {S::F2, "f2"},
};
// Here the suffix letters do not follow the slot letters: D1 and D2 both show b1, E1 shows c1, and
// B1 and B2 show d1 and d2. The C, Loop and F slots all fall back to a1.
constexpr FaceStep kMysterious[] = {
    {S::A1, "a1"}, {S::A2, "a2"}, {S::D1, "b1"}, {S::D2, "b1"}, {S::ExchangeD, nullptr}, {S::E1, "c1"},
    {S::C1, "a1"}, {S::C2, "a1"}, {S::C3, "a1"}, {S::Loop1, "a1"}, {S::Loop2, "a1"}, {S::Loop3, "a1"},
    {S::B1, "d1"}, {S::B2, "d2"}, {S::F1, "a1"}, {S::F2, "a1"},
};
// Each picture slot gets a1, so a head with a single picture still fills the same slots as a
// standard one.
constexpr FaceStep kSingleFace[] = {
    {S::A1, "a1"}, {S::A2, "a1"}, {S::D1, "a1"}, {S::D2, "a1"}, {S::ExchangeD, nullptr}, {S::E1, "a1"},
    {S::C1, "a1"}, {S::C2, "a1"}, {S::C3, "a1"}, {S::Loop1, "a1"}, {S::Loop2, "a1"}, {S::Loop3, "a1"},
    {S::B1, "a1"}, {S::B2, "a1"}, {S::F1, "a1"}, {S::F2, "a1"},
};
// One DrawD step, again without a picture, stands where other sets list D1 and D2. The B slots
// borrow c1 and c2, C3 repeats c2, and the Loop and F slots stay on a1.
constexpr FaceStep kSmallHead[] = {
    {S::A1, "a1"}, {S::DrawD, nullptr}, {S::A2, "a2"}, {S::E1, "e1"}, {S::B1, "c1"}, {S::B2, "c2"},
    {S::C1, "c1"}, {S::C2, "c2"}, {S::C3, "c2"}, {S::Loop1, "a1"}, {S::Loop2, "a1"}, {S::Loop3, "a1"},
    {S::F1, "a1"}, {S::F2, "a1"},
};
// Like kSmallHead, but with a c3 picture of its own and no B1 or B2 step at all, so code reading
// this set must not count on those slots being present.
constexpr FaceStep kBigHead[] = {
    {S::A1, "a1"}, {S::DrawD, nullptr}, {S::A2, "a2"}, {S::E1, "e1"},
    {S::C1, "c1"}, {S::C2, "c2"}, {S::C3, "c3"}, {S::Loop1, "a1"}, {S::Loop2, "a1"}, {S::Loop3, "a1"},
    {S::F1, "a1"}, {S::F2, "a1"},
};
// Lists neither the B slots nor ExchangeD or DrawD.
constexpr FaceStep kDummyHead[] = {
    {S::A1, ""}, {S::D1, ""}, {S::D2, ""}, {S::A2, ""}, {S::E1, ""}, {S::C1, ""}, {S::C2, ""},
    {S::C3, ""}, {S::Loop1, ""}, {S::Loop2, ""}, {S::Loop3, ""}, {S::F1, ""}, {S::F2, ""},
};

// The normal face's anchors, single-precision numbers nearest to simple fractions of the pictures' sizes.
constexpr engine::Vec2 k21x44_11x40{0.47727272f, 0.275f};
// The x here is 0.49, not the exact 0.5 of kHalf_11x46.
constexpr engine::Vec2 kHalf_28{0.49f, 0.28f};
// The names give the x fraction and then the y fraction: 61/120 is 0.50833 and 21/124 is 0.16935.
constexpr engine::Vec2 k61x120_21x124{0.5083333f, 0.16935484f};
constexpr engine::Vec2 k6x11_19x72{0.54545456f, 0.2638889f};
constexpr engine::Vec2 k16x35_71x156{0.45714286f, 0.4551282f};
constexpr engine::Vec2 kHalf_11x46{0.5f, 0.23913044f};
constexpr engine::Vec2 k17x32_11x58{0.53125f, 0.18965517f};
constexpr engine::Vec2 k33x70_21x52{0.47142857f, 0.40384614f};
constexpr engine::Vec2 k11x24_5x16{0.45833334f, 0.3125f};
constexpr engine::Vec2 k41x84_5x21{0.48809522f, 0.23809524f};

// A pattern, not a file name: partFrame() puts the armor type in place of %d, so type 2 gives
// zombie_armor_2_helmet.png.
constexpr const char* kZombieHelmet = "zombie_armor_%d_helmet.png";
constexpr const char* kBossHelmet = "boss_armor_%d_helmet.png";

// The base of the other part builders. Fields it does not set keep the defaults of HeadPart, and
// the callers overwrite the ones they need.
constexpr HeadPart part(PartRole role, const char* frame, engine::Vec2 position, int32_t zOrder,
                        PartWhen when = PartWhen::Always)
{
    HeadPart row;
    row.role = role;
    row.frame = frame;
    row.position = position;
    row.zOrder = zOrder;
    row.when = when;
    return row;
}
// armorTypes is a bit set, so one row can serve several armor types through a %d frame. A kind
// whose helmets need different placement or scale lists several rows with different sets instead.
constexpr HeadPart helmet(const char* frame, uint16_t armorTypes, engine::Vec2 position, float scale = 1.0f,
                          float rotation = 0.0f, const char* damagedFrame = nullptr)
{
    HeadPart row = part(PartRole::Helmet, frame, position, 1, PartWhen::ArmorTypes);
    row.armorTypes = armorTypes;
    row.scale = scale;
    row.rotation = rotation;
    row.damagedFrame = damagedFrame;
    return row;
}
constexpr HeadPart extra(const char* frame, engine::Vec2 position, int32_t zOrder, PartWhen when = PartWhen::Always)
{
    return part(PartRole::Extra, frame, position, zOrder, when);
}
constexpr HeadPart headwear(const char* frame, engine::Vec2 position, int32_t zOrder)
{
    return part(PartRole::Headwear, frame, position, zOrder);
}
// Sits at the head's origin and passes kPlainAdd where the other builders give a real z order.
constexpr HeadPart backdrop(const char* frame)
{
    return part(PartRole::Extra, frame, {0, 0}, kPlainAdd);
}
// Leaves the anchor at kKeepAnchor unless told otherwise; only kChristmasBoss2 passes another one.
constexpr HeadPart underHelmet(const char* frame, engine::Vec2 position, engine::Vec2 anchor = kKeepAnchor)
{
    HeadPart row = part(PartRole::UnderHelmet, frame, position, kPlainAdd);
    row.anchor = anchor;
    return row;
}
// The picture, z order and condition are the same for each kind; only the position and
// headwearHeight are tuned per head.
constexpr HeadPart mask(engine::Vec2 position, float headwearHeight)
{
    HeadPart row = part(PartRole::Mask, "christmas_helmet.png", position, 1, PartWhen::MaskWanted);
    row.headwearHeight = headwearHeight;
    return row;
}
// Takes the row by value and returns the changed copy, so it can wrap another builder inside a
// constexpr list. turned() works the same way.
constexpr HeadPart anchored(HeadPart row, engine::Vec2 anchor)
{
    row.anchor = anchor;
    return row;
}
constexpr HeadPart turned(HeadPart row, float rotation)
{
    row.rotation = rotation;
    return row;
}
// armorType must be 5 or 6, as it indexes two-element arrays after 5 is taken off. Type 6 gives
// index 1: zombie_armor_6_helmet.png, and zombie_armor_2_helmet.png when damaged. The lists are
// constexpr, so another number there stops the build.
constexpr HeadPart snowHelmet(int armorType, engine::Vec2 position, float scale)
{
    // The damaged stage of a snow helmet is the swamp helmet of the same material.
    constexpr const char* frames[] = {"zombie_armor_5_helmet.png", "zombie_armor_6_helmet.png"};
    constexpr const char* damaged[] = {"zombie_armor_1_helmet.png", "zombie_armor_2_helmet.png"};
    return helmet(frames[armorType - 5], armorBit(armorType), position, scale, 0.0f, damaged[armorType - 5]);
}

// Regular zombies 1 to 3: one block each for three templates, told apart by placement values only.
constexpr HeadPart kZombie1Small[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 19})};
// The three sizes step the helmet height by 3: 19, 22 and 25. Kind 2 does the same with 26, 29 and
// 32, and tilts the helmet by -7.
constexpr HeadPart kZombie1[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 22})};
constexpr HeadPart kZombie1Large[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 25})};
constexpr HeadPart kZombie2Small[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 26}, 1.0f, -7.0f)};
constexpr HeadPart kZombie2[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 29}, 1.0f, -7.0f)};
constexpr HeadPart kZombie2Large[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 32}, 1.0f, -7.0f)};
// Across the three sizes the helmet moves from {2, 26} over {3, 29} to {4, 32} and the headgear
// from 28 over 32 to 36, while the mask row stays the same. A change to the mask has to be made in
// all three lists.
constexpr HeadPart kZombie3Small[] = {
    helmet(kZombieHelmet, kSwampBeachArmor, {2, 26}),
    extra("zombie_3_headgear.png", {0, 28}, -10, PartWhen::NoHelmet),
    mask({-6, 19}, 8),
};
constexpr HeadPart kZombie3[] = {
    helmet(kZombieHelmet, kSwampBeachArmor, {3, 29}),
    extra("zombie_3_headgear.png", {0, 32}, -10, PartWhen::NoHelmet),
    mask({-6, 19}, 8),
};
constexpr HeadPart kZombie3Large[] = {
    helmet(kZombieHelmet, kSwampBeachArmor, {4, 32}),
    extra("zombie_3_headgear.png", {0, 36}, -10, PartWhen::NoHelmet),
    mask({-6, 19}, 8),
};
constexpr HeadPart kZombie6[] = {helmet(kZombieHelmet, kSwampBeachArmor, {2, 25})};
// The helmet takes two rows so that the metal set can sit 3 higher than the wood set, at 31
// against 28.
constexpr HeadPart kZombie7[] = {
    underHelmet("zombie_7_hair.png", {-3, 24}),
    helmet(kZombieHelmet, kWoodSwampBeachArmor, {-1, 28}),
    helmet(kZombieHelmet, kMetalSwampBeachArmor, {-1, 31}),
    mask({-4, 20}, 12),
};
constexpr HeadPart kZombie8[] = {
    underHelmet("zombie_8_hair.png", {3, 36}),
    helmet(kZombieHelmet, kSwampBeachArmor, {0, 30}),
};
// Each snow helmet needs its own row because the scales differ, 0.8 for type 6 and 0.75 for type
// 5. The hat is the one part whose condition looks at the mask as well as the helmet.
constexpr HeadPart kZombie11[] = {
    snowHelmet(6, {0, 18}, 0.8f),
    snowHelmet(5, {0, 18}, 0.75f),
    extra("zombie_11_hat.png", {-1, 22}, 1, PartWhen::NoHelmetNoMask),
};
constexpr HeadPart kZombie12[] = {mask({-2, 17}, 4)};
constexpr HeadPart kZombie13[] = {
    snowHelmet(5, {0, 27}, 0.85f),
    snowHelmet(6, {0, 31}, 0.92f),
};
// These frames name their armor type outright, so there is no %d to fill and each row carries
// exactly one armor bit.
constexpr HeadPart kZombie16[] = {
    helmet("zombie_armor_8_helmet.png", armorBit(8), {1, 22}, 0.85f),
    helmet("zombie_armor_7_helmet.png", armorBit(7), {1, 22}, 0.8f),
    extra("zombie_16_hat.png", {0, 26}, 1, PartWhen::NoHelmet),
    mask({-4, 14}, 6),
};
constexpr HeadPart kZombie17[] = {
    helmet("zombie_armor_8_helmet.png", armorBit(8), {-1, 31}),
    helmet("zombie_armor_7_helmet.png", armorBit(7), {-1, 28}),
    extra("zombie_17_hat.png", {0, 25}, 1, PartWhen::NoHelmet),
};
// A list of its own because it is shared: zombie 18, boss 18 and the split boss 20 copy both rows,
// and template 115 uses the list whole. Moving a helmet here moves it on all of them.
constexpr HeadPart kCityHelmets18[] = {
    helmet("zombie_armor_8_helmet.png", armorBit(8), {-1, 31}, 0.97f),
    helmet("zombie_armor_7_helmet.png", armorBit(7), {-1, 29}, 0.9f),
};
constexpr HeadPart kZombie18[] = {
    backdrop("zombie_18_head_bg.png"),
    kCityHelmets18[0],
    kCityHelmets18[1],
    extra("zombie_18_hat.png", {0, 32}, 1, PartWhen::NoHelmet),
};
constexpr HeadPart kZombie20[] = {headwear("zombie_20_hat_0.png", {1, 36}, 1)};
// Shared by regular zombie 21, its elite twin and boss 21; kLagoonHelmets22 is shared in the same
// way by the kinds numbered 22.
constexpr HeadPart kLagoonHelmets21[] = {
    helmet("zombie_armor_9_helmet.png", armorBit(9), {1, 24}, 1.0f),
    helmet("zombie_armor_10_helmet.png", armorBit(10), {1, 24}, 1.05f),
};
constexpr HeadPart kLagoonHelmets22[] = {
    helmet("zombie_armor_9_helmet.png", armorBit(9), {1, 24}, 0.9f),
    helmet("zombie_armor_10_helmet.png", armorBit(10), {1, 24}, 0.9f),
};
constexpr HeadPart kZombie23[] = {
    helmet("zombie_armor_9_helmet.png", armorBit(9), {0, 29}, 0.9f),
    helmet("zombie_armor_10_helmet.png", armorBit(10), {0, 31}, 0.97f),
    mask({-2, 14}, 4),
};
// Shown only under the Peaking condition. Template 79 has the same face row without this part.
constexpr HeadPart kZombie25[] = {
    anchored(extra("zombie_25_suit_torso.png", {0, -45}, 1, PartWhen::Peaking), {0.5f, 0.33620688f}),
};

// Bosses 1 to 3 place their parts at twice the offsets of the regular zombies: 22 becomes 44 here,
// 29 becomes 58 for boss 2, and {3, 29} becomes {6, 58} for boss 3. Boss 2 still takes its helmet
// from the zombie frames.
constexpr HeadPart kBoss1[] = {helmet(kBossHelmet, kSwampBeachArmor, {0, 44})};
constexpr HeadPart kBoss2[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 58}, 1.0f, -7.0f)};
constexpr HeadPart kBoss3[] = {
    helmet(kBossHelmet, kSwampBeachArmor, {6, 58}),
    extra("boss_3_headgear.png", {0, 64}, -10, PartWhen::NoHelmet),
};
constexpr HeadPart kBoss6[] = {underHelmet("boss_6_headgear.png", {-1, 48})};
constexpr HeadPart kBoss7[] = {underHelmet("boss_7_hair.png", {-6, 48})};
constexpr HeadPart kBoss8[] = {underHelmet("boss_8_hair.png", {6, 72})};
constexpr HeadPart kBoss9[] = {underHelmet("boss_9_headgear.png", {-1, 42})};
constexpr HeadPart kBoss10[] = {underHelmet("boss_10_headgear.png", {7, 45})};
constexpr HeadPart kBoss11[] = {extra("boss_11_hat.png", {-10, 42}, 1)};
constexpr HeadPart kBoss16[] = {extra("boss_16_hat.png", {0, 52}, 1)};
// The hat sits at twice the height of zombie 18's, 64 against 32, but the helmet rows are the very
// same ones.
constexpr HeadPart kBoss18[] = {
    backdrop("boss_18_head_bg.png"),
    kCityHelmets18[0],
    kCityHelmets18[1],
    extra("boss_18_hat.png", {0, 64}, 1, PartWhen::NoHelmet),
};
constexpr HeadPart kBoss20[] = {headwear("boss_20_hat_0.png", {2, 72}, 1)};
constexpr HeadPart kBoss23[] = {headwear("boss_23_hat.png", {0, 90}, 1)};
constexpr HeadPart kSplitBoss11[] = {extra("boss_11_split_1_hat.png", {-4, 28}, 1)};
constexpr HeadPart kSplitBoss20[] = {
    backdrop("boss_20_split_head_bg.png"),
    kCityHelmets18[0],
    kCityHelmets18[1],
    extra("boss_20_split_hat.png", {0, 32}, 1, PartWhen::NoHelmet),
};

// The negative z order differs from the other extras drawn at 1. turned() is needed because
// extra() takes no rotation.
constexpr HeadPart kPlutonium1[] = {
    turned(extra("zombie_p1_straw.png", {22, 10}, -1), -20.0f),
};
constexpr HeadPart kPlutonium5[] = {
    anchored(extra("zombie_p5_peaking_head.png", {0, 1}, 1, PartWhen::Peaking), {0.5f, 0.0f}),
};

constexpr HeadPart kChristmas1[] = {helmet(kZombieHelmet, kSwampBeachArmor, {0, 30})};
// The helmet rows of kZombie7 without its hair and mask; kChristmas1 likewise keeps only the
// helmet of kZombie8.
constexpr HeadPart kChristmas3[] = {
    helmet(kZombieHelmet, kWoodSwampBeachArmor, {-1, 28}),
    helmet(kZombieHelmet, kMetalSwampBeachArmor, {-1, 31}),
};
constexpr HeadPart kChristmasBoss2[] = {underHelmet("boss_9_hat.png", {6, 6}, kFaceAnchor)};

constexpr HeadPart kDummy[] = {headwear("zombie_dummy_hat.png", {-4, 26}, -10)};
constexpr HeadPart kZombie102[] = {helmet("zombie_armor_11_helmet.png", armorBit(11), {-1, 30})};

using F = FaceSet;

/// One kind's row.
constexpr HeadKind row(int32_t actorTemplate, const char* prefix, FaceSet set, engine::Vec2 anchor, float peakHeight,
                       engine::Vec2 headPosition, std::span<const HeadPart> parts = {}, float faceScale = 1.0f,
                       bool hasArmorHelmet = false)
{
    // readsMask, hatFrames and faceScaleWithHelmet are not parameters, so they keep the HeadKind
    // defaults until one of the wrappers below changes them.
    HeadKind kind;
    kind.actorTemplate = actorTemplate;
    kind.prefix = prefix;
    kind.faceSet = set;
    kind.anchor = anchor;
    kind.peakHeight = peakHeight;
    kind.headPosition = headPosition;
    kind.parts = parts;
    kind.faceScale = faceScale;
    kind.hasArmorHelmet = hasArmorHelmet;
    return kind;
}
/// An elite kind: its regular twin's row under another template, never reading the mask.
constexpr HeadKind elite(int32_t actorTemplate, HeadKind kind)
{
    // kind is a copy, so the regular twin keeps its own template and mask setting. Pictures,
    // anchor, placement and parts carry over, and a change to a kRegular constant therefore
    // reaches its elite too.
    kind.actorTemplate = actorTemplate;
    kind.readsMask = false;
    // Template 99 thus keeps just the fixed zombie_20_hat_0.png part, while template 36 also has
    // the hat pattern.
    kind.hatFrames = nullptr;
    return kind;
}
constexpr HeadKind withHatFrames(HeadKind kind, const char* frames)
{
    // Only the pattern is stored here; the headwear part in the row's list still names the hat_0
    // picture.
    kind.hatFrames = frames;
    return kind;
}
/// Zombie 102 draws its faces smaller under its helmet.
constexpr HeadKind withHelmetFaceScale(HeadKind kind, float faceScale)
{
    // The ordinary faceScale stays as it was: template 111 has 1.0 there and 0.9 here.
    kind.faceScaleWithHelmet = faceScale;
    return kind;
}

// Regular kinds are named constants because the table uses each one twice, in its own place and
// through elite(). From kRegular4 on, the template is the kind's number plus 16, and each elite's
// is the number plus 79: kind 8 has 24 and 87.
constexpr HeadKind kRegular1 = row(12, "zombie_1_head_", F::Standard, k21x44_11x40, 4, {4, 35}, kZombie1, 0.9f);
constexpr HeadKind kRegular2 = row(15, "zombie_2_head_", F::Standard, kHalf_28, 2, {-1, 30}, kZombie2, 0.9f);
constexpr HeadKind kRegular3 = row(18, "zombie_3_head_", F::Standard, k61x120_21x124, 2, {1, 23}, kZombie3, 0.9f);
constexpr HeadKind kRegular4 = row(20, "zombie_4_head_", F::StandardC3FromC2, k6x11_19x72, 0, {2, 18});
constexpr HeadKind kRegular5 = row(21, "zombie_5_head_", F::StandardC3FromC2, k16x35_71x156, 2, {8, 42});
constexpr HeadKind kRegular6 = row(22, "zombie_6_head_", F::Standard, kHalf_11x46, 4, {0, 30}, kZombie6);
constexpr HeadKind kRegular7 = row(23, "zombie_7_head_", F::Standard, k17x32_11x58, 4, {-1, 27}, kZombie7);
// The face scale of 1.0 is written out only because the arguments go by position and
// hasArmorHelmet comes after it.
constexpr HeadKind kRegular8 =
    row(24, "zombie_8_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kZombie8, 1.0f, true);
constexpr HeadKind kRegular9 = row(25, "zombie_9_head_", F::StandardC3FromC2, k6x11_19x72, 3, {6, 18});
constexpr HeadKind kRegular10 = row(26, "zombie_10_head_", F::StandardC3FromC2, k33x70_21x52, 0, {8, 42});
constexpr HeadKind kRegular11 = row(27, "zombie_11_head_", F::Standard, kHalf_11x46, 4, {0, 30}, kZombie11);
constexpr HeadKind kRegular12 = row(28, "zombie_12_head_", F::Standard, k17x32_11x58, 4, {-1, 27}, kZombie12);
constexpr HeadKind kRegular13 =
    row(29, "zombie_13_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kZombie13, 1.0f, true);
constexpr HeadKind kRegular14 = row(30, "zombie_14_head_", F::StandardC3FromC2, k6x11_19x72, -1, {6, 14});
constexpr HeadKind kRegular15 = row(31, "zombie_15_head_", F::StandardC3FromC2, k33x70_21x52, 0, {0, 42});
// StandardNoExchange belongs to the kinds numbered 16: this one, its elite twin and boss 16.
constexpr HeadKind kRegular16 =
    row(32, "zombie_16_head_", F::StandardNoExchange, kHalf_11x46, 4, {0, 30}, kZombie16);
constexpr HeadKind kRegular17 = row(33, "zombie_17_head_", F::Standard, k17x32_11x58, 4, {1, 27}, kZombie17);
constexpr HeadKind kRegular18 = row(34, "zombie_18_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kZombie18);
constexpr HeadKind kRegular19 = row(35, "zombie_19_head_", F::StandardC3FromC2, k6x11_19x72, 3, {0, 18});
constexpr HeadKind kRegular20 = row(36, "zombie_20_head_", F::StandardC3FromC2, k33x70_21x52, 0, {0, 45}, kZombie20);
constexpr HeadKind kRegular21 =
    row(37, "zombie_21_head_", F::Standard, kHalf_11x46, 4, {0, 30}, kLagoonHelmets21);
constexpr HeadKind kRegular22 =
    row(38, "zombie_22_head_", F::Standard, k17x32_11x58, 4, {1, 27}, kLagoonHelmets22);
constexpr HeadKind kRegular23 = row(39, "zombie_23_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kZombie23);
constexpr HeadKind kRegular24 = row(40, "zombie_24_head_", F::StandardC3FromC2, k6x11_19x72, 3, {4, 27});
constexpr HeadKind kRegular25 = row(41, "zombie_25_head_", F::StandardC3FromC2, k33x70_21x52, 8, {0, 45}, kZombie25);

constexpr HeadKind kKinds[] = {
    row(3, "zombie_small_head_", F::SmallHead, k6x11_19x72, 0, {2, 15}),
    row(4, "zombie_big_head_", F::BigHead, k16x35_71x156, 2, {8, 42}),
    row(8, "zombie_dummy_head.png", F::DummyHead, k41x84_5x21, -2, {0, 26}, kDummy),

    row(11, "zombie_1_head_", F::Standard, k21x44_11x40, 2, {2, 23}, kZombie1Small, 0.8f),
    kRegular1,
    row(13, "zombie_1_head_", F::Standard, k21x44_11x40, 5, {6, 44}, kZombie1Large),
    row(14, "zombie_2_head_", F::Standard, kHalf_28, 1, {-1, 18}, kZombie2Small, 0.8f),
    kRegular2,
    row(16, "zombie_2_head_", F::Standard, kHalf_28, 2, {-1, 37}, kZombie2Large),
    row(17, "zombie_3_head_", F::Standard, k61x120_21x124, 2, {1, 15}, kZombie3Small, 0.8f),
    kRegular3,
    row(19, "zombie_3_head_", F::Standard, k61x120_21x124, 2, {-1, 29}, kZombie3Large),
    kRegular4, kRegular5, kRegular6, kRegular7, kRegular8, kRegular9, kRegular10, kRegular11, kRegular12,
    kRegular13, kRegular14, kRegular15, kRegular16, kRegular17, kRegular18, kRegular19,
    withHatFrames(kRegular20, "zombie_20_hat_%d.png"),
    kRegular21, kRegular22, kRegular23, kRegular24, kRegular25,

    row(42, "boss_1_head_", F::Standard, k21x44_11x40, 4, {4, 35}, kBoss1, 0.9f),
    row(43, "boss_2_head_", F::Standard, kHalf_28, 2, {-1, 30}, kBoss2, 0.9f),
    row(44, "boss_3_head_", F::Standard, k61x120_21x124, 2, {1, 23}, kBoss3, 0.9f),
    row(45, "boss_4_head_", F::StandardC3FromC2, k6x11_19x72, 0, {2, 18}),
    row(46, "boss_5_head_", F::StandardC3FromC2, k16x35_71x156, 2, {8, 42}),
    row(47, "boss_6_head_", F::Standard, kHalf_11x46, 4, {0, 30}, kBoss6),
    row(48, "boss_7_head_", F::Standard, k17x32_11x58, 4, {-1, 27}, kBoss7),
    row(49, "boss_8_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kBoss8, 1.0f, true),
    row(50, "boss_9_head_", F::StandardC3FromC2, k6x11_19x72, 3, {6, 18}, kBoss9),
    row(51, "boss_10_head_", F::StandardC3FromC2, k33x70_21x52, 0, {8, 42}, kBoss10),
    row(52, "boss_11_head_", F::Standard, kHalf_11x46, 4, {0, 30}, kBoss11),
    row(53, "boss_12_head_", F::Standard, k17x32_11x58, 4, {-1, 27}),
    row(54, "boss_13_head_", F::Standard, k61x120_21x124, 4, {-1, 28}),
    row(55, "boss_14_head_", F::StandardC3FromC2, k6x11_19x72, -1, {6, 14}),
    row(56, "boss_15_head_", F::StandardC3FromC2, k33x70_21x52, 0, {0, 42}),
    row(57, "boss_16_head_", F::StandardNoExchange, kHalf_11x46, 4, {0, 30}, kBoss16),
    row(58, "boss_17_head_", F::Standard, k17x32_11x58, 4, {1, 27}),
    row(59, "boss_18_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kBoss18),
    row(60, "boss_19_head_", F::Standard, k61x120_21x124, 4, {-1, 28}),
    withHatFrames(row(61, "boss_20_head_", F::StandardC3FromC2, k33x70_21x52, 0, {0, 45}, kBoss20),
                  "boss_20_hat_%d.png"),
    row(62, "boss_21_head_", F::Standard, kHalf_11x46, 4, {5, 31}, kLagoonHelmets21),
    row(63, "boss_22_head_", F::Standard, k17x32_11x58, 4, {1, 27}, kLagoonHelmets22),
    row(64, "boss_23_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kBoss23),
    row(65, "boss_24_head_", F::StandardC3FromC2, k6x11_19x72, 6, {8, 54}),
    row(66, "boss_25_head_", F::StandardC3FromC2, k33x70_21x52, 16, {0, 90}),

    row(72, "zombie_p1_head_", F::Standard, k61x120_21x124, 2, {-1, 32}, kPlutonium1),
    row(73, "zombie_p2_head_", F::Standard, k61x120_21x124, 2, {0, 30}),
    row(74, "zombie_p3_head_", F::Standard, k61x120_21x124, -7, {-3, 25}),
    row(75, "zombie_p4_head_", F::Standard, k61x120_21x124, -2, {0, 21}),
    row(76, "zombie_p5_head_", F::Standard, k61x120_21x124, -2, {4, 14}, kPlutonium5),

    row(77, "boss_11_split_1_head_", F::Standard, k21x44_11x40, 4, {0, 30}, kSplitBoss11),
    row(78, "boss_20_split_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kSplitBoss20),
    row(79, "zombie_25_head_", F::StandardC3FromC2, k33x70_21x52, 8, {0, 45}),

    elite(80, kRegular1), elite(81, kRegular2), elite(82, kRegular3), elite(83, kRegular4), elite(84, kRegular5),
    elite(85, kRegular6), elite(86, kRegular7), elite(87, kRegular8), elite(88, kRegular9), elite(89, kRegular10),
    elite(90, kRegular11), elite(91, kRegular12), elite(92, kRegular13), elite(93, kRegular14),
    elite(94, kRegular15), elite(95, kRegular16), elite(96, kRegular17), elite(97, kRegular18),
    elite(98, kRegular19), elite(99, kRegular20), elite(100, kRegular21), elite(101, kRegular22),
    elite(102, kRegular23), elite(103, kRegular24), elite(104, kRegular25),

    row(105, "zombie_Mysterious_1_head_", F::Mysterious, k61x120_21x124, -2, {12, 12}),
    row(106, "zombie_Mysterious_2_head_", F::Mysterious, k33x70_21x52, 0, {3, 70}),
    row(107, "zombie_Mysterious_3_head_", F::Mysterious, k33x70_21x52, 0, {16, 36}),
    row(108, "zombie_Mysterious_4_head_", F::Mysterious, k33x70_21x52, 0, {26, 21}),
    row(109, "zombie_Mysterious_5_head_", F::Mysterious, k33x70_21x52, 0, {7, 33}),

    row(110, "zombie_101Y_head_", F::Standard, k61x120_21x124, -2, {0, 21}),
    withHelmetFaceScale(row(111, "zombie_102_head_", F::Standard, k61x120_21x124, 4, {0, 30}, kZombie102), 0.9f),
    row(112, "zombie_103_head_", F::Standard, k61x120_21x124, -7, {-3, 25}),
    row(113, "zombie_104_head_", F::Standard, k61x120_21x124, 2, {0, 30}),

    row(114, "zombie_8_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kChristmas1),
    row(115, "zombie_18_head_", F::Standard, k61x120_21x124, 4, {-1, 28}, kCityHelmets18),
    row(116, "zombie_7_head_", F::Standard, k17x32_11x58, 4, {-1, 27}, kChristmas3),
    row(117, "boss_5_head_", F::SingleFace, k33x70_21x52, 0, {0, 42}),
    row(118, "boss_9_head_", F::StandardC3FromC2, k11x24_5x16, 3, {-3, 20}, kChristmasBoss2),
};

// Compares neighbours with >=, so a repeated template fails just as a misplaced one does. That
// matters because a search could return only one of two equal rows.
constexpr bool sortedByTemplate()
{
    for (std::size_t i = 1; i < std::size(kKinds); ++i)
        if (kKinds[i - 1].actorTemplate >= kKinds[i].actorTemplate)
            return false;
    return true;
}
// Checked while compiling, since an unsorted table would make headKindFor() miss rows without any
// sign of it.
static_assert(sortedByTemplate(), "head rows are looked up by template in order");

} // namespace

// The span views a static array, so it costs no copy and never dangles.
std::span<const FaceStep> faceSteps(FaceSet set)
{
    // There is no default case, which lets a compiler warn when a new FaceSet has no list yet.
    switch (set) {
    case FaceSet::Standard: return kStandard;
    case FaceSet::StandardC3FromC2: return kStandardC3FromC2;
    case FaceSet::StandardNoExchange: return kStandardNoExchange;
    case FaceSet::Mysterious: return kMysterious;
    case FaceSet::SingleFace: return kSingleFace;
    case FaceSet::SmallHead: return kSmallHead;
    case FaceSet::BigHead: return kBigHead;
    case FaceSet::DummyHead: return kDummyHead;
    }
    // Reached only by a value that matches no case; the caller then gets an empty list.
    return {};
}

// Gives null for a template without a row, so the result has to be checked before use. A found
// pointer leads into the static table and must not be freed.
const HeadKind* headKindFor(int32_t actorTemplate)
{
    const auto* end = std::end(kKinds);
    // Finds the first row whose template is not below the wanted one, which is not yet a match:
    // asking for 10 lands on row 11.
    const auto* found = std::lower_bound(std::begin(kKinds), end, actorTemplate,
                                         [](const HeadKind& kind, int32_t value) { return kind.actorTemplate < value; });
    // The end test must come first, as a template above 118 leaves nothing to read. The equality
    // test then turns the near miss for 10 into null.
    return found != end && found->actorTemplate == actorTemplate ? found : nullptr;
}

std::span<const HeadKind> allHeadKinds()
{
    return kKinds;
}

// Joins prefix, suffix and extension: "boss_1_head_" with "c2" gives boss_1_head_c2.png. The
// prefix must not be null.
std::string facePicture(const char* prefix, const char* pair)
{
    // The dummy head's prefix is its whole picture name.
    if (!pair || !*pair)
        return prefix;
    // The prefix becomes a std::string first, because two C strings cannot be added.
    return std::string(prefix) + pair + ".png";
}

// Fills the armor type into a frame pattern: kBossHelmet with 3 gives boss_armor_3_helmet.png. A
// name without %d comes back unchanged and armorType is ignored, so callers can pass either sort.
// The frame must not be null.
std::string partFrame(const char* frame, int armorType)
{
    std::string text = frame;
    // Only the first %d is replaced, and a number of two digits fits as well, since the string
    // grows as needed.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(armorType));
    return text;
}

} // namespace zombie_heads
