/*
 * Feeds zombie positions straight to the HUD's edge icons and reads back their visibility, side,
 * arrow angle, order and stack scale. No zombies stand in the scene, so each test on zombie icons
 * enters them in the HUD's lists itself and calls updateIcon as the hunt would. Stack order and
 * scale are read after one stepped frame, while showing and hiding must already hold when the call
 * returns.
 */
#include "module/hunt/controls/HudZombieIcon.h"
#include "engine/render/Sprite.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Vec2;

class EdgeIconsTest : public ControlsTest {
protected:
    // Needs build() first, since controls is empty until then. The icon starts hidden and on the
    // right, in the list as well as in the node tree, so one that belongs on the left has to be
    // moved by the HUD.
    std::shared_ptr<HudZombieIcon> icon()
    {
        auto made = HudZombieIcon::createWithZombieType(0, 0);
        controls->zombieIcons.push_back(made);
        controls->rightStackIcons.push_back(made);
        controls->rightIconStack->addChild(made.get());
        return made;
    }
};

TEST_F(EdgeIconsTest, AnIconShowsBeyondTheEdgeAndHidesWellInsideWithoutFlickering)
{
    Controls& hud = build();
    auto zombie = icon();
    struct Step {
        float x;
        bool hidden;
    };
    // W = 1136: shows past W + 20, hides inside W - 10.
    for (const Step& s : {Step{1136 + 15, true}, Step{1136 + 21, false}, Step{1136 - 5, false}, Step{1136 - 11, true}}) {
        // One icon runs through all the steps, so their order matters: 1151 has not passed 1156
        // and leaves it hidden, 1157 shows it, 1131 lies between the two limits and keeps it
        // shown, 1125 is inside 1126 and hides it.
        hud.updateIcon(zombie, Vec2(s.x, 300));
        EXPECT_EQ(zombie->iconHidden, s.hidden) << "x " << s.x;
    }
}

TEST_F(EdgeIconsTest, IconsGoToTheSideOfTheirZombieAndPointAtIt)
{
    Controls& hud = build();
    auto right = icon();
    auto left = icon();
    auto above = icon();
    hud.updateIcon(right, Vec2(1400, 300));
    hud.updateIcon(left, Vec2(-300, 300));
    hud.updateIcon(above, Vec2(1300, 900));
    frames(1);
    EXPECT_EQ(left->getParent(), hud.leftIconStack.get());
    EXPECT_EQ(right->getParent(), hud.rightIconStack.get());
    EXPECT_EQ(above->getParent(), hud.rightIconStack.get());
    EXPECT_EQ(hud.leftStackIcons.size(), 1u);
    for (const auto& shown : {left, right, above})
        EXPECT_FALSE(shown->iconHidden);
    EXPECT_GT(std::fabs(left->arrow->getRotation()), 135.0f) << "pointing left (and a little down)";
    EXPECT_NEAR(right->arrow->getRotation(), 0.0f, 30.0f) << "pointing right";
    EXPECT_LT(above->arrow->getRotation(), -20.0f) << "pointing up: a counter-clockwise turn";
    EXPECT_EQ(left->scaredHead->getScaleX(), -1.0f) << "faces turn with the side";
    // Farther off screen sorts first on the right.
    EXPECT_EQ(hud.rightStackIcons.front(), right);
    // At 164 past the edge against 264 for the other, this icon takes the second place, 52 below
    // the stack's origin.
    EXPECT_FLOAT_EQ(above->getPositionY(), -52.0f);
}

TEST_F(EdgeIconsTest, FiveShownIconsShrinkTheirStackFourDoNot)
{
    Controls& hud = build();
    std::vector<std::shared_ptr<HudZombieIcon>> icons;
    for (int i = 0; i < 5; ++i) {
        icons.push_back(icon());
        // The fifth icon gets no position and stays hidden. It is in the stack all the same, so
        // the scale of 1 shows that only shown icons count.
        if (i < 4)
            hud.updateIcon(icons.back(), Vec2(1200 + 10.0f * i, 300));
    }
    frames(1);
    EXPECT_FLOAT_EQ(hud.rightIconStack->getScale(), 1.0f);
    hud.updateIcon(icons.back(), Vec2(1300, 300));
    frames(1);
    EXPECT_FLOAT_EQ(hud.rightIconStack->getScale(), 0.75f);
}

TEST_F(EdgeIconsTest, MoodsShowOnceAndAnEscapedIconKeepsItsCross)
{
    Controls& hud = build();
    auto zombie = icon();
    zombie->gotScared();
    EXPECT_TRUE(zombie->scaredHead->isVisible());
    zombie->backToNormal();
    EXPECT_TRUE(zombie->normalHead->isVisible());
    zombie->gotScared();
    EXPECT_TRUE(zombie->normalHead->isVisible()) << "the scared look shows once an icon";
    hud.updateIcon(zombie, Vec2(1300, 300));
    zombie->zombieEscaped();
    EXPECT_TRUE(zombie->escapeCross->isVisible());
    // 500 is far inside the limit of 1126 and would hide an ordinary icon.
    hud.updateIcon(zombie, Vec2(500, 300));
    EXPECT_FALSE(zombie->iconHidden) << "an escaped zombie's cross stays";
    // Both calls must accept a null zombie; returning at all is the check.
    hud.removeZombieIconFromZombie(nullptr);
    hud.updateIconPositionForZombie(nullptr);
}

TEST_F(EdgeIconsTest, TheSpawnPointIconWaitsUntilTheLevelReleasesIt)
{
    Controls& hud = build();
    ASSERT_TRUE(hud.spawnPointIcon);
    // 2000 is far enough out to show a zombie's icon, yet this one also needs its release. Hiding
    // it again takes no further position.
    hud.updateZombieIconForClosestSpawnPointPosition(Vec2(2000, 300));
    EXPECT_TRUE(hud.spawnPointIcon->iconHidden);
    hud.showZombieIconForClosestSpawnPoint();
    hud.updateZombieIconForClosestSpawnPointPosition(Vec2(2000, 300));
    EXPECT_FALSE(hud.spawnPointIcon->iconHidden);
    hud.hideZombieIconForClosestSpawnPoint();
    EXPECT_TRUE(hud.spawnPointIcon->iconHidden);
}
