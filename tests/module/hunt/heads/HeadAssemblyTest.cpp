/*
 * Builds zombie heads from a template number, an armour type, a mask flag and a peeking flag, then
 * compares the sprite tree and the stored values with tables written out by hand. The sweep over
 * allHeadKinds checks rules that hold for each kind, while the parameterised cases pin the exact
 * pieces, order and placement for chosen combinations. The remaining tests cover which picture
 * fills which slot, the random exchange of two faces, anchors and peak heights, and heads built
 * from missing data or missing pictures. Building a head can consume a number from the lrand48
 * sequence, so tests that depend on it force or seed the generator right before the build.
 * Changing a kind's placement or pictures therefore usually means changing a table here as well.
 */
#include "tests/module/hunt/heads/HeadFixture.h"

#include "module/hunt/heads/HeadKinds.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <vector>

using heads_test::HeadTest;
using heads_test::pictureOf;

namespace {

using Slot = std::shared_ptr<engine::Sprite> ZombieHead::*;
// The 15 slots as pointers to members, so one loop can visit them on any head. A slot missing from
// this list would make isFace answer false for its sprite, and extrasOf would then report that
// face as an extra. The counts 15 and 13 expected further down follow from the length of this
// list.
constexpr Slot kAllSlots[] = {&ZombieHead::faceA1, &ZombieHead::faceA2, &ZombieHead::faceD1, &ZombieHead::faceD2,
                              &ZombieHead::faceE1, &ZombieHead::faceC1, &ZombieHead::faceC2, &ZombieHead::faceC3,
                              &ZombieHead::faceLoop1, &ZombieHead::faceLoop2, &ZombieHead::faceLoop3,
                              &ZombieHead::faceB1, &ZombieHead::faceB2, &ZombieHead::faceF1, &ZombieHead::faceF2};

// Tells a face from an extra by sprite identity, not by picture, because several slots may show
// the same picture. An empty slot holds a null pointer and so never matches a real child.
bool isFace(const ZombieHead& head, const engine::Node* child)
{
    return std::any_of(std::begin(kAllSlots), std::end(kAllSlots),
                       [&](Slot slot) { return (head.*slot).get() == child; });
}

/// The children that are not face slots, in the order they were added.
std::vector<engine::Sprite*> extrasOf(const ZombieHead& head)
{
    // The pointers are raw and borrowed from the head's children, so the caller must keep the head
    // alive while using them. A child that is not a Sprite would enter the list as null instead of
    // being dropped, which keeps the number of extras honest.
    std::vector<engine::Sprite*> extras;
    for (engine::Node* child : head.getChildren())
        if (!isFace(head, child))
            extras.push_back(dynamic_cast<engine::Sprite*>(child));
    return extras;
}

// Used only in failure messages, to show the position a head really has next to the expected one.
std::string describe(const engine::Vec2& v)
{
    return '(' + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

/// The laugh slots are left empty by these two kinds only.
bool hasLaugh(int actorTemplate)
{
    // Templates 4 and 8 go without faceB1 and faceB2, so they fill 13 of the 15 slots. The sweep
    // uses this both to excuse those two empty slots and to demand the exact count.
    return actorTemplate != 4 && actorTemplate != 8;
}

bool oneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// The faces' scale: small and middle zombies 1 to 3, their elite twins, bosses 1 to 3, zombie 102 in its helmet.
float expectedFaceScale(int actorTemplate, int armor)
{
    // Written out separately from the kinds' own data, so a wrong scale there cannot confirm
    // itself. Template 17 gives 0.8, template 18 gives 0.9 and template 19 falls through to 1.0.
    if (oneOf(actorTemplate, {11, 14, 17}))
        return 0.8f;
    // Template 111 is the one whose scale depends on the armour: with armour 11 its faces are 0.9,
    // with armour 12 or any other they are 1.0. For the rest of the list the armour plays no part.
    if (oneOf(actorTemplate, {12, 15, 18, 80, 81, 82, 42, 43, 44}) || (actorTemplate == 111 && armor == 11))
        return 0.9f;
    return 1.0f;
}

} // namespace

// Every kind, with every armour type, with and without the mask flag, as a body's head and as a peeking head:
// the face slots the kind fills are filled, added once, hidden and aligned like the normal face; every extra
// is a row of the kind at that row's z-order; nothing in the tree lacks a picture.
TEST_F(HeadTest, EveryKindBuildsItsFaceAndTheExtrasOfItsRows)
{
    // Both counters run over the whole sweep and are compared with zero after it, so one run
    // reports the total of the gaps and not just the first. The trace below names the combination
    // for the checks made inside the loops.
    int emptyFaceSlots = 0;
    int nullSprites = 0;
    int heads = 0;
    for (const zombie_heads::HeadKind& kind : zombie_heads::allHeadKinds()) {
        // Armour 0 means none and 12 is the last value tried, so each kind is built 13 x 2 x 2 =
        // 52 times. Values a kind has no helmet for are included on purpose: they must still give
        // a complete face.
        for (int armor = 0; armor <= 12; ++armor) {
            for (const bool mask : {false, true}) {
                for (const bool peaking : {false, true}) {
                    SCOPED_TRACE("template " + std::to_string(kind.actorTemplate) + " armour " + std::to_string(armor) +
                                 (mask ? " mask" : "") + (peaking ? " peaking" : ""));
                    std::shared_ptr<ZombieHead> made = head(kind.actorTemplate, armor, mask, peaking);
                    // The fatal form is needed because everything after it dereferences the head.
                    // A failure here ends the whole sweep, not just this combination.
                    ASSERT_TRUE(made);
                    ++heads;
                    EXPECT_EQ(made->getAnchorPoint(), engine::Vec2(0, 0));
                    EXPECT_EQ(made->spawnHeadOffset, engine::Vec2(0, -10));
                    EXPECT_FLOAT_EQ(made->faceFrameDelay, 0.1f);
                    // A new head has chosen no face: there is no default sprite and both types are
                    // -1. This agrees with the check below that each filled slot starts hidden; a
                    // face appears only after a later call picks one.
                    EXPECT_FALSE(made->defaultFace);
                    EXPECT_EQ(made->defaultFaceType, -1);
                    EXPECT_EQ(made->currentFaceType, -1);
                    EXPECT_EQ(made->actorTemplate, kind.actorTemplate);
                    EXPECT_EQ(made->peakHeight, kind.peakHeight);
                    EXPECT_EQ(made->headPosition, kind.headPosition);
                    EXPECT_FLOAT_EQ(made->faceScale, expectedFaceScale(kind.actorTemplate, armor));
                    // This flag belongs to the template alone. Template 24 has it even with armour
                    // 0, when no helmet is worn, so it must not be read as a sign that a helmet is
                    // present.
                    EXPECT_EQ(made->hasArmorHelmet, oneOf(kind.actorTemplate, {24, 29, 49, 87, 92}));
                    // Only the regular kinds with a christmas helmet wear it, and only without armour.
                    const bool masked = mask && armor == 0 && oneOf(kind.actorTemplate, {17, 18, 19, 23, 28, 32, 39});
                    // The mask's three traces go together: drop part 14, a sprite in
                    // halloweenMask1 and a height above zero. Template 28 with the flag has them
                    // at armour 0 and loses all three at armour 5, where the part falls back to
                    // -1.
                    EXPECT_EQ(made->dropPartId, masked ? 14 : -1);
                    EXPECT_EQ(made->halloweenMask1 != nullptr, masked);
                    EXPECT_EQ(made->headwearHeight > 0.0f, masked);
                    // The normal face must exist before its anchor is read on the next line, and
                    // its anchor is the one the other slots are compared with through kind.anchor.
                    ASSERT_TRUE(made->faceA1);
                    EXPECT_EQ(made->faceA1->getAnchorPoint(), kind.anchor);

                    int faces = 0;
                    for (Slot slot : kAllSlots) {
                        // The head is dereferenced first because shared_ptr has no operator for
                        // pointers to members.
                        const std::shared_ptr<engine::Sprite>& face = (*made).*slot;
                        const bool laughSlot = slot == &ZombieHead::faceB1 || slot == &ZombieHead::faceB2;
                        if (!face) {
                            // An empty slot is counted as a gap unless it is a laugh slot of
                            // template 4 or 8. The opposite mistake, a laugh face where none
                            // belongs, is caught by the exact count after the loop.
                            if (!laughSlot || hasLaugh(kind.actorTemplate))
                                ++emptyFaceSlots;
                            continue;
                        }
                        ++faces;
                        // Having this head as parent shows that the slot's sprite was really added
                        // to the tree and is not merely held by the slot.
                        EXPECT_EQ(face->getParent(), made.get());
                        EXPECT_FALSE(face->isVisible());
                        EXPECT_EQ(face->getAnchorPoint(), kind.anchor);
                        EXPECT_FLOAT_EQ(face->getScale(), made->faceScale);
                        EXPECT_EQ(face->getLocalZOrder(), 0);
                    }
                    // Demands an exact number, so for template 4 a single filled laugh slot would
                    // give 14 and fail, although the gap counter would stay at zero.
                    EXPECT_EQ(faces, hasLaugh(kind.actorTemplate) ? 15 : 13);

                    for (engine::Node* child : made->getChildren()) {
                        // Looks at faces and extras alike. A child counts as lacking a picture
                        // both when it is not a sprite and when it is a sprite without a frame.
                        auto* sprite = dynamic_cast<engine::Sprite*>(child);
                        if (!sprite || !sprite->getSpriteFrame())
                            ++nullSprites;
                    }
                    for (engine::Sprite* extra : extrasOf(*made)) {
                        const std::string picture = pictureOf(extra);
                        // A row's frame name can depend on the armour, so partFrame resolves it
                        // for the armour in hand before the comparison. The first row with the
                        // same picture is taken. This proves only that the piece belongs to the
                        // kind; whether it should be worn in this combination is settled by the
                        // HeadWornTest cases.
                        const auto row = std::find_if(kind.parts.begin(), kind.parts.end(), [&](const auto& part) {
                            return zombie_heads::partFrame(part.frame, armor) == picture;
                        });
                        ASSERT_NE(row, kind.parts.end()) << picture << " is no row of the kind";
                        // kPlainAdd is a marker for a child added without a z-order of its own,
                        // and such a child ends up at 0. Comparing with the marker itself would
                        // fail for those rows.
                        EXPECT_EQ(extra->getLocalZOrder(), row->zOrder == zombie_heads::kPlainAdd ? 0 : row->zOrder)
                            << picture;
                    }
                }
            }
        }
    }
    EXPECT_EQ(emptyFaceSlots, 0);
    EXPECT_EQ(nullSprites, 0);
    std::printf("heads: %zu kinds, %d empty face slots, %d null sprites (%d heads built)\n",
                zombie_heads::allHeadKinds().size(), emptyFaceSlots, nullSprites, heads);
}

// What each family's head wears, told by the kind, the armour type, the mask flag and the peeking flag.
struct Extra {
    // The frame name expected from pictureOf; it also serves as the trace label when one of the
    // piece's checks fails.
    const char* picture;
    int zOrder;
    engine::Vec2 position;
};
// One expected head. The table fills the fields by position and leaves trailing ones to their
// defaults, so a new field belongs at the end or every row shifts. For example, nullptr, 1, 0, 2,
// {1, 15}, 0.8f, 14, 8 after the extras reads: no headwear, scale 1, rotation 0, peak height 2,
// head position (1, 15), face scale 0.8, drop part 14, headwear height 8.
struct WornCase {
    const char* name;
    int actorTemplate;
    int armor;
    bool mask;
    bool peaking;
    std::vector<Extra> extras; // every child beside the faces, in the order added
    // The picture expected in headwearSprite, or null when that field must be empty. A hat can be
    // among the extras and still not be headwear: boss11HatInNoField lists its hat but leaves this
    // null, while zombie20Hat names the same picture in both places.
    const char* headwear = nullptr;
    float headwearScale = 1.0f;
    float headwearRotation = 0.0f;
    float peakHeight = 0.0f;
    engine::Vec2 headPosition;
    float faceScale = 1.0f;
    // The value 14 also switches the mask checks: it demands a christmas helmet in halloweenMask1,
    // and any other value demands that there is none.
    int dropPartId = -1;
    float headwearHeight = 0.0f;
    // The picture stored for a damaged helmet. Template 27 shows the pairing: armour 5 stores the
    // helmet picture of armour 1, and armour 6 stores that of armour 2.
    const char* damagedFrame = "";
    // Whether armorBreakSprite starts invisible. It is read only when the head has such a sprite;
    // template 24 has its hair hidden with armour 2 and shown with armour 0.
    bool pieceHidden = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WornCase. Without it, failure messages and test listings would print the raw bytes of the
// struct.
void PrintTo(const WornCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter interface to the existing fixture, so these cases share its head builder with
// the plain tests.
class HeadWornTest : public HeadTest, public ::testing::WithParamInterface<WornCase> {};

// Compares the extras one by one in the order they were added, then the headwear field, the
// placement values, the mask and finally the piece in armorBreakSprite.
TEST_P(HeadWornTest, WearsWhatTheKindPutsOn)
{
    const WornCase& c = GetParam();
    std::shared_ptr<ZombieHead> made = head(c.actorTemplate, c.armor, c.mask, c.peaking);
    ASSERT_TRUE(made);
    const std::vector<engine::Sprite*> extras = extrasOf(*made);
    // Must be fatal and come before the loop, which uses one index for both lists. It also makes
    // the case exact: a piece too many fails just as a missing one does.
    ASSERT_EQ(extras.size(), c.extras.size());
    for (std::size_t i = 0; i < extras.size(); ++i) {
        SCOPED_TRACE(c.extras[i].picture);
        EXPECT_EQ(pictureOf(extras[i]), c.extras[i].picture);
        EXPECT_EQ(extras[i]->getLocalZOrder(), c.extras[i].zOrder);
        EXPECT_EQ(extras[i]->getPosition(), c.extras[i].position) << describe(extras[i]->getPosition());
    }
    if (c.headwear) {
        ASSERT_TRUE(made->headwearSprite);
        EXPECT_EQ(pictureOf(made->headwearSprite), c.headwear);
        EXPECT_FLOAT_EQ(made->headwearSprite->getScale(), c.headwearScale);
        EXPECT_FLOAT_EQ(made->headwearSprite->getRotation(), c.headwearRotation);
    } else {
        // A case without headwear checks that the field is empty, so a hat stored there by mistake
        // is noticed even when the tree itself looks right.
        EXPECT_FALSE(made->headwearSprite);
    }
    EXPECT_FLOAT_EQ(made->peakHeight, c.peakHeight);
    EXPECT_EQ(made->headPosition, c.headPosition) << describe(made->headPosition);
    EXPECT_FLOAT_EQ(made->faceScale, c.faceScale);
    // Checks the scale on a sprite as well as the stored number, since either could be changed
    // without the other.
    EXPECT_FLOAT_EQ(made->faceA1->getScale(), c.faceScale);
    EXPECT_EQ(made->dropPartId, c.dropPartId);
    EXPECT_FLOAT_EQ(made->headwearHeight, c.headwearHeight);
    EXPECT_EQ(made->halloweenMask1 != nullptr, c.dropPartId == 14);
    // For a head without a mask pictureOf is expected to give an empty name, so this line covers
    // both outcomes without a branch.
    EXPECT_EQ(pictureOf(made->halloweenMask1), c.dropPartId == 14 ? "christmas_helmet.png" : "");
    EXPECT_FALSE(made->halloweenMask2);
    EXPECT_EQ(made->damagedHelmetFrame, c.damagedFrame);
    if (made->armorBreakSprite) {
        // The order among the children matters here, not only the z-order: pieces with z-order 0
        // share it with the faces, and then the order of adding decides what is drawn on top.
        EXPECT_EQ(made->getChildren().back(), made->armorBreakSprite.get()) << "the piece comes after the faces";
        EXPECT_EQ(made->armorBreakSprite->isVisible(), !c.pieceHidden);
    }
}

// Each row is one template, armour, mask and peeking combination, often paired with a neighbour
// that differs in a single input. Template 23 with armour 0 and the mask flag wears the christmas
// helmet under drop part 14, while with armour 1 it wears the wooden helmet and keeps -1. The
// extras must be listed in the order of adding, so the headgear of template 17 stands before its
// mask. The name becomes part of the test's name and so must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadWornTest,
    ::testing::Values(
        // Regular zombies 1 to 3: three templates each, one face, their own placement values.
        WornCase{"zombie1Small", 11, 3, false, false, {{"zombie_armor_3_helmet.png", 1, {0, 19}}},
                 "zombie_armor_3_helmet.png", 0.8f, 0, 2, {2, 23}, 0.8f},
        WornCase{"zombie1Large", 13, 1, false, false, {{"zombie_armor_1_helmet.png", 1, {0, 25}}},
                 "zombie_armor_1_helmet.png", 1.0f, 0, 5, {6, 44}, 1.0f},
        WornCase{"zombie1WithoutHelmetAt5", 12, 5, false, false, {}, nullptr, 1, 0, 4, {4, 35}, 0.9f},
        WornCase{"zombie2TurnedHelmet", 15, 2, false, false, {{"zombie_armor_2_helmet.png", 1, {0, 29}}},
                 "zombie_armor_2_helmet.png", 0.9f, -7, 2, {-1, 30}, 0.9f},
        WornCase{"zombie3HeadgearAndMask", 17, 0, true, false,
                 {{"zombie_3_headgear.png", -10, {0, 28}}, {"christmas_helmet.png", 1, {-6, 19}}}, nullptr, 1, 0, 2,
                 {1, 15}, 0.8f, 14, 8},
        WornCase{"zombie3HeadgearAtSnowArmour", 18, 5, true, false, {{"zombie_3_headgear.png", -10, {0, 32}}},
                 nullptr, 1, 0, 2, {1, 23}, 0.9f},
        WornCase{"zombie3Helmet", 19, 4, false, false, {{"zombie_armor_4_helmet.png", 1, {4, 32}}},
                 "zombie_armor_4_helmet.png", 1.0f, 0, 2, {-1, 29}, 1.0f},
        WornCase{"zombie4IgnoresArmour", 20, 3, false, false, {}, nullptr, 1, 0, 0, {2, 18}},
        WornCase{"zombie7WoodHelmetOverHair", 23, 1, false, false,
                 {{"zombie_armor_1_helmet.png", 1, {-1, 28}}, {"zombie_7_hair.png", 0, {-3, 24}}},
                 "zombie_armor_1_helmet.png", 1.0f, 0, 4, {-1, 27}},
        WornCase{"zombie7MetalHelmet", 23, 2, false, false,
                 {{"zombie_armor_2_helmet.png", 1, {-1, 31}}, {"zombie_7_hair.png", 0, {-3, 24}}},
                 "zombie_armor_2_helmet.png", 1.0f, 0, 4, {-1, 27}},
        WornCase{"zombie7Mask", 23, 0, true, false,
                 {{"christmas_helmet.png", 1, {-4, 20}}, {"zombie_7_hair.png", 0, {-3, 24}}}, nullptr, 1, 0, 4,
                 {-1, 27}, 1, 14, 12},
        WornCase{"zombie8HairHiddenUnderHelmet", 24, 2, false, false,
                 {{"zombie_armor_2_helmet.png", 1, {0, 30}}, {"zombie_8_hair.png", 0, {3, 36}}},
                 "zombie_armor_2_helmet.png", 1.0f, 0, 4, {-1, 28}, 1, -1, 0, "", true},
        WornCase{"zombie8HairShownWithoutHelmet", 24, 0, false, false, {{"zombie_8_hair.png", 0, {3, 36}}}, nullptr,
                 1, 0, 4, {-1, 28}},
        WornCase{"zombie11SnowHelmet", 27, 5, false, false, {{"zombie_armor_5_helmet.png", 1, {0, 18}}},
                 "zombie_armor_5_helmet.png", 0.75f, 0, 4, {0, 30}, 1, -1, 0, "zombie_armor_1_helmet.png"},
        WornCase{"zombie11MetalSnowHelmet", 27, 6, false, false, {{"zombie_armor_6_helmet.png", 1, {0, 18}}},
                 "zombie_armor_6_helmet.png", 0.8f, 0, 4, {0, 30}, 1, -1, 0, "zombie_armor_2_helmet.png"},
        WornCase{"zombie11MaskWearsNothing", 27, 0, true, false, {}, nullptr, 1, 0, 4, {0, 30}},
        WornCase{"zombie11HatAtCityArmour", 27, 8, true, false, {{"zombie_11_hat.png", 1, {-1, 22}}}, nullptr, 1, 0,
                 4, {0, 30}},
        WornCase{"zombie12MaskUnwantedWithArmour", 28, 5, true, false, {}, nullptr, 1, 0, 4, {-1, 27}},
        WornCase{"zombie12Mask", 28, 0, true, false, {{"christmas_helmet.png", 1, {-2, 17}}}, nullptr, 1, 0, 4,
                 {-1, 27}, 1, 14, 4},
        WornCase{"zombie13MetalSnowHelmet", 29, 6, false, false, {{"zombie_armor_6_helmet.png", 1, {0, 31}}},
                 "zombie_armor_6_helmet.png", 0.92f, 0, 4, {-1, 28}, 1, -1, 0, "zombie_armor_2_helmet.png"},
        WornCase{"zombie16HatAndMask", 32, 0, true, false,
                 {{"zombie_16_hat.png", 1, {0, 26}}, {"christmas_helmet.png", 1, {-4, 14}}}, nullptr, 1, 0, 4,
                 {0, 30}, 1, 14, 6},
        WornCase{"zombie16CityHelmetIgnoresMask", 32, 7, true, false, {{"zombie_armor_7_helmet.png", 1, {1, 22}}},
                 "zombie_armor_7_helmet.png", 0.8f, 0, 4, {0, 30}},
        WornCase{"zombie17HelmetKeepsScale", 33, 8, false, false, {{"zombie_armor_8_helmet.png", 1, {-1, 31}}},
                 "zombie_armor_8_helmet.png", 1.0f, 0, 4, {1, 27}},
        WornCase{"zombie17Hat", 33, 3, false, false, {{"zombie_17_hat.png", 1, {0, 25}}}, nullptr, 1, 0, 4, {1, 27}},
        WornCase{"zombie18BackdropFirst", 34, 7, false, false,
                 {{"zombie_18_head_bg.png", 0, {0, 0}}, {"zombie_armor_7_helmet.png", 1, {-1, 29}}},
                 "zombie_armor_7_helmet.png", 0.9f, 0, 4, {-1, 28}},
        WornCase{"zombie20Hat", 36, 9, false, false, {{"zombie_20_hat_0.png", 1, {1, 36}}}, "zombie_20_hat_0.png", 1,
                 0, 0, {0, 45}},
        WornCase{"zombie21NoHelmetAtCityArmour", 37, 8, false, false, {}, nullptr, 1, 0, 4, {0, 30}},
        WornCase{"zombie21LagoonHelmet", 37, 10, false, false, {{"zombie_armor_10_helmet.png", 1, {1, 24}}},
                 "zombie_armor_10_helmet.png", 1.05f, 0, 4, {0, 30}},
        WornCase{"zombie23Mask", 39, 0, true, false, {{"christmas_helmet.png", 1, {-2, 14}}}, nullptr, 1, 0, 4,
                 {-1, 28}, 1, 14, 4},
        WornCase{"zombie25Peeking", 41, 0, false, true, {{"zombie_25_suit_torso.png", 1, {0, -45}}}, nullptr, 1, 0, 8,
                 {0, 45}},
        WornCase{"zombie25OnBody", 41, 0, false, false, {}, nullptr, 1, 0, 8, {0, 45}},
        // Bosses and split bosses.
        WornCase{"boss1Helmet", 42, 2, false, false, {{"boss_armor_2_helmet.png", 1, {0, 44}}},
                 "boss_armor_2_helmet.png", 0.9f, 0, 4, {4, 35}, 0.9f},
        WornCase{"boss2TurnedHelmet", 43, 4, false, false, {{"zombie_armor_4_helmet.png", 1, {0, 58}}},
                 "zombie_armor_4_helmet.png", 0.9f, -7, 2, {-1, 30}, 0.9f},
        WornCase{"boss3Headgear", 44, 0, false, false, {{"boss_3_headgear.png", -10, {0, 64}}}, nullptr, 1, 0, 2,
                 {1, 23}, 0.9f},
        WornCase{"boss3Helmet", 44, 1, false, false, {{"boss_armor_1_helmet.png", 1, {6, 58}}},
                 "boss_armor_1_helmet.png", 0.9f, 0, 2, {1, 23}, 0.9f},
        WornCase{"boss8HairShown", 49, 1, false, false, {{"boss_8_hair.png", 0, {6, 72}}}, nullptr, 1, 0, 4, {-1, 28}},
        WornCase{"boss11HatInNoField", 52, 0, false, false, {{"boss_11_hat.png", 1, {-10, 42}}}, nullptr, 1, 0, 4,
                 {0, 30}},
        WornCase{"boss18Hat", 59, 0, false, false,
                 {{"boss_18_head_bg.png", 0, {0, 0}}, {"boss_18_hat.png", 1, {0, 64}}}, nullptr, 1, 0, 4, {-1, 28}},
        WornCase{"boss18MetalHelmet", 59, 8, false, false,
                 {{"boss_18_head_bg.png", 0, {0, 0}}, {"zombie_armor_8_helmet.png", 1, {-1, 31}}},
                 "zombie_armor_8_helmet.png", 0.97f, 0, 4, {-1, 28}},
        WornCase{"boss20Hat", 61, 0, false, false, {{"boss_20_hat_0.png", 1, {2, 72}}}, "boss_20_hat_0.png", 1, 0, 0,
                 {0, 45}},
        WornCase{"boss23Hat", 64, 0, false, false, {{"boss_23_hat.png", 1, {0, 90}}}, "boss_23_hat.png", 1, 0, 4,
                 {-1, 28}},
        WornCase{"boss25", 66, 0, false, false, {}, nullptr, 1, 0, 16, {0, 90}},
        WornCase{"splitBoss11", 77, 0, false, false, {{"boss_11_split_1_hat.png", 1, {-4, 28}}}, nullptr, 1, 0, 4,
                 {0, 30}},
        WornCase{"splitBoss20Hat", 78, 0, false, false,
                 {{"boss_20_split_head_bg.png", 0, {0, 0}}, {"boss_20_split_hat.png", 1, {0, 32}}}, nullptr, 1, 0, 4,
                 {-1, 28}},
        WornCase{"splitBoss25NeverPeeks", 79, 0, false, true, {}, nullptr, 1, 0, 8, {0, 45}},
        // Plutonium zombies.
        WornCase{"plutonium1Straw", 72, 0, false, false, {{"zombie_p1_straw.png", -1, {22, 10}}}, nullptr, 1, 0, 2,
                 {-1, 32}},
        WornCase{"plutonium5Peeking", 76, 0, false, true, {{"zombie_p5_peaking_head.png", 1, {0, 1}}}, nullptr, 1, 0,
                 -2, {4, 14}},
        // Elite zombies: the regular rows, never the mask.
        WornCase{"elite1Helmet", 80, 3, false, false, {{"zombie_armor_3_helmet.png", 1, {0, 22}}},
                 "zombie_armor_3_helmet.png", 0.9f, 0, 4, {4, 35}, 0.9f},
        WornCase{"elite3HeadgearNoMask", 82, 0, true, false, {{"zombie_3_headgear.png", -10, {0, 32}}}, nullptr, 1, 0,
                 2, {1, 23}, 0.9f},
        WornCase{"elite7NoMask", 86, 0, true, false, {{"zombie_7_hair.png", 0, {-3, 24}}}, nullptr, 1, 0, 4, {-1, 27}},
        WornCase{"elite11HatWithMaskFlag", 90, 0, true, false, {{"zombie_11_hat.png", 1, {-1, 22}}}, nullptr, 1, 0, 4,
                 {0, 30}},
        WornCase{"elite11HatAtSwampArmour", 90, 2, false, false, {{"zombie_11_hat.png", 1, {-1, 22}}}, nullptr, 1, 0,
                 4, {0, 30}},
        WornCase{"elite16HatNoMask", 95, 0, true, false, {{"zombie_16_hat.png", 1, {0, 26}}}, nullptr, 1, 0, 4,
                 {0, 30}},
        WornCase{"elite25Peeking", 104, 0, false, true, {{"zombie_25_suit_torso.png", 1, {0, -45}}}, nullptr, 1, 0, 8,
                 {0, 45}},
        // Mysterious, christmas and the special kinds.
        WornCase{"mysterious1", 105, 3, true, true, {}, nullptr, 1, 0, -2, {12, 12}},
        WornCase{"christmas1Helmet", 114, 3, false, false, {{"zombie_armor_3_helmet.png", 1, {0, 30}}},
                 "zombie_armor_3_helmet.png", 1.0f, 0, 4, {-1, 28}},
        WornCase{"christmas2NothingAtSwampArmour", 115, 1, false, false, {}, nullptr, 1, 0, 4, {-1, 28}},
        WornCase{"christmas2MetalCityHelmet", 115, 8, false, false, {{"zombie_armor_8_helmet.png", 1, {-1, 31}}},
                 "zombie_armor_8_helmet.png", 0.97f, 0, 4, {-1, 28}},
        WornCase{"christmas3MetalHelmetHigher", 116, 4, false, false, {{"zombie_armor_4_helmet.png", 1, {-1, 31}}},
                 "zombie_armor_4_helmet.png", 1.0f, 0, 4, {-1, 27}},
        WornCase{"christmasBossHat", 118, 0, false, false, {{"boss_9_hat.png", 0, {6, 6}}}, nullptr, 1, 0, 3,
                 {-3, 20}},
        WornCase{"dummyHatBeneath", 8, 0, false, false, {{"zombie_dummy_hat.png", -10, {-4, 26}}},
                 "zombie_dummy_hat.png", 1, 0, -2, {0, 26}},
        WornCase{"zombie102Helmet", 111, 11, false, false, {{"zombie_armor_11_helmet.png", 1, {-1, 30}}},
                 "zombie_armor_11_helmet.png", 0.9f, 0, 4, {0, 30}, 0.9f},
        WornCase{"zombie102NoHelmet", 111, 12, false, false, {}, nullptr, 1, 0, 4, {0, 30}},
        WornCase{"zombie103", 112, 0, false, false, {}, nullptr, 1, 0, -7, {-3, 25}}),
    [](const ::testing::TestParamInfo<WornCase>& info) { return std::string(info.param.name); });

// Covers the properties that WornCase has no field for: the anchor, rotation and scale of single
// pieces.
TEST_F(HeadTest, PiecesTakeTheirOwnAnchorAndTurn)
{
    // Peeking is set because template 41 has its suit piece only then; without it at(0) would
    // throw on an empty list. The head stays in a local variable because extrasOf hands out
    // borrowed pointers.
    std::shared_ptr<ZombieHead> suit = head(41, 0, false, true);
    EXPECT_EQ(extrasOf(*suit).at(0)->getAnchorPoint(), engine::Vec2(0.5f, 0.33620688f));
    std::shared_ptr<ZombieHead> peeking = head(76, 0, false, true);
    EXPECT_EQ(extrasOf(*peeking).at(0)->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    std::shared_ptr<ZombieHead> straw = head(72);
    EXPECT_FLOAT_EQ(extrasOf(*straw).at(0)->getRotation(), -20.0f);
    EXPECT_FLOAT_EQ(extrasOf(*straw).at(0)->getScale(), 1.0f);
    // The christmas boss's hat takes the normal face's anchor; the hats and masks keep scale 1 under small faces.
    std::shared_ptr<ZombieHead> boss = head(118);
    // These are 11/24 and 5/16, the same fractions that the anchor table further down gives for
    // template 118.
    EXPECT_EQ(boss->armorBreakSprite->getAnchorPoint(), engine::Vec2(0.45833334f, 0.3125f));
    // Template 17 has faces at 0.8 and, with the mask flag and no armour, both a headgear and a
    // christmas helmet, so two extras are checked against the smaller face scale.
    std::shared_ptr<ZombieHead> small = head(17, 0, true);
    for (engine::Sprite* extra : extrasOf(*small))
        EXPECT_FLOAT_EQ(extra->getScale(), 1.0f) << pictureOf(extra);
}

// Which picture each slot shows, for the face sets that deviate from the standard one.
TEST_F(HeadTest, FaceSetsFillTheirSlotsFromTheirPictures)
{
    // The build may swap the pictures of faceD1 and faceD2. A draw of exactly half does not swap
    // them for this template, which is what makes the d1 expectation below repeatable.
    heads_test::forceNextDraw(heads_test::kDrawHalf); // no exchange
    std::shared_ptr<ZombieHead> standard = head(12);
    EXPECT_EQ(pictureOf(standard->faceD1), "zombie_1_head_d1.png");
    EXPECT_EQ(pictureOf(standard->faceC3), "zombie_1_head_c3.png");
    EXPECT_EQ(pictureOf(standard->faceB2), "zombie_1_head_a2.png");
    EXPECT_EQ(pictureOf(standard->faceLoop3), "zombie_1_head_a1.png");
    // faceLoop3 shows a1 just as faceA1 does, yet slots must not share a sprite: hiding or moving
    // one face would then change another.
    EXPECT_NE(standard->faceLoop1, standard->faceA1) << "each slot has a sprite of its own";

    // Templates 11 and 13 use the same pictures as 12. Only the 14 characters of zombie_1_head_
    // are compared, so the result does not depend on whether the D faces were exchanged.
    for (int actorTemplate : {11, 13}) {
        std::shared_ptr<ZombieHead> other = head(actorTemplate);
        for (Slot slot : kAllSlots)
            EXPECT_EQ(pictureOf((*other).*slot).substr(0, 14), "zombie_1_head_") << actorTemplate;
        EXPECT_EQ(other->faceA1->getAnchorPoint(), standard->faceA1->getAnchorPoint());
    }

    // This face set has no third C picture, so the slot repeats c2 in a second sprite and is not
    // left empty.
    std::shared_ptr<ZombieHead> noC3 = head(20);
    EXPECT_EQ(pictureOf(noC3->faceC3), "zombie_4_head_c2.png");
    EXPECT_NE(noC3->faceC2, noC3->faceC3);

    // The letters of slot and picture do not match in this set: the D slots show b1, E1 shows c1
    // and the laugh slots show the d pictures. Both D slots show the same picture, so an exchange
    // cannot alter the result and no draw has to be forced.
    std::shared_ptr<ZombieHead> mysterious = head(107);
    EXPECT_EQ(pictureOf(mysterious->faceD1), "zombie_Mysterious_3_head_b1.png");
    EXPECT_EQ(pictureOf(mysterious->faceD2), "zombie_Mysterious_3_head_b1.png");
    EXPECT_EQ(pictureOf(mysterious->faceE1), "zombie_Mysterious_3_head_c1.png");
    EXPECT_EQ(pictureOf(mysterious->faceB1), "zombie_Mysterious_3_head_d1.png");
    EXPECT_EQ(pictureOf(mysterious->faceB2), "zombie_Mysterious_3_head_d2.png");
    EXPECT_EQ(pictureOf(mysterious->faceF2), "zombie_Mysterious_3_head_a1.png");

    // Template 117 has a single picture, which must fill all the slots, the laugh slots included.
    std::shared_ptr<ZombieHead> single = head(117);
    for (Slot slot : kAllSlots)
        EXPECT_EQ(pictureOf((*single).*slot), "boss_5_head_a1.png");

    // The laugh slots borrow c1 and c2 here, and C3 repeats c2. The D slots are left out because
    // their pictures depend on the draw; the exchange test covers them.
    std::shared_ptr<ZombieHead> small = head(3);
    EXPECT_EQ(pictureOf(small->faceB1), "zombie_small_head_c1.png");
    EXPECT_EQ(pictureOf(small->faceB2), "zombie_small_head_c2.png");
    EXPECT_EQ(pictureOf(small->faceC3), "zombie_small_head_c2.png");
    EXPECT_EQ(pictureOf(small->faceF1), "zombie_small_head_a1.png");

    // Unlike template 3, this set has a third C picture but no laugh faces, so the two B slots
    // stay empty instead of borrowing another picture.
    std::shared_ptr<ZombieHead> big = head(4);
    EXPECT_EQ(pictureOf(big->faceC3), "zombie_big_head_c3.png");
    EXPECT_FALSE(big->faceB1);
    EXPECT_FALSE(big->faceB2);

    std::shared_ptr<ZombieHead> dummy = head(8);
    EXPECT_EQ(pictureOf(dummy->faceA1), "zombie_dummy_head.png");
    EXPECT_EQ(pictureOf(dummy->faceF2), "zombie_dummy_head.png");
    // The hat is the first child and, with its z-order of -10, is drawn before the faces.
    EXPECT_EQ(dummy->getChildren().front(), dummy->headwearSprite.get()) << "the hat lies beneath the faces";

    // Template 114 borrows the faces of regular zombie 8, and the check makes sure that its hair
    // piece is not borrowed along with them.
    std::shared_ptr<ZombieHead> christmas = head(114);
    EXPECT_EQ(pictureOf(christmas->faceA1), "zombie_8_head_a1.png");
    EXPECT_FALSE(christmas->armorBreakSprite) << "no hair of regular zombie 8";
}

// The exchange of faceD1 and faceD2: one float draw against 0.5, the sense reversed for the small and big
// heads, and no draw at all for zombie 16, boss 16 and the dummy head.
TEST_F(HeadTest, RandomExchangeOfTheDFaces)
{
    struct Case {
        int actorTemplate;
        // The raw number the generator is made to return next, before the code under test turns it
        // into a float.
        long draw;
        const char* inD1;
    };
    // Between 2^29 and 2^30 floats lie 64 apart, which is why the draws just below half are 64 and
    // 1 under it: the first survives the conversion, the second rounds up. Template 12 exchanges
    // on a low draw and shows d2 in D1, while template 3 does so from half upward. Templates 32,
    // 95 and 57 get the low draw, which would exchange a standard head, and must keep d1.
    const Case cases[] = {
        {12, heads_test::kDrawLow, "zombie_1_head_d2.png"},
        {12, heads_test::kDrawHalf - 64, "zombie_1_head_d2.png"}, // the last float below 0.5
        {12, heads_test::kDrawHalf - 1, "zombie_1_head_d1.png"},  // rounds up to 0.5 as a float
        {12, heads_test::kDrawHalf, "zombie_1_head_d1.png"},
        {12, (1L << 31) - 1, "zombie_1_head_d1.png"},
        {60, heads_test::kDrawLow, "boss_19_head_d2.png"},
        {3, heads_test::kDrawLow, "zombie_small_head_d1.png"},
        {3, heads_test::kDrawHalf, "zombie_small_head_d2.png"},
        {4, heads_test::kDrawLow, "zombie_big_head_d1.png"},
        {4, heads_test::kDrawHalf, "zombie_big_head_d2.png"},
        {32, heads_test::kDrawLow, "zombie_16_head_d1.png"},
        {95, heads_test::kDrawLow, "zombie_16_head_d1.png"},
        {57, heads_test::kDrawLow, "boss_16_head_d1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.actorTemplate) + " draw " + std::to_string(c.draw));
        // Has to come directly before the build, since any other draw in between would use up the
        // forced number.
        heads_test::forceNextDraw(c.draw);
        std::shared_ptr<ZombieHead> made = head(c.actorTemplate);
        EXPECT_EQ(pictureOf(made->faceD1), c.inD1);
    }
    // The heads that draw nothing leave the generator where it was.
    for (int actorTemplate : {32, 95, 57, 8}) {
        // Takes the first number after the seed, seeds again, builds the head and draws once more.
        // If the build had drawn, the last call would return the second number of the sequence and
        // the comparison would fail.
        srand48(99);
        const long expected = lrand48();
        srand48(99);
        head(actorTemplate);
        EXPECT_EQ(lrand48(), expected) << actorTemplate;
    }
    srand48(99);
    lrand48();
    // The second number after the seed is the next one only if the build used exactly one. No draw
    // would leave the first number, and two draws would leave the third.
    const long second = lrand48();
    srand48(99);
    head(105);
    EXPECT_EQ(lrand48(), second) << "mysterious heads draw once although both slots show b1";
}

TEST_F(HeadTest, PeekingChangesOnlyTheThreeKindsThatReadIt)
{
    for (const zombie_heads::HeadKind& kind : zombie_heads::allHeadKinds()) {
        // Both heads are built without armour or mask, so the peeking flag is the only difference
        // between the two counts.
        const std::size_t onBody = head(kind.actorTemplate, 0, false, false)->getChildrenCount();
        const std::size_t peeking = head(kind.actorTemplate, 0, false, true)->getChildrenCount();
        const bool reads = kind.actorTemplate == 41 || kind.actorTemplate == 104 || kind.actorTemplate == 76;
        // Templates 41, 104 and 76 gain exactly one child when peeking. All others must keep their
        // count, template 79 among them, whose case above also expects no piece.
        EXPECT_EQ(peeking, onBody + (reads ? 1 : 0)) << kind.actorTemplate;
    }
}

// The normal face's anchor of every kind, as the fractions of the pictures it stands for, and every kind's
// peak height, grouped by value: a kind given a neighbour's anchor or height shows up here.
TEST_F(HeadTest, EveryKindTakesItsAnchorAndPeakHeight)
{
    // One anchor and the templates that share it. Listed templates must have a head, because the
    // loop below reads the anchor through faceA1 and faceC2 directly.
    struct AnchorGroup {
        float x;
        float y;
        std::vector<int> templates;
    };
    const AnchorGroup anchors[] = {
        {6.0f / 11, 19.0f / 72, {3, 20, 25, 30, 35, 40, 45, 50, 55, 65, 83, 88, 93, 98, 103}},
        {16.0f / 35, 71.0f / 156, {4, 21, 46, 84}},
        {41.0f / 84, 5.0f / 21, {8}},
        {21.0f / 44, 11.0f / 40, {11, 12, 13, 42, 77, 80}},
        {0.49f, 0.28f, {14, 15, 16, 43, 81}},
        {61.0f / 120, 21.0f / 124, {17,  18,  19,  24,  29,  34,  39,  44,  49,  54,  59,  60,  64,  72,  73, 74,
                                   75,  76,  78,  82,  87,  92,  97,  102, 105, 110, 111, 112, 113, 114, 115}},
        {0.5f, 11.0f / 46, {22, 27, 32, 37, 47, 52, 57, 62, 85, 90, 95, 100}},
        {17.0f / 32, 11.0f / 58, {23, 28, 33, 38, 48, 53, 58, 63, 86, 91, 96, 101, 116}},
        {33.0f / 70, 21.0f / 52, {26, 31, 36, 41, 51, 56, 61, 66, 79, 89, 94, 99, 104, 106, 107, 108, 109, 117}},
        {11.0f / 24, 5.0f / 16, {118}},
    };
    // Grouped apart from the anchors because the two do not go together: templates 11, 12 and 13
    // share an anchor but have peak heights 2, 4 and 5.
    struct PeakGroup {
        float peakHeight;
        std::vector<int> templates;
    };
    const PeakGroup peaks[] = {
        {-7, {74, 112}},
        {-2, {8, 75, 76, 105, 110}},
        {-1, {30, 55, 93}},
        {0, {3, 20, 26, 31, 36, 45, 51, 56, 61, 83, 89, 94, 99, 106, 107, 108, 109, 117}},
        {1, {14}},
        {2, {4, 11, 15, 16, 17, 18, 19, 21, 43, 44, 46, 72, 73, 81, 82, 84, 113}},
        {3, {25, 35, 40, 50, 88, 98, 103, 118}},
        {4, {12, 22, 23, 24, 27, 28, 29, 32, 33, 34, 37, 38, 39, 42, 47, 48, 49, 52, 53, 54, 57, 58, 59,
             60, 62, 63, 64, 77, 78, 80, 85, 86, 87, 90, 91, 92, 95, 96, 97, 100, 101, 102, 111, 114, 115, 116}},
        {5, {13}},
        {6, {65}},
        {8, {41, 79, 104}},
        {16, {66}},
    };
    // Remembers which templates the table covered, for the completeness check at the end.
    std::set<int> anchored;
    for (const AnchorGroup& group : anchors) {
        for (int actorTemplate : group.templates) {
            std::shared_ptr<ZombieHead> made = head(actorTemplate);
            EXPECT_EQ(made->faceA1->getAnchorPoint(), engine::Vec2(group.x, group.y)) << actorTemplate;
            // A second slot is checked too, so an anchor applied to the normal face alone would be
            // noticed.
            EXPECT_EQ(made->faceC2->getAnchorPoint(), engine::Vec2(group.x, group.y)) << actorTemplate;
            anchored.insert(actorTemplate);
        }
    }
    std::set<int> placed;
    for (const PeakGroup& group : peaks) {
        for (int actorTemplate : group.templates) {
            EXPECT_FLOAT_EQ(head(actorTemplate)->peakHeight, group.peakHeight) << actorTemplate;
            placed.insert(actorTemplate);
        }
    }
    // Closes the gap the tables leave open: the loops above visit only listed templates, so a kind
    // added without an entry in both tables would otherwise pass unseen. A new kind needs its
    // number in one group of each.
    for (const zombie_heads::HeadKind& kind : zombie_heads::allHeadKinds()) {
        EXPECT_TRUE(anchored.count(kind.actorTemplate)) << kind.actorTemplate << " has no anchor here";
        EXPECT_TRUE(placed.count(kind.actorTemplate)) << kind.actorTemplate << " has no peak height here";
    }
}

// The normal face stays the A1 sprite even when another face is the default and a third is being
// made. Code that uses it as a reference must not get the face currently shown.
TEST_F(HeadTest, NormalFaceIsTheA1SlotWhateverIsShown)
{
    std::shared_ptr<ZombieHead> made = headOnStage(28);
    made->changeDefaultFace(FaceTypeD1);
    made->makeFace(FaceTypeLaugh);
    EXPECT_EQ(made->normalFace(), made->faceA1);
    // A null sprite must be accepted by both setters, as slots can be empty. The calls with faceA2
    // that follow show that a real sprite still takes its position and rotation afterwards.
    made->setSpritePosition(nullptr, {5, 5});
    made->setSpriteRotation(nullptr, 30);
    made->setSpritePosition(made->faceA2, {5, 6});
    made->setSpriteRotation(made->faceA2, 30);
    EXPECT_EQ(made->faceA2->getPosition(), engine::Vec2(5, 6));
    EXPECT_FLOAT_EQ(made->faceA2->getRotation(), 30.0f);
}

// Templates with no head (the special zombies', the unused values and nonsense) build a head that shows
// nothing, say so in the log, and take every later call without harm.
TEST_F(HeadTest, TemplateWithoutHeadBuildsAnEmptyHead)
{
    for (int actorTemplate : {0, 1, 2, 5, 9, 10, 67, 71, 119, 500, -3}) {
        SCOPED_TRACE(actorTemplate);
        // A fresh capture for each template, opened before the build, so the message has to come
        // from this head and not from an earlier round.
        support::LogCapture log;
        // Armour 3 is passed so that a helmet could appear if the armour were handled before the
        // missing kind was noticed; the child count of zero rules that out.
        std::shared_ptr<ZombieHead> made = headOnStage(actorTemplate, 3);
        ASSERT_TRUE(made);
        EXPECT_TRUE(log.contains("has no head"));
        EXPECT_EQ(made->getChildrenCount(), 0u);
        for (Slot slot : kAllSlots)
            EXPECT_FALSE((*made).*slot);
        EXPECT_FALSE(made->normalFace());
        // A head without a kind has the peak height -4, a value no kind in the peak table uses.
        // The spawn offset is the same as for real heads.
        EXPECT_FLOAT_EQ(made->peakHeight, -4.0f);
        EXPECT_EQ(made->spawnHeadOffset, engine::Vec2(0, -10));
        // From here on the calls are made for their lack of effect: there is no face, helmet, hat
        // or piece for them to work on. Time is run after the laugh is asked for, so that anything
        // it had scheduled would take place before isMakingFace is read.
        made->changeDefaultFace(FaceTypeNormal);
        made->makeFace(FaceTypeLaugh);
        runSeconds(3);
        EXPECT_FALSE(made->isMakingFace);
        made->armorGotDamaged();
        made->armorBroken();
        made->startHatAnimation();
        made->stopHatAnimation();
        made->ZombieSetOrange_101();
        made->clearAllFace();
    }
}

// A missing record is handled differently from an unknown template: the result is an empty
// pointer, not an empty head, so callers must test it before use.
TEST_F(HeadTest, NoRecordGivesNoHead)
{
    support::LogCapture log;
    EXPECT_FALSE(ZombieHead::createWithZombieInfo(nullptr, false));
    EXPECT_TRUE(log.contains("no zombie record"));
}

// With the placeholder art off, a missing face picture leaves an empty sprite in its slot and a missing
// helmet is left off: the tree holds no null sprite, the slots stay usable, the values are stored anyway.
TEST_F(HeadTest, MissingPicturesLeaveEmptyFacesAndNoExtras)
{
    // Both steps are needed before the build: frames still in the cache would be found, and
    // enabled placeholders would stand in for the missing ones. Both objects are shared instances,
    // so the setting reaches beyond this one head.
    engine::PlaceholderAssets::instance().setEnabled(false);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    support::LogCapture log;
    std::shared_ptr<ZombieHead> made = head(27, 5);
    ASSERT_TRUE(made);
    EXPECT_TRUE(log.contains("Sprite is Empty : zombie_11_head_a1.png"));
    EXPECT_TRUE(log.contains("Sprite is Empty : zombie_armor_5_helmet.png"));
    for (Slot slot : kAllSlots)
        EXPECT_TRUE((*made).*slot) << "every slot holds a sprite";
    // Just the 15 faces. With its pictures present, template 27 in armour 5 would also have the
    // helmet as a sixteenth child.
    EXPECT_EQ(made->getChildrenCount(), 15u);
    EXPECT_FALSE(made->headwearSprite);
    // The name of the damaged picture is stored even though no helmet sprite was made, and the
    // damage call below must leave it as it is.
    EXPECT_EQ(made->damagedHelmetFrame, "zombie_armor_1_helmet.png");
    EXPECT_FLOAT_EQ(made->peakHeight, 4.0f);
    made->armorGotDamaged();
    EXPECT_EQ(made->damagedHelmetFrame, "zombie_armor_1_helmet.png") << "no helmet to change";

    // The mask sprite is missing, yet drop part 14 and height 4 are the same as in the
    // zombie12Mask case. So these values do not prove that a mask sprite exists, and
    // halloweenMask1 needs its own null check.
    std::shared_ptr<ZombieHead> masked = head(28, 0, true);
    EXPECT_FALSE(masked->halloweenMask1);
    EXPECT_EQ(masked->dropPartId, 14);
    EXPECT_FLOAT_EQ(masked->headwearHeight, 4.0f);
}
