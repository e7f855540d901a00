/*
 * Checks what a head wears and how its pictures change: helmets that take damage, the piece under
 * broken armour, animated hats, the mask handed to the zombie and the colour sets of one head. The
 * tests call the head's methods directly and then read the sprite's frame name, texture rect,
 * scale or running actions. Tests of animations put the head on the running scene and step the
 * director, while those of immediate changes can do without a stage. Where a random draw matters,
 * the generator is set just before the call that uses it.
 */
#include "tests/module/hunt/heads/HeadFixture.h"

#include "tests/support/LogCapture.h"

#include <algorithm>

using heads_test::HeadTest;
using heads_test::pictureOf;

namespace {

// Compares exactly, without a tolerance, because a sprite given a frame is expected to carry that
// frame's rect unchanged.
bool sameRect(const engine::Rect& a, const engine::Rect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// The name has to yield a frame, as the result is dereferenced at once. The tests call this only
// while placeholder art is switched on.
const engine::Rect& frameRect(const std::string& name)
{
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name)->getRect();
}

} // namespace

// The snow helmets change to their damaged stage at the first hit and never again; every other helmet keeps
// its picture.
TEST_F(HeadTest, HelmetShowsItsDamagedStageAtTheFirstHitOnly)
{
    struct Case {
        int actorTemplate;
        int armor;
        const char* helmet;
        const char* damaged; // nullptr: no damaged stage
    };
    // Armour 5 falls back to the picture of armour 1, and armour 6 to that of armour 2, whichever
    // of these templates wears it.
    const Case cases[] = {
        {27, 5, "zombie_armor_5_helmet.png", "zombie_armor_1_helmet.png"},
        {27, 6, "zombie_armor_6_helmet.png", "zombie_armor_2_helmet.png"},
        {29, 5, "zombie_armor_5_helmet.png", "zombie_armor_1_helmet.png"},
        {92, 6, "zombie_armor_6_helmet.png", "zombie_armor_2_helmet.png"},
        {90, 5, "zombie_armor_5_helmet.png", "zombie_armor_1_helmet.png"},
        {24, 2, "zombie_armor_2_helmet.png", nullptr},
        {59, 8, "zombie_armor_8_helmet.png", nullptr},
        {114, 3, "zombie_armor_3_helmet.png", nullptr},
        {111, 11, "zombie_armor_11_helmet.png", nullptr},
        {36, 0, "zombie_20_hat_0.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.actorTemplate) + " armour " + std::to_string(c.armor));
        std::shared_ptr<ZombieHead> made = head(c.actorTemplate, c.armor);
        ASSERT_TRUE(made->headwearSprite);
        // Taken before the hit, because swapping the picture must not move or resize the helmet.
        const engine::Vec2 position = made->headwearSprite->getPosition();
        const float scale = made->headwearSprite->getScale();
        made->armorGotDamaged();
        EXPECT_EQ(pictureOf(made->headwearSprite), c.damaged ? c.damaged : c.helmet);
        // The emptied name is what limits the change to one hit. With armour 5 the first hit shows
        // the armour 1 picture and clears the name, so the second hit has nothing to apply.
        // Helmets without a damaged stage have an empty name here too.
        EXPECT_TRUE(made->damagedHelmetFrame.empty());
        EXPECT_EQ(made->headwearSprite->getPosition(), position);
        EXPECT_FLOAT_EQ(made->headwearSprite->getScale(), scale);
        // A later hit finds no stage left: the picture put back by hand stays.
        made->headwearSprite->setSpriteFrame(c.helmet);
        made->armorGotDamaged();
        EXPECT_EQ(pictureOf(made->headwearSprite), c.helmet);
    }
}

// The piece under the helmet shows when the armour breaks and pops up from flat, overshooting a little.
TEST_F(HeadTest, BrokenArmourPopsThePieceUp)
{
    std::shared_ptr<ZombieHead> made = headOnStage(24, 2);
    ASSERT_FALSE(made->armorBreakSprite->isVisible());
    made->armorBroken();
    EXPECT_TRUE(made->armorBreakSprite->isVisible());
    // Only the height starts reduced, and it is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(made->armorBreakSprite->getScaleY(), 0.3f);
    EXPECT_FLOAT_EQ(made->armorBreakSprite->getScaleX(), 1.0f);
    float highest = 0.0f;
    // Stepping frame by frame catches the peak, which lies inside the movement; looking only after
    // the 15 frames (0.25 s) would show the final scale of 1 and miss it.
    for (int frame = 0; frame < 15; ++frame) {
        engine::Director::instance().stepFrames(1);
        highest = std::max(highest, made->armorBreakSprite->getScaleY());
    }
    EXPECT_GT(highest, 1.0f) << "the back-out curve overshoots";
    EXPECT_FLOAT_EQ(made->armorBreakSprite->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(made->armorBreakSprite->getScaleX(), 1.0f);
    EXPECT_EQ(made->headwearSprite->getNumberOfRunningActions(), 0u) << "the helmet is the zombie's to deal with";

    // A head with no piece under its headwear has a null sprite here, and the call must cope with
    // that.
    std::shared_ptr<ZombieHead> bare = headOnStage(28);
    bare->armorBroken();
    EXPECT_FALSE(bare->armorBreakSprite);
}

// Zombie 20's and boss 20's hats run frames 1 to 3 and pulse while flying or swimming, and go back to frame 0 at
// scale 1; elite zombie 20 and heads without headwear stay as they are.
TEST_F(HeadTest, HatAnimationOfZombieAndBoss20)
{
    for (const auto& [actorTemplate, prefix] : {std::pair{36, "zombie_20_hat_"}, std::pair{61, "boss_20_hat_"}}) {
        SCOPED_TRACE(actorTemplate);
        std::shared_ptr<ZombieHead> made = headOnStage(actorTemplate);
        // The second round proves that stopping leaves the hat ready to start again from frame 1
        // with the same timing.
        for (int run = 0; run < 2; ++run) {
            made->startHatAnimation();
            // Each picture lasts 0.1 s and the checks fall mid-picture: 0.05 s shows 1, 0.15 s
            // shows 2, 0.25 s shows 3 and 0.35 s shows 1 again. The check at 0.1 s looks at the
            // pulse instead, at its scale of 1.1.
            runSeconds(0.05f);
            EXPECT_EQ(pictureOf(made->headwearSprite), std::string(prefix) + "1.png");
            runSeconds(0.05f);
            EXPECT_NEAR(made->headwearSprite->getScale(), 1.1f, 1e-4f);
            runSeconds(0.05f);
            EXPECT_EQ(pictureOf(made->headwearSprite), std::string(prefix) + "2.png");
            runSeconds(0.1f);
            EXPECT_EQ(pictureOf(made->headwearSprite), std::string(prefix) + "3.png");
            runSeconds(0.1f);
            EXPECT_EQ(pictureOf(made->headwearSprite), std::string(prefix) + "1.png") << "repeated forever";
            made->stopHatAnimation();
            EXPECT_EQ(pictureOf(made->headwearSprite), std::string(prefix) + "0.png");
            EXPECT_FLOAT_EQ(made->headwearSprite->getScale(), 1.0f);
            EXPECT_EQ(made->headwearSprite->getNumberOfRunningActions(), 0u);
        }
    }
    // This head wears the same picture as template 36 yet stays still, so the picture alone does
    // not decide whether a hat is animated.
    std::shared_ptr<ZombieHead> elite = headOnStage(99);
    elite->startHatAnimation();
    runSeconds(0.15f);
    EXPECT_EQ(pictureOf(elite->headwearSprite), "zombie_20_hat_0.png");
    EXPECT_EQ(elite->headwearSprite->getNumberOfRunningActions(), 0u);
    elite->stopHatAnimation();
    EXPECT_EQ(pictureOf(elite->headwearSprite), "zombie_20_hat_0.png");

    std::shared_ptr<ZombieHead> bare = headOnStage(36);
    // Drops the head's own pointer to the hat. Nothing is asserted afterwards: the test passes if
    // both calls get by with a null pointer.
    bare->headwearSprite.reset();
    bare->startHatAnimation();
    bare->stopHatAnimation();
}

TEST_F(HeadTest, ChristmasHelmetIsHandedOverOnce)
{
    std::shared_ptr<ZombieHead> made = head(23, 0, true);
    // The head gives up its pointer, but the sprite stays its child until the caller removes it. A
    // second request therefore returns null, which callers must expect.
    std::shared_ptr<engine::Sprite> mask = made->giveHalloweenMask1();
    ASSERT_TRUE(mask);
    EXPECT_EQ(pictureOf(mask), "christmas_helmet.png");
    EXPECT_EQ(mask->getParent(), made.get()) << "the zombie takes it off the head";
    EXPECT_FALSE(made->halloweenMask1);
    EXPECT_FALSE(made->giveHalloweenMask1());
    EXPECT_FALSE(made->giveHalloweenMask2());
    EXPECT_EQ(made->dropPartId, 14);
}

// Zombie 101's head takes the orange and then the red pictures in place: a face shown changes at once, the rest
// of the head stays, and each call draws once for the d faces.
TEST_F(HeadTest, ColourSetsOfZombie101)
{
    // Forcing covers a single draw, so it is repeated before each call that draws. The half value,
    // 2^30 of 2^31, is exactly 0.5 and leaves D1 with the d1 picture; the low value, 0, makes the
    // two d slots trade.
    heads_test::forceNextDraw(heads_test::kDrawHalf);
    std::shared_ptr<ZombieHead> made = headOnStage(110);
    made->changeDefaultFace(FaceTypeNormal);
    const engine::Vec2 anchor = made->faceA1->getAnchorPoint();

    heads_test::forceNextDraw(heads_test::kDrawHalf);
    made->ZombieSetOrange_101();
    EXPECT_TRUE(sameRect(made->faceA1->getTextureRect(), frameRect("zombie_101O_head_a1.png")));
    EXPECT_TRUE(sameRect(made->faceD1->getTextureRect(), frameRect("zombie_101O_head_d1.png")));
    // The B2 slot takes the a2 picture in this colour set, so slot names and frame names do not
    // match throughout.
    EXPECT_TRUE(sameRect(made->faceB2->getTextureRect(), frameRect("zombie_101O_head_a2.png")));
    EXPECT_TRUE(sameRect(made->faceF2->getTextureRect(), frameRect("zombie_101O_head_f2.png")));
    EXPECT_TRUE(made->faceA1->isVisible());
    EXPECT_EQ(made->faceA1->getAnchorPoint(), anchor);
    // The sprites are kept and only their pictures change, so pointers held elsewhere, such as the
    // default face, stay valid.
    EXPECT_EQ(made->defaultFace, made->faceA1);

    heads_test::forceNextDraw(heads_test::kDrawLow);
    made->ZombieSetRed_101();
    EXPECT_TRUE(sameRect(made->faceA1->getTextureRect(), frameRect("zombie_101R_head_a1.png")));
    EXPECT_TRUE(sameRect(made->faceD1->getTextureRect(), frameRect("zombie_101R_head_d2.png")))
        << "the slots traded their sprites after the pictures were given";
    EXPECT_TRUE(sameRect(made->faceC3->getTextureRect(), frameRect("zombie_101R_head_c3.png")));

    // A colour frame that is missing leaves its slot's picture as it was.
    engine::PlaceholderAssets::instance().setEnabled(false);
    const engine::Rect before = made->faceA1->getTextureRect();
    made->ZombieSetOrange_101();
    EXPECT_TRUE(sameRect(made->faceA1->getTextureRect(), before));
}

TEST_F(HeadTest, ColourSetsLeaveOtherHeadsAlone)
{
    std::shared_ptr<ZombieHead> made = head(111);
    const engine::Rect before = made->faceA1->getTextureRect();
    support::LogCapture log;
    // Seeding twice with the same value records what the first draw would be and then rewinds. If
    // the call under test drew a number, the final comparison would see the second draw instead.
    srand48(5);
    const long next = lrand48();
    srand48(5);
    made->ZombieSetRed_101();
    EXPECT_TRUE(log.contains("has no colour sets"));
    EXPECT_TRUE(sameRect(made->faceA1->getTextureRect(), before));
    EXPECT_EQ(lrand48(), next);
}
